#pragma once

#include "Servizi.h"

#include <QDialog>
#include <functional>
#include <vector>

struct EsitoFile;
class QLineEdit;
class QPlainTextEdit;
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
    // A write done whose folder could not be synced: the warning that names the file, with
    // this window's commands disabled; nothing when the write was clean.
    void AvvisoFile(const EsitoFile& esito);
    // Runs another window modally with this window's commands disabled.
    int Apri(QDialog& finestra);
    // Runs anything (a window opened elsewhere) with this window's commands disabled.
    void ConComandiSospesi(const std::function<void()>& azione);

    // The question asked before Escape or the close box throw away typed work.
    static QString DomandaModificheNonRegistrate();

  protected:
    // What "Annulla" does; the close box and Escape do it too, after asking when the window
    // holds changes not yet saved. By default the window just closes.
    virtual void RichiestaChiusura() { Chiudi(); }
    // Whether the window holds typed work that closing without saving would lose.
    virtual bool ModificheNonRegistrate() const { return false; }
    // Closes for good (the only way out besides the close box).
    void Chiudi(int risultato = QDialog::Rejected);
    // A command button of this window: named, in the commands' font, not taking Enter unless
    // made default, registered among the commands; `mano` gives it the hand pointer.
    QPushButton* NuovoComando(QWidget* genitore, const QString& nome, const QString& didascalia,
                              bool mano = false);
    // A box whose field is stored in Windows-1252 takes only what the code page holds; what
    // it cannot is refused as typed or pasted, its nearest letters offered instead.
    void AccettaSolo1252(QLineEdit* casella);
    void AccettaSolo1252(QPlainTextEdit* casella);
    // The commands that are disabled around messages and other windows.
    void RegistraComandi(std::initializer_list<QWidget*> comandi);
    void RegistraComando(QWidget* comando) { comandi_.push_back(comando); }

    void closeEvent(QCloseEvent* e) override;
    void reject() override { ChiusuraDallUtente(); }
    bool event(QEvent* e) override;

    // The click guard shared with every window.
    OrologioClic& Clic() { return clic_; }

  private:
    // Escape or the close box: a reflex key never destroys work without a question.
    void ChiusuraDallUtente();

    Messaggi& messaggi_;
    OrologioClic clic_;
    std::vector<QWidget*> comandi_;
    bool guardaClic_;
    bool chiusuraConsentita_ = false;
    bool nominata_ = false;
};
