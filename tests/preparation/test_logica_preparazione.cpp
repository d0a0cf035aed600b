/*
 * Tests for preparing a meeting: agenda item numbering, the agenda editor as the window drives it,
 * the convocation spinners and their legal-term warnings, parsing meeting file names, and loading
 * and saving. Banco gives each editor test one list, one cut-item slot and one edit state, all
 * shared with the editor built over them. The Gestione fixture registers one meeting in SetUp,
 * then clears the in-memory state, so each test must load that meeting back by name before using
 * it. Any message shown that the test did not expect is reported as a failure.
 */
#include "Assemblee.h"
#include "Avvio.h"
#include "Convocazioni.h"
#include "MSQRV.h"
#include "OrdineDelGiorno.h"
#include "Supporto.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Collects the cleaned number of each item in list order, so a whole agenda's numbering can be
// checked with one QStringList comparison.
QStringList Numeri(const Elenco<VoceODG>& voci) {
    QStringList n;
    for (const VoceODG& v : voci)
        n << v.Numero.Pulito();
    return n;
}

// Same as Numeri but for the item texts, used to check order after moves, cuts and pastes.
QStringList Testi(const Elenco<VoceODG>& voci) {
    QStringList n;
    for (const VoceODG& v : voci)
        n << v.Testo.Pulito();
    return n;
}

// An agenda editor as the window drives it, starting from a new agenda.
struct Banco {
    // Item 1 is made editable, which is where Precedente stops. One empty item is added so
    // Corrente has something to show before anything is typed.
    Banco() {
        stato.PrimaVoceModificabile = 1;
        voci.Aggiungi(VoceVuota());
    }
    // Types a text into the item shown, keeping its number and flag.
    void Scrivi(const QString& t) {
        // The third argument is false only when the shown flag reads "N". Test
        // EditorODG.TaglioEIncollaSpostaTestoEVoto passes false directly to mark item 3 as "N".
        ed.SalvaVoceCorrente(t, ed.Corrente().Numero.Pulito(),
                             ed.Corrente().Votazione.Pulito() != "N");
    }
    Elenco<VoceODG> voci;
    // Receives the item EliminaVoce removes, and is emptied when InserisciVoce pastes it back.
    VoceODG tagliata;
    StatoModificaODG stato;
    // Declared last so voci, tagliata and stato already exist when the editor is built from them.
    EditorODG ed{voci, tagliata, stato};
};

} // namespace

TEST(NumeriODG, AnalizzaEComponi) {
    EXPECT_EQ(AnalizzaNumero("-"), (NumeroVoce{TipoNumero::Trattino, 0, 0}));
    EXPECT_EQ(AnalizzaNumero("19.9)"), (NumeroVoce{TipoNumero::SottoVoce, 19, 9}));
    EXPECT_EQ(AnalizzaNumero("12)"), (NumeroVoce{TipoNumero::Principale, 12, 0}));
    // Text that is empty, or that is not a dash or a numeral followed by ")", parses to a default
    // NumeroVoce.
    EXPECT_EQ(AnalizzaNumero(""), (NumeroVoce{}));
    EXPECT_EQ(AnalizzaNumero("x)"), (NumeroVoce{}));
    EXPECT_EQ(ComponiNumero(3, 0), "3)");
    EXPECT_EQ(ComponiNumero(3, 12), "3.12)");
    // The successor keeps the level: "2)" steps the main number and "2.1)" steps the sub-number. A
    // dash and unparsable text come back unchanged.
    EXPECT_EQ(NumeroSuccessivo("2)"), "3)");
    EXPECT_EQ(NumeroSuccessivo("2.1)"), "2.2)");
    EXPECT_EQ(NumeroSuccessivo("-"), "-");
    EXPECT_EQ(NumeroSuccessivo("?"), "?");
}

TEST(NumeriODG, RinumeraTieneTrattiniEPartiDaUno) {
    Elenco<VoceODG> v;
    for (const char* n : {"7)", "9.4)", "9.4)", "-", "1)", "5.5)"})
        v.Aggiungi(VoceVuota(n));
    // Only each item's kind survives renumbering. 7) becomes 1), both 9.4) become 1.1) and 1.2),
    // and the dash neither changes nor resets the count. So 1) becomes 2) and 5.5) becomes 2.1).
    RinumeraVoci(v);
    EXPECT_EQ(Numeri(v), QStringList({"1)", "1.1)", "1.2)", "-", "2)", "2.1)"}));
}

