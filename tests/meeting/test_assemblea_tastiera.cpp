// A small whole meeting of "Esempio" run twice through the program's own windows: once with the
// mouse, once with the keyboard alone (every key sent to the widget that has the focus, as a
// keyboard sends it). The minutes of the two runs must be the same bytes.
#include "CatenaAssemblea.h"
#include "ComboSemplice.h"
#include "FAA.h"
#include "FVODG.h"
#include "GrigliaFlex.h"
#include "GrigliaPresenze.h"
#include "Presenze.h"
#include "ProvaAppello.h"
#include "SupportoFinestre.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

enum { Nome = 1, Delega = 4 };

class AssembleaDaTastiera : public ::testing::Test {
  protected:
    struct Corsa {
        AmbienteProva a;
        AssembleaInCorso m{a.messaggi, a.g.disco, QStringLiteral(",")};
        QObject attese; // waiters still pending when the run ends are dropped with it
    };

    // The window named `nome`, once it is up; a window that never comes is closed, so that a
    // broken chain fails instead of hanging.
    void Quando(Corsa& c, const QString& nome, std::function<void(QWidget*)> azione) {
        QuandoFinestra(
            nome,
            [nome, azione](QWidget* w) {
                w->activateWindow();
                QApplication::setActiveWindow(w);
                azione(w);
            },
            &c.attese, 10000,
            [nome](QWidget* m) {
                ADD_FAILURE() << "finestra mai apparsa: " << nome.toStdString();
                if (m) m->close();
            });
    }

