#pragma once

#include "FinestraZelmora.h"

#include <array>

struct Globali;

class GrigliaPresenze;
class QGroupBox;
class QPushButton;

// Presence changes while the agenda is voted: every owner with his presence; a click on a
// name makes him arrive or leave, on the delegate cell gives or withdraws his proxy, a
// right click on a name chooses who attends among joint owners. "Conferma" keeps the
// changes; "Annulla" and the close box give back the attendance, the proxies and the
// outside proxy holders as they were, with their files.
class FMP : public FinestraZelmora {
    Q_OBJECT

  protected:
    Globali& g_;

  public:
    explicit FMP(Globali& g, QWidget* genitore = nullptr);

    // A press on a grid cell, as the mouse gives it.
    void PremutoSullaGriglia(int riga, int colonna, Qt::MouseButton pulsante);
    void Conferma();
    void Annulla();

    QGroupBox* Frame1 = nullptr;
    GrigliaPresenze* MSFlexGrid1 = nullptr;
    std::array<QPushButton*, 2> cmdAvantiAnnulla{};

  protected:
    void RichiestaChiusura() override { Annulla(); }

  private:
    void CambiaPresenza();
    void OpzioniPresenza(int riga);
    void DiventaAssente(int i);
    int Chiedi(const QString& testo, int stile, const QString& titolo) {
        return Messaggio(testo, stile, titolo);
    }
};
