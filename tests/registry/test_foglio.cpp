/*
 * Tests the path from a spreadsheet file to the condominium archive and back. Files are read by
 * LeggiFileFoglio, LeggiFoglio or LeggiCsv into an EsitoFoglio, whose foglio holds numbered rows
 * of text or numeric cells. IndovinaColonne then guesses the heading row and each column's role,
 * CostruisciProprietari turns the rows into owners plus one note for each changed or discarded
 * row, and ControllaImportazione returns an empty string when the result may be saved.
 * FoglioDaProprietari and ScriviFoglio write the reverse way, so several tests write, read back
 * and compare. LimitiFoglio budgets bound what hostile files can cost, and the command-line tests
 * run the same chain inside a temporary data folder.
 */
#include "Anagrafe.h"
#include "FoglioElettronico.h"
#include "FoglioZip.h"
#include "ImportaProprietari.h"
#include "MSQRV.h"
#include "OdsDiProva.h"
#include "RigaDiComandoProprietari.h"
#include "Supporto.h"
#include "Testo1252.h"
#include "foglio_caso.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Folder of the sample spreadsheets; the trailing slash lets a bare file name be appended
// directly, and ZELMORA_DATI_TEST is a string literal joined to it at compile time.
const QString kFogli = QStringLiteral(ZELMORA_DATI_TEST "/fogli/");

// One expected owner as UTF-8 literals, turned into comparable pairs by the second Coppie.
struct Atteso {
    const char* nome;
    const char* millesimi;
};

// Reduces owners to (name, millesimi) pairs in list order, using each field's Pulito() form, so
// that EXPECT_EQ compares the whole list at once and prints it on failure.
QList<std::pair<QString, QString>> Coppie(const Elenco<Proprietario>& e) {
    QList<std::pair<QString, QString>> r;
    for (const Proprietario& p : e)
        r.append({p.Nome.Pulito(), p.Millesimi.Pulito()});
    return r;
}

// Decodes the literals as UTF-8, so accented expectations such as "Nicolò" compare equal to what
// the reader decoded.
QList<std::pair<QString, QString>> Coppie(std::initializer_list<Atteso> a) {
    QList<std::pair<QString, QString>> r;
    for (const Atteso& x : a)
        r.append({QString::fromUtf8(x.nome), QString::fromUtf8(x.millesimi)});
    return r;
}

// Renders each note through TestoNota, keeping the order of p.note, which follows the sheet's rows
// in the expectations below.
QStringList Note(const ProprietariDalFoglio& p) {
    QStringList r;
    for (const NotaRiga& n : p.note)
        r << TestoNota(n);
    return r;
}

// Builds an owner with ";" as separator and "\r\n" as line end, the shape of a record in the
// owners file; all other fields keep their defaults.
Proprietario Prop(const QString& nome, const QString& millesimi) {
    Proprietario p;
    p.Nome = nome;
    p.Separatore = ";";
    p.Millesimi = millesimi;
    p.FineRiga = "\r\n";
    return p;
}

// The whole import of a file as the preview's first guess makes it.
ProprietariDalFoglio Importa(const EsitoFoglio& e, const QString& sep = QStringLiteral(",")) {
    // Uses IndovinaColonne's guess unchanged, as a user who clicks nothing would. sep is the
    // decimal separator the millesimi are written with, and it is also passed to TestoRiepilogo
    // elsewhere.
    return CostruisciProprietari(e.foglio, IndovinaColonne(e.foglio), sep);
}

// Builds a text-only sheet. Each row is numbered by its position in the list, and an empty row
// uses up a number but is not stored: {{"a"}, {}, {"b"}} gives two rows numbered 1 and 3, matching
// how the CSV reader counts blank lines.
Foglio FoglioDiTesto(std::initializer_list<std::initializer_list<const char*>> righe) {
    Foglio f;
    int n = 0;
    for (const auto& r : righe) {
        RigaFoglio riga;
        // The number is taken before the emptiness check, which is why a dropped row still leaves
        // a gap in the numbering.
        riga.numero = ++n;
        for (const char* c : r)
            riga.celle.push_back({QString::fromUtf8(c), std::nullopt});
        // colonne ends as the width of the widest row; cells carry no numeric value, so millesimi
        // here are always parsed from text.
        f.colonne = std::max(f.colonne, int(riga.celle.size()));
        if (!riga.celle.empty()) f.righe.push_back(riga);
    }
    return f;
}

} // namespace

// Files made by LibreOffice Calc from one administrator's list: numbers stored as numbers and
// as text, CSV with ";" and ",", UTF-8 and Windows-1252. Each reads back to the same owners.
TEST(FoglioElettronico, FileDiLibreOfficeDannoGliStessiProprietari) {
    // These twelve shares add up to exactly 84,5 + 72,3 + … + 80 = 1000, which the summary below
    // checks; 110,2500 is the only share with three integer digits.
    const auto attesi = Coppie({{"Amato Giovanni", "84,5000"},
                                {"Barbera Rosalia", "72,3000"},
                                {"Cusumano Salvatore/Cusumano Maria", "96,1200"},
                                {"D'Angelo Francesca", "68,4000"},
                                {"Ferrara Marco/Lo Cascio Anna", "110,2500"},
                                {"Gallo Vincenzo", "79,8800"},
                                {"La Rosa Carmela", "91,0000"},
                                {"Messina Antonino", "88,6500"},
                                {"Orlando Giuseppe", "70,2000"},
                                {"Di Stefano Nicolò", "95,7000"},
                                {"Sciortino Paolo", "63,0000"},
                                {"Vitale Benedetta", "80,0000"}});
    // The same list saved by LibreOffice in six forms, each expected to give identical owners,
    // notes and column guess.
    for (const char* nome :
         {"proprietari.csv", "proprietari.xlsx", "proprietari.ods", "proprietari-testo.xlsx",
          "proprietari-virgola.csv", "proprietari-1252.csv"}) {
        SCOPED_TRACE(nome);
        const EsitoFoglio e = LeggiFileFoglio(kFogli + QString::fromUtf8(nome));
        // ASSERT ends the whole test body, so a file that fails to read stops the remaining files
        // from being checked.
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        ASSERT_EQ(e.fogli.size(), 1);
        const SceltaColonne s = IndovinaColonne(e.foglio);
        EXPECT_EQ(e.foglio.righe[size_t(s.intestazione)].numero, 3);
        // Five columns: the first and fourth are left out, two name columns are joined, and the
        // fifth is the millesimi.
        EXPECT_EQ(s.ruoli,
                  (std::vector<RuoloColonna>{RuoloColonna::Ignorata, RuoloColonna::Nome,
                                             RuoloColonna::SecondoNome, RuoloColonna::Ignorata,
                                             RuoloColonna::Millesimi}));
        const ProprietariDalFoglio p = CostruisciProprietari(e.foglio, s, QStringLiteral(","));
        EXPECT_EQ(Coppie(p.proprietari), attesi);
        // Two rows are discarded, rows 17 and 19 in the notes below; the rounded row 15 still
        // counts among the twelve owners.
        EXPECT_EQ(TestoRiepilogo(p, QStringLiteral(",")),
                  QStringLiteral("12 proprietari, totale millesimi 1000,0000; 2 righe scartate"));
        // LibreOffice wrote its CSV files with a decimal point; a text is quoted.
        const QString file = QString::fromUtf8(nome);
        // For the two hyphenated CSV names the note shows the value with a point, for every other
        // file with a comma.
        QString comeNelFile = file.contains(u'-') && file.endsWith(u".csv")
                                  ? QStringLiteral("63.000004")
                                  : QStringLiteral("63,000004");
        // All CSV files and the text-valued XLSX hold 63,000004 as text, and text is echoed in
        // quotes, for example "\"63,000004\"" for proprietari-testo.xlsx; numeric cells are shown
        // bare.
        if (file.endsWith(u".csv") || file.contains(u"testo"))
            comeNelFile = u'"' + comeNelFile + u'"';
        // 63,000004 has six decimals, rounded to 63,0000, the share of Sciortino Paolo in the
        // expected list; the row is kept and only noted.
        EXPECT_EQ(Note(p), (QStringList{QStringLiteral("Riga 15: millesimi con più di quattro "
                                                       "decimali: %1 diventa 63,0000")
                                            .arg(comeNelFile),
                                        "Riga 17: scartata, millesimi non numerici (\"n.d.\")",
                                        "Riga 19: scartata, riga dei totali"}));
        // An empty string means the import would be accepted as it stands.
        EXPECT_TRUE(ControllaImportazione(p, s).isEmpty());
    }
}