    // A key on the focus widget. Keys take a user some time: the clock goes on half a second
    // (the windows' guard against double clicks wants 0.3 s after a window comes up).
    static inline OrologioFisso* orologio = nullptr;
    static void Tasto(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        if (orologio) orologio->secondi += 0.5;
        Riattiva();
        PremiTasto(k, m);
    }
    // As a window manager does when a window closes, the one under it comes back active.
    static void Riattiva() {
        QWidget* sotto = QApplication::activeModalWidget();
        if (!QApplication::activeWindow() && sotto) QApplication::setActiveWindow(sotto);
    }
    static void Fuoco(QWidget* w) {
        // Which of its controls has the focus is the program's doing.
        Riattiva();
        EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 5000))
            << w->objectName().toStdString() << " senza fuoco; ce l'ha "
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : std::string("nessuno"));
    }
    static void Lettere(const QString& t) {
        if (orologio) orologio->secondi += 0.5 * t.size();
        Riattiva();
        DigitaTesto(t);
    }

    // ---- the mouse
    static void Clic(Corsa& c, QWidget* w, const QString& nome) {
        c.a.orologio.secondi += 0.5;
        auto* b = Figlio<QPushButton>(w, nome);
        ASSERT_TRUE(b && b->isEnabled()) << nome.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void ClicGriglia(Corsa& c, GrigliaFlex* g, int riga, int colonna) {
        ASSERT_TRUE(g);
        // A press that gives the grid the focus only restarts the click guard: the grid takes
        // it first, and the click comes half a second later.
        if (!g->hasFocus()) g->setFocus();
        g->scrollTo(g->model()->index(riga - 1, colonna));
        QWidget* vista = g->viewport();
        const QPoint p = vista->mapFrom(g, g->RettangoloCella(riga, colonna).center());
        c.a.orologio.secondi += 0.5;
        QTest::mouseMove(vista, p);
        QTest::mouseClick(vista, Qt::LeftButton, {}, p);
    }
    void Delegato(Corsa& c, const QString& chi, bool tastiera) {
        Quando(c, "FSD", [&c, chi, tastiera](QWidget* w) {
            auto* combo = Figlio<ComboSemplice>(w, "Combo1");
            ASSERT_TRUE(combo);
            if (tastiera) {
                Fuoco(combo->Casella());
                Lettere(chi + QStringLiteral("\n"));
                return;
            }
            const auto voci = combo->Lista()->findItems(chi, Qt::MatchExactly);
            ASSERT_FALSE(voci.isEmpty());
            c.a.orologio.secondi += 0.5;
            QTest::mouseClick(combo->Lista()->viewport(), Qt::LeftButton, {},
                              combo->Lista()->visualItemRect(voci.first()).center());
            Clic(c, w, "cmdImpostaDelegato_0");
        });
    }
    void Ufficiale(Corsa& c, const QString& chi, bool tastiera) {
        Quando(c, "FIPS", [&c, chi, tastiera](QWidget* w) {
            auto* combo = Figlio<ComboSemplice>(w, "Combo1");
            ASSERT_TRUE(combo);
            if (tastiera) {
                Fuoco(combo->Casella());
                Lettere(chi + QStringLiteral("\n"));
                return;
            }
            combo->Casella()->setText(chi);
            Clic(c, w, "cmdImpostaPresSegr_0");
        });
    }

    // Roll call: Neri Piero, Sempronio Guido and Verdi Giangiacomo present, Caio Antonina
    // represented by Neri Piero; Verdi president, Dott.ssa Laura Bassi secretary.
    void Appello(Corsa& c, QWidget* w, bool tastiera) {
        auto* f = qobject_cast<FAA*>(w);
        ASSERT_TRUE(f);
        GrigliaPresenze* g = f->MSFlexGrid1;
        const auto votazione = [this, &c, tastiera] {
            Quando(c, "FVODG", [this, &c, tastiera](QWidget* v) { Votazione(c, v, tastiera); });
        };
        if (!tastiera) {
            ASSERT_TRUE(QTest::qWaitFor([g] { return g->isEnabled(); }, 5000));
            ClicGriglia(c, g, 5, Nome);
            Delegato(c, "Neri Piero", false);
            ClicGriglia(c, g, 3, Delega);
            ClicGriglia(c, g, 7, Nome);
            ClicGriglia(c, g, 9, Nome);
            Ufficiale(c, "Verdi Giangiacomo", false);
            Clic(c, w, "cmdPresidenteSegretario_0");
            Ufficiale(c, "Dott.ssa Laura Bassi", false);
            Clic(c, w, "cmdPresidenteSegretario_1");
            votazione();
            Clic(c, w, "cmdAvantiAnnulla_0");
            return;
        }
        Fuoco(g); // the grid takes the focus as the window comes up
        g->ImpostaIntervalloRicerca(60 * 60 * 1000); // a loaded machine types slowly
        EXPECT_EQ(g->RigaCorrente(), 1);
        for (int k = 0; k < 4; ++k)
            Tasto(Qt::Key_Down);
        Tasto(Qt::Key_Space); // Neri Piero
        EXPECT_EQ(c.m.Presente(5).Presenza, PresenteDiPersona);
        Fuoco(g);
        Tasto(Qt::Key_Up);
        Tasto(Qt::Key_Up);
        Delegato(c, "Neri Piero", true);
        Tasto(Qt::Key_D); // Caio Antonina
        Fuoco(g);
        EXPECT_EQ(c.m.Presente(3).Presenza, Rappresentato);
        Lettere("sem");
        EXPECT_EQ(g->RigaCorrente(), 7);
        Tasto(Qt::Key_Space);
        Lettere("v");
        EXPECT_EQ(g->RigaCorrente(), 9);
        Tasto(Qt::Key_Space);
        Fuoco(g);
        Tasto(Qt::Key_Tab);
        Fuoco(f->cmdPresidenteSegretario[FAA::Presidente]);
        Ufficiale(c, "Verdi Giangiacomo", true);
        Tasto(Qt::Key_Return);
        Fuoco(f->cmdPresidenteSegretario[FAA::Presidente]);
        Tasto(Qt::Key_Tab);
        Fuoco(f->cmdPresidenteSegretario[FAA::Segretario]);
        Ufficiale(c, "Dott.ssa Laura Bassi", true);
        Tasto(Qt::Key_Space);
        EXPECT_EQ(f->txtSegretario->text(), QStringLiteral("Dott.ssa Laura Bassi"));
        votazione();
        Tasto(Qt::Key_A, Qt::AltModifier); // "&Avanti ..."
    }

    // 1) Neri Piero votes Si for Caio Antonina and No himself; Sempronio abstains, Verdi Si.
    // 2) Tizio Giuseppe arrives; Caio Antonina No, the remaining votes Si; "Fine".
    void Votazione(Corsa& c, QWidget* w, bool tastiera) {
        auto* v = qobject_cast<FVODG*>(w);
        ASSERT_TRUE(v);
        GrigliaFlex* g = v->MSFlexGrid1;
        ASSERT_EQ(g->Righe(), 5);
        ASSERT_EQ(g->Testo(2, FVODG::ColNome), QStringLiteral("Neri Piero"));
        Quando(c, "FVD", [&c, tastiera](QWidget* d) {
            auto* dg = Figlio<GrigliaFlex>(d, "MSFlexGrid1");
            ASSERT_TRUE(dg);
            if (tastiera) {
                Fuoco(dg);
                Tasto(Qt::Key_S);
                Tasto(Qt::Key_Return); // "Continua", the default
            } else {
                ClicGriglia(c, dg, 1, 3);
                Clic(c, d, "cmdAvantiAnnulla_0");
            }
        });
        if (tastiera) {
            Fuoco(g);
            Tasto(Qt::Key_Home);
            Tasto(Qt::Key_Down);
            Tasto(Qt::Key_D); // Neri Piero's proxies
            Fuoco(g);
            EXPECT_EQ(g->RigaCorrente(), 2);
            Tasto(Qt::Key_N);
            Tasto(Qt::Key_A);
            Tasto(Qt::Key_S);
        } else {
            ClicGriglia(c, g, 2, FVODG::ColNome);
            ClicGriglia(c, g, 2, FVODG::ColNo);
            ClicGriglia(c, g, 3, FVODG::ColAs);
            ClicGriglia(c, g, 4, FVODG::ColSi);
        }
        EXPECT_EQ(v->txtTotaleVoti->text(), v->txtTotaleMillesimi[2]->text());
        if (tastiera)
            Tasto(Qt::Key_A, Qt::AltModifier); // a mnemonic presses its button a moment later
        else
            Clic(c, w, "cmdAvantiAnnulla_0");
        EXPECT_TRUE(
            QTest::qWaitFor([v] { return v->TxtNumeroODG->text() == QStringLiteral("2)"); }));

        auto variazioneFatta = std::make_shared<bool>(false);
        Quando(c, "FMP", [&c, tastiera, variazioneFatta](QWidget* p) {
            *variazioneFatta = true;
            auto* pg = Figlio<GrigliaPresenze>(p, "MSFlexGrid1");
            ASSERT_TRUE(pg);
            if (tastiera) {
                Fuoco(pg);
                Lettere("t");
                EXPECT_EQ(pg->RigaCorrente(), 8);
                Tasto(Qt::Key_Space);
                Tasto(Qt::Key_C, Qt::AltModifier); // "&Conferma"
            } else {
                ClicGriglia(c, pg, 8, Nome);
                Clic(c, p, "cmdAvantiAnnulla_0");
            }
        });
        if (tastiera) {
            Tasto(Qt::Key_T, Qt::AltModifier); // "Aggiungi/&Togli"
            // The mnemonic presses its button a moment later: the grid is typed into only once
            // the presence change has been made and its window has closed.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return *variazioneFatta && QApplication::activeModalWidget() == v; }));
            Fuoco(g);
            Tasto(Qt::Key_Home);
            Tasto(Qt::Key_N);
            Tasto(Qt::Key_P, Qt::AltModifier); // the remaining votes: "Im&posta"
            EXPECT_TRUE(QTest::qWaitFor(
                [v] { return v->txtTotaleVoti->text() == v->txtTotaleMillesimi[2]->text(); }));
            Tasto(Qt::Key_F, Qt::AltModifier); // "&Fine"
        } else {
            Clic(c, w, "CmdAggiungiTogli");
            ClicGriglia(c, g, 1, FVODG::ColNo);
            Clic(c, w, "CmdRimanenti");
            Clic(c, w, "cmdAvantiAnnulla_0");
        }
    }

    QByteArray Esegui(bool tastiera) {
        Corsa c;
        PreparaAppello(c.a, c.m, false,
                       {QStringLiteral("Approvazione del rendiconto 2025."),
                        QStringLiteral("Rifacimento della facciata.")});
        Globali& g = c.a.g;
        orologio = &c.a.orologio;
        ServiziAppello servizi = ServiziAppelloDi(g.Catena(), c.m, {});
        servizi.SelezioneAssemblea = [](QWidget*) { return true; };
        FAA appello(c.m, c.a.messaggi, g.Clic(), servizi);
        if (!appello.Carica()) return {};
        Quando(c, "FAA", [this, &c, tastiera](QWidget* w) { Appello(c, w, tastiera); });
        appello.exec();
        orologio = nullptr;
        EXPECT_EQ(c.a.messaggi.inattesi, 0);
        EXPECT_LT(c.m.Stato().Stato, 0) << "the meeting did not reach its end";
        return LeggiTuttoIlFile(c.m.File().VerbaleTXT);
    }
};

