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
    bool Vuota() const { return !numero && testo.trimmed().isEmpty(); }
};

struct RigaFoglio {
    int numero = 0;                 // the row's number in the sheet, from 1 (CSV: its first line)
    std::vector<CellaFoglio> celle; // column A first; ends at the last cell that holds data
};

// A sheet keeps only the rows that hold data, in order.
struct Foglio {
    QString nome;
    std::vector<RigaFoglio> righe;
    int colonne = 0; // the widest row
};

// A column's letters as spreadsheets name it, from 0: "A", ..., "Z", "AA", ...
QString NomeColonna(int colonna);

enum class FormatoFoglio { Sconosciuto, Csv, Xlsx, Ods };
// By the file name's extension, in any case.
FormatoFoglio FormatoDaNomeFile(const QString& percorso);

// What a file may hold before it is refused: past these a file is hostile or not an owners'
// list, and reading it would only cost time and memory.
struct LimitiFoglio {
    qint64 byteFile = 64LL << 20;        // the file as stored
    qint64 byteDecompressi = 64LL << 20; // each part of a zip container, once inflated
    int righe = 65536;                   // rows that hold data
    int colonne = 1024;                  // the last column that holds data
};

struct EsitoFoglio {
    QString errore;    // why the file was refused, in Italian; empty when it was read
    QStringList fogli; // the names of every sheet
    Foglio foglio;     // the sheet asked for
    bool ok() const { return errore.isEmpty(); }
};

// Reads sheet `indice` (from 0) and the names of all sheets. A CSV file is one sheet,
// named `nomeCsv`.
EsitoFoglio LeggiFoglio(const QByteArray& contenuto, FormatoFoglio formato, int indice = 0,
                        const LimitiFoglio& limiti = {}, const QString& nomeCsv = {});
EsitoFoglio LeggiFileFoglio(const QString& percorso, int indice = 0,
                            const LimitiFoglio& limiti = {});

// CSV as RFC 4180 writes it (quoted fields, doubled quotes, line breaks inside quotes), its
// separator found among ";", tab and ",", its text UTF-8 (with or without BOM), UTF-16 with
// BOM, or else Windows-1252.
EsitoFoglio LeggiCsv(const QByteArray& contenuto, const LimitiFoglio& limiti = {},
                     const QString& nome = {});

// The file's bytes for a sheet. Cells with a number are written as numbers with four
// decimals in XLSX and ODS; CSV takes every cell's text, separated by ";", in UTF-8 with a
// BOM, lines ended by CR LF.
QByteArray ScriviFoglio(const Foglio& foglio, FormatoFoglio formato);