// Two sheets; surname and first name in two columns; a name the archive's code page lacks.
TEST(FoglioElettronico, SecondoFoglioCognomeENome) {
    for (const char* nome : {"fogli.xlsx", "fogli.ods"}) {
        SCOPED_TRACE(nome);
        // The index is zero-based: 1 selects the second sheet, "Anagrafica 2026", after "Note".
        const EsitoFoglio e = LeggiFileFoglio(kFogli + QString::fromUtf8(nome), 1);
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        EXPECT_EQ(e.fogli, (QStringList{"Note", "Anagrafica 2026"}));
        EXPECT_EQ(e.foglio.nome, QStringLiteral("Anagrafica 2026"));
        const SceltaColonne s = IndovinaColonne(e.foglio);
        // Here the heading is on the sheet's first row with data.
        EXPECT_EQ(s.intestazione, 0);
        // Two Nome columns are joined with a space, surname first, giving "Bianchi Anna"; an inner
        // double blank, as in "De  Santis", is kept.
        EXPECT_EQ(s.ruoli,
                  (std::vector<RuoloColonna>{RuoloColonna::Nome, RuoloColonna::Nome,
                                             RuoloColonna::Ignorata, RuoloColonna::Millesimi}));
        // With "." as separator the shares come out as 333.3333 + 333.3333 + 333.3334 = 1000.
        const ProprietariDalFoglio p = CostruisciProprietari(e.foglio, s, QStringLiteral("."));
        EXPECT_EQ(Coppie(p.proprietari), Coppie({{"Bianchi Anna", "333.3333"},
                                                 {"Kowalski Lukasz", "333.3333"},
                                                 {"De  Santis Maria Grazia", "333.3334"}}));
        // "Ł" is outside the archive's code page, so the name is adapted to "L" and the owner
        // kept, with a note giving both spellings.
        EXPECT_EQ(Note(p), QStringList{QString::fromUtf8(
                               "Riga 3: nome scritto \"Kowalski Lukasz\" (l'archivio non "
                               "registra \"Kowalski Łukasz\")")});
        EXPECT_EQ(TestoRiepilogo(p, QStringLiteral(".")),
                  QStringLiteral("3 proprietari, totale millesimi 1000.0000"));

        // The error counts sheets from 1: index 2 is reported as sheet 3 of 2.
        const EsitoFoglio terzo = LeggiFileFoglio(kFogli + QString::fromUtf8(nome), 2);
        EXPECT_EQ(terzo.errore, QStringLiteral("Il foglio 3 non esiste: il file ne ha 2."));
    }
}

// The export read back by the import gives the same owners, in each format, with either
// system separator; names keep inner blanks, accents and quotes.
TEST(FoglioElettronico, EsportazioneRilettaUguale) {
    // Each pass writes and reads back with one separator, so both decimal styles round-trip.
    for (const QString& sep : {QStringLiteral(","), QStringLiteral(".")}) {
        Elenco<Proprietario> elenco;
        // The double blank inside the name must survive every format.
        elenco.Aggiungi(Prop(QStringLiteral("Rossi  Mario/Bianchi Anna"), "12" + sep + "3456"));
        // Quotes and a semicolon in a name, which CSV writing has to quote or escape to read back
        // the same.
        elenco.Aggiungi(Prop(QStringLiteral("D'Amico \"Nino\"; eredi"), "999" + sep + "9999"));
        elenco.Aggiungi(Prop(QStringLiteral("Città è Perché"), "0" + sep + "0001"));
        elenco.Aggiungi(Prop(QStringLiteral("Zeta"), "1000" + sep + "000")); // cut on disk
        for (FormatoFoglio formato :
             {FormatoFoglio::Csv, FormatoFoglio::Xlsx, FormatoFoglio::Ods}) {
            SCOPED_TRACE(int(formato));
            const QByteArray b =
                ScriviFoglio(FoglioDaProprietari(elenco, QStringLiteral("Prova"), sep), formato);
            // An empty result means the writer failed for this format.
            ASSERT_FALSE(b.isEmpty());
            const EsitoFoglio e = LeggiFoglio(b, formato);
            ASSERT_TRUE(e.ok()) << e.errore.toStdString();
            const ProprietariDalFoglio p = Importa(e, sep);
            // Only three of the four owners come back: the fourth is refused on reading.
            ASSERT_EQ(p.proprietari.n(), 3);
            // Elenco is indexed from 1, so owners 1 to 3 are compared in order.
            for (int i = 1; i <= 3; ++i) {
                EXPECT_EQ(p.proprietari[i].Nome.Pulito(), elenco[i].Nome.Pulito());
                EXPECT_EQ(p.proprietari[i].Millesimi.Pulito(), elenco[i].Millesimi.Pulito());
            }
            // 1000 does not fit the owners' millesimi field: refused, not cut.
            EXPECT_EQ(Note(p),
                      QStringList{
                          "Riga 5: scartata, millesimi con più di tre cifre "
                          "intere (" +
                          QString(formato == FormatoFoglio::Csv ? "\"1000,0000\"" : "1000") + ")"});
        }
    }
}

// Each case gives one cell and what LeggiMillesimi must make of it. The table fixes the rules: one
// separator alone is the decimal one, both together mean thousands grouping, rounding is to four
// decimals, and only more than three integer digits is refused.
TEST(FoglioElettronico, LetturaDeiMillesimi) {
    using L = LetturaMillesimi;
    struct Caso {
        CellaFoglio cella;
        L::Esito esito;
        const char* testo; // with "," as separator
        // Whether the four-decimal result lost nonzero digits: "12,34500" drops only a zero and is
        // not flagged, "0,123456" is.
        bool arrotondati;
    };
    // t makes a text cell with no number; n makes a numeric cell with empty text, as from XLSX or
    // ODS.
    auto t = [](const char* s) { return CellaFoglio{QString::fromUtf8(s), std::nullopt}; };
    auto n = [](double v) { return CellaFoglio{QString(), v}; };
    // Notable traces: "0,99995" rounds up to 1,0000; "999,99995" rounds to 1000 and is refused for
    // its integer digits; "-0,00004" rounds to zero and so is not negative; 0.1 + 0.2 is not
    // flagged as rounded despite its binary tail, while 1000/3 is.
    const Caso casi[] = {
        {t("12,5"), L::Valido, "12,5000", false},
        {t("12.5"), L::Valido, "12,5000", false},
        {t(" 84,50 "), L::Valido, "84,5000", false},
        {t(",5"), L::Valido, "0,5000", false},
        {t("12,"), L::Valido, "12,0000", false},
        {t("007,25"), L::Valido, "7,2500", false},
        {t("999,9999"), L::Valido, "999,9999", false},
        {t("0,123456"), L::Valido, "0,1235", true},
        {t("0,123449"), L::Valido, "0,1234", true},
        {t("0,99995"), L::Valido, "1,0000", true},
        {t("999,99995"), L::TroppeCifreIntere, "", false},
        {t("-0,00004"), L::Valido, "0,0000", true},
        {t("12,34500"), L::Valido, "12,3450", false},
        {t("12,5 ‰"), L::Valido, "12,5000", false},
        {t("+3"), L::Valido, "3,0000", false},
        {t("-0"), L::Valido, "0,0000", false},
        {t("1.000"), L::Valido, "1,0000", false}, // one separator is the decimal one
        {t("1.234,5"), L::TroppeCifreIntere, "", false},
        {t("1,234.56"), L::TroppeCifreIntere, "", false},
        {t("1 000,5"), L::TroppeCifreIntere, "", false},
        {t("1.000.000"), L::TroppeCifreIntere, "", false},
        {t("1000"), L::TroppeCifreIntere, "", false},
        {t("12,3,4"), L::NonNumerico, "", false},
        {t("1.23,5"), L::NonNumerico, "", false},
        {t("n.d."), L::NonNumerico, "", false},
        {t("12a"), L::NonNumerico, "", false},
        {t(","), L::NonNumerico, "", false},
        {t("-3,5"), L::Negativo, "", false},
        {t("   "), L::Vuoto, "", false},
        {n(84.5), L::Valido, "84,5000", false},
        {n(0.1 + 0.2), L::Valido, "0,3000", false},
        {n(1000.0 / 3), L::Valido, "333,3333", true},
        {n(2000.0 / 3), L::Valido, "666,6667", true},
        {n(72.3055934515689), L::Valido, "72,3056", true},
        {n(1e-7), L::Valido, "0,0000", true},
        {n(-2), L::Negativo, "", false},
        {n(1e300), L::TroppeCifreIntere, "", false},
    };
    for (const Caso& c : casi) {
        // The trace shows the number for numeric cells and the text otherwise, so each failing
        // case can be identified.
        SCOPED_TRACE(c.cella.numero ? QString::number(*c.cella.numero).toStdString()
                                    : c.cella.testo.toStdString());
        const L l = LeggiMillesimi(c.cella);
        EXPECT_EQ(l.esito, c.esito);
        // Text and rounding are only defined for a valid reading, so refused cases check the
        // outcome alone.
        if (c.esito == L::Valido) {
            EXPECT_EQ(l.Testo(QStringLiteral(",")), QString::fromUtf8(c.testo));
            EXPECT_EQ(l.arrotondati, c.arrotondati);
        }
    }
}