// Each case drives the editor as a user would and checks the numbers that result.
TEST(NumeriODG, CasiDellEditor) {
    // Names the scenario, the editor actions to replay, and the full numbering expected
    // afterwards.
    struct Caso {
        const char* nome;
        std::function<void(Banco&)> azioni;
        QStringList attesi;
    };
    const Caso casi[] = {
        {"principale, principale, sotto, principale",
         [](Banco& b) {
             b.Scrivi("a");
             b.ed.Successivo();
             b.Scrivi("b");
             b.ed.Successivo();
             b.ed.ImpostaTipo(TipoNumero::SottoVoce);
             b.Scrivi("c");
             b.ed.Successivo();
             b.ed.ImpostaTipo(TipoNumero::Principale);
             b.Scrivi("d");
         },
         {"1)", "2)", "2.1)", "3)"}},
        {"sotto-voce prima di ogni principale",
         [](Banco& b) {
             b.ed.ImpostaTipo(TipoNumero::Trattino);
             b.Scrivi("a");
             b.ed.Successivo();
             // A sub-item with no main item above it takes main number 1, giving 1.1), and the
             // leading dash does not count.
             b.ed.ImpostaTipo(TipoNumero::SottoVoce);
         },
         {"-", "1.1)"}},
        {"2) di 1), 2), 3) diventa x.x)",
         [](Banco& b) {
             b.Scrivi("a");
             b.ed.Successivo();
             b.Scrivi("b");
             b.ed.Successivo();
             b.Scrivi("c");
             b.ed.Precedente();
             // Turning the middle item "2)" into a sub-item makes it 1.1), and the item after it
             // closes up to 2).
             b.ed.ImpostaTipo(TipoNumero::SottoVoce);
         },
         {"1)", "1.1)", "2)"}},
        {"Successivo su 2.1) propone 2.2)",
         [](Banco& b) {
             b.Scrivi("a");
             b.ed.Successivo();
             b.ed.ImpostaTipo(TipoNumero::SottoVoce);
             b.Scrivi("b");
             // Successivo copies the kind of the item being left, so after 1.1) it proposes 1.2).
             b.ed.Successivo();
         },
         {"1)", "1.1)", "1.2)"}},
        {"x) su una sotto-voce riprende il numero principale",
         [](Banco& b) {
             b.Scrivi("a");
             b.ed.Successivo();
             b.ed.ImpostaTipo(TipoNumero::SottoVoce);
             b.Scrivi("b");
             b.ed.Successivo();
             // The proposed 1.2) set back to a main item takes the next main number, 2).
             b.ed.ImpostaTipo(TipoNumero::Principale);
         },
         {"1)", "1.1)", "2)"}},
        {"una voce vuota inserita in mezzo e poi abbandonata non lascia buchi",
         [](Banco& b) {
             for (const char* t : {"a", "b", "c"}) {
                 b.Scrivi(t);
                 b.ed.Successivo();
             }
             b.ed.Precedente(); // drops the empty fourth
             b.ed.Precedente();
             b.ed.Precedente();
             b.ed.InserisciVoce(false); // empty, after item 1
             // Leaving the empty inserted item removes it, and numbering closes back to 1), 2), 3)
             // with no gap where it stood.
             b.ed.Precedente();
         },
         {"1)", "2)", "3)"}},
    };
    for (const Caso& c : casi) {
        // A fresh Banco for each case, so no list or state carries over between scenarios.
        Banco b;
        c.azioni(b);
        EXPECT_EQ(Numeri(b.voci), c.attesi) << c.nome;
    }
}

TEST(EditorODG, SuccessivoAggiungeInFondoConSi) {
    Banco b;
    b.Scrivi("a");
    b.ed.Successivo();
    b.Scrivi("b");
    b.ed.Successivo();
    // punt counts from 1: the new third item appended at the end sits at 3.
    EXPECT_EQ(b.ed.punt, 3);
    EXPECT_EQ(b.ed.Corrente().Numero.Pulito(), "3)");
    EXPECT_EQ(b.ed.Corrente().Votazione.Pulito(), "S");
    EXPECT_TRUE(b.ed.CorrenteVuota());
}

