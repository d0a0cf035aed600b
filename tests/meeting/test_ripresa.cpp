/*
 * Tests resuming a meeting left unfinished when the program restarts. Interrotta leaves one
 * in-progress folder on disk at a chosen point: the agenda, meeting data, state, officers,
 * attendance and the start of the minutes. Riavvia then empties the meeting globals and calls
 * CercaRipresa, which asks about the folder; it records which of three windows it opens, or none.
 * Queued answers drive the user's side. The cases cover a No answer, a Yes answer per point
 * reached, a minutes text that has gone, several folders, and damaged files.
 */
#include "AssembleaInCorso.h"
#include "Avvio.h"
#include "MSQRV.h"
#include "RecordDiProva.h"
#include "Ripresa.h"
#include "Supporto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The fixture holds one test environment with its globals and message recorder, plus the names of
// the windows reopened since the last Riavvia.
class Ripresa : public ::testing::Test {
  protected:
    void SetUp() override {
        // Any message that reaches SuInatteso becomes a test failure, so each question or notice a
        // case expects needs an answer queued before Riavvia.
        a.messaggi.SuInatteso = [](const MessaggioMostrato& m) {
            ADD_FAILURE() << "messaggio inatteso: " << qPrintable(m.testo);
        };
        // Italian locale, so the expected question and error texts below are Italian.
        PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian));
    }

    // A meeting of "Esempio" interrupted at `stato`, with its agenda of three items.
    QString Interrotta(int stato, const QString& data = QStringLiteral("22-12-2026")) {
        Globali& g = a.g;
        const QString nomeAssemblea = data + QStringLiteral(" ore 21,00 Esempio");
        Elenco<VoceODG> voci;
        for (int i = 1; i <= 3; ++i) {
            voci.Aggiungi(
                NuovaVoce(QStringLiteral("%1)").arg(i), QStringLiteral("Voce %1").arg(i)));
        }
        // The agenda file is named after the meeting, and PercorsoODG below stores that same path.
        // The resumed meeting's condominium, date and hour are read back from this name.
        LeggiScriviODG(g, ModoScrivi, g.CartellaAssemblee + QLatin1Char('/') + nomeAssemblea, voci);
        g.DatiAssemblea.LuogoSecondaConvocazione = QStringLiteral("Sala riunioni");
        g.DatiAssemblea.LuogoPrimaConvocazione = QStringLiteral("Studio");
        // The meeting data goes under the same name with "_LS" appended; it carries the second
        // call's place, which the Yes test reads back.
        LeggiScriviDatiAssemblea(g, g, g, ModoScrivi,
                                 g.CartellaDatiAssemblee + QLatin1Char('/') + nomeAssemblea +
                                     "_LS");

        const QString nome = QStringLiteral("Verbale_") + data + QStringLiteral(" Esempio");
        // The folder name, such as "Verbale_22-12-2026 Esempio", sorts by date text. The file
        // names that follow derive from it.
        g.CartellaAssembleaInCorso = g.CartellaInCorso + QLatin1Char('/') + nome;
        QDir().mkpath(g.CartellaAssembleaInCorso);
        // This must come after CartellaAssembleaInCorso is set: FileStato, FilePresenti and the
        // rest are placed inside that folder, as the check on FilePresenti/Presenti.dat shows.
        g.ImpostaFileAssembleaInCorso();
        // The point reached is what decides which window CercaRipresa reopens.
        g.StatoAssemblea.Stato = static_cast<int16_t>(stato);
        g.StatoAssemblea.PercorsoODG = g.CartellaAssemblee + QLatin1Char('/') + nomeAssemblea;
        LeggiScriviStato(g, g, ModoScrivi);
        g.PresidenteSegretario.Presidente = QStringLiteral("Neri Piero");
        LeggiScriviPresidenteSegretario(g, g, ModoScrivi);
        g.Presenti.Svuota();
        // The only attendee is number 1, which the "delega a nessuno" damage case relies on.
        g.Presenti.Aggiungi(NuovoPresente(1, QStringLiteral("Blu Celeste"), 0, PresenteDiPersona));
        LeggiScriviPresenti(g, g, ModoScrivi, g.Presenti);
        LeggiScriviDeleghe(g, g, ModoScrivi);
        LeggiScriviDelegatiEsterni(g, g, ModoScrivi);
        QString note;
        LeggiScriviNoteTMP(g, g, ModoScrivi, note);
        // The minutes begun.
        g.ImpostaFileVerbale(nome);
        ScriviRigheVerbale(g, g, {QStringLiteral("APERTURA")}, true);
        return nome;
    }

    // A fresh start of the program on the same folder.
    void Riavvia() {
        // These are cleared so that every value the checks read back must have been loaded again
        // from disk.
        a.g.StatoAssemblea = {};
        a.g.PresidenteSegretario = {};
        a.g.AssembleaCorrente = {};
        a.g.DatiAssemblea = {};
        // These get a value other than the ones the checks expect, so those checks pass only if
        // CercaRipresa assigns them.
        a.g.RipresaInCorso = 7;
        a.g.MantieniVerbale = 7;
        chiamate.clear();
        CercaRipresa(a.g.Catena(),
                     {[this] { chiamate << "appello"; }, [this] { chiamate << "votazione"; },
                      [this] { chiamate << "editor"; }});
    }

    AmbienteProva a;
    QStringList chiamate;
};

} // namespace

