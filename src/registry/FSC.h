#pragma once

#include "FinestraZelmora.h"

#include <array>

struct Globali;

class ListaFile;
class QGroupBox;
class QLabel;
class QLineEdit;

// Condominium selection: lists the stored condominiums and leaves the chosen one's file
// name in g.NomeCondominio (empty when the user cancels).
class FSC : public FinestraZelmora {
    Q_OBJECT

  protected:
    Globali& g_;

  public:
    FSC(Globali& g, QWidget* genitore = nullptr);

    enum { Avanti = 0, Annulla = 1 };
    void Premi(int indice);

    QGroupBox* Frame1 = nullptr;
    ListaFile* File1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QPushButton*, 2> cmdAvantiAnnulla{};

    static QString Titolo();

  protected:
    void RichiestaChiusura() override { Premi(Annulla); }

  private:
    void Scegli();
};
