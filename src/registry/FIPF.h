#pragma once

#include "DatiCondominii.h"
#include "FinestraZelmora.h"
#include "FoglioElettronico.h"
#include "ImportaProprietari.h"

#include <array>
#include <functional>
#include <optional>

struct ServiziProgramma;
struct Percorsi;
struct CondominioInMano;

class GrigliaFlex;
class QComboBox;
class QLabel;
class QListWidget;

// The preview of an import of owners from a spreadsheet: the sheet's rows in a grid, the
// guessed heading row and columns, which the user corrects with one click each, the owners
// and total they give and the rows left out. "Avanti ..." goes on as the conversion does:
// the owners editor with the new owners, then the save window. Closing: after a save or the
// editor's "Annulla", the window closes accepted; its own "Annulla" empties the owners and the
// address.
class FIPF : public FinestraZelmora {
    Q_OBJECT

  protected:
    ServiziProgramma& servizi_;
    const Percorsi& percorsi_;
    CondominioInMano& condominio_;

  public:
    // `letto` is the file's default sheet, already read.
    FIPF(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
         const QString& percorso, EsitoFoglio letto, QWidget* genitore = nullptr);

    enum { Avanti = 0, Annulla = 1 };
    void Premi(int indice);

    // What "Avanti ..." opens (the chain's, by default): the owners' editor.
    std::function<EsitoProprietari(bool modificheCatena, QWidget* genitore)> ApriProprietari;
    // A click on the grid: on a column's heading its role, on a row's number the heading row.
    void ClicGriglia(int riga, int colonna);
    void ScegliFoglio(int indice);

    const SceltaColonne& Scelta() const { return scelta_; }
    const ProprietariDalFoglio& Proprietari() const { return proprietari_; }

    QLabel* lblFile = nullptr;
    QLabel* lblFoglio = nullptr;
    QComboBox* cmbFoglio = nullptr;
    QLabel* lblIstruzioni = nullptr;
    GrigliaFlex* grdAnteprima = nullptr;
    QLabel* lblRiepilogo = nullptr;
    QListWidget* lstNote = nullptr;
    std::array<QPushButton*, 2> cmdAvantiAnnulla{};

    static QString Titolo();

  protected:
    // Esc: asks first when the user chose a sheet or the columns.
    void RichiestaChiusura() override;

  private:
    void RiempiGriglia();
    void Aggiorna();
    QString TestoCella(const CellaFoglio& cella) const;
    // After the owners were saved: the sheet's details of those owners go into the register.
    void RegistraRecapiti();

    QString percorso_;
    int foglioPredefinito_ = 0; // the sheet the file opens with
    Foglio foglio_;
    SceltaColonne scelta_;
    ProprietariDalFoglio proprietari_;
    // What the owners editor last received: going back and on again without a change keeps
    // the editor's work.
    std::optional<std::pair<int, SceltaColonne>> consegnati_;
};

// The owners editor's export: the owners in memory to a CSV, XLSX or ODS file.
void EsportaProprietari(FinestraZelmora& finestra, ServiziProgramma& servizi,
                        const Percorsi& percorsi, const CondominioInMano& condominio,
                        const SceltaFile& scegli = {});