// With no in-progress folder, the start asks nothing and opens nothing.
TEST_F(Ripresa, NessunaCartellaNessunaDomanda) {
    Riavvia();
    EXPECT_TRUE(a.messaggi.mostrati.empty());
    EXPECT_TRUE(chiamate.isEmpty());
}

TEST_F(Ripresa, DomandaENoCancellaLaCartella) {
    const QString nome = Interrotta(2);
    // A No answer deletes the folder and reopens no window.
    a.messaggi.Rispondi(RispostaMsg::No);
    Riavvia();
    ASSERT_EQ(a.messaggi.mostrati.size(), 1u);
    EXPECT_EQ(
        a.messaggi.mostrati[0].testo,
        QStringLiteral("ATTENZIONE !\r\n\r\nIl verbale relativo all'assemblea del condominio \r\n"
                       " Esempio in data: 22-12-2026\r\nnon risulta terminato.\r\n\r\n"
                       "PROSEGUO DAL PUNTO DOVE E' STATO INTERROTTO ?"));
    EXPECT_EQ(a.messaggi.mostrati[0].stile, 36);
    EXPECT_EQ(a.messaggi.mostrati[0].titolo, QStringLiteral("DELEGA"));
    EXPECT_FALSE(QFileInfo::exists(a.g.CartellaInCorso + QLatin1Char('/') + nome));
    EXPECT_TRUE(chiamate.isEmpty());
    // The folder is gone, so a second start asks nothing: the count stays at one.
    Riavvia();
    EXPECT_EQ(a.messaggi.mostrati.size(), 1u);
}

TEST_F(Ripresa, SiRiapreLaFinestraDelPuntoRaggiunto) {
    const struct {
        int stato;
        const char* finestra;
    } casi[] = {{2, "votazione"}, {0, "appello"}, {-4, "editor"}, {StatoDeserta, "editor"}};
    for (const auto& c : casi) {
        const QString nome = Interrotta(c.stato);
        a.messaggi.Rispondi(RispostaMsg::Si);
        Riavvia();
        // Exactly one window opens per start.
        EXPECT_EQ(chiamate, QStringList{QString::fromUtf8(c.finestra)});
        EXPECT_EQ(a.g.RipresaInCorso, StatoRipresa::DaRicaricare);
        EXPECT_EQ(a.g.MantieniVerbale, VerbalePrecedente::Mantieni);
        EXPECT_EQ(a.g.StatoAssemblea.Stato, c.stato);
        EXPECT_EQ(a.g.PresidenteSegretario.Presidente.Pulito(), QStringLiteral("Neri Piero"));
        EXPECT_EQ(a.g.FileVerbaleTXT, a.g.CartellaVerbali + QLatin1Char('/') + nome + ".TXT");
        EXPECT_EQ(a.g.FilePresenti,
                  a.g.CartellaInCorso + QLatin1Char('/') + nome + "/Presenti.dat");
        // The meeting's identity and data come back from its agenda's name.
        EXPECT_EQ(a.g.AssembleaCorrente.Condominio.Pulito(), QStringLiteral("Esempio"));
        EXPECT_EQ(a.g.AssembleaCorrente.DataSecondaConvocazione.Pulito(),
                  QStringLiteral("22-12-2026"));
        EXPECT_EQ(a.g.AssembleaCorrente.OraSecondaConvocazione.Pulito(), QStringLiteral("21,00"));
        EXPECT_EQ(a.g.DatiAssemblea.LuogoSecondaConvocazione.Pulito(),
                  QStringLiteral("Sala riunioni"));
        // Each case must leave no folder behind; otherwise the next start would find two.
        QDir(a.g.CartellaAssembleaInCorso).removeRecursively();
    }
}