TEST_F(AssembleaDaTastiera, IlVerbaleEQuelloDelMouse) {
    const QByteArray colMouse = Esegui(false);
    const QByteArray daTastiera = Esegui(true);
    ASSERT_FALSE(colMouse.isEmpty());
    EXPECT_TRUE(colMouse.contains("Rifacimento della facciata."));
    EXPECT_TRUE(colMouse.contains("Tizio Giuseppe"));
    if (colMouse != daTastiera) {
        ScriviTuttoIlFile(QStringLiteral("verbale_mouse.txt"), colMouse);
        ScriviTuttoIlFile(QStringLiteral("verbale_tastiera.txt"), daTastiera);
    }
    EXPECT_EQ(colMouse, daTastiera) << "minutes differ: verbale_mouse.txt, verbale_tastiera.txt";
}

// Tab in the voting goes from the grid through the commands as they are read.
TEST_F(AssembleaDaTastiera, TabDallaGrigliaAiComandi) {
    Corsa c;
    PreparaAppello(c.a, c.m);
    c.m.Arriva(1);
    AggiuntaVerbale apertura;
    apertura.record << QStringLiteral("APERTURA");
    ASSERT_TRUE(c.m.ApriVerbale(apertura, true));
    c.m.ImpostaODG(c.a.g.VociODG);
    FVODG v(c.m, c.a.messaggi, c.a.g.Clic());
    v.show();
    QApplication::setActiveWindow(&v);
    Fuoco(v.MSFlexGrid1);
    QStringList visti;
    for (int k = 0; k < 13; ++k) {
        Tasto(Qt::Key_Tab);
        visti << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QStringLiteral("-"));
    }
    std::printf("Tab: %s\n", qPrintable(visti.join(QLatin1Char(' '))));
    const QStringList attesi = {"CmdAggiungiTogli",   "optUnanimita_1", "CmdUnanimita",
                                "optVotiRimanenti_1", "CmdRimanenti",   "cmdManca",
                                "cboMaggioranza",     "TxtNote",        "cmdAvantiAnnulla_0",
                                "cmdAvantiAnnulla_1", "cmdModODG",      "txtTestoODG",
                                "MSFlexGrid1"};
    EXPECT_EQ(visti.mid(0, attesi.size()), attesi);
}

