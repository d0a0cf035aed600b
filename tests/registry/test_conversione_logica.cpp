/*
 * Tests turning a plain-text owners listing into condominium records, from reading single lines up
 * to whole conversions, and the lists of volumes offered to the user. The Lettura fixture writes a
 * listing into a temporary folder and walks it through FileDaConvertire. The free tests call
 * RigaProprietario, EstraiMillesimi, MarcaNumero and MarcaMillesimi directly on strings and on
 * settings built by Imp. Columns in the settings count from 1, as the worked cases show: in "   1
 * ROSSI", InizioNumero 4 is the "1". Messages go to the environment's sink, and the fixture fails
 * the test on any that a test does not accept.
 */
#include "AccessoFile.h"
#include "Conversione.h"
#include "ListaUnita.h"
#include "MSQRV.h"
#include "Supporto.h"
#include "Testo1252.h"
#include "conversione_caso.h"

#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Builds conversion settings from plain ints, each narrowed to int16_t as the fields hold them;
// the millesimi columns and the excluded rows are left as ImpostazioniConversione sets them.
ImpostazioniConversione Imp(int inizioNumero, int lunghezzaNumero, int inizioNome,
                            int lunghezzaNome, const char* separatore, int posizione) {
    ImpostazioniConversione i;
    i.InizioNumero = static_cast<int16_t>(inizioNumero);
    i.LunghezzaNumero = static_cast<int16_t>(lunghezzaNumero);
    i.InizioNome = static_cast<int16_t>(inizioNome);
    i.LunghezzaNome = static_cast<int16_t>(lunghezzaNome);
    i.SeparatoreMillesimi = separatore;
    i.PosizioneSeparatore = static_cast<int16_t>(posizione);
    return i;
}

// Fixture for whole-file reading: SetUp points the settings at listato.txt inside the
// environment's temporary folder, Listato writes that file, and Righe reads it back through
// FileDaConvertire.
class Lettura : public ::testing::Test {
  protected:
    AmbienteProva a;
    void SetUp() override {
        // A message the test did not expect is recorded as a test failure that shows its text.
        a.messaggi.SuInatteso = [](const MessaggioMostrato& m) {
            ADD_FAILURE() << "messaggio inatteso: " << m.testo.toStdString();
        };
        // The folder keeps its trailing slash because Listato joins folder and name by plain
        // concatenation.
        a.g.CartellaFileDaConvertire = a.cartella.path() + QLatin1Char('/');
        a.g.NomeFileDaConvertire = QStringLiteral("listato.txt");
    }
    void Listato(const QByteArray& contenuto) {
        ScriviTuttoIlFile(a.g.CartellaFileDaConvertire + a.g.NomeFileDaConvertire, contenuto);
    }
    // Every line the window would walk: number, text, and a final "*" on the last one.
    QStringList Righe() {
        FileDaConvertire f(a.g, a.g);
        QStringList r;
        // A nonzero result from Apri, or from a later read, collapses into the single entry
        // "errore", so error cases compare like any other listing.
        if (f.Apri()) return {QStringLiteral("errore")};
        for (;;) {
            r << QString::number(f.NumeroRiga()) + QLatin1Char(':') + f.Riga() +
                     (f.UltimaRiga() ? QStringLiteral("*") : QString());
            // The last line is recorded, with its "*", before the loop stops, so no read is
            // attempted past it.
            if (f.UltimaRiga()) break;
            if (f.LeggiRigaSuccessiva()) return {QStringLiteral("errore")};
        }
        return r;
    }
};

} // namespace

TEST_F(Lettura, NumeriDiRigaERigheVuote) {
    struct Caso {
        QByteArray contenuto;
        QStringList righe;
    };
    const QString lunga(100000, QLatin1Char('x'));
    const QByteArray bordo = QByteArray(65535, 'y'); // CR LF split across the read blocks
    const Caso casi[] = {
        {"\r\n  \r\nA\r\n\r\n\r\nB\r\n", {"1:A", "4:B*"}},
        {"A\rB\nC", {"1:A", "2:B", "3:C*"}},
        {"A\r\n\r\n", {"1:A", "2:*"}},            // the blank last line is taken
        {"A\r\n   \r\nB   ", {"1:A", "3:B   *"}}, // a last line without its CR LF
        {"Citt\xe0\r\nZ", {QStringLiteral("1:Città"), "2:Z*"}},
        {lunga.toLatin1() + "\nB", {QStringLiteral("1:") + lunga, "2:B*"}},
        {bordo + "\r\nB", {QStringLiteral("1:") + QString::fromLatin1(bordo), "2:B*"}},
    };
    for (const Caso& c : casi) {
        Listato(c.contenuto);
        // Only the first 40 bytes go into the failure note, since some cases are far longer.
        EXPECT_EQ(Righe(), c.righe) << c.contenuto.left(40).toStdString();
    }
}