// Past the roll call a folder whose minutes text is gone keeps its work: the meeting is
// resumed and the opening written again from its attendance and officers, the user told.
TEST_F(Ripresa, VerbaleMancanteRiscrittoDallAppello) {
    const struct {
        int stato;
        const char* finestra;
        bool puntiPersi;
        const char* apertura; // what the opening ends with
    } casi[] = {{1, "votazione", false, "ORDINE DEL GIORNO"},
                {2, "votazione", true, "ORDINE DEL GIORNO"},
                {-4, "editor", true, "ORDINE DEL GIORNO"},
                // The hour it was declared deserted was never recorded: blanks, by hand.
                {StatoDeserta, "editor", false, "  :  "}};
    for (const auto& c : casi) {
        const QString nome = Interrotta(c.stato);
        // The minutes text is removed, while the in-progress folder keeps attendance and officers.
        QFile::remove(a.g.FileVerbaleTXT);
        a.messaggi.mostrati.clear();
        a.messaggi.Rispondi(RispostaMsg::Si);
        // Two answers are queued: Si for the question, then Ok for the notice that the minutes
        // were rewritten.
        a.messaggi.Rispondi(RispostaMsg::Ok);
        Riavvia();
        EXPECT_EQ(chiamate, QStringList{QString::fromUtf8(c.finestra)}) << c.stato;
        // The first message is the question and the second is the notice.
        ASSERT_EQ(a.messaggi.mostrati.size(), 2u) << c.stato;
        EXPECT_EQ(a.messaggi.mostrati[1].testo,
                  TestoVerbaleRiscritto(nome + QStringLiteral(".TXT"), c.puntiPersi))
            << c.stato;
        EXPECT_EQ(a.messaggi.mostrati[1].stile, StileMsg::Ok | StileMsg::Informazione);
        const QByteArray verbale = LeggiTuttoIlFile(a.g.FileVerbaleTXT);
        EXPECT_TRUE(verbale.contains("Blu Celeste")) << c.stato;
        EXPECT_TRUE(verbale.contains(c.apertura)) << c.stato;
        // The restart is recorded by the window that reopens, after the opening.
        EXPECT_FALSE(verbale.contains("riavviato")) << c.stato;
        QDir(a.g.CartellaAssembleaInCorso).removeRecursively();
    }
}

TEST_F(Ripresa, UnaCartellaPerAvvioInOrdineDiNome) {
    // The folders are created out of date order. The question still comes first for 22-12, so the
    // order follows the name, not creation.
    Interrotta(1, QStringLiteral("23-12-2026"));
    Interrotta(1, QStringLiteral("22-12-2026"));
    a.messaggi.Rispondi(RispostaMsg::No);
    Riavvia();
    EXPECT_TRUE(a.messaggi.mostrati.back().testo.contains(QStringLiteral("22-12-2026")));
    a.messaggi.Rispondi(RispostaMsg::No);
    Riavvia();
    EXPECT_TRUE(a.messaggi.mostrati.back().testo.contains(QStringLiteral("23-12-2026")));
    // Both folders were removed by the No answers, so this start shows nothing new.
    Riavvia();
    EXPECT_EQ(a.messaggi.mostrati.size(), 2u);
}