// Each case gives raw bytes, and LeggiCsv must detect the separator, the encoding and the line
// ends from them alone.
TEST(FoglioElettronico, CsvSecondoRfc4180) {
    struct Caso {
        QByteArray byte;
        QList<QStringList> righe; // the cells of each row with data
        QList<int> numeri;        // their line numbers
    };
    // In the third case "\r\r" is a blank line: it is not kept but still numbered, giving rows 1
    // and 3.
    const Caso casi[] = {
        // Semicolons; the decimal comma is not taken for a separator.
        {"Nome;Millesimi\r\nRossi Mario;12,5\r\n",
         {{"Nome", "Millesimi"}, {"Rossi Mario", "12,5"}},
         {1, 2}},
        // Commas, with the decimal comma quoted; doubled quotes; a line break inside quotes.
        {"Nome,Millesimi\n\"Rossi, Mario\",\"12,5\"\n\"Il \"\"Moro\"\"\nsecondo\",3\n",
         {{"Nome", "Millesimi"}, {"Rossi, Mario", "12,5"}, {"Il \"Moro\"\nsecondo", "3"}},
         {1, 2, 3}},
        // Tabs, old Mac line ends, blank lines kept out but counted.
        {"Nome\tMill\r\rBianchi\t4\r", {{"Nome", "Mill"}, {"Bianchi", "4"}}, {1, 3}},
        // UTF-8 with BOM; a quote inside an unquoted field is a character.
        {"\xEF\xBB\xBFNome;Mill\nNicol\xC3\xB2 5\" ;1\n",
         {{"Nome", "Mill"}, {QString::fromUtf8("Nicolò 5\" "), "1"}},
         {1, 2}},
        // Windows-1252 (not valid UTF-8): è and the euro sign.
        {"Nome;Mill\nPerch\xE8 \x80;1\n",
         {{"Nome", "Mill"}, {QString::fromUtf8("Perchè €"), "1"}},
         {1, 2}},
        // UTF-16 little-endian with BOM, as "Unicode text".
        {QByteArray("\xFF\xFE", 2) +
             QByteArray(reinterpret_cast<const char*>(u"N\tM\r\nA\t1\r\n"), 20),
         {{"N", "M"}, {"A", "1"}},
         {1, 2}},
        // One column only.
        {"Rossi\nBianchi", {{"Rossi"}, {"Bianchi"}}, {1, 2}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.byte.toStdString());
        // LeggiCsv takes only the bytes: no separator or encoding is given.
        const EsitoFoglio e = LeggiCsv(c.byte);
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        QList<QStringList> righe;
        QList<int> numeri;
        for (const RigaFoglio& r : e.foglio.righe) {
            QStringList celle;
            for (const CellaFoglio& x : r.celle)
                celle << x.testo;
            righe << celle;
            numeri << r.numero;
        }
        EXPECT_EQ(righe, c.righe);
        EXPECT_EQ(numeri, c.numeri);
    }
    EXPECT_EQ(LeggiCsv("Nome;Mill\nRossi;1\n\"Bianchi;2\nVerdi;3\n").errore,
              QStringLiteral("Il file CSV ha virgolette non chiuse: il campo aperto alla riga 3 "
                             "non finisce."));
}

TEST(FoglioElettronico, IndovinaSenzaIntestazioneEConRipetizioni) {
    // No heading: the progressive numbers are not the millesimi, the decimals are.
    const Foglio senza = FoglioDiTesto({{"1", "Rossi Mario", "500,5"},
                                        {"2", "Bianchi Anna", "250"},
                                        {"3", "Verdi Luca", "249,5"}});
    // -1 means no row is taken as a heading.
    SceltaColonne s = IndovinaColonne(senza);
    EXPECT_EQ(s.intestazione, -1);
    EXPECT_EQ(s.ruoli, (std::vector<RuoloColonna>{RuoloColonna::Ignorata, RuoloColonna::Nome,
                                                  RuoloColonna::Millesimi}));
    // With no heading, all three rows become owners: 500,5 + 250 + 249,5 = 1000.
    EXPECT_EQ(CostruisciProprietari(senza, s, QStringLiteral(",")).proprietari.n(), 3);

    // A listing printed page by page repeats its heading; a blank owner and a negative share.
    const Foglio pagine = FoglioDiTesto({{"Nominativo", "Quota"},
                                         {"Rossi Mario", "500"},
                                         {"Nominativo", "Quota"},
                                         {"", "20"},
                                         {"Neri Ugo", "-5"},
                                         {"Bianchi Anna", "500"}});
    // The first "Nominativo" row is the heading; its repeat on row 3 is recognised and discarded.
    s = IndovinaColonne(pagine);
    EXPECT_EQ(s.intestazione, 0);
    const ProprietariDalFoglio p = CostruisciProprietari(pagine, s, QStringLiteral(","));
    // Only Rossi Mario and Bianchi Anna remain, each with 500.
    EXPECT_EQ(p.proprietari.n(), 2);
    EXPECT_EQ(Note(p), (QStringList{"Riga 3: scartata, intestazione ripetuta",
                                    "Riga 4: scartata, nome vuoto",
                                    "Riga 5: scartata, millesimi negativi (\"-5\")"}));

    // The user's clicks: the name column through its roles, the heading row on and off.
    CambiaRuolo(s, 0);
    EXPECT_EQ(s.Ruolo(0), RuoloColonna::SecondoNome);
    CambiaRuolo(s, 0);
    EXPECT_EQ(s.Ruolo(0), RuoloColonna::Millesimi);
    // Giving column 0 the Millesimi role takes it from column 1, which falls back to Ignorata.
    EXPECT_EQ(s.Ruolo(1), RuoloColonna::Ignorata); // one millesimi column only
    CambiaRuolo(s, 0);
    EXPECT_EQ(s.Ruolo(0), RuoloColonna::Ignorata);
    // After the cycle no column has the Nome role, and ControllaImportazione reports that before
    // anything else.
    EXPECT_EQ(ControllaImportazione(CostruisciProprietari(pagine, s, ","), s),
              QStringLiteral("Manca la colonna dei nomi."));
    // Choosing the current heading row again turns the heading off; choosing another row makes
    // that row the heading.
    CambiaIntestazione(s, 0);
    EXPECT_EQ(s.intestazione, -1);
    CambiaIntestazione(s, 2);
    EXPECT_EQ(s.intestazione, 2);
}

// A condominium holds at most 999 owners; a name the archive cannot hold at all is left out.
TEST(FoglioElettronico, LimiteDeiProprietariENomiImpossibili) {
    Foglio f;
    f.colonne = 2;
    // Rows 1 to 1000, each "Condomino i" with 1 millesimo, so the count alone exceeds the limit.
    for (int i = 1; i <= 1000; ++i)
        f.righe.push_back({i,
                           {{QStringLiteral("Condomino %1").arg(i), std::nullopt},
                            {QStringLiteral("1"), std::nullopt}}});
    SceltaColonne s = IndovinaColonne(f);
    ProprietariDalFoglio p = CostruisciProprietari(f, s, QStringLiteral(","));
    // The count is printed with Italian thousands grouping, "1.000".
    EXPECT_EQ(ControllaImportazione(p, s),
              QStringLiteral("Il foglio contiene 1.000 proprietari: un condominio ne può avere "
                             "al massimo 999."));
    // 999 owners pass: the limit includes 999. The total is then 999 millesimi, and
    // ControllaImportazione still returns no error.
    f.righe.pop_back();
    p = CostruisciProprietari(f, s, QStringLiteral(","));
    EXPECT_TRUE(ControllaImportazione(p, s).isEmpty());

    const Foglio nomi =
        FoglioDiTesto({{"Nome", "Millesimi"}, {"王小明", "10"}, {"Dvořák Ștefan", "5"}});
    // An EsitoFoglio with no error that holds the sheet directly, so the import runs without a
    // file.
    p = Importa({QString(), {}, nomi});
    // "ř" and "Ș" are adapted to "r" and "S" while "á" stays, so that owner is kept; the Chinese
    // name has nothing to adapt to and its row is left out.
    EXPECT_EQ(Coppie(p.proprietari), Coppie({{"Dvorák Stefan", "5,0000"}}));
    // Only the first note is checked, the one for the discarded row 2.
    EXPECT_EQ(Note(p).first(),
              QString::fromUtf8("Riga 2: scartata, il nome contiene \"王小明\", che "
                                "l'archivio non può registrare"));
}

