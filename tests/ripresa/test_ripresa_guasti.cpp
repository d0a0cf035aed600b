#include "AccessoFile.h"
#include "Avvio.h"
#include "FVA.h"
#include "MSQRV.h"
#include "Riunione.h"
#include "Testo1252.h"
#include "TestoRicco.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>
#include <vector>

#include <cerrno>
#include <sstream>

namespace {

constexpr int UscitaAllaScrittura = 42;

QByteArray AvvisoRiavvio() {
    const QByteArray uguali(75, '=');
    return uguali +
           "\r\nIl programma non \xE8 stato chiuso correttamente e viene riavviato da qui.\r\n"
           "Controllare la correttezza del verbale\r\n" +
           uguali + "\r\n\r\n";
}

// Every working file holds whole records (the text files whole lines) and nothing but the
// seven files and, at most, a temporary file of the write that was stopped.
::testing::AssertionResult NessunFileStrappato(const QString& cartella) {
    const struct {
        const char* nome;
        int dimensione;
    } record[] = {{"Stato.dat", StatoAssemblea::Dimensione},
                  {"Presenti.dat", Presente::Dimensione},
                  {"PresSegr.dat", PresidenteSegretario::Dimensione},
                  {"Deleghe.dat", Delega::Dimensione},
                  {"DelegEst.dat", DelegatoEsterno::Dimensione}};
    const QDir d(cartella);
    for (const auto& r : record) {
        const QFileInfo f(d.filePath(QString::fromLatin1(r.nome)));
        if (f.exists() && f.size() % r.dimensione != 0)
            return ::testing::AssertionFailure() << r.nome << " holds " << f.size() << " bytes";
    }
    if (QFileInfo(d.filePath("Stato.dat")).exists() &&
        QFileInfo(d.filePath("Stato.dat")).size() != StatoAssemblea::Dimensione)
        return ::testing::AssertionFailure() << "Stato.dat is not one record";
    for (const QString& nome : d.entryList(QDir::Files, QDir::Name)) {
        const QByteArray c = LeggiTuttoIlFile(d.filePath(nome));
        if (nome.endsWith(QLatin1String(".tmp")) && !c.isEmpty() && !c.endsWith("\r\n"))
            return ::testing::AssertionFailure() << qPrintable(nome) << " ends midway a line";
    }
    if (d.entryList(QDir::Files | QDir::Hidden).size() > d.entryList(QDir::Files).size() + 1)
        return ::testing::AssertionFailure() << "more than one temporary file left";
    return ::testing::AssertionSuccess();
}

// The program's start on a folder: a fresh Globali, the start-up, the scan answered "Si".
struct Avvio {
    explicit Avvio(const QString& programma) { g.ImpostaPercorsi(programma); }
    bool CartellaInCorso() const {
        return !QDir(g.CartellaInCorso).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
    }
    MessaggiScriptati messaggi;
    OrologioFisso orologio;
    Globali g{messaggi, orologio};
};

// The meeting run to its end in a child (this program started again), which ends the process
// at its k-th write, at `istante` of that write: the preparation and the run are the same as
// the reference run's, in the program folder `programma`.
int CorsaInterrotta(const QStringList& a) {
    AmbienteProva b(a.value(0));
    b.messaggi.accettaTutti = true;
    const bool mista = a.value(3) == QLatin1String("mista");
    const QString nome = PreparaRiunione(b, 3, mista ? RiunioneMista() : ModalitaAssemblea{});
    // The run keeps a reference to it.
    const std::vector<Passo> passi = CopioneRiunione(3, mista);
    Corsa c(b.g, b.messaggi, b.orologio, passi, nome);
    b.guasti.AvviaConteggio();
    b.guasti.TerminaAllaScrittura(a.value(1).toInt(),
                                  static_cast<ProvaGuasti::Istante>(a.value(2).toInt()),
                                  UscitaAllaScrittura);
    c.Esegui();
    return 0; // not stopped: the parent sees the wrong code
}

// The meeting in the room, and the mixed one (connections, a drop and a reconnection).
class CrashAdOgniScrittura : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // The run without interruptions: its writes, the state before each step, the minutes.
        AmbienteProva a;
        std::string errore;
        a.messaggi.SuInatteso = [&](const MessaggioMostrato& m) {
            errore += "unexpected message: " + m.testo.toStdString();
        };
        nome = PreparaRiunione(a, 3, ModalitaDellaCorsa());
        Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
        a.guasti.AvviaConteggio();
        c.AllInizioDelPasso = [&](size_t) {
            inizio.push_back(a.guasti.Scritture());
            prima.push_back(FotografaCartella(a.g.CartellaAssembleaInCorso, a.g.PercorsoProgramma));
        };
        c.Esegui();
        scritte = a.guasti.PercorsiScritti();
        a.guasti.Spegni();
        verbale = LeggiTuttoIlFile(a.g.FileVerbaleTXT);
        if (c.prossimo != passi.size()) errore += "the script did not reach its end; ";
        if (QFileInfo::exists(a.g.CartellaAssembleaInCorso)) errore += "the folder stayed; ";
        if (!QFileInfo::exists(a.g.FileVerbaleRTF)) errore += "no archived minutes; ";
        ASSERT_TRUE(errore.empty()) << errore;
        ASSERT_EQ(static_cast<size_t>(inizio.size()), passi.size());
        ASSERT_FALSE(verbale.isEmpty());
        // The mixed meeting's minutes are the golden ones, written out by hand: every run
        // resumed below must end with them (with the restart notice where it stopped).
        if (GetParam())
            ASSERT_EQ(verbale,
                      LeggiTuttoIlFile(QStringLiteral(ZELMORA_DATI_TEST "/e2e/verbale_mista.txt")));
    }

    // The step during which the k-th write happened.
    size_t PassoDellaScrittura(int k) const {
        size_t j = 0;
        while (j + 1 < static_cast<size_t>(inizio.size()) && inizio[j + 1] < k)
            ++j;
        return j;
    }

    // Runs the meeting in a child killed at the k-th write; then starts the program on what
    // is left, resumes, finishes, and checks. Empty when all is well, else why not.
    std::string Prova(int k, ProvaGuasti::Istante istante) {
        AmbienteProva b;
        const QString cartella =
            b.g.CartellaInCorso + QStringLiteral("/Verbale_22-12-2001 Esempio");
        const QString txt = b.g.CartellaVerbali + QStringLiteral("/Verbale_22-12-2001 Esempio.TXT");
        if (EseguiFiglio({b.g.PercorsoProgramma, QString::number(k),
                          QString::number(static_cast<int>(istante)),
                          GetParam() ? QStringLiteral("mista") : QStringLiteral("presenza")}) !=
            UscitaAllaScrittura)
            return "the child did not stop at the write";
        if (!NessunFileStrappato(cartella)) return NessunFileStrappato(cartella).message();
        const QByteArray parziale = LeggiTuttoIlFile(txt);
        if (!verbale.startsWith(parziale)) return "the minutes left are not a start of the whole";

        // The secretary's correction, once it is in the archive on disk, is never lost.
        const QString rtf = b.g.CartellaVerbali + QStringLiteral("/Verbale_22-12-2001 Esempio.RTF");
        const bool correzioneSuDisco =
            LeggiTuttoIlFile(rtf).contains(QByteArray(CorrezioneDelSegretario));

        const size_t j = PassoDellaScrittura(k);
        Avvio avvio(b.g.PercorsoProgramma);
        std::string errore;
        avvio.messaggi.SuInatteso = [&](const MessaggioMostrato& m) {
            errore += "unexpected message: " + m.testo.toStdString() + "; ";
        };
        Corsa r(avvio.g, avvio.messaggi, avvio.orologio, passi, nome);
        bool archiviato = false;
        r.DopoLaRipresa = [&](Corsa& rr, Finestra f) -> std::optional<size_t> {
            // The state reopened is the one after the step cut short, or before it; a window
            // that saves only when confirmed is a single step with the one that opened it.
            Istantanea ora =
                FotografaCartella(rr.g.CartellaAssembleaInCorso, rr.g.PercorsoProgramma);
            // The archive's mark, left by a "FINE" stopped before the folder went, reopens the
            // same editor, on the archive.
            archiviato = ora.remove(QStringLiteral("Archiviato.dat")) > 0;
            if (f == Finestra::Editor) {
                // An archive newer than the minutes text reopens too, corrections and all.
                const bool corretto = rr.editor->RichTextBox1->toPlainText().contains(
                    QLatin1String(CorrezioneDelSegretario));
                if (correzioneSuDisco && !corretto)
                    errore += "the resumed editor lost the correction the archive held; ";
                archiviato = archiviato || corretto;
            }
            auto stato = [&](size_t i) {
                Istantanea s = prima[static_cast<qsizetype>(i)];
                // The roll call writes its bold strings anew before they are used.
                if (f == Finestra::Appello) s.remove(QStringLiteral("Grassetto.tmp"));
                return s;
            };
            if (f == Finestra::Appello) ora.remove(QStringLiteral("Grassetto.tmp"));
            if (j + 1 < passi.size() && ora == stato(j + 1) && passi[j + 1].finestra == f)
                return j + 1;
            for (size_t da = j + 1; da-- > 0 && ora == stato(da);)
                if (passi[da].finestra == f) return da;
            errore += "resumed in a state that is neither before nor after step " +
                      std::to_string(j) + " (" + passi[j].nome + "), differing in";
            for (size_t da : {j, j + 1})
                for (auto it = ora.cbegin(); da < passi.size() && it != ora.cend(); ++it)
                    if (stato(da).value(it.key()) != it.value())
                        errore += " " + it.key().toStdString() + "@" + std::to_string(da);
            return std::nullopt;
        };
        PreparaAvvio(avvio.g, avvio.g, QLocale(QLocale::Italian, QLocale::Italy));
        const bool offerta = avvio.CartellaInCorso();
        bool daCapo = !offerta;
        if (offerta) {
            avvio.messaggi.Rispondi(RispostaMsg::Si);
            if (!QFileInfo::exists(cartella + QStringLiteral("/Stato.dat"))) {
                // Stopped before the meeting's first state was written: nothing to resume;
                // reported, then declined at the next start, and the meeting starts again.
                avvio.messaggi.Rispondi(RispostaMsg::Ok);
                CercaRipresa(avvio.g.Catena(), r.ServiziDiRipresa());
                if (avvio.messaggi.mostrati.back().titolo != QStringLiteral("Errore "))
                    return "a folder without its state was not reported";
                avvio.messaggi.Rispondi(RispostaMsg::No);
                CercaRipresa(avvio.g.Catena(), r.ServiziDiRipresa());
                if (QFileInfo::exists(cartella)) return "\"No\" left the folder";
                daCapo = true;
            } else {
                CercaRipresa(avvio.g.Catena(), r.ServiziDiRipresa());
                if (r.riaperte.isEmpty()) errore += "nothing was reopened; ";
            }
        }
        if (daCapo) r.Esegui();
        if (!errore.empty()) return errore;
        if (r.prossimo != passi.size() || r.fermata) return "the meeting did not reach its end";
        if (QFileInfo::exists(cartella)) return "the working folder is still there";

        if (!LeggiTuttoIlFile(rtf).contains(QByteArray(CorrezioneDelSegretario)))
            return "the archive lacks the correction";
        const QByteArray finale = LeggiTuttoIlFile(txt);
        // A meeting started again, or resumed at its roll call, writes its minutes anew; an
        // archive reopened adds nothing to them.
        if (daCapo || r.riaperte.value(0) == QStringLiteral("appello") || archiviato) {
            if (finale != verbale)
                return "final minutes differ (" + std::to_string(finale.size()) + " bytes, " +
                       std::to_string(verbale.size()) + " expected)";
            return {};
        }
        // The notice stands where the resumed meeting went on: where the minutes had got to
        // at the stop, or after the item of a step whose journal was complete and is replayed.
        const QByteArray avviso = AvvisoRiavvio();
        const qsizetype dove = finale.indexOf(avviso);
        if (dove < parziale.size() || finale.size() != verbale.size() + avviso.size() ||
            finale.left(dove) + finale.mid(dove + avviso.size()) != verbale ||
            (dove > 0 && !finale.left(dove).endsWith("\r\n")))
            return "final minutes differ (" + std::to_string(finale.size()) + " bytes, notice at " +
                   std::to_string(dove) + ", stop at " + std::to_string(parziale.size()) + ")";
        return {};
    }

    ModalitaAssemblea ModalitaDellaCorsa() const {
        return GetParam() ? RiunioneMista() : ModalitaAssemblea{};
    }
    const std::vector<Passo> passi = CopioneRiunione(3, GetParam());
    QList<int> inizio;
    QList<Istantanea> prima;
    QStringList scritte;
    QByteArray verbale;
    QString nome; // of the meeting prepared, the same in every run
};

