#pragma once

#include "Elenco.h"
#include "FoglioElettronico.h"
#include "Record.h"

#include <QString>
#include <QStringList>
#include <vector>

// Owners from a spreadsheet: which columns hold the names and the millesimi (guessed, then
// corrected by the user one column at a time), the owners those columns give, and the rows
// left out with the reason. And the way back: a condominium's owners as a sheet.

// What a column gives. Several name columns are joined by a blank ("Rossi" "Mario"); the
// second owners' columns are joined to the first with "/", as joint owners are written.
enum class RuoloColonna { Ignorata, Nome, SecondoNome, Millesimi };
// The heading the preview shows for the role ("" for a column left out).
QString NomeRuolo(RuoloColonna ruolo);

struct SceltaColonne {
    int intestazione = -1;           // position in Foglio::righe of the heading row; -1: no heading
    std::vector<RuoloColonna> ruoli; // one per column of the sheet
    RuoloColonna Ruolo(int colonna) const;
    bool operator==(const SceltaColonne&) const = default;
};

// The guess: the heading row, the column of names, any second owners' column and the
// column of millesimi, from the headings' words and the cells' contents.
SceltaColonne IndovinaColonne(const Foglio& foglio);
// One click on a column: its next role (left out, name, second owner, millesimi, left out).
// A column made the millesimi column takes that role from any other.
void CambiaRuolo(SceltaColonne& scelta, int colonna);
// One click on a row: it becomes the heading row; a click on the heading row leaves none.
void CambiaIntestazione(SceltaColonne& scelta, int riga);

// A cell read as millesimi: decimal comma or point, thousands separators, number or text.
struct LetturaMillesimi {
    enum Esito { Valido, Vuoto, NonNumerico, Negativo, TroppeCifreIntere };
    Esito esito = Vuoto;
    QString intera;           // digits without leading zeros, "0" when there are none
    QString decimali;         // at most four, without trailing zeros
    bool arrotondati = false; // there were more than four decimals: rounded to four, as a
                              // sheet shows them
    // As the owners file holds it: the separator and exactly four decimals.
    QString Testo(const QString& separatoreDecimale) const;
};
LetturaMillesimi LeggiMillesimi(const CellaFoglio& cella);

// A row left out, or kept with a change, and why. Texts from the sheet are quoted short.
struct NotaRiga {
    int riga = 0; // its number in the sheet
    QString testo;
    bool scartata = true;
};

struct ProprietariDalFoglio {
    Elenco<Proprietario> proprietari;
    std::vector<int> righe; // for each owner, the position in Foglio::righe of the row he came from
    std::vector<NotaRiga> note;
    double totale = 0;
    int Scartate() const; // the notes of rows left out
};
ProprietariDalFoglio CostruisciProprietari(const Foglio& foglio, const SceltaColonne& scelta,
                                           const QString& separatoreDecimale);

// Why the owners cannot be imported (no name or millesimi column, none found, more than
// MassimoProprietari), or the empty text.
QString ControllaImportazione(const ProprietariDalFoglio& p, const SceltaColonne& scelta);
// "12 proprietari, totale millesimi 1000,0000".
QString TestoRiepilogo(const ProprietariDalFoglio& p, const QString& separatoreDecimale);
// "Riga 14: scartata, nome vuoto".
QString TestoNota(const NotaRiga& nota);

// A condominium's owners as a sheet: "N°", "Nome", "Millesimi", one row per owner, the
// position and the millesimi as numbers (the millesimi's text with a decimal comma, for CSV).
Foglio FoglioDaProprietari(const Elenco<Proprietario>& proprietari, const QString& nome,
                           const QString& separatoreDecimale);

// The owners' details a sheet may carry beside names and millesimi, in columns found by their
// headings ("indirizzo", "CAP", "città", "provincia", "email", "PEC", "codice fiscale") among
// those the owners' columns leave out. -1: no such column.
struct ColonneRecapito {
    int indirizzo = -1, cap = -1, citta = -1, provincia = -1, email = -1, pec = -1,
        codiceFiscale = -1;
    bool Nessuna() const;
    // The headings found, in the order above, as the export writes them.
    QStringList Intestazioni() const;
};
ColonneRecapito TrovaColonneRecapito(const Foglio& foglio, const SceltaColonne& scelta);

struct Anagrafe;
// The details of each imported owner's row go into the register, over what it held for the
// same owner (blank cells change nothing); joint owners get them as one address for all. A
// value the address window would refuse is kept, with a note for its row. How many owners got
// details.
int AggiungiRecapiti(const Foglio& foglio, const ColonneRecapito& colonne, ProprietariDalFoglio& p,
                     Anagrafe& anagrafe);
// The way back: the register's columns after "Millesimi", when it holds any detail for the
// sheet's owners (the first person's, for joint owners with one address each).
void AggiungiColonneRecapito(Foglio& foglio, const Elenco<Proprietario>& proprietari,
                             const Anagrafe& anagrafe);