namespace {

// A minimal XLSX with full namespaces. The sharedStrings relationship uses an absolute target, and
// that part is added only when condivise is not empty.
QByteArray Xlsx(const QByteArray& foglio, const QByteArray& condivise = {}) {
    std::vector<std::pair<QString, QByteArray>> parti = {
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Foglio1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", foglio}};
    if (!condivise.isEmpty()) parti.push_back({"xl/sharedStrings.xml", condivise});
    return ScriviZip(parti, false);
}

// One ODS string cell holding "Rossi", reused to build rows of any repeat count.
const QByteArray kCellaNome = "<table:table-cell office:value-type=\"string\"><text:p>Rossi"
                              "</text:p></table:table-cell>";

} // namespace

// What a hand-made file can hold: rich text, phonetic runs, _x000D_, inline strings, spaces,
// notes and repeated cells; all read as a spreadsheet shows them.
TEST(FoglioElettronico, PartiXmlScritteAMano) {
    // Shared string 0 is two rich-text runs, "Ros" and "si_x000D_ M", plus a phonetic run that
    // must not be read. The second row starts at r="4" with a cell whose reference places it in
    // column C.
    EsitoFoglio e = LeggiFoglio(
        Xlsx("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
             "<sheetData><row><c t=\"s\"><v>0</v></c><c><v>1.5E1</v></c><c t=\"b\"><v>1</v></c>"
             "</row><row r=\"4\"><c r=\"C4\" t=\"inlineStr\"><is><t>in linea</t></is></c>"
             "<c t=\"s\"><v>99</v></c><c t=\"str\"><f>A1</f><v>calcolato</v></c></row>"
             "</sheetData></worksheet>",
             "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><r>"
             "<t>Ros</t></r><r><t xml:space=\"preserve\">si_x000D_ M</t></r><rPh><t>ロ</t></rPh>"
             "</si></sst>"),
        FormatoFoglio::Xlsx);
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    ASSERT_EQ(e.foglio.righe.size(), 2u);
    // The runs are joined, _x000D_ becomes a carriage return, and the phonetic "ロ" is dropped.
    EXPECT_EQ(e.foglio.righe[0].celle[0].testo, QStringLiteral("Rossi\r M"));
    // "1.5E1" in exponent form is read as the number 15.
    EXPECT_EQ(e.foglio.righe[0].celle[1].numero, 15.0);
    // A boolean true is shown as the Italian "VERO", as a spreadsheet would show it.
    EXPECT_EQ(e.foglio.righe[0].celle[2].testo, QStringLiteral("VERO"));
    EXPECT_EQ(e.foglio.righe[1].numero, 4);
    // C4 lands at index 2 although it is the row's first cell, so columns A and B of that row are
    // empty.
    EXPECT_EQ(e.foglio.righe[1].celle[2].testo, QStringLiteral("in linea"));
    EXPECT_TRUE(e.foglio.righe[1].celle[3].Vuota()); // a string index out of range
    EXPECT_EQ(e.foglio.righe[1].celle[4].testo, QStringLiteral("calcolato"));
    // The widest row, row 4, reaches column E after the C4 cell and its two neighbours, which
    // gives five columns.
    EXPECT_EQ(e.foglio.colonne, 5);

    // Three repeated empty rows before the header rows must still count, so the first row with
    // data is row 4.
    e = LeggiFoglio(
        Ods("<table:table-row "
            "table:number-rows-repeated=\"3\"><table:table-cell/></table:table-row>"
            "<table:table-header-rows><table:table-row>"
            "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"string\">"
            "<text:p>De<text:s text:c=\"2\"/>Santis<office:annotation><text:p>nota</text:p>"
            "</office:annotation></text:p><text:p>ved.<text:span> Neri</text:span></text:p>"
            "</table:table-cell><table:covered-table-cell/>"
            "<table:table-cell office:value-type=\"percentage\" office:value=\"0.25\"/>"
            "</table:table-row></table:table-header-rows>"
            "<table:table-row table:number-rows-repeated=\"2\">" +
            kCellaNome + "</table:table-row>"),
        FormatoFoglio::Ods);
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    ASSERT_EQ(e.foglio.righe.size(), 3u);
    EXPECT_EQ(e.foglio.righe[0].numero, 4);
    // text:c="2" gives two blanks, the annotation's "nota" is dropped, paragraphs are joined with
    // a line break, and span text is kept.
    EXPECT_EQ(e.foglio.righe[0].celle[0].testo, QStringLiteral("De  Santis\nved. Neri"));
    // number-columns-repeated="2" copies the cell, so index 1 equals index 0.
    EXPECT_EQ(e.foglio.righe[0].celle[1].testo, e.foglio.righe[0].celle[0].testo);
    EXPECT_TRUE(e.foglio.righe[0].celle[2].Vuota());
    // The covered cell takes index 2 as an empty cell, and the percentage keeps its stored value
    // 0.25.
    EXPECT_EQ(e.foglio.righe[0].celle[3].numero, 0.25);
    EXPECT_EQ(e.foglio.righe[1].numero, 5);
    // The row repeated twice after the header gives rows 5 and 6.
    EXPECT_EQ(e.foglio.righe[2].numero, 6);
}

// Hostile files: each refused with a clear message, quickly, without filling the memory.
TEST(FoglioElettronico, FileOstili) {
    LimitiFoglio piccoli;
    // A 1 MB budget lets 2 MB of blanks, which compress to under 20,000 bytes, stand in for a zip
    // bomb.
    piccoli.byteDecompressi = 1 << 20;
    const QByteArray grande(2 << 20, ' ');
    const QByteArray bomba = Xlsx("<worksheet>" + grande + "</worksheet>");
    EXPECT_LT(bomba.size(), 20000);
    EXPECT_EQ(LeggiFoglio(bomba, FormatoFoglio::Xlsx, 0, piccoli).errore,
              QStringLiteral("Il file, una volta decompresso, supera i 1 MB: è stato rifiutato."));
    // The same, with a directory that claims a small size.
    QByteArray bugiarda = bomba;
    // Scans every "PK" signature. In a central-directory header the uncompressed size is at offset
    // 24 and the name at 46; in a local header they are at 22 and 30.
    for (qsizetype i = 0; (i = bugiarda.indexOf("PK", i)) >= 0; i += 2) {
        const bool centrale = bugiarda.mid(i, 4) == QByteArray("PK\x01\x02", 4);
        const bool locale = bugiarda.mid(i, 4) == QByteArray("PK\x03\x04", 4);
        const qsizetype campo = centrale ? 24 : locale ? 22 : -1;
        if (campo < 0) continue;
        const qsizetype nome = i + (centrale ? 46 : 30);
        // "xl/worksheets/sheet1.xml" is 24 characters; only that part's two headers get the false
        // size of 16 bytes, little-endian.
        if (bugiarda.mid(nome, 24) == "xl/worksheets/sheet1.xml")
            bugiarda.replace(i + campo, 4, QByteArray("\x10\x00\x00\x00", 4));
    }
    // The zip library inflates no more than the size claimed, so the part fails its checksum.
    EXPECT_EQ(LeggiFoglio(bugiarda, FormatoFoglio::Xlsx, 0, piccoli).errore,
              QStringLiteral("La parte xl/worksheets/sheet1.xml del file è danneggiata."));

    // One timer covers the three million-row cases below, which together must finish within 20
    // seconds.
    QElapsedTimer tempo;
    tempo.start();
    // A million rows of ODS in a few bytes, and a CSV and an XLSX of a million real lines.
    EXPECT_EQ(LeggiFoglio(Ods("<table:table-row table:number-rows-repeated=\"1000000\">" +
                              kCellaNome + "</table:table-row>"),
                          FormatoFoglio::Ods)
                  .errore,
              QStringLiteral("Il foglio ha più di 65.536 righe con dati: troppe per un elenco di "
                             "proprietari."));
    QByteArray milione;
    // Each line is 10 bytes, so a million lines take 10 MB and the 12 MB reserve avoids regrowth.
    milione.reserve(12 << 20);
    for (int i = 0; i < 1000000; ++i)
        milione += "Rossi;1,5\n";
    EXPECT_EQ(LeggiFoglio(milione, FormatoFoglio::Csv).errore,
              QStringLiteral("Il foglio ha più di 65.536 righe con dati: troppe per un elenco di "
                             "proprietari."));
    QByteArray righe = "<worksheet><sheetData>";
    // 70,000 real rows, just over the 65,536 limit.
    for (int i = 0; i < 70000; ++i)
        righe += "<row><c t=\"inlineStr\"><is><t>R</t></is></c></row>";
    EXPECT_EQ(LeggiFoglio(Xlsx(righe + "</sheetData></worksheet>"), FormatoFoglio::Xlsx).errore,
              QStringLiteral("Il foglio ha più di 65.536 righe con dati: troppe per un elenco di "
                             "proprietari."));
    EXPECT_LT(tempo.elapsed(), 20000);

    // A cell far to the right, repeated or by its reference.
    EXPECT_EQ(LeggiFoglio(Ods("<table:table-row><table:table-cell "
                              "table:number-columns-repeated=\"99999999999\" "
                              "office:value-type=\"float\" office:value=\"1\"/></table:table-row>"),
                          FormatoFoglio::Ods)
                  .errore,
              QStringLiteral("Il foglio ha dati oltre la colonna 1024: non è un elenco di "
                             "proprietari."));
    // A reference far beyond column 1024 is refused in the same words as the repeated cell.
    EXPECT_EQ(LeggiFoglio(Xlsx("<worksheet><sheetData><row><c r=\"ZZZZZZZZZZZZZ1\" "
                               "t=\"inlineStr\"><is><t>x</t></is></c></row></sheetData>"
                               "</worksheet>"),
                          FormatoFoglio::Xlsx)
                  .errore,
              QStringLiteral("Il foglio ha dati oltre la colonna 1024: non è un elenco di "
                             "proprietari."));
    // Broken XML, an entity declaration, a part missing, no zip at all.
    EXPECT_EQ(LeggiFoglio(Xlsx("<worksheet><sheetData><row><c><v>1</v></row>"), FormatoFoglio::Xlsx)
                  .errore,
              QStringLiteral("Il file è danneggiato: la parte xl/worksheets/sheet1.xml non è XML "
                             "valido (riga 1)."));
    // A document type with entities is refused as invalid XML, in the same words as broken XML,
    // instead of being expanded.
    EXPECT_EQ(LeggiFoglio(Xlsx("<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                               "<worksheet>&b;</worksheet>"),
                          FormatoFoglio::Xlsx)
                  .errore,
              QStringLiteral("Il file è danneggiato: la parte xl/worksheets/sheet1.xml non è XML "
                             "valido (riga 1)."));
    // A zip holding only a mimetype entry has no content part to read.
    EXPECT_EQ(LeggiFoglio(ScriviZip({{"mimetype", "x"}}, true), FormatoFoglio::Ods).errore,
              QStringLiteral("Il file non è un foglio ODS: manca il contenuto."));
    // Plain CSV bytes given as XLSX fail at the zip container.
    EXPECT_EQ(LeggiFoglio("Nome;Millesimi\n", FormatoFoglio::Xlsx).errore,
              QStringLiteral("Il file non è un foglio XLSX: il suo contenitore zip è "
                             "illeggibile."));
    // A zip whose part was altered after it was written: its checksum tells.
    QByteArray alterato = Ods("<table:table-row>" + kCellaNome + "</table:table-row>");
    // The byte flipped lies 40 bytes past the end of the first "content.xml" name; only the
    // failure is checked, not its message.
    const qsizetype pos = alterato.indexOf("content.xml") + 11 + 40;
    alterato[pos] = char(alterato[pos] ^ 0x55);
    const EsitoFoglio e = LeggiFoglio(alterato, FormatoFoglio::Ods);
    EXPECT_FALSE(e.ok());
    // A .xls name is refused by its extension, listing the accepted ones.
    EXPECT_EQ(LeggiFileFoglio(QStringLiteral("elenco.xls")).errore,
              QStringLiteral("Sono ammessi soltanto file .csv, .txt, .tsv, .xlsx e .ods."));
}

// An export opened by a real spreadsheet program: LibreOffice turns the XLSX and the ODS into
// CSV, which reads back to the same owners. Skipped where LibreOffice is not installed.
TEST(FoglioElettronico, EsportazioneLettaDaLibreOffice) {
    // The test needs the soffice program on the PATH and is skipped when it is absent.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) non installato";
    QTemporaryDir cartella;
    Elenco<Proprietario> elenco;
    elenco.Aggiungi(Prop(QStringLiteral("Cusumano Salvatore/Cusumano Maria"), "96,1200"));
    elenco.Aggiungi(Prop(QStringLiteral("Di Stefano Nicolò"), "0,0001"));
    elenco.Aggiungi(Prop(QStringLiteral("D'Angelo \"Ciccio\"; eredi"), "903,8799"));
    QStringList file;
    for (FormatoFoglio f : {FormatoFoglio::Xlsx, FormatoFoglio::Ods}) {
        file << cartella.filePath(f == FormatoFoglio::Xlsx ? "esportato-x.xlsx"
                                                           : "esportato-o.ods");
        ScriviTuttoIlFile(file.constLast(),
                          ScriviFoglio(FoglioDaProprietari(elenco, "Prova", ","), f));
    }
    QProcess lo;
    // The profile lives in the temporary folder and is removed with it; each input is converted
    // into the "csv" folder under its own base name.
    lo.start(soffice, QStringList{"--headless",
                                  "-env:UserInstallation=file://" + cartella.filePath("profilo"),
                                  "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76",
                                  "--outdir", cartella.filePath("csv")} +
                          file);
    // Waits up to 180,000 ms, three minutes; a timeout fails the test before any output is read.
    ASSERT_TRUE(lo.waitForFinished(180000));
    for (const char* nome : {"csv/esportato-x.csv", "csv/esportato-o.csv"}) {
        SCOPED_TRACE(nome);
        const QByteArray csv = LeggiTuttoIlFile(cartella.filePath(nome));
        ASSERT_FALSE(csv.isEmpty()) << lo.readAllStandardError().toStdString();
        // The default "," matches the separator of the exported shares, such as "96,1200".
        const ProprietariDalFoglio p = Importa(LeggiCsv(csv));
        EXPECT_EQ(Coppie(p.proprietari), Coppie(elenco));
        // No notes: the smallest share, 0,0001, and the name with quotes and a semicolon come
        // through unchanged.
        EXPECT_TRUE(p.note.empty());
    }
}

// The corpora of the two fuzz targets, then noise, through the same entry points.
TEST(FoglioElettronico, CorpusDeiFuzzer) {
    // Counting the corpus files makes a missing or empty corpus folder fail the test instead of
    // passing silently.
    int casi = 0;
    for (const char* cartella : {"/fogli/fuzz_csv", "/fogli/fuzz_foglio"}) {
        QDirIterator it(QStringLiteral(ZELMORA_DATI_TEST) + QString::fromUtf8(cartella),
                        QDir::Files);
        while (it.hasNext()) {
            const QByteArray d = LeggiTuttoIlFile(it.next());
            const auto* u = reinterpret_cast<const uint8_t*>(d.constData());
            // The folder name chooses the entry point, so each corpus goes through its own fuzz
            // target.
            if (QByteArray(cartella).endsWith("csv"))
                EseguiCasoCsv(u, size_t(d.size()));
            else
                EseguiCasoFoglio(u, size_t(d.size()));
            ++casi;
        }
    }
    EXPECT_GE(casi, 10);
    // The fixed seed 18 gives the same noise on every run, so a failure can be reproduced.
    QRandomGenerator casuale(18);
    for (int i = 0; i < 200; ++i) {
        // Lengths from 1 to 2,999 bytes, since bounded() excludes its upper end; each buffer goes
        // through both entry points, and only the absence of a crash is checked.
        QByteArray b(int(casuale.bounded(1, 3000)), '\0');
        for (char& c : b)
            c = char(casuale.bounded(256));
        const auto* u = reinterpret_cast<const uint8_t*>(b.constData());
        EseguiCasoCsv(u, size_t(b.size()));
        EseguiCasoFoglio(u, size_t(b.size()));
    }
}

// The command line: a new condominium gets both files, an existing one its owners only; a
// refusal writes nothing; the export goes back to the same owners.
TEST(RigaDiComandoProprietari, ImportaEdEsporta) {
    QTemporaryDir cartella;
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    const QString dati = cartella.filePath(QStringLiteral("dati"));
    const QString condominii = dati + QStringLiteral("/Dati/Condominii/");
    const QString proprietari = dati + QStringLiteral("/Dati/Proprietari/");

    // On the command line the sheet number counts from 1, unlike LeggiFileFoglio's zero-based
    // index: the refusal for sheet 2 below says the file has one sheet.
    EsitoComando e = ImportaDaRigaDiComando(dati, italiano, kFogli + "proprietari.ods",
                                            QStringLiteral("Le Magnolie"), 1);
    // Imported, with a code of its own and the count, since two rows were left out.
    ASSERT_EQ(e.codice, ComandoConRigheScartate) << e.errore.toStdString();
    EXPECT_EQ(e.errore, QStringLiteral("2 righe scartate: vedere le note."));
    EXPECT_TRUE(e.uscita.startsWith(QStringLiteral(
        "Condominio Le Magnolie (nuovo): 12 proprietari, totale millesimi 1000,0000; 2 righe "
        "scartate\nRiga 15: ")));
    // The new condominium's file holds its name padded to 64 characters and a CRLF.
    EXPECT_EQ(LeggiTuttoIlFile(condominii + "Le Magnolie"),
              QByteArray("Le Magnolie").leftJustified(64, ' ') + "\r\n");
    const QByteArray owners = LeggiTuttoIlFile(proprietari + "Le Magnolie");
    // The owners file is twelve fixed-size records, one per owner.
    EXPECT_EQ(owners.size(), 12 * Proprietario::Dimensione);
    // The first record is the name padded to 64, ";", the share in eight characters ("84,5000 ")
    // and CRLF, so Proprietario::Dimensione is 64 + 1 + 8 + 2 = 75.
    EXPECT_EQ(owners.left(Proprietario::Dimensione),
              QByteArray(QByteArray("Amato Giovanni").leftJustified(64, ' ') + ";84,5000 \r\n"));

    // Again into the same condominium, from the sheet of another file: the address stays.
    ScriviTuttoIlFile(condominii + "Le Magnolie",
                      QByteArray("Via Roma 1").leftJustified(64) + "\r\n");
    const QByteArray indirizzo = LeggiTuttoIlFile(condominii + "Le Magnolie");
    // Sheet 2 of fogli.xlsx is "Anagrafica 2026", whose three owners import with no row discarded,
    // hence code 0.
    e = ImportaDaRigaDiComando(dati, italiano, kFogli + "fogli.xlsx", QStringLiteral("Le Magnolie"),
                               2);
    ASSERT_EQ(e.codice, 0) << e.errore.toStdString();
    EXPECT_EQ(LeggiTuttoIlFile(proprietari + "Le Magnolie").size(), 3 * Proprietario::Dimensione);
    EXPECT_EQ(LeggiTuttoIlFile(condominii + "Le Magnolie"), indirizzo);
    // The replaced owners were kept first, byte for byte, and the output says where.
    const QString detto = QStringLiteral("I proprietari precedenti sono conservati in ");
    const qsizetype dove = e.uscita.indexOf(detto);
    ASSERT_GE(dove, 0) << e.uscita.toStdString();
    // The copy's path is what follows the phrase up to the end of its line, with separators
    // normalised to "/".
    const QString copia = QDir::fromNativeSeparators(
        e.uscita.mid(dove + detto.size()).section(QLatin1Char('\n'), 0, 0));
    EXPECT_TRUE(copia.startsWith(dati + QStringLiteral("/Dati/Copie/Le Magnolie copia del ")))
        << copia.toStdString();
    // The copy folder holds the previous owners and condominium files, byte for byte.
    EXPECT_EQ(LeggiTuttoIlFile(copia + "/Proprietari"), owners);
    EXPECT_EQ(LeggiTuttoIlFile(copia + "/Condominii"), indirizzo);

    // Refusals: nothing is written, the reason is given.
    struct Rifiuto {
        QString file, nome;
        int foglio;
        QString perche;
    };
    // The refusals cover a reserved name, a slash, a character outside the code page with and
    // without "?", a missing sheet, a sheet with no millesimi column, and a missing file.
    const Rifiuto rifiuti[] = {
        {kFogli + "proprietari.csv", "con", 1, "Nome di condominio non valido (con)"},
        {kFogli + "proprietari.csv", "Via Roma 1/2", 1, "Nome di condominio non valido"},
        {kFogli + "proprietari.csv", "Dvořák", 1, "caratteri che l'archivio non può registrare"},
        {kFogli + "proprietari.csv", "Dvo?řák", 1, "caratteri che l'archivio non può registrare"},
        {kFogli + "proprietari.csv", "Nuovo", 2, "Il foglio 2 non esiste: il file ne ha 1."},
        {kFogli + "fogli.ods", "Nuovo", 1, "Manca la colonna dei millesimi."},
        {kFogli + "mancante.xlsx", "Nuovo", 1, "non si può aprire"},
    };
    for (const Rifiuto& r : rifiuti) {
        SCOPED_TRACE(r.nome.toStdString());
        e = ImportaDaRigaDiComando(dati, italiano, r.file, r.nome, r.foglio);
        EXPECT_EQ(e.codice, 1);
        EXPECT_TRUE(e.errore.contains(r.perche)) << e.errore.toStdString();
        EXPECT_TRUE(e.uscita.isEmpty());
    }
    // After all the refusals, the data folders still hold only the first condominium.
    EXPECT_EQ(QDir(condominii).entryList(QDir::Files), QStringList{"Le Magnolie"});
    EXPECT_EQ(QDir(proprietari).entryList(QDir::Files), QStringList{"Le Magnolie"});

    // Export and import again: the same owners in another condominium.
    for (const char* estensione : {"csv", "xlsx", "ods"}) {
        const QString uscita = cartella.filePath(QStringLiteral("uscita.") + estensione);
        e = EsportaDaRigaDiComando(dati, italiano, QStringLiteral("Le Magnolie"), uscita);
        ASSERT_EQ(e.codice, 0) << e.errore.toStdString();
        EXPECT_EQ(e.uscita, QStringLiteral("Condominio Le Magnolie: 3 proprietari, totale "
                                           "millesimi 1000,0000, scritti in ") +
                                uscita + "\n");
        e = ImportaDaRigaDiComando(dati, italiano, uscita, QStringLiteral("Copia"), 1);
        ASSERT_EQ(e.codice, 0) << e.errore.toStdString();
        EXPECT_EQ(LeggiTuttoIlFile(proprietari + "Copia"),
                  LeggiTuttoIlFile(proprietari + "Le Magnolie"));
    }
    e = EsportaDaRigaDiComando(dati, italiano, QStringLiteral("Assente"),
                               cartella.filePath("a.csv"));
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.errore.startsWith(QStringLiteral("Il condominio Assente non c'è")));
    // A failed export of a missing condominium must not create its owners file.
    EXPECT_FALSE(QFileInfo::exists(proprietari + "Assente"));
    e = EsportaDaRigaDiComando(dati, italiano, QStringLiteral("Le Magnolie"),
                               cartella.filePath("a.xls"));
    EXPECT_EQ(e.codice, 1);
    // The target folder "manca" does not exist, so the file cannot be written.
    e = EsportaDaRigaDiComando(dati, italiano, QStringLiteral("Le Magnolie"),
                               cartella.filePath("manca/a.csv"));
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.errore.contains("non si può scrivere")) << e.errore.toStdString();
}