TEST(EditorODG, PrecedenteTogliesoloLaVoceVuota) {
    Banco b;
    b.Scrivi("a");
    b.ed.Successivo();
    b.Scrivi("b");
    b.ed.Successivo();
    // The trailing empty item is removed on the way back, so two items remain and punt moves to 2.
    ASSERT_TRUE(b.ed.Precedente());
    EXPECT_EQ(Testi(b.voci), QStringList({"a", "b"}));
    EXPECT_EQ(b.ed.punt, 2);
    // Leaving "b" keeps it because it has text, and punt moves to item 1.
    ASSERT_TRUE(b.ed.Precedente());
    EXPECT_EQ(Testi(b.voci), QStringList({"a", "b"}));
    EXPECT_FALSE(b.ed.Precedente()); // the first that may be changed
}

TEST(EditorODG, TaglioEIncollaSpostaTestoEVoto) {
    Banco b;
    for (int i = 1; i <= 6; ++i) {
        b.Scrivi(QStringLiteral("voce %1").arg(i));
        // Marks item 3 with the "N" vote so the test can check that the flag travels with the cut
        // item.
        if (i == 3) b.ed.SalvaVoceCorrente("voce 3", b.ed.Corrente().Numero.Pulito(), false);
        if (i < 6) b.ed.Successivo();
    }
    b.ed.punt = 3;
    b.ed.EliminaVoce();
    // Renumbering is called by the test here, after the cut, before the numbers are checked.
    RinumeraVoci(b.voci);
    EXPECT_EQ(b.voci.n(), 5);
    EXPECT_EQ(b.tagliata.Testo.Pulito(), "voce 3");
    b.ed.punt = 5;
    // Pasting puts the cut item after the current one, at 6, with its text and "N" flag. Numbering
    // stays continuous from 1) to 6).
    b.ed.InserisciVoce(false);
    EXPECT_EQ(b.ed.punt, 6);
    EXPECT_EQ(Testi(b.voci),
              QStringList({"voce 1", "voce 2", "voce 4", "voce 5", "voce 6", "voce 3"}));
    EXPECT_EQ(b.voci[6].Votazione.Pulito(), "N");
    EXPECT_EQ(Numeri(b.voci), QStringList({"1)", "2)", "3)", "4)", "5)", "6)"}));
    EXPECT_TRUE(b.tagliata.Testo.Vuoto()); // taken once only
    // With the slot now empty, inserting adds a blank item whose vote is "S".
    b.ed.InserisciVoce(false);
    EXPECT_TRUE(b.ed.CorrenteVuota());
    EXPECT_EQ(b.ed.Corrente().Votazione.Pulito(), "S");
}

TEST(EditorODG, EliminaLUnicaVoceLasciaUnaVoceNuova) {
    Banco b;
    b.Scrivi("sola");
    // Removing the only item leaves a fresh empty item, so the list never becomes empty. The
    // removed text still goes to the slot.
    b.ed.EliminaVoce();
    ASSERT_EQ(b.voci.n(), 1);
    EXPECT_EQ(b.voci[1], VoceVuota());
    EXPECT_EQ(b.tagliata.Testo.Pulito(), "sola");
}

TEST(EditorODG, InserisciPrimaDellaPrimaVaInCima) {
    Banco b;
    b.Scrivi("seconda");
    EXPECT_TRUE(b.ed.ChiedePosizione());
    // Passing true inserts before the current item. Here that is position 1, and the old item and
    // its number move to 2.
    b.ed.InserisciVoce(true);
    EXPECT_EQ(b.ed.punt, 1);
    b.Scrivi("prima");
    EXPECT_EQ(Testi(b.voci), QStringList({"prima", "seconda"}));
    EXPECT_EQ(Numeri(b.voci), QStringList({"1)", "2)"}));
}

TEST(EditorODG, ComandiDisponibili) {
    Banco b;
    StatoModificaODG nuova{0, 1, 0};
    StatoModificaODG modifica{1, 1, 0};
    for (const char* t : {"a", "b", "c"})
        b.voci.Aggiungi(VoceVuota()).Testo = t;
    b.voci.Rimuovi(1);
    auto s = CheckButtonEnable(b.voci, 1, nuova, "a");
    EXPECT_EQ(s.inserisci, true);
    EXPECT_FALSE(s.precedente);
    EXPECT_FALSE(s.elimina);
    s = CheckButtonEnable(b.voci, 3, nuova, "c");
    EXPECT_EQ(s.inserisci, false); // last item of a new agenda: "Successivo" adds
    EXPECT_TRUE(s.precedente);
    EXPECT_TRUE(s.elimina);
    EXPECT_EQ(CheckButtonEnable(b.voci, 3, modifica, "c").inserisci, true);
    s = CheckButtonEnable(b.voci, 2, nuova, "  ");
    // For blank text, inserisci carries no value and elimina is off.
    EXPECT_FALSE(s.inserisci.has_value()); // a blank text keeps the state
    EXPECT_FALSE(s.elimina);
}

