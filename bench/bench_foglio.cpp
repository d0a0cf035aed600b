// The import of 32,767 owners (the store's largest list) from a spreadsheet: the file read,
// the columns guessed, the owners built, as the preview and the command line do them; and
// the export of as many. Target for the XLSX import: under 1 s.
#include "FoglioElettronico.h"
#include "FoglioZip.h"
#include "ImportaProprietari.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProprietari = 32767;

// Owner 5 is "PROPRIETARIO NUMERO 5/ALTRO 5": a name with a "/" in it, different for every owner.
QByteArray Nome(int i) {
    return "PROPRIETARIO NUMERO " + QByteArray::number(i) + "/ALTRO " + QByteArray::number(i);
}
QByteArray Millesimi(int i) {
    // The spreadsheet form, with a point: i = 5 gives "5.1005" and i = 31 gives "1.1031".
    return QByteArray::number(i % 30) + "." + QByteArray::number(1000 + i % 9000);
}

// Laid out as LibreOffice and Excel write it: shared strings, a style and row attributes.
QByteArray XlsxComeLibreOffice() {
    // Row 1 is the header. Its three cells point to shared strings 0, 1 and 2, which are the first
    // three entries written into condivise below.
    QByteArray foglio =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" s=\"0\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"0\" t=\"s\"><v>1</v>"
        "</c><c r=\"C1\" s=\"0\" t=\"s\"><v>2</v></c></row>";
    QByteArray condivise = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst "
                           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                           "<si><t xml:space=\"preserve\">N°</t></si><si><t "
                           "xml:space=\"preserve\">Nominativo</t></si><si><t "
                           "xml:space=\"preserve\">Millesimi</t></si>";
    for (int i = 1; i <= kProprietari; ++i) {
        // Owner i goes in row i + 1, because row 1 holds the header.
        const QByteArray r = QByteArray::number(i + 1);
        foglio += "<row r=\"" + r +
                  "\" customFormat=\"false\" ht=\"12.8\" hidden=\"false\" customHeight=\"false\" "
                  "outlineLevel=\"0\" collapsed=\"false\"><c r=\"A" +
                  r + "\" s=\"0\" t=\"n\"><v>" + QByteArray::number(i) + "</v></c><c r=\"B" + r +
                  "\" s=\"0\" t=\"s\"><v>" + QByteArray::number(i + 2) + "</v></c><c r=\"C" + r +
                  "\" s=\"0\" t=\"n\"><v>" + Millesimi(i) + "</v></c></row>";
        condivise += "<si><t xml:space=\"preserve\">" + Nome(i) + "</t></si>";
    }
    foglio += "</sheetData></worksheet>";
    condivise += "</sst>";
    // The package chain: the root relationship leads to xl/workbook.xml, and the sheet's r:id rId2
    // resolves through xl/_rels/workbook.xml.rels to worksheets/sheet1.xml, beside the shared
    // strings.
    return ScriviZip(
        {{"_rels/.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
         {"xl/workbook.xml",
          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
          "<sheets><sheet name=\"Proprietari\" sheetId=\"1\" r:id=\"rId2\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId3\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
          "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
         {"xl/sharedStrings.xml", condivise},
         {"xl/worksheets/sheet1.xml", foglio}},
        false);
}

// The same owners as in the XLSX, held as a list of owners, with the decimal point turned into a
// comma: owner 5 gets "5,1005".
Elenco<Proprietario> Elenco32767() {
    Elenco<Proprietario> e;
    for (int i = 1; i <= kProprietari; ++i) {
        Proprietario p;
        p.Nome = QString::fromLatin1(Nome(i));
        p.Separatore = ";";
        p.Millesimi = QString::fromLatin1(Millesimi(i)).replace(u'.', u',');
        p.FineRiga = "\r\n";
        e.Aggiungi(p);
    }
    return e;
}

// Each pass reads the whole file, guesses the columns from what it read, and builds the owners
// with "," as the decimal separator, as the preview does.
void Importa(benchmark::State& stato, const QByteArray& file, FormatoFoglio formato) {
    int n = 0;
    for (auto _ : stato) {
        const EsitoFoglio e = LeggiFoglio(file, formato);
        const ProprietariDalFoglio p =
            CostruisciProprietari(e.foglio, IndovinaColonne(e.foglio), QStringLiteral(","));
        // Only the last pass's count is kept. It is checked once, after the loop, so one check
        // covers the result without adding to the time.
        n = p.proprietari.n();
        // The total is passed to DoNotOptimize so that building the owners cannot be optimised
        // away.
        benchmark::DoNotOptimize(p.totale);
    }
    if (n != kProprietari) stato.SkipWithError("proprietari mancanti");
    stato.counters["byte"] = double(file.size());
}

void BM_ImportaXlsx(benchmark::State& stato) {
    // The file is static and built on the first call, before the timed loop, so building it is not
    // part of the measured time.
    static const QByteArray file = XlsxComeLibreOffice();
    Importa(stato, file, FormatoFoglio::Xlsx);
}
BENCHMARK(BM_ImportaXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportaOds(benchmark::State& stato) {
    // The ODS and CSV files come from the program's own writer, fed with the same 32,767 owners,
    // so the import reads exactly what the export produces.
    static const QByteArray file =
        ScriviFoglio(FoglioDaProprietari(Elenco32767(), "P", ","), FormatoFoglio::Ods);
    Importa(stato, file, FormatoFoglio::Ods);
}
BENCHMARK(BM_ImportaOds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportaCsv(benchmark::State& stato) {
    static const QByteArray file =
        ScriviFoglio(FoglioDaProprietari(Elenco32767(), "P", ","), FormatoFoglio::Csv);
    Importa(stato, file, FormatoFoglio::Csv);
}
BENCHMARK(BM_ImportaCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EsportaXlsx(benchmark::State& stato) {
    // The list is built once. Each pass turns it into a sheet and writes the XLSX bytes; the size
    // goes to DoNotOptimize so the work is kept.
    const Elenco<Proprietario> elenco = Elenco32767();
    for (auto _ : stato)
        benchmark::DoNotOptimize(
            ScriviFoglio(FoglioDaProprietari(elenco, "P", ","), FormatoFoglio::Xlsx).size());
}
BENCHMARK(BM_EsportaXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