// Files as offices keep them, saved by LibreOffice: last year's list in a hidden first sheet,
// millesimi computed by formulas with a total row, joint owners under one merged cell, the
// "Unicode text" of a spreadsheet.
TEST(FoglioElettronico, FileDegliUffici) {
    // The hidden sheet is listed, marked, and not taken unless asked.
    for (const char* nome : {"nascosto.ods", "nascosto.xlsx"}) {
        SCOPED_TRACE(nome);
        EsitoFoglio e = LeggiFileFoglio(kFogli + QString::fromUtf8(nome));
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        EXPECT_EQ(e.fogli, (QStringList{"Elenco 2025", "Elenco 2026"}));
        EXPECT_EQ(e.nascosti, (QList<bool>{true, false}));
        // Without an index the reader picks sheet 1, the first one not hidden.
        EXPECT_EQ(e.indice, 1);
        EXPECT_EQ(Importa(e).proprietari.n(), 3);
        e = LeggiFileFoglio(kFogli + QString::fromUtf8(nome), 0);
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        EXPECT_EQ(e.indice, 0);
        EXPECT_EQ(Importa(e).proprietari.n(), 2);
    }
    // The formulas' results as the sheet shows them (rounded, not cut), without a note each;
    // "Totale:" is the total row.
    for (const char* nome : {"formule.ods", "formule.xlsx"}) {
        SCOPED_TRACE(nome);
        const ProprietariDalFoglio p = Importa(LeggiFileFoglio(kFogli + QString::fromUtf8(nome)));
        QStringList millesimi;
        for (const Proprietario& x : p.proprietari)
            millesimi << x.Millesimi.Pulito();
        // The twelve rounded results again total exactly 1000,0000.
        EXPECT_EQ(millesimi,
                  (QStringList{"84,5046", "72,2883", "96,1412", "68,4195", "110,2569", "79,8061",
                               "91,0427", "88,5834", "70,2089", "95,7413", "63,0211", "79,9860"}));
        EXPECT_EQ(Note(p), QStringList{"Riga 14: scartata, riga dei totali"});
    }
    // Two owners under one merged millesimi cell are joint owners.
    for (const char* nome : {"unite.ods", "unite.xlsx"}) {
        SCOPED_TRACE(nome);
        const EsitoFoglio e = LeggiFileFoglio(kFogli + QString::fromUtf8(nome));
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        // The reader reports the merged area; the import uses it to give both rows of the merged
        // cell one share.
        EXPECT_EQ(e.foglio.unite, (std::vector<AreaUnita>{{3, 4, 1, 1}}));
        const ProprietariDalFoglio p = Importa(e);
        // 400 + 350 + 250 = 1000, with the joint owners joined by "/" into one owner.
        EXPECT_EQ(Coppie(p.proprietari), Coppie({{"Amato Giovanni", "400,0000"},
                                                 {"Cusumano Salvatore/Cusumano Maria", "350,0000"},
                                                 {"Gallo Vincenzo", "250,0000"}}));
        EXPECT_TRUE(p.note.empty());
    }
    // UTF-16 with tabs, as ".txt" (where the merge is lost).
    const ProprietariDalFoglio p = Importa(LeggiFileFoglio(kFogli + "testo-unicode.txt"));
    EXPECT_EQ(p.proprietari.n(), 3);
    EXPECT_EQ(Note(p), QStringList{"Riga 4: scartata, millesimi mancanti"});
    // Extensions are matched without regard to case, and .tsv is read as CSV.
    EXPECT_EQ(FormatoDaNomeFile("a.TSV"), FormatoFoglio::Csv);
    // .txt is accepted for reading but not as an export target.
    EXPECT_FALSE(EstensioneDaScrivere("a.txt"));
}

