/*
 * Tests for the roll call and the opening of the minutes of a meeting in course, run against the
 * AssembleaInCorso object m. The fixture prepares a shared environment of ten owners, a disk with
 * injectable faults, scripted message answers and a settable clock. The tests first cover
 * attendance, proxies, outside holders and the totals. They then cover the disk effects of each
 * act: which files a run starts with, how many writes an act costs and which rows observers hear
 * of. The last part writes the opening of the minutes with ScriviAperturaVerbale and checks the
 * text, the bold strings and the state it leaves.
 */
#include "AccessoFile.h"
#include "AperturaVerbale.h"
#include "AssembleaInCorso.h"
#include "Assemblee.h"
#include "Deleghe.h"
#include "MSQRV.h"
#include "Presenze.h"
#include "ProvaAppello.h"
#include "Testo1252.h"
#include "Totali.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh environment and meeting, because SetUp runs PreparaAppello again for
// every test.
class Appello : public ::testing::Test {
  protected:
    void SetUp() override { PreparaAppello(a, m); }
    // A proxy recorded with no question asked (the windows ask).
    void Delega(int da, int a_) { ASSERT_TRUE(m.DaiDelega(da, {Nome(a_), a_})); }
    // Cleaned name of attendee i, in the form DaiDelega takes for a holder who is an owner.
    QString Nome(int i) { return m.Presente(i).Nome.Pulito(); }
    int Stato(int i) { return m.Presente(i).Presenza; }

    // The environment a must be declared before m, because m's initializer reads a.messaggi and
    // a.g.disco and members are built in declaration order.
    AmbienteProva a;
    Globali& g = a.g;
    AssembleaInCorso m{a.messaggi, a.g.disco, QStringLiteral(",")};
};

// Before anyone is called, there is one row per owner, numbered 1 to 10, with the owner's name, no
// holder and state 0.
TEST_F(Appello, ElencoPresentiDaiProprietari) {
    ASSERT_EQ(m.n(), 10);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(m.Presente(i).Numero, i);
        EXPECT_EQ(m.Presente(i).Presenza, NonChiamato);
        EXPECT_EQ(m.Presente(i).Nome.Pulito(), g.Proprietari[i].Nome.Pulito());
        EXPECT_TRUE(m.Presente(i).Delegato.Vuoto());
        EXPECT_EQ(m.NomeRegistrato(i), g.Proprietari[i].Nome.Pulito());
    }
    EXPECT_DOUBLE_EQ(m.Presente(5).Millesimi, 143.5);
    const Totali t = m.TotaliCorrenti();
    EXPECT_EQ(t.NumeroPresenti, 0);
    EXPECT_EQ(t.NumeroProprietari, 10);
    EXPECT_EQ(m.Stato().Stato, 0);
    EXPECT_TRUE(ComeSalvata(m));
}