TEST_F(Lettura, ErroriRiportatiNellaFormaStandard) {
    // The read errors below each show a message; accettaTutti lets them through so the fixture's
    // failure hook stays quiet.
    a.messaggi.accettaTutti = true;
    Listato("");
    // An empty file ends in the error entry, with no line read.
    EXPECT_EQ(Righe(), QStringList{"errore"});
    Listato("A\r\nB\r\n");
    FileDaConvertire f(a.g, a.g);
    ASSERT_EQ(f.Apri(), 0);
    // One read moves to "B", the last line; a further read reports FineFile rather than giving it
    // again.
    ASSERT_EQ(f.LeggiRigaSuccessiva(), 0);
    EXPECT_TRUE(f.UltimaRiga());
    EXPECT_EQ(f.LeggiRigaSuccessiva(), ErroreFile::FineFile);
    // The name is changed on the shared settings after f was built, and the next Apri looks for
    // the new name.
    a.g.NomeFileDaConvertire = QStringLiteral("manca.txt");
    EXPECT_EQ(f.Apri(), ErroreFile::FileNonTrovato);
    // Three messages. The empty file and the read past the end show the same end-of-file text; the
    // missing file shows the text TestoErroreGenerico gives for its code, under the title "Errore
    // ".
    ASSERT_EQ(a.messaggi.mostrati.size(), 3u);
    for (int i : {0, 1})
        EXPECT_EQ(a.messaggi.mostrati[i].testo,
                  QStringLiteral("Zelmora\r\n\r\nErrore 62\r\n\r\nInput oltre la fine del file"));
    EXPECT_EQ(a.messaggi.mostrati[2].testo, TestoErroreGenerico(53));
    EXPECT_EQ(a.messaggi.mostrati[2].titolo, QStringLiteral("Errore "));
}

TEST(RigaProprietario, SeparatoreNomeENumero) {
    struct Caso {
        const char* riga;
        ImpostazioniConversione imp;
        bool proprietario;
        int inizioNumero, lunghezzaNumero; // after the test
    };
    // In numerata the number sits at column 4, the name runs from 6 for 20 columns and the comma
    // is at 13: in "   1 ROSSI 1,5" the "1" is the 4th character, "R" the 6th and "," the 13th.
    // senzaNumero has no number column.
    const ImpostazioniConversione numerata = Imp(4, 1, 6, 20, ",", 13);
    const ImpostazioniConversione senzaNumero = Imp(0, 0, 3, 10, ".", 14);
    // An owner line needs a digit at the number column, a non-blank at the name start, and the
    // line's first separator at its column. "RO,SI" fails on the comma at column 8.
    const Caso casi[] = {
        {"   1 ROSSI 1,5", numerata, true, 4, 1},
        {"   9 ROSSI 1,5", numerata, true, 4, 1},
        {"  10 ROSSI 1,5", numerata, true, 3, 2}, // the column widens to the left
        {" 100 ROSSI 1,5", numerata, true, 2, 3},
        {"X 12 ROSSI 1,5", numerata, true, 3, 2},      // stops at a character that is neither
        {"   A ROSSI 1,5", numerata, false, 4, 1},     // no number
        {"   1       1,5", numerata, false, 4, 1},     // blank name start
        {"   1 ROSSI 15,", numerata, false, 4, 1},     // separator elsewhere
        {"   1 RO,SI 1,5", numerata, false, 4, 1},     // an earlier one first
        {"   1 ROSSI 105", numerata, false, 4, 1},     // none
        {"| VERDI L. 12.5", senzaNumero, false, 0, 0}, // a point in the name
        {"| VERDI    12.5", senzaNumero, true, 0, 0},
        {"", senzaNumero, false, 0, 0},
    };
    for (const Caso& c : casi) {
        // Each case gets a copy, since RigaProprietario widens the number column in the settings
        // it is given: " 100" yields start 2, length 3.
        ImpostazioniConversione imp = c.imp;
        EXPECT_EQ(RigaProprietario(QString::fromUtf8(c.riga), imp), c.proprietario) << c.riga;
        EXPECT_EQ(imp.InizioNumero, c.inizioNumero) << c.riga;
        EXPECT_EQ(imp.LunghezzaNumero, c.lunghezzaNumero) << c.riga;
    }
}

