#pragma once

#include "FinestraZelmora.h"

#include <array>

class ListaFile;
class Messaggi;
class OrologioClic;
class QGroupBox;
class QLabel;
class QLineEdit;

// Condominium selection: lists the stored condominiums of a folder; after exec(), Scelto()
// is the chosen one's file name (empty when the user cancels).
class FSC : public FinestraZelmora {
    Q_OBJECT

  public:
    FSC(Messaggi& messaggi, OrologioClic clic, const QString& cartellaCondominii,
        QWidget* genitore = nullptr);

    QString Scelto() const { return scelto_; }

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

    QString scelto_;
};