// Under a real X server (Xvfb) the keys come from xdotool, through the X server's own keyboard,
// as a user's do: Tab leaves the grid, Shift+Tab comes back, the arrows go down two rows and
// space marks Caio Antonina present. Skipped on the offscreen platform; run it with
//   QT_QPA_PLATFORM=xcb xvfb-run -a tests/meeting/test_assemblea_tastiera --gtest_filter=*Xdotool*
TEST_F(AssembleaDaTastiera, AppelloConTastiVeriXdotool) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") || xdotool.isEmpty())
        GTEST_SKIP() << "serve un server X (xvfb-run) e xdotool";
    Corsa c;
    PreparaAppello(c.a, c.m);
    ServiziAppello servizi;
    servizi.SelezioneAssemblea = [](QWidget*) { return true; };
    FAA f(c.m, c.a.messaggi, c.a.g.Clic(), servizi);
    ASSERT_TRUE(f.Carica());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.MSFlexGrid1->hasFocus(); }, 5000));
    const QStringList argomenti = {
        QStringLiteral("search"), QStringLiteral("--sync"),      QStringLiteral("--name"),
        f.windowTitle(),          QStringLiteral("windowfocus"), QStringLiteral("--sync"),
        QStringLiteral("key"),    QStringLiteral("--delay"),     QStringLiteral("80"),
        QStringLiteral("Tab"),    QStringLiteral("shift+Tab"),   QStringLiteral("Down"),
        QStringLiteral("Down"),   QStringLiteral("space")};
    std::printf("xdotool %s\n", qPrintable(argomenti.join(QLatin1Char(' '))));
    QProcess p;
    p.start(xdotool, argomenti);
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return c.m.Presente(3).Presenza == PresenteDiPersona; }, 5000));
    std::printf("riga corrente %d, %s: \"%s\", millesimi presenti %s\n",
                f.MSFlexGrid1->RigaCorrente(), qPrintable(f.MSFlexGrid1->Testo(3, Nome)),
                qPrintable(f.MSFlexGrid1->Testo(3, ColonnaPresenze::Presenza)),
                qPrintable(f.txtTotaleMillesimi[0]->text()));
    EXPECT_EQ(f.MSFlexGrid1->Testo(3, ColonnaPresenze::Presenza), QStringLiteral("Si"));
    for (int i : {1, 2, 4, 5})
        EXPECT_NE(c.m.Presente(i).Presenza, PresenteDiPersona) << i;
    EXPECT_EQ(c.a.messaggi.inattesi, 0);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
