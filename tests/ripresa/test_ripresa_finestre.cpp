#include "AccessoFile.h"
#include "Avvio.h"
#include "FVODG.h"
#include "MSQRV.h"
#include "Riunione.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

const QString NomeVerbale = QStringLiteral("Verbale_22-12-2001 Esempio");

// A meeting run up to the start of step `fino` and left there, as a stopped program leaves it.
struct Interrotta {
    explicit Interrotta(int voci, size_t fino) : passi(CopioneRiunione(voci)) {
        nome = PreparaRiunione(a, voci);
        a.messaggi.accettaTutti = true;
        Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
        c.AllInizioDelPasso = [&c, fino](size_t i) {
            if (i == fino) c.fermata = true;
        };
        c.Esegui();
        a.messaggi.accettaTutti = false;
        verbale = LeggiTuttoIlFile(a.g.FileVerbaleTXT);
    }
    // The index of the n-th step named `nome`.
    size_t Indice(const char* cercato, int volta = 1) const {
        for (size_t i = 0; i < passi.size(); ++i)
            if (QByteArray(passi[i].nome) == cercato && --volta == 0) return i;
        return passi.size();
    }
    AmbienteProva a;
    std::vector<Passo> passi;
    QString nome;
    QByteArray verbale;
};

// A start of the program on `programma` with the scan answered `risposta`; the resumed
// window is inspected by `controlla`, then the meeting is finished with the script.
struct Riavvio {
    Riavvio(const QString& programma, const std::vector<Passo>& passi, const QString& nome)
        : corsa((g.ImpostaPercorsi(programma), g), messaggi, orologio, passi, nome) {
        messaggi.SuInatteso = [](const MessaggioMostrato& m) {
            ADD_FAILURE() << "unexpected message: " << qPrintable(m.testo);
        };
        PreparaAvvio(g, QLocale(QLocale::Italian, QLocale::Italy));
    }
    void Cerca(int risposta, std::function<std::optional<size_t>(Corsa&, Finestra)> dopo = {}) {
        messaggi.Rispondi(risposta);
        corsa.DopoLaRipresa = std::move(dopo);
        const size_t domande = messaggi.mostrati.size();
        CercaRipresa(g, corsa.ServiziDiRipresa());
        domandato = messaggi.mostrati.size() > domande;
        if (!domandato) messaggi.risposte.clear();
    }
    MessaggiScriptati messaggi;
    OrologioFisso orologio;
    Globali g{messaggi, orologio};
    Corsa corsa;
    bool domandato = false;
};

QByteArray Avviso() {
    const QByteArray uguali(75, '=');
    return uguali +
           "\r\nIl programma non \xE8 stato chiuso correttamente e viene riavviato da qui.\r\n"
           "Controllare la correttezza del verbale\r\n" +
           uguali + "\r\n\r\n";
}

QByteArray VerbaleCompleto(int voci) {
    Interrotta tutta(voci, 1000);
    return tutta.verbale;
}