// A new run over the working folder an earlier run left: it starts from an empty folder with
// the seven files blank, and nothing of the earlier run (an archive mark, a step's journal not
// yet applied, any other file) reaches the new run's minutes.
TEST_F(Appello, UnaNuovaCorsaParteDaUnaCartellaVuota) {
    // Three leftovers are planted before the new run: an archive mark, a stray file and a journal
    // that was written but not applied.
    const QString cartella = g.CartellaAssembleaInCorso;
    const QByteArray rtf = "{\\rtf1 vecchio}";
    ASSERT_TRUE(g.disco.SegnaVerbaleArchiviato(cartella, rtf).ok());
    ScriviTuttoIlFile(cartella + "/Maggioranze.dat", "vecchio");
    {
        // A step whose journal was written and not applied.
        PassoAtomico passo(g.disco, cartella);
        passo.Scrivi(g.FileVerbaleTXT, "VERBALE VECCHIO\r\n");
        passo.Scrivi(g.FileStato, QByteArray(StatoAssemblea::Dimensione, '\x05'));
        a.guasti.AvviaConteggio();
        // The second write fails with EIO, so the step's journal is on disk while its files are
        // not rewritten, which the next line's PassoInSospeso confirms.
        a.guasti.FallisciAllaScrittura(2, ProvaGuasti::Fase::Scrittura, EIO);
        // Every message is accepted while the fault is on, so the failure report does not wait for
        // a scripted answer.
        a.messaggi.accettaTutti = true;
        passo.Registra();
        a.guasti.Spegni();
        a.messaggi.accettaTutti = false;
        ASSERT_TRUE(PassoInSospeso(cartella));
    }
    // With the old minutes gone, any "VECCHIO" found later could only have come from replaying the
    // journal.
    QFile::remove(g.FileVerbaleTXT);

    ASSERT_TRUE(m.Inizia(g.Proprietari, g.StatoAssemblea));
    QStringList attesi = {"DelegEst.dat", "Deleghe.dat",  "Grassetto.tmp", "Note.tmp",
                          "PresSegr.dat", "Presenti.dat", "Stato.dat"};
    // Exactly the seven working files, in name order, hidden files included: Maggioranze.dat and
    // the archive mark are gone.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name), attesi);
    // The blank state file is two zero bytes, then the agenda's path in Latin-1, padded with
    // spaces to 128 bytes.
    QByteArray stato("\0\0", 2);
    stato += g.StatoAssemblea.PercorsoODG.Pulito().toLatin1().leftJustified(128, ' ');
    EXPECT_EQ(LeggiTuttoIlFile(g.FileStato), stato);
    EXPECT_EQ(LeggiTuttoIlFile(g.FilePresidenteSegretario),
              QByteArray(128, ' ') + QByteArray(1, '\0'));
    EXPECT_EQ(LeggiTuttoIlFile(g.FileNoteTMP), "\r\n");
    EXPECT_EQ(LeggiTuttoIlFile(g.FileStringheGrassettoTMP), "\r\n");
    // The attendance file holds one fixed-size record for each of the ten owners, while the two
    // proxy files start empty.
    EXPECT_EQ(QFileInfo(g.FilePresenti).size(), 10 * Presente::Dimensione);
    EXPECT_EQ(QFileInfo(g.FileDeleghe).size(), 0);
    EXPECT_EQ(QFileInfo(g.FileDelegatiEsterni).size(), 0);
    // Nothing hidden left beside it either.
    EXPECT_EQ(
        QDir(g.CartellaInCorso).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(),
        1);

    // The run goes on: its first step and its minutes owe nothing to the earlier run.
    m.Arriva(1);
    ASSERT_TRUE(ScriviAperturaVerbale(g.Catena(), m, true));
    EXPECT_FALSE(LeggiTuttoIlFile(g.FileVerbaleTXT).contains("VECCHIO"));
    EXPECT_FALSE(VerbaleGiaArchiviato(cartella, rtf));
    EXPECT_FALSE(PassoInSospeso(cartella));
    EXPECT_TRUE(ComeSalvata(m));
}

// A folder that cannot be made stops the run with one report, not one per file.
TEST_F(Appello, CartellaNonCreabileUnSoloMessaggio) {
    // A plain file named "blocco" makes any folder below it impossible to create.
    ScriviTuttoIlFile(g.CartellaInCorso + "/blocco", "x");
    g.CartellaAssembleaInCorso = g.CartellaInCorso + "/blocco/sotto";
    g.ImpostaFileAssembleaInCorso();
    AssembleaInCorso nuova(a.messaggi, a.g.disco, QStringLiteral(","));
    nuova.ImpostaFile(FileDiLavoroDi(g));
    // One scripted Ok answers the single report, so the count of shown messages can rise by
    // exactly one.
    a.messaggi.Rispondi(RispostaMsg::Ok);
    const size_t prima = a.messaggi.mostrati.size();
    EXPECT_FALSE(nuova.Inizia(g.Proprietari, g.StatoAssemblea));
    EXPECT_EQ(a.messaggi.mostrati.size(), prima + 1);
}