TEST(EstraiMillesimi, IntornoAlSeparatore) {
    struct Caso {
        const char* riga;
        const char* separatore;
        int posizione;
        const char* sistema;
        const char* millesimi;
        int inizio, lunghezza;
    };
    const Caso casi[] = {
        {"ROSSI    25,574  ", ",", 12, ",", "25,5740", 10, 6},
        {"ROSSI   125,574|", ",", 12, ",", "125,5740", 9, 7},
        {"ROSSI  120.5 ", ".", 11, ",", "120,5000", 8, 5}, // point read on a comma system
        {"ROSSI  120.5 ", ".", 11, ".", "120.5000", 8, 5},
        {"ROSSI    25,574  ", ",", 12, ".", "25.5740", 10, 6}, // comma read on a point system
        {"ROSSI  120.5 ", ",", 11, ",", "????????", 0, 0},     // not there
        {"ROSSI  1.20.5", ".", 9, ",", "0,0000", 8, 6},        // not a number
        {"ROSSI", ",", 40, ",", "????????", 0, 0},
    };
    for (const Caso& c : casi) {
        ImpostazioniConversione imp = Imp(0, 0, 1, 5, c.separatore, c.posizione);
        EXPECT_EQ(EstraiMillesimi(QString::fromUtf8(c.riga), imp, QString::fromUtf8(c.sistema)),
                  QString::fromUtf8(c.millesimi))
            << c.riga;
        // A start of 0 marks the cases whose columns are not checked.
        if (c.inizio) {
            EXPECT_EQ(imp.InizioMillesimi, c.inizio) << c.riga;
            EXPECT_EQ(imp.LunghezzaMillesimi, c.lunghezza) << c.riga;
        }
    }
}

TEST(Marcatura, NumeroEMillesimi) {
    struct CasoNumero {
        int inizio, lunghezza;
        const char* testo;
        int colonna, larghezza;
        double valore;
    };
    // MarcaNumero turns a 0-based selection into a 1-based column around the digits. Start 3 marks
    // column 4. In "N.1", selected from 0, the digit is the third character, so column 3, width 1.
    // "ROSSI" has no digits and gives column 5, width 1, value 0.
    const CasoNumero numeri[] = {
        {3, 1, "1", 4, 1, 1},     {2, 2, "12", 3, 2, 12}, {0, 3, "N.1", 3, 1, 1},
        {0, 5, "ROSSI", 5, 1, 0}, {3, 1, "0", 4, 1, 0},   {5, 3, "1.5", 6, 3, 1.5},
    };
    for (const CasoNumero& c : numeri) {
        const NumeroMarcato m = MarcaNumero(c.inizio, c.lunghezza, QString::fromUtf8(c.testo));
        EXPECT_EQ(m.inizio, c.colonna) << c.testo;
        EXPECT_EQ(m.lunghezza, c.larghezza) << c.testo;
        EXPECT_DOUBLE_EQ(m.valore, c.valore) << c.testo;
    }

    // Column trace: "1" and "." are columns 1 and 2, "ROSSI" starts at 5, and the 0-based
    // selection at 15 for 7 covers "125.500" from column 16.
    const QString riga = QStringLiteral("1.  ROSSI G.   125.500");
    ImpostazioniConversione imp = Imp(1, 1, 5, 0, ",", 0);
    // Texts that are zero, are not numbers, or carry both separators are refused and leave the
    // settings untouched.
    for (const char* nonValido : {"0.000", "ROSSI", "1.000,5", ",0"})
        EXPECT_FALSE(
            MarcaMillesimi(riga, 15, 7, QString::fromUtf8(nonValido), imp, QStringLiteral(",")))
            << nonValido;
    EXPECT_EQ(imp.SeparatoreMillesimi.Pulito(), QStringLiteral(","));
    ASSERT_TRUE(MarcaMillesimi(riga, 15, 7, QStringLiteral("125.500"), imp, QStringLiteral(",")));
    // The separator's column is that of its first occurrence in the whole line.
    EXPECT_EQ(imp.SeparatoreMillesimi.Pulito(), QStringLiteral("."));
    EXPECT_EQ(imp.PosizioneSeparatore, 2);
    EXPECT_EQ(imp.InizioMillesimi, 16);
    EXPECT_EQ(imp.LunghezzaMillesimi, 7);
    // The name runs from column 5 up to the millesimi at 16, so 16 - 5 = 11 columns.
    EXPECT_EQ(imp.LunghezzaNome, 11);

    // On a system whose separator is a point, a comma marks as well, as the message says.
    const QString virgola = QStringLiteral("1.  ROSSI G.   125,500");
    for (const char* sistema : {".", ","}) {
        ImpostazioniConversione i = Imp(1, 1, 5, 0, ".", 0);
        ASSERT_TRUE(MarcaMillesimi(virgola, 15, 7, QStringLiteral("125,500"), i,
                                   QString::fromUtf8(sistema)))
            << sistema;
        EXPECT_EQ(i.SeparatoreMillesimi.Pulito(), QStringLiteral(",")) << sistema;
        // Here the comma is the line's only one, at column 19 after "125".
        EXPECT_EQ(i.PosizioneSeparatore, 19) << sistema;
    }
}

