#pragma once

#include "FinestraZelmora.h"

#include <array>
#include <vector>

class AssembleaInCorso;
class GrigliaFlex;
class QPushButton;

// The votes of a proxy holder for each owner he represents: a small window opened under
// his row of the voting grid. Each click sets the represented owner's own vote at once;
// "Continua" only closes (there is nothing to cancel).
class FVD : public FinestraZelmora {
    Q_OBJECT

  public:
    enum Colonna { ColNumero = 0, ColNome, ColMillesimi, ColSi, ColNo, ColAs };

    // The proxy holder is attendee `delegato`; each vote goes into the meeting at once.
    FVD(AssembleaInCorso& assemblea, int delegato, Messaggi& messaggi, OrologioClic clic,
        QWidget* genitore = nullptr);

    void ImpostaSi(int riga) { Imposta(riga, 1); }
    void ImpostaNo(int riga) { Imposta(riga, 2); }
    void ImpostaAstenuto(int riga) { Imposta(riga, 4); }
    void ImpostaNonDefinito(int riga) { Imposta(riga, 0); }
    // A click on a grid cell, as the mouse gives it.
    void ClicCella(int riga, int colonna);
    const std::vector<int>& RigheDeleganti() const { return righeDeleganti_; }

    GrigliaFlex* MSFlexGrid1 = nullptr;
    std::array<QPushButton*, 1> cmdAvantiAnnulla{};

  private:
    void ImpostaGrigliaDeleganti();
    void RiempiGrigliaDeleganti();
    void Imposta(int i, int bit);
    void Colora(int riga, int bit);

    AssembleaInCorso& assemblea_;
    int delegato_;
    std::vector<int> righeDeleganti_{0}; // element 0 unused, as every list of the program
};