// Column 1 toggles in person: in person becomes absent, any other state becomes in person. Column
// 4 toggles represented the same way. Other columns ask for nothing.
TEST_F(Appello, TabellaDeiClic) {
    using C = std::optional<int>;
    struct Caso {
        int presenza, colonna;
        C attesa;
    } casi[] = {
        {NonChiamato, 1, PresenteDiPersona},
        {Assente, 1, PresenteDiPersona},
        {PresenteDiPersona, 1, Assente},
        {Rappresentato, 1, PresenteDiPersona},
        {NonChiamato, 4, Rappresentato},
        {Assente, 4, Rappresentato},
        {PresenteDiPersona, 4, Rappresentato},
        {Rappresentato, 4, Assente},
        {NonChiamato, 0, C{}},
        {PresenteDiPersona, 2, C{}},
        {Rappresentato, 3, C{}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PresenzaRichiestaDalClic(c.presenza, c.colonna), c.attesa)
            << c.presenza << " col " << c.colonna;
}

// Owners 1 and 5 come in person and 3 gives a proxy to 5, while Esce(2) hits someone who never
// came. The shares present are 193.7, the represented share is 48.567 and the total is 193.7 +
// 48.567 = 242.267, from three attendees.
TEST_F(Appello, TotaliRicalcolatiDallElenco) {
    m.Arriva(1);
    m.Arriva(5);
    Delega(3, 5);
    m.Esce(2);
    const Totali t = m.TotaliCorrenti();
    EXPECT_EQ(TestoMillesimi(t.Presenti, g.SeparatoreDecimale), QStringLiteral("193,7000"));
    EXPECT_EQ(TestoMillesimi(t.Delega, g.SeparatoreDecimale), QStringLiteral("48,5670"));
    EXPECT_EQ(TestoMillesimi(t.Totale, g.SeparatoreDecimale), QStringLiteral("242,2670"));
    EXPECT_EQ(t.NumeroPresenti, 3);
    // All ten: the shares add to exactly 1000 despite binary sums.
    for (int i = 1; i <= 10; ++i)
        m.Arriva(i);
    // With all ten present, the printed total must be exactly 1000,0000, with no trailing digit
    // error from summing doubles.
    EXPECT_EQ(TestoMillesimi(m.TotaliCorrenti().Totale, g.SeparatoreDecimale),
              QStringLiteral("1000,0000"));
}

// Each act is one step: one rewrite of the attendance for a presence, the journal for what
// changes several files; observers hear of the rows changed, and of nothing else.
TEST_F(Appello, OgniAttoUnPassoEleSueRighe) {
    QList<int> righe;
    // Records every row number emitted, so each act can be checked for the rows it touched.
    QObject::connect(&m, &AssembleaInCorso::RigaCambiata, [&](int i) { righe << i; });
    struct Caso {
        const char* atto;
        std::function<bool()> fai;
        int scritture;
        QList<int> righe;
    } casi[] = {
        {"arriva", [&] { return m.Arriva(2); }, 1, {2}},
        {"arriva di nuovo", [&] { return m.Arriva(2); }, 0, {}},
        // The attendance and the proxies: journal, then the two files.
        {"delega",
         [&] {
             return m.DaiDelega(3, {Nome(2), 2});
         },
         3,
         {3}},
        {"esce chi ha una delega", [&] { return m.Esce(2); }, 3, {2, 3}},
        {"nomina", [&] { return m.NominaUfficiale(true, QStringLiteral("Neri Piero")); }, 1, {}},
    };
    for (const Caso& c : casi) {
        righe.clear();
        // The write counter restarts before each act, so Scritture() counts that act alone.
        a.guasti.AvviaConteggio();
        EXPECT_TRUE(c.fai()) << c.atto;
        EXPECT_EQ(a.guasti.Scritture(), c.scritture) << c.atto;
        a.guasti.Spegni();
        EXPECT_EQ(righe, c.righe) << c.atto;
        EXPECT_TRUE(ComeSalvata(m)) << c.atto;
    }
}

// Names are split on '/', trimmed, and empty pieces dropped: "Rossi//Bianchi/ /Verdi" gives three
// names, and a blank name gives none.
TEST(NomiDaNomePresente, ComproprietariUnoPerUno) {
    struct Caso {
        const char* nome;
        QStringList attesi;
    } casi[] = {
        {"Bianchi Sofonisba/Neri Ugo", {"Bianchi Sofonisba", "Neri Ugo"}},
        {"Caio Giuseppe / Sempronio Antonina", {"Caio Giuseppe", "Sempronio Antonina"}},
        {"/Blu Celeste/", {"Blu Celeste"}},
        {"Verdi Giangiacomo", {"Verdi Giangiacomo"}},
        {"Rossi//Bianchi/ /Verdi", {"Rossi", "Bianchi", "Verdi"}},
        {"  ", {}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NomiDaNomePresente(QString::fromUtf8(c.nome)), c.attesi);
}

// Outside holders get codes 1001, 1002 and so on, in the order they first appear, and are stored
// with their names trimmed.
TEST_F(Appello, DelegatiEsterniConCodiciCrescentiERiusati) {
    auto dai = [&](int i, const char* nome) {
        const CandidatoDelegato d = IdentificaDelegato(m, i, QString::fromUtf8(nome), nullptr);
        EXPECT_TRUE(m.DaiDelega(i, d)) << nome;
        // The code of the holder in the proxy just added, which is the last one in the list.
        return m.Deleghe()[m.Deleghe().n()].NumeroDelegato;
    };
    EXPECT_EQ(dai(3, "  Avv. Mario Bruni "), 1001);
    EXPECT_EQ(m.Presente(3).Delegato.Pulito(), QStringLiteral("Avv. Mario Bruni"));
    EXPECT_EQ(dai(4, "Laura Conti"), 1002);
    // The same outside holder typed again in other letters keeps his code and his name.
    const CandidatoDelegato d3 =
        IdentificaDelegato(m, 6, QStringLiteral("AVV. MARIO BRUNI"), nullptr);
    // The match ignores letter case, so no third outside holder is created, as the count of two
    // below shows.
    EXPECT_EQ(d3.codice, 1001);
    EXPECT_EQ(d3.nome, QStringLiteral("Avv. Mario Bruni"));
    ASSERT_EQ(m.DelegatiEsterni().n(), 2);
    EXPECT_EQ(m.DelegatiEsterni()[2].Numero, 1002);
    // An owner's name typed by hand is that owner, not an outside holder.
    const CandidatoDelegato d4 = IdentificaDelegato(m, 3, QStringLiteral(" neri piero"), nullptr);
    // " neri piero" resolves to owner 5 with his registered spelling, not to a new outside code.
    EXPECT_EQ(d4.codice, 5);
    EXPECT_EQ(d4.nome, QStringLiteral("Neri Piero"));
    // His own name, or his owner's, is the attendee himself.
    EXPECT_TRUE(NomeDelPresente(m, 1, QStringLiteral("bianchi sofonisba/neri ugo")));
    EXPECT_FALSE(NomeDelPresente(m, 1, QStringLiteral("Neri Piero")));
    EXPECT_TRUE(ComeSalvata(m));
}

// A proxy to an absent owner makes him present (the delegate choice has asked); one to an
// owner who is himself represented is recorded, unless it would lead back to the giver.
TEST_F(Appello, DelegheAdAssentiERappresentatiSenzaCerchi) {
    // Owner 2 had not been called, so receiving the proxy makes him present in person, and giver 3
    // becomes represented.
    Delega(3, 2);
    EXPECT_EQ(Stato(2), PresenteDiPersona);
    EXPECT_EQ(Stato(3), Rappresentato);
    ASSERT_EQ(m.Deleghe().n(), 1);
    EXPECT_EQ(m.Deleghe()[1].Delegante.Pulito(), QStringLiteral("Caio Antonina"));
    // The chain grows to 4 -> 3 -> 2: 3 is represented and still accepted as a holder.
    Delega(4, 3); // 4 -> 3 -> 2
    EXPECT_EQ(Stato(4), Rappresentato);
    // 3 represents 4 only through the chain, not by a direct proxy.
    EXPECT_TRUE(m.RappresentaIndirettamente(3, 4));
    // 3 -> 4 would go round; and nobody is his own holder.
    EXPECT_FALSE(m.DaiDelega(3, {Nome(4), 4}));
    EXPECT_FALSE(m.DaiDelega(5, {Nome(5), 5}));
    EXPECT_EQ(m.Deleghe().n(), 2);
    EXPECT_TRUE(ComeSalvata(m));
}

TEST_F(Appello, IlDelegatoCheEsceSiPortaViaLeSueDeleghe) {
    for (int i : {1, 5, 9})
        m.Arriva(i);
    Delega(2, 5);
    Delega(3, 9);
    Delega(4, 5);
    // The warning lists the direct givers to 5 in the order their proxies were given. Owner 3's
    // proxy, to 9, is not among them.
    EXPECT_EQ(TestoDeleghePresenti(m, 5),
              QStringLiteral("Neri Piero\r\nHA LE DELEGHE DI:\r\n\r\nBlu Celeste\r\n"
                             "Caio Giuseppe / Sempronio Antonina\r\n\r\nCONTINUO ?\r\n"));
    // An attendee who holds no proxies gets no warning text.
    EXPECT_TRUE(TestoDeleghePresenti(m, 1).isEmpty());
    // When holder 5 leaves, his direct givers 2 and 4 become absent, and 3, whose proxy goes to 9,
    // keeps his.
    ASSERT_TRUE(m.Esce(5));
    EXPECT_EQ(Stato(2), Assente);
    EXPECT_EQ(Stato(4), Assente);
    EXPECT_EQ(Stato(3), Rappresentato);
    ASSERT_EQ(m.Deleghe().n(), 1);
    EXPECT_EQ(m.Deleghe()[1].NumeroDelegante, 3);
    EXPECT_TRUE(ComeSalvata(m));
}

TEST_F(Appello, AnnullareUnaDelegaLasciaLeAltre) {
    m.Arriva(5);
    Delega(2, 5);
    Delega(3, 5);
    Delega(4, 5);
    // The holder's name is trimmed before it goes into the question.
    EXPECT_EQ(TestoAnnullaDelega(Nome(3), QStringLiteral(" Neri Piero ")),
              QStringLiteral("ANNULLO LA DELEGA DI\r\n\r\nCaio Antonina\r\nA\r\n\r\nNeri Piero?"));
    // Esce on a represented owner cancels only his own proxy, and the other two stay in their
    // order.
    ASSERT_TRUE(m.Esce(3));
    EXPECT_TRUE(m.Presente(3).Delegato.Vuoto());
    ASSERT_EQ(m.Deleghe().n(), 2);
    EXPECT_EQ(m.Deleghe()[1].NumeroDelegante, 2);
    EXPECT_EQ(m.Deleghe()[2].NumeroDelegante, 4);
    // A represented owner who arrives in person drops his proxy, leaving only owner 4's.
    ASSERT_TRUE(m.Arriva(2));
    EXPECT_EQ(Stato(2), PresenteDiPersona);
    EXPECT_EQ(m.Deleghe().n(), 1);
    EXPECT_TRUE(ComeSalvata(m));
}

// --- Opening of the minutes ---------------------------------------------------------

QByteArray Verbale(Globali& g) {
    return LeggiTuttoIlFile(g.FileVerbaleTXT);
}

// Fourteen owners: thirteen arrive and the thirteenth leaves, so the list of those taking part
// numbers twelve. Owners 1 and 3 switch from in person to represented by 5, and owner 6 goes to an
// outside holder.
TEST_F(Appello, AperturaCostituitaDodiciPresenti) {
    QList<QPair<QString, QString>> proprietari = {
        {"Bianchi Sofonisba/Neri Ugo", "50,2000"},
        {"Blu Celeste", "93,4440"},
        {"Caio Antonina", "48,5670"},
        {"Caio Giuseppe / Sempronio Antonina / Della Valle Bartolomeo Maria", "50,3000"},
        {"Neri Piero", "43,5000"},
        {"Rossi Giuseppina/Bianchi Onofrio", "50,1360"},
        {"Sempronio Guido", "23,9640"},
        {"Tizio Giuseppe", "23,6789"},
        {"Verdi Giangiacomo", "50,8980"},
        {"Viola Giacinto", "65,3121"},
        {"Amato Lucia", "100,0000"},
        {"Barbieri Nicolò", "99,9999"},
        {"Costa Ernesto", "150,0000"},
        {"Esposito Gennaro", "148,0000"},
    };
    ImpostaProprietari(a, m, proprietari);
    for (int i = 1; i <= 13; ++i)
        m.Arriva(i);
    m.Esce(13);
    Delega(1, 5);
    Delega(3, 5);
    ASSERT_TRUE(m.DaiDelega(
        6, IdentificaDelegato(
               m, 6, QStringLiteral("Avv. Massimiliano Ferdinando Castelbarco Albani"), nullptr)));
    m.NominaUfficiale(true, QStringLiteral("Neri Piero"));
    m.NominaUfficiale(false, QStringLiteral("AMMINISTRATORE"));

    // The true argument writes the opening of a meeting that is constituted.
    ASSERT_TRUE(ScriviAperturaVerbale(g.Catena(), m, true));
    EXPECT_TRUE(UgualeAlDatoDiProva(Verbale(g), QStringLiteral("apertura_costituita.txt")));
    // Every line fits in 75 columns; the list runs 01) to 12).
    const QStringList righe = DaCp1252(Verbale(g)).split(QStringLiteral("\r\n"));
    for (const QString& r : righe)
        EXPECT_LE(r.size(), 75) << r.toStdString();
    EXPECT_TRUE(righe.filter(QRegularExpression(QStringLiteral("^01\\) "))).size() == 1);
    EXPECT_TRUE(righe.filter(QRegularExpression(QStringLiteral("^12\\) "))).size() == 1);
    EXPECT_TRUE(righe.filter(QRegularExpression(QStringLiteral("^13\\) "))).isEmpty());

    // The bold strings, in order, also in their working file.
    const QStringList grassetto = {
        QStringLiteral("VERBALE DI ASSEMBLEA ORDINARIA DEI CONDOMINI"),
        QStringLiteral("ASSEMBLEA ORDINARIA IN SECONDA CONVOCAZIONE DEL GIORNO 22-12-2001"),
        QStringLiteral("ORDINE DEL GIORNO")};
    ASSERT_EQ(m.StringheGrassetto().n(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(m.StringheGrassetto()[i], grassetto[i - 1]);
    // The bold strings' working file starts with an empty line, then holds one string per
    // CRLF-ended line.
    EXPECT_EQ(LeggiTuttoIlFile(g.FileStringheGrassettoTMP),
              QByteArray("\r\n") + grassetto.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    // After the opening is written, the choice about the previous minutes is back to replacing
    // them.
    EXPECT_EQ(g.MantieniVerbale, VerbalePrecedente::Sostituisci);
    // The meeting constituted with its opening: the first item, empty notes, holders marked.
    EXPECT_EQ(m.Stato().Stato, 1);
    EXPECT_EQ(m.Presente(5).DetieneDeleghe, 1);
    EXPECT_TRUE(ComeSalvata(m));
}

TEST_F(Appello, AperturaDesertaStraordinariaSenzaPrimaConvocazione) {
    g.DatiAssemblea.Straordinaria = 1;
    g.DatiAssemblea.DataPrimaConvocazione = QString();
    g.DatiAssemblea.OraPrimaConvocazione = QString();
    g.DatiAssemblea.LuogoPrimaConvocazione = QString();
    m.Arriva(5);
    ASSERT_TRUE(m.DaiDelega(3, IdentificaDelegato(m, 3, QStringLiteral("Laura Conti"), nullptr)));
    // The clock is fixed so the hour in the deserted text is known.
    a.orologio.adesso = QDateTime(QDate(2001, 12, 22), QTime(21, 35, 12));

    // The false argument writes a deserted opening.
    ASSERT_TRUE(ScriviAperturaVerbale(g.Catena(), m, false));
    EXPECT_TRUE(UgualeAlDatoDiProva(Verbale(g), QStringLiteral("apertura_deserta.txt")));
    const QString testo = DaCp1252(Verbale(g));
    // Placeholders to be filled in by hand (justification may only widen them).
    EXPECT_TRUE(testo.contains(
        QRegularExpression(QStringLiteral("Il +giorno {12,}alle +ore {3,}: {3,}presso {11,}era"))));
    // The extraordinary type in the title, both paragraphs and the second title.
    EXPECT_TRUE(testo.contains(QStringLiteral("VERBALE DI ASSEMBLEA STRAORDINARIA DEI CONDOMINI")));
    EXPECT_TRUE(testo.contains(QStringLiteral("ASSEMBLEA STRAORDINARIA IN SECONDA CONVOCAZIONE")));
    // The lowercase word appears only in the two paragraphs, because both titles use capitals.
    EXPECT_EQ(testo.count(QStringLiteral("straordinaria")), 2);
    // The state says deserted and the bold strings are on disk: a stop in the editor resumes
    // the editor, with the hour first recorded.
    EXPECT_EQ(m.StringheGrassetto().n(), 2);
    EXPECT_EQ(m.Stato().Stato, StatoDeserta);
    EXPECT_TRUE(ComeSalvata(m));
}

TEST_F(Appello, AperturaDesertaSenzaNessuno) {
    // 9:05 is printed with its leading zero, as 09:05.
    a.orologio.adesso = QDateTime(QDate(2001, 12, 22), QTime(9, 5));
    ASSERT_TRUE(ScriviAperturaVerbale(g.Catena(), m, false));
    const QString testo = DaCp1252(Verbale(g));
    EXPECT_FALSE(testo.contains(QStringLiteral("Risultano presenti")));
    EXPECT_FALSE(testo.contains(QStringLiteral("Essendo presenti")));
    EXPECT_TRUE(testo.simplified().contains(QStringLiteral(
        "Non essendo presente né rappresentato alcun condomino, alle ore 09:05, l'assemblea")))
        << testo.toStdString();
}

TEST_F(Appello, ConteggioSetteSuDieciENomineMancanti) {
    for (int i = 1; i <= 7; ++i)
        m.Arriva(i);
    ASSERT_TRUE(ScriviAperturaVerbale(g.Catena(), m, true));
    // CRLFs become spaces so that a phrase wrapped across lines still matches, and each " +" also
    // absorbs the extra spaces justification adds.
    const QString testo = DaCp1252(Verbale(g)).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Seven of the ten owners are present, with their shares printed with four decimals.
    EXPECT_TRUE(testo.contains(QRegularExpression(
        QStringLiteral("Essendo +presenti +n° +7 +Condomini +su +n° +10, +rappresentanti +660,1110 "
                       "+millesimi +del +totale, +il +Presidente +dichiara"))))
        << testo.toStdString();
    // Missing officers leave twelve blanks to be filled in by hand.
    EXPECT_TRUE(testo.contains(QStringLiteral("assemblea") + QString(12, QLatin1Char(' '))))
        << testo.toStdString();

    // The question uses the singular for one missing nomination and the plural for both. With none
    // missing it is empty.
    EXPECT_EQ(TestoNomineMancanti(true, false),
              QStringLiteral("MANCA LA NOMINA\r\nDEL PRESIDENTE\r\nPROSEGUO LO STESSO ?"));
    EXPECT_EQ(TestoNomineMancanti(false, true),
              QStringLiteral("MANCA LA NOMINA\r\nDEL SEGRETARIO\r\nPROSEGUO LO STESSO ?"));
    EXPECT_EQ(TestoNomineMancanti(true, true),
              QStringLiteral("MANCANO LE NOMINE\r\nDEL PRESIDENTE E \r\nDEL SEGRETARIO\r\n"
                             "PROSEGUO LO STESSO ?"));
    EXPECT_TRUE(TestoNomineMancanti(false, false).isEmpty());
}

TEST_F(Appello, VerbaleMantenutoCopiatoAccantoPrimaDellaNuovaApertura) {
    ScriviTuttoIlFile(g.FileVerbaleTXT, "verbale precedente\r\n");
    ScriviTuttoIlFile(g.FileVerbaleRTF, "{\\rtf1 precedente}");
    ScriviTuttoIlFile(PercorsoVerbalePdf(g.FileVerbaleRTF), "%PDF precedente");
    m.Arriva(1);

    // Keeping the previous minutes copies its TXT, RTF and PDF beside the originals before the new
    // opening overwrites them.
    g.MantieniVerbale = VerbalePrecedente::Mantieni;
    ASSERT_TRUE(ScriviAperturaVerbale(g.Catena(), m, true));
    // The copy's name adds the date and time in the form "dd-mm-yyyy ore hh,mm,ss", with commas in
    // the time.
    const QString base = g.CartellaVerbali + QLatin1Char('/') + g.NomeVerbale +
                         QStringLiteral(" copia del 13-12-2026 ore 10,00,00");
    EXPECT_EQ(LeggiTuttoIlFile(base + QStringLiteral(".TXT")),
              QByteArray("verbale precedente\r\n"));
    EXPECT_EQ(LeggiTuttoIlFile(base + QStringLiteral(".RTF")), QByteArray("{\\rtf1 precedente}"));
    EXPECT_EQ(LeggiTuttoIlFile(base + QStringLiteral(".PDF")), QByteArray("%PDF precedente"));
    EXPECT_TRUE(Verbale(g).contains("ORDINE DEL GIORNO"));
    EXPECT_EQ(g.MantieniVerbale, VerbalePrecedente::Sostituisci);

    // Confirmed again (or answered No): replaced, no further copy.
    ASSERT_TRUE(ScriviAperturaVerbale(g.Catena(), m, true));
    // Six files are expected after the second write, which made no further copies.
    EXPECT_EQ(QDir(g.CartellaVerbali).entryList(QDir::Files).size(), 6);
}

TEST_F(Appello, RipresaRicaricaLAssembleaDalPercorsoDellOrdineDelGiorno) {
    const DatiAssemblea dati = g.DatiAssemblea;
    // The meeting data, its details and the agenda are cleared, so everything checked next must
    // come from the reload.
    g.AssembleaCorrente = {};
    g.DatiAssemblea = {};
    g.VociODG.Svuota();
    ASSERT_TRUE(RicaricaAssembleaInCorso(g.Catena()));
    EXPECT_EQ(g.AssembleaCorrente.Condominio.Pulito(), QStringLiteral("Esempio"));
    EXPECT_EQ(g.AssembleaCorrente.DataSecondaConvocazione.Pulito(), QStringLiteral("22-12-2001"));
    EXPECT_EQ(g.AssembleaCorrente.OraSecondaConvocazione.Pulito(), QStringLiteral("21,00"));
    EXPECT_EQ(g.DatiAssemblea, dati);
    EXPECT_EQ(g.VociODG.n(), 1);
}

// Another meeting saved since, with another first place, does not lend it to this one.
TEST_F(Appello, IlVerbaleStampaIlLuogoDellaSuaAssemblea) {
    const auto corrente = g.AssembleaCorrente;
    // A second meeting with another date and another first-call place is saved. This meeting's own
    // data is then restored and its details cleared before the reload.
    g.AssembleaCorrente.DataSecondaConvocazione = QStringLiteral("23-12-2001");
    g.DatiAssemblea.LuogoPrimaConvocazione = QStringLiteral("Portineria del palazzo accanto");
    ASSERT_TRUE(RegistraAssemblea(g, g, g));
    g.AssembleaCorrente = corrente;
    g.DatiAssemblea = {};
    ASSERT_TRUE(RicaricaAssembleaInCorso(g.Catena()));
    ASSERT_TRUE(ScriviAperturaVerbale(g.Catena(), m, true));
    // simplified() joins the wrapped and justified text into single-spaced words, so the place can
    // be found whole.
    const QString testo = DaCp1252(Verbale(g)).simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("Studio dell'amministratore")))
        << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("Portineria")));
}

} // namespace