TEST_F(Lettura, LetturaCompletaConSeparatoreDiColonna) {
    // The name column closed by "|"; the millesimi grow to three integer digits.
    Listato("| ROSSI ANNA    |   25,574 |\r\n"
            "| BIANCHI LUCA  |  135,137 |\r\n"
            "| NERI  PAOLO   |    8,1   |\r\n");
    // Both answers to the question about "|". Each pass resets the owners and the settings, since
    // the previous pass changed them.
    for (int risposta : {RispostaMsg::Si, RispostaMsg::No}) {
        a.g.Proprietari.Svuota();
        a.g.ImpostazioniConversione = Imp(0, 0, 3, 18, ",", 23);
        a.g.ImpostazioniConversione.InizioMillesimi = 21;
        a.g.ImpostazioniConversione.LunghezzaMillesimi = 6;
        FileDaConvertire f(a.g, a.g);
        QList<QChar> chiesti;
        QStringList mostrate;
        ASSERT_EQ(ConvertiProprietari(
                      a.g, a.g, a.g, f,
                      [&](QChar c) {
                          chiesti << c;
                          return risposta == RispostaMsg::Si;
                      },
                      [&](const QString& r) { mostrate << r; }),
                  0);
        // The column character is asked about once for the whole listing, not once per line.
        EXPECT_EQ(chiesti, QList<QChar>{QLatin1Char('|')});
        EXPECT_EQ(mostrate.size(), 3);
        ASSERT_EQ(a.g.Proprietari.n(), 3);
        // With "Si" the name stops before the "|" and its blanks, and LunghezzaNome shrinks to 17
        // - 3 = 14. With "No" the bar stays in the name.
        const bool si = risposta == RispostaMsg::Si;
        const char* nomi[] = {"ROSSI ANNA", "BIANCHI LUCA", "NERI  PAOLO"};
        const char* tagliati[] = {"ROSSI ANNA    |", "BIANCHI LUCA  |", "NERI  PAOLO   |"};
        // The field starts at 21, yet "135,137" begins at 20: the value widens left past the
        // field, and each value is written with four decimals.
        const char* millesimi[] = {"25,5740", "135,1370", "8,1000"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(a.g.Proprietari[i + 1].Nome.Pulito(),
                      QString::fromUtf8(si ? nomi[i] : tagliati[i]));
            EXPECT_EQ(a.g.Proprietari[i + 1].Millesimi.Pulito(), QString::fromUtf8(millesimi[i]));
            // Each record keeps ";" as its field separator and CR LF as its line end; the list is
            // indexed from 1.
            EXPECT_EQ(a.g.Proprietari[i + 1].Separatore.Grezzo(), QStringLiteral(";"));
            EXPECT_EQ(a.g.Proprietari[i + 1].FineRiga.Grezzo(), QStringLiteral("\r\n"));
        }
        EXPECT_EQ(a.g.ImpostazioniConversione.PrimaRigaDati, 1);
        if (si) {
            EXPECT_EQ(a.g.ImpostazioniConversione.LunghezzaNome, 14);
        }
    }
}

TEST_F(Lettura, LetturaAutomaticaSaltaIndirizzoERigheDiTesta) {
    Listato("CONDOMINIO AURORA\r\nVia Po, 3\r\n\r\n   1 ROSSI    1,5\r\n   2 NERI     2,25\r\n"
            "     TOTALE   3,75\r\n");
    ImpostazioniConversione& imp = a.g.ImpostazioniConversione;
    imp = Imp(4, 1, 6, 8, ",", 16);
    imp.RigaEsclusa1 = 1;
    imp.RigaEsclusa2 = 2;
    imp.PrimaRigaDati = 3;
    FileDaConvertire f(a.g, a.g);
    // The empty argument passes no callback for shown rows.
    ASSERT_EQ(ConversioneAutomatica(a.g, a.g, a.g, f, {}), 0);
    ASSERT_EQ(a.g.RigheCondominio.n(), 2);
    EXPECT_EQ(a.g.RigheCondominio[2].Testo.Pulito(), QStringLiteral("Via Po, 3"));
    ASSERT_EQ(a.g.Proprietari.n(), 2);
    EXPECT_EQ(a.g.Proprietari[2].Nome.Pulito(), QStringLiteral("NERI"));
    EXPECT_EQ(a.g.Proprietari[2].Millesimi.Pulito(), QStringLiteral("2,2500"));
}

