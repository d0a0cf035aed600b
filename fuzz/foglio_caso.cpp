/*
 * Drives the owners' import from arbitrary bytes, as CSV or as a zip spreadsheet. Every read goes
 * through the same import pass. That pass guesses the columns, builds and checks the owners with a
 * comma separator, changes every column's role and the header once, then rebuilds with a dot
 * separator and renders the summary and each note. For zip sheets, a successful read is also
 * written back in all three formats and each result is read and imported again. Results are
 * discarded; only the run itself matters.
 */
#include "foglio_caso.h"

#include "FoglioElettronico.h"
#include "FoglioZip.h"
#include "ImportaProprietari.h"

#include <QByteArray>

namespace {

// Small enough to keep each run quick, large enough to pass every check.
LimitiFoglio Limiti() {
    LimitiFoglio l;
    l.byteFile = 1 << 20;
    l.byteDecompressi = 4 << 20;
    l.righe = 4000;
    l.colonne = 64;
    l.celle = 20000;
    l.caratteri = 1000000;
    l.elementi = 200000;
    return l;
}

// A failed read stops here, so only a parsed sheet reaches column guessing.
void Importa(const EsitoFoglio& e) {
    if (!e.ok()) return;
    SceltaColonne s = IndovinaColonne(e.foglio);
    (void)ControllaImportazione(CostruisciProprietari(e.foglio, s, QStringLiteral(",")), s);
    // Once per column, so a sheet with 64 columns gets 64 role changes before the rebuild.
    for (int c = 0; c < e.foglio.colonne; ++c)
        CambiaRuolo(s, c);
    CambiaIntestazione(s, 0);
    // A second build after the roles and header have changed, this time with a dot separator.
    const ProprietariDalFoglio p = CostruisciProprietari(e.foglio, s, QStringLiteral("."));
    (void)TestoRiepilogo(p, QStringLiteral("."));
    for (const NotaRiga& n : p.note)
        (void)TestoNota(n);
}

} // namespace

void EseguiCasoCsv(const uint8_t* dati, size_t dimensione) {
    const QByteArray b(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    Importa(LeggiFoglio(b, FormatoFoglio::Csv, 0, Limiti()));
}

void EseguiCasoFoglio(const uint8_t* dati, size_t dimensione) {
    // Both choice bytes are required; a shorter input is ignored.
    if (dimensione < 2) return;
    const int modo = dati[0] % 4;
    const int foglio = dati[1] % 4 - 1; // FoglioPredefinito, or 0 to 2
    QByteArray b(reinterpret_cast<const char*>(dati + 2), qsizetype(dimensione - 2));
    // Even modes read as XLSX and odd modes as ODS: 0 and 2 give XLSX, 1 and 3 give ODS.
    FormatoFoglio formato = modo % 2 == 0 ? FormatoFoglio::Xlsx : FormatoFoglio::Ods;
    // The fuzzed bytes become sheet1.xml inside a fixed workbook. Its two sheets both point to the
    // same relationship, and its shared strings include one made of two runs.
    if (modo == 2)
        b = ScriviZip(
            {{"xl/workbook.xml",
              "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
              "relationships\"><sheets><sheet name=\"A\" r:id=\"rId1\"/><sheet name=\"B\" "
              "r:id=\"rId1\"/></sheets></workbook>"},
             {"xl/_rels/workbook.xml.rels",
              "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
              "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
              "Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
             {"xl/sharedStrings.xml", "<sst><si><t>Nome</t></si><si><t>Millesimi</t></si>"
                                      "<si><r><t>Rossi</t></r><r><t> Mario</t></r></si></sst>"},
             {"xl/worksheets/sheet1.xml", b}},
            false);
    else if (modo == 3)
        b = ScriviZip(
            {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", b}},
            true);
    const EsitoFoglio e = LeggiFoglio(b, formato, foglio, Limiti());
    Importa(e);
    // Only a sheet that was read successfully is written back.
    if (!e.ok()) return;
    // Each written copy is read again with sheet 0, whatever sheet the first read used.
    for (FormatoFoglio f : {FormatoFoglio::Csv, FormatoFoglio::Xlsx, FormatoFoglio::Ods})
        Importa(LeggiFoglio(ScriviFoglio(e.foglio, f), f, 0, Limiti()));
}