TEST(EditorODG, RegistrazioneConVoceVuota) {
    Banco b;
    // A list whose only item is empty cannot be saved.
    EXPECT_EQ(b.ed.PreparaRegistrazione(), EditorODG::Esito::PrimaVoceVuota);
    b.Scrivi("a");
    b.ed.Successivo();
    EXPECT_EQ(b.ed.PreparaRegistrazione(), EditorODG::Esito::Pronta);
    // Preparing to save dropped the empty item Successivo had appended, and moved punt back onto
    // the last remaining item.
    EXPECT_EQ(b.voci.n(), 1);
    EXPECT_EQ(b.ed.punt, 1);
    b.voci.Svuota();
    EXPECT_EQ(b.ed.PreparaRegistrazione(), EditorODG::Esito::NessunaVoce);
}

TEST(EditorODG, TestoLungoTagliatoA506NelFile) {
    AmbienteProva a;
    Banco b;
    // 600 'x' with a 'y' at index 505, the 506th character, so the cut point can be seen in the
    // file.
    const QString lungo = QString(600, QLatin1Char('x')).replace(505, 1, QLatin1Char('y'));
    b.Scrivi(lungo);
    const QString file = a.Percorso("odg");
    ASSERT_TRUE(LeggiScriviODG(a.g, ModoScrivi, file, b.voci));
    // The item is written as the number in a six-byte field, the first 506 text characters, then
    // the vote flag. The 'y' is kept and the 94 'x' after it are dropped.
    const QByteArray atteso = QByteArray("1)    ") + QByteArray(505, 'x') + "y" + "S";
    EXPECT_EQ(LeggiTuttoIlFile(file), atteso);
}

// Convocation spinners.
TEST(Convocazioni, PassiDegliSpinner) {
    // indice picks one spinner in valori, and mese/anno set the month the day steps against. The
    // default January 2030 has 31 days.
    struct Caso {
        int indice;
        int valore;
        bool su;
        int atteso;
        int mese = 1, anno = 2030;
    };
    // Each index adds a field offset to Seconda, so these drive the second convocation's spinners.
    const int h = Convocazioni::Seconda + Convocazioni::Ora;
    const int m = Convocazioni::Seconda + Convocazioni::Minuti;
    const int d = Convocazioni::Seconda + Convocazioni::Giorno;
    const int me = Convocazioni::Seconda + Convocazioni::Mese;
    const int y = Convocazioni::Seconda + Convocazioni::Anno;
    // Day stepping follows month length and leap years. Down from 1 reaches 29 in February 2024
    // and 2000, and 28 in 2023 and 2100. Down from 31 in April clamps to 30. Years do not step
    // below the floor passed to Passo (2026), and a value already below it (2001) stays put.
    const Caso casi[] = {
        {h, 23, true, 0},           {h, 0, false, 23},          {h, 22, true, 23},
        {m, 59, true, 0},           {m, 0, false, 59},          {me, 12, true, 1},
        {me, 1, false, 12},         {d, 31, true, 1, 4},        {d, 31, false, 30, 4},
        {d, 1, false, 29, 2, 2024}, {d, 1, false, 28, 2, 2023}, {d, 1, false, 28, 2, 2100},
        {d, 1, false, 29, 2, 2000}, {d, 28, true, 1, 2, 2023},  {d, 31, false, 28, 2, 2023},
        {y, 2026, false, 2026},     {y, 2027, false, 2026},     {y, 2026, true, 2027},
        {y, 2001, false, 2001},
    };
    for (const Caso& c : casi) {
        Convocazioni cv;
        // A mid-month day keeps the month and year cases on a valid date.
        cv.valori[d] = 15;
        cv.valori[me] = c.mese;
        cv.valori[y] = c.anno;
        cv.valori[c.indice] = c.valore;
        cv.Passo(c.indice, c.su, 2026);
        EXPECT_EQ(cv.valori[c.indice], c.atteso) << c.indice << " da " << c.valore;
        // After each step the label's width must match the digit count for that spinner.
        EXPECT_EQ(cv.etichette[c.indice].size(), CifreEtichetta(c.indice));
    }
}