TEST_F(Ripresa, CartellaDanneggiataSegnalataMaiAperta) {
    const struct {
        const char* caso;
        std::function<void(Globali&)> danno;
        const char* motivo;
    } casi[] = {
        {"stato mancante", [](Globali& g) { QFile::remove(g.FileStato); },
         "manca il file Stato.dat"},
        {"stato troncato", [](Globali& g) { ScriviTuttoIlFile(g.FileStato, "\x02"); },
         "il file Stato.dat è danneggiato"},
        {"presenti troncati",
         [](Globali& g) { ScriviTuttoIlFile(g.FilePresenti, QByteArray(100, 'x')); },
         "il file Presenti.dat è danneggiato"},
        {"stato fuori misura",
         [](Globali& g) {
             // Point 9 lies past the three agenda items Interrotta writes.
             g.StatoAssemblea.Stato = 9;
             LeggiScriviStato(g, g, ModoScrivi);
         },
         "il punto raggiunto (9) non corrisponde all'ordine del giorno di 3 voci"},
        {"odg sparito", [](Globali& g) { QFile::remove(g.StatoAssemblea.PercorsoODG.Pulito()); },
         "manca l'ordine del giorno dell'assemblea"},
        {"note mancanti", [](Globali& g) { QFile::remove(g.FileNoteTMP); },
         "manca il file Note.tmp"},
        // What the program never writes, though of the right size.
        {"presenti a caso",
         [](Globali& g) { ScriviTuttoIlFile(g.FilePresenti, QByteArray(143, '\x7f')); },
         "il file Presenti.dat è danneggiato"},
        {"millesimi non numerici",
         [](Globali& g) {
             QByteArray b = LeggiTuttoIlFile(g.FilePresenti);
             b.replace(67, 8, QByteArray::fromHex("000000000000f87f")); // NaN
             ScriviTuttoIlFile(g.FilePresenti, b);
         },
         "il file Presenti.dat è danneggiato"},
        {"delega a nessuno",
         [](Globali& g) {
             Delega d;
             d.NumeroDelegante = 1;
             // No attendee carries number 1005, since only number 1 is registered.
             d.NumeroDelegato = 1005;
             ScriviTuttoIlFile(g.FileDeleghe, BytesRecord(d));
         },
         "il file Deleghe.dat è danneggiato"},
        // The minutes text cannot be written again where a folder stands in its place.
        {"verbale cartella",
         [](Globali& g) {
             QFile::remove(g.FileVerbaleTXT);
             // mkpath puts a directory at the minutes file's path, so the text cannot be written
             // again there.
             QDir().mkpath(g.FileVerbaleTXT);
         },
         "Verbale_22-12-2026 Esempio.TXT"},
    };
    for (const auto& c : casi) {
        const QString nome = Interrotta(2);
        // The damage is done after Interrotta and before the restart, so CercaRipresa meets it
        // while reloading.
        c.danno(a.g);
        a.messaggi.Rispondi(RispostaMsg::Si);
        // Si answers the question and Ok answers the error message that follows.
        a.messaggi.Rispondi(RispostaMsg::Ok);
        Riavvia();
        // A damaged folder never reaches any window.
        EXPECT_TRUE(chiamate.isEmpty()) << c.caso;
        EXPECT_TRUE(a.messaggi.mostrati.back().testo.contains(QString::fromUtf8(c.motivo)))
            << c.caso << ": " << qPrintable(a.messaggi.mostrati.back().testo);
        // The title text includes a trailing space.
        EXPECT_EQ(a.messaggi.mostrati.back().titolo, QStringLiteral("Errore "));
        // Still there; "No" at the next start removes it.
        EXPECT_TRUE(QFileInfo(a.g.CartellaInCorso + QLatin1Char('/') + nome).isDir()) << c.caso;
        a.messaggi.Rispondi(RispostaMsg::No);
        Riavvia();
        EXPECT_FALSE(QFileInfo::exists(a.g.CartellaInCorso + QLatin1Char('/') + nome)) << c.caso;
        // The directory made in place of the minutes text lies outside the in-progress folder, so
        // it must be removed here or it would remain for the next case.
        QDir(a.g.FileVerbaleTXT).removeRecursively();
    }
}
