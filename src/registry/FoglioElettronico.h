#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Spreadsheets as the owners' import and export see them: CSV, XLSX and ODS files read
// into rows of cells, and rows of cells written back as any of the three. Widget-free.

// One cell: its text, and its value when the file stores it as a number (the text is then the
// number as the file writes it, with a point).
struct CellaFoglio {
    QString testo;
    std::optional<double> numero;
    bool formula = false; // the value was computed by a formula (the file keeps its result)
    bool Vuota() const { return !numero && testo.trimmed().isEmpty(); }
};

struct RigaFoglio {
    int numero = 0;                 // the row's number in the sheet, from 1 (CSV: its first line)
    std::vector<CellaFoglio> celle; // column A first; ends at the last cell that holds data
};

// Cells merged into one: rows by their numbers in the sheet, columns from 0.
struct AreaUnita {
    int primaRiga = 0, ultimaRiga = 0;
    int primaColonna = 0, ultimaColonna = 0;
    bool operator==(const AreaUnita&) const = default;
};

// A sheet keeps only the rows that hold data, in order.
struct Foglio {
    QString nome;
    std::vector<RigaFoglio> righe;
    int colonne = 0; // the widest row
    std::vector<AreaUnita> unite;
};

// A column's letters as spreadsheets name it, from 0: "A", ..., "Z", "AA", ...
QString NomeColonna(int colonna);

enum class FormatoFoglio { Sconosciuto, Csv, Xlsx, Ods };
// By the file name's extension, in any case: ".txt" and ".tsv" (a spreadsheet's text export,
// often UTF-16 with tabs) are read as CSV.
FormatoFoglio FormatoDaNomeFile(const QString& percorso);
// Whether the export writes this file: ".csv", ".xlsx" and ".ods" only.
bool EstensioneDaScrivere(const QString& percorso);

// A text from the file as a message quotes it: on one line, cut to `massimo` characters with
// "…", between double quotes.
QString Citazione(const QString& testo, int massimo = 40);

// What a file may hold before it is refused: past these a file is hostile or not an owners'
// list, and reading it would only cost time and memory.
struct LimitiFoglio {
    qint64 byteFile = 64LL << 20;        // the file as stored
    qint64 byteDecompressi = 64LL << 20; // each part of a zip container, once inflated
    int righe = 65536;                   // rows that hold data
    int colonne = 1024;                  // the last column that holds data
    // Budgets on what reading keeps and does, so that a small file that expands (a row
    // repeated over every column, millions of nested elements, one endless line) is refused
    // at once instead of filling the memory.
    qint64 celle = 250000;      // cells kept, the empty ones before a row's last included
    qint64 caratteri = 8000000; // characters of text kept, in all
    int caratteriCella = 32767; // characters of one cell, as spreadsheets allow
    int profondita = 64;        // levels of nested XML elements
    qint64 elementi = 4000000;  // XML elements read, in all the parts
};

// The sheet read when none is asked for: the active one when the file names it and it is
// visible, else the first visible one.
constexpr int FoglioPredefinito = -1;

struct EsitoFoglio {
    QString errore;       // why the file was refused, in Italian; empty when it was read
    QStringList fogli;    // the names of every sheet
    Foglio foglio;        // the sheet asked for
    QList<bool> nascosti; // for each sheet: hidden by the file
    int indice = 0;       // the sheet read, from 0
    bool ok() const { return errore.isEmpty(); }
};

// Reads sheet `indice` (from 0, or FoglioPredefinito) and the names of all sheets. A CSV file
// is one sheet, named `nomeCsv`.
EsitoFoglio LeggiFoglio(const QByteArray& contenuto, FormatoFoglio formato,
                        int indice = FoglioPredefinito, const LimitiFoglio& limiti = {},
                        const QString& nomeCsv = {});
EsitoFoglio LeggiFileFoglio(const QString& percorso, int indice = FoglioPredefinito,
                            const LimitiFoglio& limiti = {});

// CSV as RFC 4180 writes it (quoted fields, doubled quotes, line breaks inside quotes), its
// separator found among ";", tab and ",", its text UTF-8 (with or without BOM), UTF-16 with
// BOM, or else Windows-1252.
EsitoFoglio LeggiCsv(const QByteArray& contenuto, const LimitiFoglio& limiti = {},
                     const QString& nome = {});

// The file's bytes for a sheet. Cells with a number are written as numbers in XLSX and ODS,
// shown with four decimals when their text has decimals; CSV takes every cell's text,
// separated by ";", in UTF-8 with a BOM, lines ended by CR LF, a text that a spreadsheet would
// take for a formula ("=", "+", "-", "@") kept a text by a leading "'". The sheet's name loses
// what spreadsheets forbid in one.
QByteArray ScriviFoglio(const Foglio& foglio, FormatoFoglio formato);
