#pragma once

#include "Elenco.h"
#include "FigureLegali.h"
#include "Record.h"

#include "GruppoMemorizzato.h"

class QBoxLayout;
class QComboBox;
class QLabel;

// The majority the item needs, chosen by the chairman, and whether the favourable votes
// reach it: each of the two tests (heads and value) with its figure and its own verdict, at
// rest until a vote is given, and a warning when those against carry as much value as those
// in favour, or more. It advises: no command of the voting waits for it.
class PannelloMaggioranza : public GruppoMemorizzato {
    Q_OBJECT
  public:
    explicit PannelloMaggioranza(QWidget* genitore = nullptr);

    // Shows the item's choice, without telling anyone.
    void ImpostaMaggioranza(Maggioranza m);
    Maggioranza MaggioranzaCorrente() const;
    // Recomputed from the votes; `inVotazione` false (an item not put to the vote, or the
    // quorum declared missing) leaves only the chooser's name.
    // `persone`: the owner of each entry, so that a person is one head (FigureDa).
    void Aggiorna(const Elenco<Presente>& presenti, const QString& separatoreDecimale,
                  bool inVotazione, const QStringList& persone = {});
    // In a narrow window the panel is one row: the chooser and the verdict, the figures in
    // the verdict's tooltip.
    void ImpostaCompatto(bool compatto);
    bool Raggiunta() const { return raggiunta_; }
    // No vote given yet: no verdict.
    bool InAttesa() const { return inAttesa_; }

    QComboBox* cboMaggioranza = nullptr;
    QLabel* lblTeste = nullptr;
    QLabel* lblValore = nullptr;
    QLabel* lblEsitoTeste = nullptr;
    QLabel* lblEsitoValore = nullptr;
    QLabel* lblEsito = nullptr;
    QLabel* lblAvviso = nullptr;

  Q_SIGNALS:
    // The user chose another majority.
    void MaggioranzaScelta(Maggioranza m);

  private:
    QBoxLayout* disposizione_ = nullptr;
    bool raggiunta_ = false;
    bool inAttesa_ = true;
};