// Rows that sum the others, however the office wrote them, are left out; a surname that only
// begins like one is an owner.
TEST(FoglioElettronico, RigheDeiTotali) {
    const struct {
        const char* nome;
        bool totale;
    } casi[] = {{"TOTALE:", true},
                {"Totale:", true},
                {"TOT", true},
                {"Tot.", true},
                {"Totali millesimi", true},
                {"Somma", true},
                {"SOMMA MILLESIMI", true},
                {"Totale generale", true},
                {"Somma Giuseppe", false},
                {"Totaro Anna", false},
                {"Sommariva Pia", false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // 200,15 + 212,20 = 412,35, so the third row holds the sum of the other two whatever its
        // label.
        const ProprietariDalFoglio p = Importa(
            LeggiCsv(QByteArray("Nome;Millesimi\nRossi Mario;200,15\nBianchi Anna;212,20\n") +
                     c.nome + ";412,35\n"));
        // A total row leaves two owners and one discarded row; a surname such as "Totaro Anna" is
        // a third owner with no row discarded.
        EXPECT_EQ(p.proprietari.n(), c.totale ? 2 : 3);
        EXPECT_EQ(p.Scartate(), c.totale ? 1 : 0);
    }
}

// "ÿ" would be stored as code 255, which reads back as a blank: it takes its "y", with a note.
TEST(FoglioElettronico, YConDieresi) {
    const TestoPer1252 t = AdattaA1252(QStringLiteral("Haÿ Lucien"));
    // The name is not acceptable as written, and the adapted form replaces "ÿ" with "y".
    EXPECT_FALSE(t.Accettabile());
    EXPECT_EQ(t.adattato, QStringLiteral("Hay Lucien"));
    // A single owner with 999 is imported, with the adaptation noted.
    const ProprietariDalFoglio p =
        Importa(LeggiCsv(QStringLiteral("Nome;Millesimi\nHaÿ Lucien;999\n").toUtf8()));
    EXPECT_EQ(Coppie(p.proprietari), Coppie({{"Hay Lucien", "999,0000"}}));
    EXPECT_EQ(Note(p), QStringList{"Riga 2: nome scritto \"Hay Lucien\" (l'archivio non "
                                   "registra \"Haÿ Lucien\")"});
}

// A file protected by a password is called so, whichever way it was protected.
TEST(FoglioElettronico, FileProtetti) {
    const QString protetto =
        QStringLiteral("Il file è protetto da password: salvarlo senza password e riprovare");
    EXPECT_EQ(LeggiFileFoglio(kFogli + "protetto.ods").errore, protetto);
    // An encrypted XLSX is an OLE compound file holding an "EncryptionInfo" stream.
    QByteArray composto("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    composto += QByteArray(504, '\0');
    for (char c : QByteArray("EncryptionInfo"))
        composto.append(c).append('\0');
    composto += QByteArray(1024, '\0');
    EXPECT_EQ(LeggiFoglio(composto, FormatoFoglio::Xlsx).errore, protetto);
    // The header alone, without the stream name, is taken for an old .xls instead of a protected
    // file.
    EXPECT_EQ(LeggiFoglio(composto.left(512), FormatoFoglio::Xlsx).errore,
              QStringLiteral("Il file è nel vecchio formato di Excel (.xls): salvarlo come .xlsx "
                             "e riprovare."));
    // A zip whose part carries the encryption flag.
    QByteArray cifrato = Xlsx("<worksheet/>");
    // Sets bit 0 of the general-purpose flags, the encryption bit, at offset 6 of each local
    // header and offset 8 of each central-directory header.
    for (qsizetype i = 0; (i = cifrato.indexOf("PK", i)) >= 0; i += 2) {
        const QByteArray firma = cifrato.mid(i, 4);
        if (firma == QByteArray("PK\x03\x04", 4)) cifrato[i + 6] = char(cifrato[i + 6] | 1);
        if (firma == QByteArray("PK\x01\x02", 4)) cifrato[i + 8] = char(cifrato[i + 8] | 1);
    }
    EXPECT_EQ(LeggiFoglio(cifrato, FormatoFoglio::Xlsx).errore, protetto);
}

// Budgets on what a file may make the reader keep and do, each refusal naming its limit.
TEST(FoglioElettronico, BilanciDiLettura) {
    // Small budgets so each limit below can be crossed with a few bytes.
    LimitiFoglio l;
    l.celle = 1000;
    l.caratteri = 5000;
    l.caratteriCella = 100;
    l.profondita = 10;
    l.elementi = 2000;
    // 100 rows of 11 cells each make 1,100 cells, over the budget of 1,000.
    const QByteArray righe = "<table:table-row table:number-rows-repeated=\"100\">"
                             "<table:table-cell table:number-columns-repeated=\"11\" "
                             "office:value-type=\"float\" office:value=\"1\"/></table:table-row>";
    const struct {
        const char* caso;
        EsitoFoglio esito;
        const char* errore;
    } casi[] = {
        {"celle ODS", LeggiFoglio(Ods(righe), FormatoFoglio::Ods, 0, l),
         "Il foglio ha più di 1.000 celle: troppe per un elenco di proprietari."},
        {"celle CSV",
         LeggiFoglio(QByteArray("1;").repeated(10) + "1\n", FormatoFoglio::Csv, 0,
                     [&] {
                         // A copy of l with only the cell budget lowered to 10; the CSV row has 11
                         // cells.
                         LimitiFoglio m = l;
                         m.celle = 10;
                         return m;
                     }()),
         "Il foglio ha più di 10 celle: troppe per un elenco di proprietari."},
        {"testo", LeggiCsv(QByteArray(90, 'x').append(";").repeated(60), l),
         "Il foglio ha più di 5.000 caratteri di testo: troppi per un elenco di proprietari."},
        {"cella", LeggiCsv("\"" + QByteArray(101, 'x'), l),
         "Il foglio ha una cella di più di 100 caratteri: non è un elenco di proprietari."},
        {"cella XML",
         LeggiFoglio(Xlsx("<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>" +
                          QByteArray(101, 'x') + "</t></is></c></row></sheetData></worksheet>"),
                     FormatoFoglio::Xlsx, 0, l),
         "Il foglio ha una cella di più di 100 caratteri: non è un elenco di proprietari."},
        {"profondità",
         LeggiFoglio(Xlsx("<worksheet>" + QByteArray("<a>").repeated(20)), FormatoFoglio::Xlsx, 0,
                     l),
         "Il file ha elementi XML annidati per più di 10 livelli: non è un foglio di "
         "proprietari."},
        {"elementi",
         LeggiFoglio(Xlsx("<worksheet>" + QByteArray("<a/>").repeated(3000)), FormatoFoglio::Xlsx,
                     0, l),
         "Il file ha più di 2.000 elementi XML: troppi per un elenco di proprietari."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.esito.errore, QString::fromUtf8(c.errore));
        // A refusal leaves no rows, so nothing partial can be imported.
        EXPECT_TRUE(c.esito.foglio.righe.empty());
    }
    // An echoed text is short and on one line.
    EXPECT_EQ(Citazione(QStringLiteral("Rossi\nMario")), QStringLiteral("\"Rossi Mario\""));
    // With a limit of 10 the quotation keeps ten characters and adds an ellipsis, U+2026, inside
    // the quotes.
    EXPECT_EQ(Citazione(QString(50, u'R'), 10), "\"" + QString(10, u'R') + QChar(0x2026) + "\"");
    // A 3,000-character name and a 3,000-character non-numeric share must produce notes under 150
    // characters each.
    const ProprietariDalFoglio p =
        Importa(LeggiCsv("Nome;Millesimi\n" + QByteArray(3000, 'R') + ";1000\nBianchi;n.d. " +
                         QByteArray(3000, 'x') + "\n"));
    for (const QString& n : Note(p))
        EXPECT_LT(n.size(), 150) << n.toStdString();
}

// The export: positions as integers, a sheet name spreadsheets accept, and a name that a
// spreadsheet would take for a formula kept a text (and read back as it was).
TEST(FoglioElettronico, EsportazioneSicura) {
    // Names beginning with "=", "@" and "-", which a spreadsheet would read as formulas.
    Elenco<Proprietario> elenco;
    elenco.Aggiungi(Prop(QStringLiteral("=HYPERLINK(\"x\")"), "500,0000"));
    elenco.Aggiungi(Prop(QStringLiteral("@Rossi"), "300,0000"));
    elenco.Aggiungi(Prop(QStringLiteral("-Bianchi"), "200,0000"));
    // The sheet name holds characters spreadsheets refuse: "/", ":", "*" and "?" become "-", and
    // the brackets become parentheses.
    const Foglio f = FoglioDaProprietari(elenco, QStringLiteral("Via Roma 1/2 [scala: A*?]"), ",");
    const QByteArray csv = ScriviFoglio(f, FormatoFoglio::Csv);
    // The CSV keeps the formula as text behind an apostrophe, with its inner quotes doubled;
    // either quoting shape is accepted.
    EXPECT_TRUE(csv.contains("\r\n1;'=HYPERLINK(\"\"x\"\")") || csv.contains("1;\"'=HYPERLINK"))
        << csv.toStdString();
    // The position column is written first, as a whole number.
    EXPECT_TRUE(csv.contains("2;'@Rossi;300,0000"));
    EXPECT_TRUE(csv.contains("3;'-Bianchi;200,0000"));
    for (FormatoFoglio formato : {FormatoFoglio::Csv, FormatoFoglio::Xlsx, FormatoFoglio::Ods}) {
        SCOPED_TRACE(int(formato));
        const EsitoFoglio e = LeggiFoglio(ScriviFoglio(f, formato), formato);
        ASSERT_TRUE(e.ok());
        // In every format the names read back without the added apostrophe.
        EXPECT_EQ(Coppie(Importa(e).proprietari), Coppie(elenco));
        if (formato != FormatoFoglio::Csv)
            EXPECT_EQ(e.foglio.nome, QStringLiteral("Via Roma 1-2 (scala- A--)"));
    }
    // The position is written without decimals, the millesimi with four.
    const QByteArray ods = ScriviFoglio(f, FormatoFoglio::Ods);
    // Reads the ODS content part back with a 1 MB budget; an empty return means it was read.
    LettoreZip zip(ods);
    QByteArray contenuto;
    ASSERT_TRUE(zip.Leggi("content.xml", 1 << 20, contenuto).isEmpty());
    // The position 1 is a float cell with no style.
    EXPECT_TRUE(contenuto.contains("<table:table-cell office:value-type=\"float\" "
                                   "office:value=\"1\">"))
        << contenuto.toStdString();
    // The share 500 carries style ce1, unlike the position.
    EXPECT_TRUE(contenuto.contains("table:style-name=\"ce1\" office:value-type=\"float\" "
                                   "office:value=\"500\""));
}

// The owners' details in columns of their own (a LibreOffice sheet, as an office keeps it) go
// into the condominium's register and come back with the export; the owners file holds names
// and millesimi only, as without them.
TEST(RigaDiComandoProprietari, RecapitiNelleColonne) {
    QTemporaryDir cartella;
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    const QString dati = cartella.filePath(QStringLiteral("dati"));
    // Reads a condominium's register JSON. A failure is recorded and an empty Anagrafe returned,
    // so the comparisons that follow still run.
    auto registro = [&](const QString& nome) {
        QString errore;
        const std::optional<Anagrafe> a = AnagrafeDaBytes(
            LeggiTuttoIlFile(dati + QStringLiteral("/Dati/Anagrafe/") + nome + ".json"), errore);
        EXPECT_TRUE(a.has_value()) << errore.toStdString();
        return a.value_or(Anagrafe{});
    };
    for (const char* estensione : {"csv", "xlsx", "ods"}) {
        SCOPED_TRACE(estensione);
        // A condominium per format, so each import starts from an empty register.
        const QString nome = QStringLiteral("Via Roma ") + estensione;
        EsitoComando e =
            ImportaDaRigaDiComando(dati, italiano, kFogli + "recapiti." + estensione, nome, 1);
        // The total row is left out, which the exit code says.
        ASSERT_EQ(e.codice, ComandoConRigheScartate) << e.errore.toStdString();
        EXPECT_TRUE(e.uscita.contains(QStringLiteral(
            "3 proprietari, totale millesimi 1000,0000; 1 riga scartata\n"
            "Recapiti di 3 proprietari (indirizzo, CAP, città, provincia, email, PEC, codice "
            "fiscale) registrati.\n")))
            << e.uscita.toStdString();
        // A value the address window would refuse is kept and pointed out.
        EXPECT_TRUE(e.uscita.contains(QStringLiteral(
            "Riga 4: indirizzo di posta \"verdi srl@example\" non valido: da correggere")))
            << e.uscita.toStdString();
        // The owners file is the same whichever format was imported; on the first pass the CSV one
        // is compared with itself.
        EXPECT_EQ(LeggiTuttoIlFile(dati + "/Dati/Proprietari/" + nome),
                  LeggiTuttoIlFile(dati + "/Dati/Proprietari/Via Roma csv"));

        const Anagrafe a = registro(nome);
        ASSERT_EQ(a.schede.size(), 3);
        const SchedaAnagrafe* rossi = a.Di(QStringLiteral("Rossi Mario"));
        ASSERT_TRUE(rossi);
        EXPECT_EQ(rossi->persone.first(),
                  (Recapito{"Rossi Mario", "Via Roma 1", "20121", "Milano", "MI",
                            "mario.rossi@example.it", "", "RSSMRA85T10A562S"}));
        // Joint owners, one address for both; the postcode stored as a number keeps its zeros.
        const SchedaAnagrafe* bianchi = a.Di(QStringLiteral("Bianchi Anna/Bianchi Luca"));
        ASSERT_TRUE(bianchi);
        // Joint owners sharing one address are stored with the unoPerTutti flag set.
        EXPECT_TRUE(bianchi->unoPerTutti);
        ASSERT_EQ(bianchi->persone.size(), 2);
        EXPECT_EQ(bianchi->persone.first(),
                  (Recapito{"Bianchi Anna", "Piazza Duomo 3", "00118", "Roma", "RM", "",
                            "bianchi@pec.example.it", ""}));

        // And back: the columns after the millesimi, every detail as text.
        const QString uscita = cartella.filePath(QStringLiteral("uscita.") + estensione);
        e = EsportaDaRigaDiComando(dati, italiano, nome, uscita);
        ASSERT_EQ(e.codice, ComandoEseguito) << e.errore.toStdString();
        const EsitoFoglio letto = LeggiFileFoglio(uscita);
        ASSERT_TRUE(letto.ok());
        QStringList intestazione;
        for (const CellaFoglio& c : letto.foglio.righe.at(0).celle)
            intestazione << c.testo;
        // The detail columns follow Millesimi in the export's heading.
        EXPECT_EQ(intestazione, QString("N°|Nome|Millesimi|indirizzo|CAP|città|provincia|email|"
                                        "PEC|codice fiscale")
                                    .split('|'));
        // Row 2 is the Bianchi owners, and column 4 their postcode, written as text so its leading
        // zeros stay.
        EXPECT_EQ(letto.foglio.righe.at(2).celle.at(4).testo, QStringLiteral("00118"));
        EXPECT_FALSE(letto.foglio.righe.at(2).celle.at(4).numero.has_value());
        e = ImportaDaRigaDiComando(dati, italiano, uscita, nome + " bis", 1);
        // Any code but a refusal is accepted, since the exported details may themselves produce
        // notes.
        ASSERT_NE(e.codice, ComandoRifiutato) << e.errore.toStdString();
        // The register rebuilt from the export equals the original one.
        EXPECT_EQ(registro(nome + " bis"), a);
    }
}