TEST(Convocazioni, PrimaVuotaRiempitaAlPrimoClic) {
    Convocazioni cv;
    cv.Nuova(QDate(2026, 3, 5));
    // The day label is unpadded ("5"), while Data pads it ("05-03-2026"). The time defaults to
    // 21,00.
    EXPECT_EQ(cv.etichette[Convocazioni::Seconda + Convocazioni::Giorno], "5");
    EXPECT_EQ(cv.Data(Convocazioni::Seconda), "05-03-2026");
    EXPECT_EQ(cv.OraTesto(Convocazioni::Seconda), "21,00");
    // Never touched: stored as 00-00- and 00,00.
    EXPECT_EQ(cv.Data(Convocazioni::Prima), "00-00-");
    EXPECT_EQ(cv.OraTesto(Convocazioni::Prima), "00,00");

    // The first call fills the first convocation from the second, so an hour step up from 21 gives
    // 22,00. The later call returns false because it is already filled.
    EXPECT_TRUE(cv.ImpostaPrimaConvocazione(QDate(2026, 3, 5)));
    cv.Passo(Convocazioni::Ora, true, 2026);
    EXPECT_EQ(cv.OraTesto(Convocazioni::Prima), "22,00");
    EXPECT_FALSE(cv.ImpostaPrimaConvocazione(QDate(2026, 3, 5)));
    // Indices without the Seconda offset act on the first convocation: day 5 steps down to 4.
    cv.Passo(Convocazioni::Giorno, false, 2026);
    EXPECT_EQ(cv.Data(Convocazioni::Prima), "04-03-2026");
}

TEST(Convocazioni, DaTestiMemorizzati) {
    Convocazioni cv;
    DatiAssemblea d;
    d.DataPrimaConvocazione = "00-00-";
    d.OraPrimaConvocazione = "00,00";
    cv.DaTesti(d.DataPrimaConvocazione.Grezzo(), d.OraPrimaConvocazione.Grezzo(), "22-12-2031",
               "18,30");
    EXPECT_TRUE(cv.PrimaVuota()); // the year is blank
    EXPECT_EQ(cv.Data(Convocazioni::Prima), "00-00-");
    EXPECT_EQ(cv.Data(Convocazioni::Seconda), "22-12-2031");
    EXPECT_EQ(cv.OraTesto(Convocazioni::Seconda), "18,30");
    // Empty texts read the same as the "00-00-" and "00,00" placeholders.
    cv.DaTesti(QString(), QString(), "22-12-2031", "18,30"); // never-assigned fields
    EXPECT_EQ(cv.Data(Convocazioni::Prima), "00-00-");
}

// Meeting file names.
TEST(NomiAssemblea, PartiPerPosizione) {
    // The name is read by position: a dd-mm-yyyy date, " ore ", an hh,mm time, one space, then the
    // condominium as the rest.
    const auto p = AnalizzaNomeAssemblea("05-03-2002 ore 18,30 Via Roma 12");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->data, "05-03-2002");
    EXPECT_EQ(p->ora, "18,30");
    EXPECT_EQ(p->condominio, "Via Roma 12");
    // Rejected names include a missing or blank condominium, two spaces before it, out-of-range
    // day, month, hour or minute, wrong separators or wording, and non-digit characters.
    for (const char* nome :
         {"", "05-03-2002 ore 18,30", "05-03-2002 ore 18,30 ", "05-03-2002 ore 18,30  X",
          "05-13-2002 ore 18,30 X", "00-03-2002 ore 18,30 X", "05-03-2002 ore 24,30 X",
          "05-03-2002 ore 18,60 X", "05/03/2002 ore 18,30 X", "05-03-2002 alle 18,30 X",
          "05-03-20x2 ore 18,30 X", "appunti della riunione.txt"})
        EXPECT_FALSE(AnalizzaNomeAssemblea(QString::fromUtf8(nome))) << nome;
}