TEST(RipresaFinestre, VotazioneDelPunto3Di5) {
    Interrotta m(5, 0);
    const Interrotta fermata(5, m.Indice("note", 2) + 3); // item 3, its first vote given
    const size_t da = m.Indice("note", 2) + 3;
    Riavvio r(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
    r.Cerca(RispostaMsg::Si, [&](Corsa& c, Finestra f) -> std::optional<size_t> {
        EXPECT_EQ(f, Finestra::Votazione);
        EXPECT_EQ(c.votazione->VoceInVotazione(), 3);
        EXPECT_EQ(c.g.Presenti[1].Voto.Pulito(), QStringLiteral("N")); // the vote given
        EXPECT_EQ(c.g.Presenti[4].Presenza, PresenteDiPersona);        // arrived at item 2
        EXPECT_EQ(c.g.Deleghe.n(), 1);
        EXPECT_EQ(c.votazione->TxtNote->toPlainText(), QString());
        EXPECT_EQ(c.g.RipresaInCorso, 7);
        return da;
    });
    EXPECT_EQ(r.corsa.riaperte, QStringList{QStringLiteral("votazione")});
    EXPECT_EQ(r.corsa.prossimo, fermata.passi.size());
    const QByteArray atteso = VerbaleCompleto(5);
    ASSERT_TRUE(atteso.startsWith(fermata.verbale));
    // The notice stands right before the text of item 3.
    EXPECT_EQ(LeggiTuttoIlFile(r.g.FileVerbaleTXT),
              fermata.verbale + Avviso() + atteso.mid(fermata.verbale.size()));
    EXPECT_TRUE(atteso.mid(fermata.verbale.size()).startsWith("\r\n3) Argomento numero 3") ||
                atteso.mid(fermata.verbale.size()).contains("3) Argomento numero 3"));
    EXPECT_FALSE(QFileInfo::exists(r.g.CartellaAssembleaInCorso));
}

TEST(RipresaFinestre, EditorEAppello) {
    const struct {
        const char* caso;
        const char* passo;
        Finestra finestra;
        const char* riaperta;
        bool avviso;
    } casi[] = {{"editor", "FINE", Finestra::Editor, "editor", true},
                {"appello", "nomina", Finestra::Appello, "appello", false}};
    const QByteArray completo = VerbaleCompleto(3);
    for (const auto& c : casi) {
        Interrotta m(3, 0);
        const size_t da = m.Indice(c.passo);
        const Interrotta fermata(3, da);
        Riavvio r(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
        r.Cerca(RispostaMsg::Si, [&](Corsa& k, Finestra f) -> std::optional<size_t> {
            EXPECT_EQ(f, c.finestra) << c.caso;
            if (f == Finestra::Appello) {
                // Presences, the proxy and nothing of the officers yet.
                EXPECT_EQ(k.g.Presenti[5].Presenza, PresenteDiPersona);
                EXPECT_EQ(k.g.Presenti[3].Presenza, Rappresentato);
                EXPECT_EQ(k.g.Presenti[3].Delegato.Pulito(), QStringLiteral("Neri Piero"));
            }
            return da;
        });
        EXPECT_EQ(r.corsa.riaperte, QStringList{QString::fromLatin1(c.riaperta)}) << c.caso;
        EXPECT_EQ(r.corsa.prossimo, fermata.passi.size()) << c.caso;
        QByteArray atteso = completo;
        if (c.avviso) atteso += Avviso();
        EXPECT_EQ(LeggiTuttoIlFile(r.g.FileVerbaleTXT), atteso) << c.caso;
        EXPECT_FALSE(QFileInfo::exists(r.g.CartellaAssembleaInCorso)) << c.caso;
    }
}

TEST(RipresaFinestre, NoCancellaEDueCartelleUnaPerAvvio) {
    Interrotta m(3, 0);
    const Interrotta fermata(3, m.Indice("avanti", 1));
    // A second meeting left behind, of another date.
    const QString altra =
        fermata.a.g.CartellaInCorso + QStringLiteral("/Verbale_23-12-2001 Esempio");
    QDir().mkpath(altra);
    for (const QString& f : QDir(fermata.a.g.CartellaAssembleaInCorso).entryList(QDir::Files))
        QFile::copy(fermata.a.g.CartellaAssembleaInCorso + QLatin1Char('/') + f,
                    altra + QLatin1Char('/') + f);

    Riavvio primo(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
    primo.Cerca(RispostaMsg::No);
    ASSERT_TRUE(primo.domandato);
    EXPECT_TRUE(primo.messaggi.mostrati.back().testo.contains(QStringLiteral("22-12-2001")));
    EXPECT_FALSE(QFileInfo::exists(fermata.a.g.CartellaAssembleaInCorso));
    EXPECT_TRUE(primo.corsa.riaperte.isEmpty());
    // The minutes already written stay.
    EXPECT_EQ(LeggiTuttoIlFile(fermata.a.g.FileVerbaleTXT), fermata.verbale);

    Riavvio secondo(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
    secondo.Cerca(RispostaMsg::No);
    ASSERT_TRUE(secondo.domandato);
    EXPECT_TRUE(secondo.messaggi.mostrati.back().testo.contains(QStringLiteral("23-12-2001")));

    Riavvio terzo(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
    terzo.Cerca(RispostaMsg::Si);
    EXPECT_FALSE(terzo.domandato);
}

TEST(RipresaFinestre, VerbaleMancanteRipresoSenzaAvviso) {
    Interrotta m(3, 0);
    const size_t da = m.Indice("avanti", 2);
    const Interrotta fermata(3, da);
    ASSERT_TRUE(QFile::remove(fermata.a.g.FileVerbaleTXT));
    Riavvio r(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
    r.Cerca(RispostaMsg::Si, [&](Corsa&, Finestra f) -> std::optional<size_t> {
        EXPECT_EQ(f, Finestra::Votazione);
        EXPECT_FALSE(QFileInfo::exists(r.g.FileVerbaleTXT));
        return da;
    });
    EXPECT_EQ(r.corsa.prossimo, fermata.passi.size());
    // Only what was written after the resumption, with no notice.
    const QByteArray completo = VerbaleCompleto(3);
    const QByteArray dopo = LeggiTuttoIlFile(r.g.FileVerbaleTXT);
    EXPECT_FALSE(dopo.contains("riavviato da qui"));
    EXPECT_TRUE(completo.endsWith(dopo)) << dopo.toStdString();
}

// Every write of the meeting fails once, with a full disk and with an I/O error: the
// report is shown, the file keeps its old bytes, and the meeting goes on to its end.
TEST(ScrittureFallite, DiscoPienoEErroreDiIO) {
    std::vector<Passo> passi = CopioneRiunione(3);
    int scritture = 0;
    {
        AmbienteProva a;
        const QString nome = PreparaRiunione(a);
        Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
        ProvaGuasti::AvviaConteggio();
        c.Esegui();
        scritture = ProvaGuasti::Scritture();
        ProvaGuasti::Spegni();
    }
    ASSERT_GT(scritture, 20);
    const struct {
        int errnoSistema;
        const char* testo;
    } errori[] = {{ENOSPC, "Errore 61\r\n\r\nDisco pieno"},
                  {EIO, "Errore 57\r\n\r\nErrore di I/O della periferica"}};
    for (const auto& e : errori) {
        for (int k = 1; k <= scritture; ++k) {
            AmbienteProva a;
            const QString nome = PreparaRiunione(a);
            Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
            QString percorso;
            QByteArray prima;
            int segnalazioni = 0;
            a.messaggi.SuInatteso = [&](const MessaggioMostrato& m) {
                EXPECT_EQ(m.titolo, QStringLiteral("Errore ")) << k << ": " << qPrintable(m.testo);
                EXPECT_TRUE(m.testo.endsWith(QString::fromLatin1(e.testo)))
                    << k << ": " << qPrintable(m.testo);
                // The old bytes are all there, and no temporary file is left.
                EXPECT_EQ(LeggiTuttoIlFile(percorso), prima) << k;
                const QDir d = QFileInfo(percorso).dir();
                EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden), d.entryList(QDir::Files)) << k;
            };
            ProvaGuasti::AvviaConteggio();
            ProvaGuasti::FallisciAllaScrittura(k, ProvaGuasti::Fase::Scrittura, e.errnoSistema);
            // The path and old bytes of the k-th write, taken just before it.
            ProvaGuasti::PrimaDellaScrittura([&](int n, const QString& p) {
                if (n != k) return;
                percorso = p;
                prima = LeggiTuttoIlFile(p);
            });
            // A window that a failed write kept closed is asked for again.
            c.RiprovaUnaVolta = true;
            c.Esegui();
            // The archive: the RTF and the PDF beside it.
            const bool rtf = percorso.endsWith(QLatin1String(".RTF")) ||
                             percorso.endsWith(QLatin1String(".PDF"));
            ProvaGuasti::Spegni();
            for (const MessaggioMostrato& m : a.messaggi.mostrati)
                if (m.titolo == QStringLiteral("Errore ")) {
                    ++segnalazioni;
                    EXPECT_TRUE(m.testo.contains(QString::fromLatin1(e.testo))) << k;
                }
            EXPECT_EQ(segnalazioni, 1) << "write " << k << " " << qPrintable(percorso);
            EXPECT_EQ(c.prossimo, passi.size()) << k;
            // An archive that failed keeps the editor's working folder, for a resumption.
            EXPECT_EQ(QFileInfo::exists(a.g.CartellaAssembleaInCorso), rtf) << k;
            // The archive's report takes the answer meant for its success message.
            EXPECT_EQ(a.messaggi.inattesi, rtf ? 0 : 1) << k;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
