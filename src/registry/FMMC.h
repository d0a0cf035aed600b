#pragma once

#include "FinestraZelmora.h"

#include <array>
#include <functional>

struct ServiziProgramma;
struct Percorsi;
struct CondominioInMano;
struct StatoConversione;

class QFrame;
class QLabel;

// The condominium data menu: new condominium, modification of a stored one, conversion
// from another program's data.
class FMMC : public FinestraZelmora {
    Q_OBJECT

  protected:
    ServiziProgramma& servizi_;
    const Percorsi& percorsi_;
    CondominioInMano& condominio_;
    StatoConversione& conversione_;

  public:
    FMMC(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
         StatoConversione& conversione, QWidget* genitore = nullptr);

    enum {
        NuovoCondominio = 0,
        ModificaCondominio = 1,
        Conversione = 2,
        Fine = 3,
        Importazione = 4
    };
    void Premi(int indice);

    // A new condominium (false) or a stored one (true); the menu stays.
    std::function<void(bool modifica, QWidget* genitore)> ApriCondominio;
    // The conversion from another program's data (the file picker), when there is one;
    // the menu closes after it.
    std::function<void(QWidget* genitore)> ApriConversione;
    // The import from a spreadsheet (its file dialog, then the preview); the menu closes after.
    std::function<void(QWidget* genitore)> ApriImportazione;

    QFrame* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    // 4, beside the conversion, is the import from a spreadsheet.
    std::array<QPushButton*, 5> cmdModDatiCond{};

    static QString Titolo();

  protected:
    void RichiestaChiusura() override { Premi(Fine); }
};