// Loading, saving and the working folder of a run.
class Gestione : public ::testing::Test {
  protected:
    void SetUp() override {
        a.messaggi.SuInatteso = [](const MessaggioMostrato& m) {
            ADD_FAILURE() << "messaggio inatteso: " << qPrintable(m.testo);
        };
        // An Italian locale is passed to PreparaAvvio.
        PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian));
        auto& c = a.g.AssembleaCorrente;
        c.DataSecondaConvocazione = "22-12-2001";
        c.OraSecondaConvocazione = "21,00";
        c.Condominio = "Esempio";
        a.g.VociODG.Svuota();
        a.g.VociODG.Aggiungi(VoceVuota()).Testo = "Bilancio";
        a.g.DatiAssemblea.LuogoSecondaConvocazione = "Sala riunioni";
        a.g.DatiAssemblea.LuogoPrimaConvocazione = "Portineria";
        // Registering creates the file named nome in CartellaAssemblee. The state is then cleared,
        // so a test only sees what it loads back.
        ASSERT_TRUE(RegistraAssemblea(a.g, a.g, a.g));
        a.g.AssembleaCorrente = {};
        a.g.VociODG.Svuota();
        a.g.DatiAssemblea = {};
    }
    AmbienteProva a;
    const QString nome = "22-12-2001 ore 21,00 Esempio";
};

TEST_F(Gestione, CaricaUnaAssemblea) {
    ASSERT_TRUE(CaricaAssemblea(a.g, a.g, a.g, a.g, nome));
    EXPECT_EQ(a.g.AssembleaCorrente.Condominio.Pulito(), "Esempio");
    EXPECT_EQ(a.g.AssembleaCorrente.DataSecondaConvocazione.Pulito(), "22-12-2001");
    EXPECT_EQ(a.g.AssembleaCorrente.OraSecondaConvocazione.Pulito(), "21,00");
    ASSERT_EQ(a.g.VociODG.n(), 1);
    EXPECT_EQ(a.g.VociODG[1].Testo.Pulito(), "Bilancio");
    EXPECT_EQ(a.g.StatoAssemblea.PercorsoODG.Pulito(), a.g.CartellaAssemblee + "/" + nome);
    EXPECT_EQ(a.g.DatiAssemblea.LuogoSecondaConvocazione.Pulito(), "Sala riunioni");
    // The minutes name keeps the date and condominium but drops the time.
    EXPECT_EQ(a.g.NomeVerbale, "Verbale_22-12-2001 Esempio");
    EXPECT_EQ(a.g.FileVerbaleTXT, a.g.CartellaVerbali + "/Verbale_22-12-2001 Esempio.TXT");
    EXPECT_EQ(a.g.FileVerbaleRTF, a.g.CartellaVerbali + "/Verbale_22-12-2001 Esempio.RTF");
    // A name that does not parse as a meeting is not loaded.
    EXPECT_FALSE(CaricaAssemblea(a.g, a.g, a.g, a.g, "Leggimi"));
}

TEST_F(Gestione, RegistraSenzaIdentitaNonScriveNulla) {
    // With the identity cleared, registering fails after one message, answered Ok. The folder
    // still holds only the fixture's file.
    a.messaggi.Rispondi(RispostaMsg::Ok);
    EXPECT_FALSE(RegistraAssemblea(a.g, a.g, a.g));
    ASSERT_EQ(a.messaggi.mostrati.size(), 1u);
    EXPECT_EQ(QDir(a.g.CartellaAssemblee).entryList(QDir::Files), QStringList{nome});
}

// The working folder is the meeting's to make (it makes it anew when the run starts): the
// preparation writes nothing there.
TEST_F(Gestione, LaPreparazioneNonScriveFileDiLavoro) {
    ASSERT_TRUE(CaricaAssemblea(a.g, a.g, a.g, a.g, nome));
    ImpostaAssembleaInCorso(a.g, a.g);
    PreparaGestione(a.g, a.g, a.g);
    EXPECT_EQ(a.g.MantieniVerbale, 7);
    EXPECT_EQ(a.g.CartellaAssembleaInCorso, a.g.CartellaInCorso + "/Verbale_22-12-2001 Esempio");
    // Only the path is set; the folder itself is not created.
    EXPECT_FALSE(QFileInfo::exists(a.g.CartellaAssembleaInCorso));
    EXPECT_TRUE(a.messaggi.mostrati.empty());
}