TEST(ConversioneOstile, CorpusERigheEstreme) {
    // The corpus of the fuzz target, then inputs built here: long lines, binary
    // content, a file of one line, settings at the ends of their range.
    QDirIterator it(QStringLiteral(ZELMORA_DATI_TEST "/import/fuzz_corpus"), QDir::Files);
    // At least four corpus files must be found, so a wrong path fails instead of passing with no
    // cases.
    int casi = 0;
    while (it.hasNext()) {
        const QByteArray d = LeggiTuttoIlFile(it.next());
        EseguiCasoConversione(reinterpret_cast<const uint8_t*>(d.constData()), size_t(d.size()));
        ++casi;
    }
    EXPECT_GE(casi, 4);

    // One built input: the settings as BytesRecord encodes them, one byte of answers, then the
    // listing bytes.
    auto caso = [](const ImpostazioniConversione& imp, uint8_t risposte,
                   const QByteArray& listato) {
        QByteArray d = BytesRecord(imp);
        d += char(risposte);
        d += listato;
        EseguiCasoConversione(reinterpret_cast<const uint8_t*>(d.constData()), size_t(d.size()));
    };
    // Each line carries 100000 digits, ",5 |" and 100000 blanks, so most columns the settings name
    // fall inside it.
    const QByteArray lunga = QByteArray(100000, '7') + ",5 |" + QByteArray(100000, ' ') + "\r\n";
    QByteArray binario(70000, '\0');
    // A fixed seed, so the 70000 random bytes are the same on every run.
    QRandomGenerator casuale(42);
    for (char& c : binario)
        c = char(casuale.bounded(256));
    // Columns at the ends of the int16_t range, negative ones, a number column as wide as int16_t
    // allows, and "|" as the separator.
    const ImpostazioniConversione estremi[] = {
        Imp(32767, 32767, -32768, 32767, ",", 32767), Imp(-5, -5, 0, -32768, ",", 100001 % 32768),
        Imp(1, 32767, 1, 32767, ",", 1), Imp(3, 2, 5, 10, "|", 0)};
    // These runs check only that each case returns.
    for (const ImpostazioniConversione& imp : estremi)
        for (uint8_t r : {0, 1}) {
            caso(imp, r, lunga + lunga + "   1 ROSSI  |  1,5\r\n");
            caso(imp, r, binario);
            caso(imp, r, QByteArray(300000, ',')); // all one line
        }
}

TEST(ListaUnita, VolumiCheInteressanoLUtente) {
    // The root and the home folder always; system mounts never.
    const QList<VoceUnita> voci = ListaUnita::UnitaUtente({QStorageInfo(QStringLiteral("/")),
                                                           QStorageInfo(QStringLiteral("/proc")),
                                                           QStorageInfo(QStringLiteral("/"))},
                                                          QStringLiteral("/home/mario/"));
    // The root, given twice, is listed once; /proc is left out; the home folder loses its trailing
    // slash and gets its label.
    ASSERT_EQ(voci.size(), 2);
    EXPECT_EQ(voci[0].percorso, QStringLiteral("/"));
    EXPECT_EQ(voci[1].percorso, QStringLiteral("/home/mario"));
    EXPECT_EQ(voci[1].nome, QStringLiteral("/home/mario [cartella personale]"));
}

TEST(ListaUnita, UnitaDiWindows) {
    // Letters in order, once each, lower case with the volume's label as the program showed
    // them; what is not a drive letter is left out.
    const QList<VoceUnita> voci =
        ListaUnita::UnitaWindows({{QStringLiteral("D:/"), QString()},
                                  {QStringLiteral("c:\\"), QStringLiteral("Sistema")},
                                  {QStringLiteral("C:/"), QStringLiteral("Sistema")},
                                  {QStringLiteral("//server/dati"), QString()}});
    // "c:\\" and "C:/" are the same drive, kept once as "C:/". The server path is dropped, and a
    // drive without a label shows only its letter.
    ASSERT_EQ(voci.size(), 2);
    EXPECT_EQ(voci[0], (VoceUnita{QStringLiteral("C:/"), QStringLiteral("c: [Sistema]")}));
    EXPECT_EQ(voci[1], (VoceUnita{QStringLiteral("D:/"), QStringLiteral("d:")}));
}
