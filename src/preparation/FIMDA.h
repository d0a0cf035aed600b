#pragma once

#include "FinestraZelmora.h"

#include <array>

struct Globali;

class QFrame;
class QLabel;
class QPushButton;

// The meeting data menu: a new meeting, or the modification of one already prepared.
class FIMDA : public FinestraZelmora {
    Q_OBJECT

  protected:
    Globali& g_;

  public:
    enum { NuovaAssemblea = 0, ModificaDatiAssemblea = 1, Annulla = 2 };

    explicit FIMDA(Globali& g, QWidget* genitore = nullptr);

    void Premi(int indice);

    QFrame* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QPushButton*, 3> cmdAvantiAnnulla{};

  protected:
    void RichiestaChiusura() override { Premi(Annulla); }
};

// The main window's "Preparazione Assemblea": shows FIMDA and returns when the chain
// has closed.
void ApriPreparazioneAssemblea(Globali& g, QWidget* genitore);
