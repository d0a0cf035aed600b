#pragma once

#include "AssembleaInCorso.h"
#include "FinestraPresenze.h"

#include <array>

class QGroupBox;
class QPushButton;

// Presence changes while the agenda is voted: every owner with his presence; a click on a
// name makes him arrive or leave, on the delegate cell gives or withdraws his proxy, a
// right click on a name chooses who attends among joint owners. "Conferma" keeps the
// changes; "Annulla" and the close box give back the attendance, the proxies and the
// outside proxy holders as they were. The voting window opens it inside one step of the
// meeting, so that the changes reach the disk together with the sentence that records them.
class FMP : public FinestraPresenze {
    Q_OBJECT

  public:
    FMP(AssembleaInCorso& assemblea, Messaggi& messaggi, OrologioClic clic,
        QWidget* genitore = nullptr);

    // A press on a grid cell, as the mouse gives it.
    void PremutoSullaGriglia(int riga, int colonna, Qt::MouseButton pulsante);
    void Conferma();
    void Annulla();

    QGroupBox* Frame1 = nullptr;
    std::array<QPushButton*, 2> cmdAvantiAnnulla{};

  protected:
    void RichiestaChiusura() override { Annulla(); }
    // While the agenda is voted the cell records the connection that drops (those who depend
    // on him asked about first) and the one that comes back, each with its sentence in the
    // notes; one in the room connects; one absent comes in connected.
    void CambiaCollegamento(int i) override;

  private:
    AssembleaInCorso::CopiaPresenze copia_;
};