TEST_F(Gestione, DomandaSulVerbaleEsistente) {
    for (int risposta : {RispostaMsg::Si, RispostaMsg::No}) {
        a.messaggi.mostrati.clear();
        ASSERT_TRUE(CaricaAssemblea(a.g, a.g, a.g, a.g, nome));
        ImpostaAssembleaInCorso(a.g, a.g);
        // A minutes file already exists, so PreparaGestione asks whether to keep it.
        ScriviTuttoIlFile(a.g.FileVerbaleTXT, "verbale\r\n");
        a.messaggi.Rispondi(risposta);
        PreparaGestione(a.g, a.g, a.g);
        ASSERT_EQ(a.messaggi.mostrati.size(), 1u);
        const auto& m = a.messaggi.mostrati[0];
        EXPECT_EQ(m.testo, "Il verbale\r\n" + a.g.FileVerbaleTXT +
                               "\r\nesiste già.\r\nVuoi mantenere i dati già scritti ?");
        EXPECT_EQ(m.stile, 36);
        EXPECT_EQ(m.titolo, "VERBALE ASSEMBLEA");
        // The answer given is stored as is in MantieniVerbale.
        EXPECT_EQ(a.g.MantieniVerbale, risposta);
        EXPECT_EQ(LeggiTuttoIlFile(a.g.FileVerbaleTXT),
                  "verbale\r\n"); // untouched until the roll call ends
    }
}

TEST_F(Gestione, RipresaNonRiscriveNulla) {
    ASSERT_TRUE(CaricaAssemblea(a.g, a.g, a.g, a.g, nome));
    ImpostaAssembleaInCorso(a.g, a.g);
    // When resuming, no question is asked, and the resume value is copied into MantieniVerbale.
    a.g.RipresaInCorso = 6;
    PreparaGestione(a.g, a.g, a.g);
    EXPECT_EQ(a.g.MantieniVerbale, 6);
    EXPECT_FALSE(QFileInfo::exists(a.g.CartellaAssembleaInCorso));
}

// The law's terms at each boundary: five days from the notice to the first convocation (to
// the second when there is no first), the second after the first's day and within ten days.
TEST(Convocazioni, AvvertenzeSulleDateAiConfini) {
    // The notice is dated 4 February 2027, so 9 February is the first date five days after it.
    const QDate avviso(2027, 2, 4);
    const struct {
        const char *prima, *seconda; // "dd-mm-yyyy", or "" for a blank first convocation
        int avvertenze;
        const char* contiene;
    } casi[] = {
        {"09-02-2027", "10-02-2027", 0, ""},                 // 5 days: enough
        {"08-02-2027", "09-02-2027", 1, "passano 4 giorni"}, // 4 days: too few
        {"04-02-2027", "05-02-2027", 1, "passano 0 giorni"}, // the same day
        {"03-02-2027", "05-02-2027", 1, "la convocazione viene prima"},
        {"09-02-2027", "09-02-2027", 1, "nello stesso giorno"}, // second on the first's day
        {"10-02-2027", "09-02-2027", 1, "viene prima della prima"},
        {"09-02-2027", "19-02-2027", 0, ""}, // ten days after: allowed
        {"09-02-2027", "20-02-2027", 1, "11 giorni dopo la prima"},
        {"", "09-02-2027", 0, ""}, // no first: five to the second
        {"", "08-02-2027", 1, "e la seconda convocazione passano 4 giorni"},
        {"31-02-2027", "02-03-2027", 1, "prima convocazione non esiste"},
        {"05-02-2027", "31-02-2027", 2, "seconda convocazione non esiste"},
        {"31-12-2027", "01-01-2028", 0, ""}, // across the year
    };
    for (const auto& c : casi) {
        Convocazioni conv;
        const QString prima = QString::fromLatin1(c.prima);
        // A blank first convocation is given the placeholders stored for one never set.
        conv.DaTesti(prima.isEmpty() ? QStringLiteral("00-00-") : prima,
                     prima.isEmpty() ? QStringLiteral("00,00") : QStringLiteral("08,00"),
                     QString::fromLatin1(c.seconda), QStringLiteral("21,00"));
        const QStringList a = AvvertenzeSulleDate(conv, avviso);
        EXPECT_EQ(a.size(), c.avvertenze)
            << c.prima << " " << c.seconda << ": " << a.join(" | ").toStdString();
        // An empty expected fragment skips the text check and leaves only the count check.
        if (*c.contiene)
            EXPECT_TRUE(a.join(' ').contains(QString::fromUtf8(c.contiene)))
                << a.join(" | ").toStdString();
    }
}