// Steps whose writes are not yet one whole step on disk: a stop between them resumes a
// state that never was (see the note of each). Kept here, not hidden: each stop inside
// them is still tried and reported; a stop that starts to pass is reported too.
struct GuastoNoto {
    const char* passo;
    const char* perche;
};
// None left: every step of several files goes through its journal.
const std::vector<GuastoNoto> GuastiNoti;

const GuastoNoto* Noto(const char* passo) {
    for (const GuastoNoto& n : GuastiNoti)
        if (QByteArray(n.passo) == passo) return &n;
    return nullptr;
}

TEST_P(CrashAdOgniScrittura, RipresaDallUltimoPassoCompiuto) {
    using Istante = ProvaGuasti::Istante;
    int provati = 0, superati = 0, noti = 0;
    const int n = static_cast<int>(scritte.size());
    ASSERT_GT(n, 20);
    for (int k = 1; k <= n; ++k) {
        std::vector<Istante> istanti{Istante::PrimaDellaRinomina, Istante::DopoLaRinomina};
        if (scritte[k - 1].endsWith(QLatin1String(".TXT")))
            istanti.push_back(Istante::AMetaDeiDati);
        for (Istante istante : istanti) {
            ++provati;
            const std::string errore = Prova(k, istante);
            const size_t passo = PassoDellaScrittura(k);
            std::ostringstream dove;
            dove << "write " << k << " (" << qPrintable(QFileInfo(scritte[k - 1]).fileName())
                 << ", step " << passo << " \"" << passi[passo].nome << "\", instant "
                 << static_cast<int>(istante) << ")";
            if (errore.empty()) {
                ++superati;
            } else if (const GuastoNoto* g = Noto(passi[passo].nome)) {
                ++noti;
                std::printf("known fault, %s: %s: %s\n", dove.str().c_str(), g->perche,
                            errore.c_str());
            } else {
                ADD_FAILURE() << dove.str() << ": " << errore;
            }
        }
    }
    std::printf("crash points: %d tried, %d passed, %d in steps with known faults (%d writes)\n",
                provati, superati, noti, n);
    RecordProperty("provati", provati);
    RecordProperty("superati", superati);
    RecordProperty("guasti_noti", noti);
}

INSTANTIATE_TEST_SUITE_P(, CrashAdOgniScrittura, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "Mista" : "InPresenza";
                         });

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (const std::optional<QStringList> figlio = ArgomentiDelFiglio())
        return CorsaInterrotta(*figlio);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
