#pragma once

#include "Servizi.h"

#include <QDialog>
#include <functional>
#include <vector>

class QPushButton;

// What every window of the program shares: fixed size given in twips, modal, the
// close box (and Escape) doing what the window's "Annulla" does, its commands
// disabled while it shows a message or opens another window, and, for the windows
// guarded against double clicks, the activation time recorded.
class FinestraZelmora : public QDialog {
    Q_OBJECT
  public:
    FinestraZelmora(Messaggi& messaggi, OrologioClic clic, QWidget* genitore = nullptr,
                    bool guardaClic = false);

    void ImpostaDimensioniTwips(double larghezza, double altezza);

    // Shows a message with this window's commands disabled; returns the answer.
    int Messaggio(const QString& testo, int stile, const QString& titolo = QString());
    // Runs another window modally with this window's commands disabled.
    int Apri(QDialog& finestra);
    // Runs anything (a window opened elsewhere) with this window's commands disabled.
    void ConComandiSospesi(const std::function<void()>& azione);

  protected:
    // The close box or Escape: by default the window just closes.
    virtual void RichiestaChiusura() { Chiudi(); }
    // Closes for good (the only way out besides the close box).
    void Chiudi(int risultato = QDialog::Rejected);
    // A command button of this window: named, in the commands' font, not taking Enter unless
    // made default, registered among the commands; `mano` gives it the hand pointer.
    QPushButton* NuovoComando(QWidget* genitore, const QString& nome, const QString& didascalia,
                              bool mano = false);
    // The commands that are disabled around messages and other windows.
    void RegistraComandi(std::initializer_list<QWidget*> comandi);
    void RegistraComando(QWidget* comando) { comandi_.push_back(comando); }

    void closeEvent(QCloseEvent* e) override;
    void reject() override { RichiestaChiusura(); }
    bool event(QEvent* e) override;

    // The click guard shared with every window.
    OrologioClic& Clic() { return clic_; }

  private:
    Messaggi& messaggi_;
    OrologioClic clic_;
    std::vector<QWidget*> comandi_;
    bool guardaClic_;
    bool chiusuraConsentita_ = false;
    bool nominata_ = false;
};
