#pragma once

#include "Elenco.h"
#include "FigureLegali.h"
#include "Record.h"

#include "GruppoMemorizzato.h"

class QBoxLayout;
class QComboBox;
class QLabel;

// The majority the item needs, chosen by the chairman, and whether the favourable votes
// reach it, with the two figures that decide (heads and value). It advises: no command of the
// voting waits for it, and the minutes never hear of it.
class PannelloMaggioranza : public GruppoMemorizzato {
    Q_OBJECT
  public:
    explicit PannelloMaggioranza(QWidget* genitore = nullptr);

    // Shows the item's choice, without telling anyone.
    void ImpostaMaggioranza(Maggioranza m);
    Maggioranza MaggioranzaCorrente() const;
    // Recomputed from the votes; `inVotazione` false (an item not put to the vote, or the
    // quorum declared missing) leaves only the chooser's name.
    void Aggiorna(const Elenco<Presente>& presenti, const QString& separatoreDecimale,
                  bool inVotazione);
    // In a narrow window the panel is one row: the chooser and the verdict, the figures in
    // the verdict's tooltip.
    void ImpostaCompatto(bool compatto);
    bool Raggiunta() const { return raggiunta_; }

    QComboBox* cboMaggioranza = nullptr;
    QLabel* lblTeste = nullptr;
    QLabel* lblValore = nullptr;
    QLabel* lblEsito = nullptr;

  Q_SIGNALS:
    // The user chose another majority.
    void MaggioranzaScelta(Maggioranza m);

  private:
    QBoxLayout* disposizione_ = nullptr;
    bool raggiunta_ = false;
};
