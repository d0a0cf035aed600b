/*
 * Tests for the message box and the main window. The message-box tests build the box directly from
 * a style number and a title, then check which buttons, icon and title it shows, which result each
 * button gives, that Escape or close() leave it open, and how its size and position are computed
 * in twips by the static Impagina. The main-window tests run in an AmbienteProva with queued
 * answers to messages and replace the commands' callback chains with counters or checks.
 */
#include "Avvio.h"
#include "FQRV.h"
#include "FrmMsgBoxMod.h"
#include "Supporto.h"
#include "SupportoFinestre.h"
#include "Twips.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class ProvaFinestreCore : public QObject {
    Q_OBJECT

  private:
    // isHidden is used rather than isVisible because the box is never shown here, so isVisible
    // would be false for every button; the texts come out in the order of cmdMsgBox.
    static QStringList Visibili(const FrmMsgBoxMod& f) {
        QStringList r;
        for (QPushButton* b : f.cmdMsgBox)
            if (!b->isHidden()) r << b->text();
        return r;
    }

  private Q_SLOTS:
    // Each row pairs a style number with the buttons, the single visible icon and the window title
    // expected. An empty title becomes the padded "ATTENZIONE !" in rows 48 and 5, which show
    // imgExclamation, but stays empty in rows 35, 17 and 66; a given title is always kept.
    void stiliBottoniIconeTitoli_data() {
        QTest::addColumn<int>("stile");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QStringList>("bottoni");
        QTest::addColumn<QString>("icona");
        QTest::addColumn<QString>("titoloAtteso");
        const QString attenzione = QString(15, QLatin1Char(' ')) + QStringLiteral("ATTENZIONE !");
        QTest::newRow("0 errore") << 0 << QStringLiteral("Errore ") << QStringList{"Ok"}
                                  << "imgExclamation" << QStringLiteral("Errore ");
        QTest::newRow("48 vuoto") << 48 << QString() << QStringList{"Ok"} << "imgExclamation"
                                  << attenzione;
        QTest::newRow("36") << 36 << QStringLiteral("DELEGA") << QStringList{"Si", "No"}
                            << "imgQuestion" << QStringLiteral("DELEGA");
        QTest::newRow("35") << 35 << QString() << QStringList{"Si", "No", "Annulla"}
                            << "imgQuestion" << QString();
        QTest::newRow("17") << 17 << QString() << QStringList{"Ok", "Annulla"} << "imgCritical"
                            << QString();
        QTest::newRow("66") << 66 << QString() << QStringList{"Interrompi", "Riprova", "Ignora"}
                            << "imgInformation" << QString();
        QTest::newRow("5") << 5 << QString() << QStringList{"Riprova", "Annulla"}
                           << "imgExclamation" << attenzione;
        QTest::newRow("7") << 7 << QStringLiteral("x") << QStringList{"Ok"} << "imgExclamation"
                           << QStringLiteral("x");
    }

    void stiliBottoniIconeTitoli() {
        QFETCH(int, stile);
        QFETCH(QString, titolo);
        QFETCH(QStringList, bottoni);
        QFETCH(QString, icona);
        QFETCH(QString, titoloAtteso);
        FrmMsgBoxMod f(QStringLiteral("Testo"), stile, titolo);
        QCOMPARE(Visibili(f), bottoni);
        QCOMPARE(f.windowTitle(), titoloAtteso);
        // For each of the four icon labels, it is not hidden exactly when its objectName matches
        // the expected icon, so exactly one icon shows.
        for (QLabel* l : {f.imgCritical, f.imgQuestion, f.imgExclamation, f.imgInformation})
            QCOMPARE(!l->isHidden(), l->objectName() == icona);
    }

    void risultatoDelBottone_data() {
        QTest::addColumn<int>("stile");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("risultato");
        QTest::newRow("Ok") << 0 << 0 << 1;
        QTest::newRow("Si") << 36 << 0 << 6;
        QTest::newRow("No") << 36 << 1 << 7;
        QTest::newRow("Annulla") << 35 << 2 << 2;
        QTest::newRow("Interrompi") << 2 << 0 << 3;
        QTest::newRow("Riprova") << 2 << 1 << 4;
        QTest::newRow("Ignora") << 2 << 2 << 5;
    }

    void risultatoDelBottone() {
        QFETCH(int, stile);
        QFETCH(int, indice);
        QFETCH(int, risultato);
        MessaggiConFinestra messaggi;
        // The handler is registered before MostraMessaggio, because that call blocks until the
        // modal box closes. The handler finds the button by its objectName "cmdMsgBox_<indice>"
        // and clicks it, which closes the box with that button's result.
        QuandoModale([indice](QWidget* w) {
            auto* b = Figlio<QPushButton>(w, QStringLiteral("cmdMsgBox_%1").arg(indice));
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton);
        });
        QCOMPARE(messaggi.MostraMessaggio(QStringLiteral("Domanda ?"), stile, QString(), {}),
                 risultato);
    }

    // Style 4 gives two buttons. Neither Escape nor close() may dismiss the box; only a button
    // does. The second button yields 7, the same result as the "No" row of
    // risultatoDelBottone_data.
    void escapeNonChiude() {
        FrmMsgBoxMod f(QStringLiteral("Testo"), 4, QString());
        f.show();
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        f.close();
        QVERIFY(f.isVisible());
        QTest::mouseClick(f.cmdMsgBox[1], Qt::LeftButton);
        QCOMPARE(f.Risultato(), 7);
    }

    void impaginazione() {
        // One short line, two buttons: narrower than the design width, buttons centred
        // 283.5 twips apart and 567 below the text.
        const auto r = FrmMsgBoxMod::Impagina(1500, 200, 2, 30000, 20000);
        // round(1335 + 283.5 + 1335) = round(2953.5) = 2954, plus 720 gives 3674. The first button
        // then starts at (3674 − 2954) / 2 = 360 and the second at 360 + 1618.5 = 1978.5. The
        // buttons sit at 1007, and the window is 2352.5 tall.
        QCOMPARE(r.larghezza, std::round(1335 + 283.5 + 1335) + 720);
        QCOMPARE(r.sinistraBottoni[0], (r.larghezza - 2954) / 2);
        QCOMPARE(r.sinistraBottoni[1], r.sinistraBottoni[0] + 1335 + 283.5);
        QCOMPARE(r.altoBottoni, 240.0 + 200 + 567);
        QCOMPARE(r.altezza, 240.0 + 200 + 495 + 1417.5);
        // A text wider than its buttons: the window takes the text's width.
        const auto t = FrmMsgBoxMod::Impagina(5000, 200, 1, 30000, 20000);
        // 672 + 5000 + 240 = 5912, wider than the 3674 the two buttons above needed.
        QCOMPARE(t.larghezza, 672.0 + 5000 + 240);
        // Wider than the design width: the design width stays.
        QCOMPARE(FrmMsgBoxMod::Impagina(9000, 200, 1, 30000, 20000).larghezza, 8700.0);
        // Taller than the screen: as tall as the screen, at the top.
        const auto alta = FrmMsgBoxMod::Impagina(1000, 30000, 1, 30000, 15000);
        QCOMPARE(alta.altezza, 15000.0);
        QVERIFY(alta.inAlto);
        // Narrower screen than the window.
        const auto stretta = FrmMsgBoxMod::Impagina(9000, 200, 1, 6000, 15000);
        QCOMPARE(stretta.larghezza, 6000.0);
        QVERIFY(stretta.inAltoASinistra);
    }

    void finestraRealeSiRestringe() {
        FrmMsgBoxMod breve(QStringLiteral("Ok ?"), 4, QString());
        // The window is narrower than LarghezzaProgetto converted to pixels. The midpoint between
        // the left edge of the first button and the right edge of the second must fall within 2 px
        // of the window's centre, which allows for rounding from twips to pixels.
        QVERIFY(breve.width() < Px(FrmMsgBoxMod::LarghezzaProgetto));
        const int centro = (breve.cmdMsgBox[0]->x() + breve.cmdMsgBox[1]->geometry().right()) / 2;
        QVERIFY(qAbs(centro - breve.width() / 2) <= 2);
        QString lunga;
        // Sixty CRLF-terminated lines make the text taller than the available screen area; the box
        // must still not exceed that height.
        for (int i = 0; i < 60; ++i)
            lunga += QStringLiteral("riga %1\r\n").arg(i);
        FrmMsgBoxMod alta(lunga, 0, QString());
        const QRect schermo = alta.screen()->availableGeometry();
        QVERIFY(alta.height() <= schermo.height());
    }

    void avvioEComandiPrincipali() {
        AmbienteProva a;
        FQRV f(a.g, {});
        f.Carica(QLocale(QLocale::Italian));
        QVERIFY(a.messaggi.mostrati.empty());
        QVERIFY(QFileInfo(a.g.CartellaInCorso).isDir());
        QCOMPARE(f.windowTitle(),
                 QStringLiteral("Zelmora - Gestione delle assemblee condominiali"));
        QCOMPARE(f.LblVer->text(), QStringLiteral("Versione " ZELMORA_VERSIONE));
        QCOMPARE(f.btnComandiPrincipali[2]->text(),
                 QStringLiteral("Inserimento/modifica dati condominii "));

        // No meeting prepared.
        a.messaggi.Rispondi(RispostaMsg::Ok);
        QTest::mouseClick(f.btnComandiPrincipali[FQRV::GestioneAssemblea], Qt::LeftButton);
        QCOMPARE(a.messaggi.mostrati.back().testo,
                 QStringLiteral("NON CI SONO FILE RELATIVI AD ASSEMBLEE"));
        QCOMPARE(a.messaggi.mostrati.back().stile, 48);
        QCOMPARE(a.messaggi.mostrati.back().titolo, QString());
        for (QPushButton* b : f.btnComandiPrincipali)
            QVERIFY(b->isEnabled());

        // "Esempio" is always there, unless the folder is emptied while the program runs.
        int preparazioni = 0;
        // The second entry of the chain aggregate runs on PreparazioneAssemblea. It runs once
        // while condominium files exist. After every file in CartellaCondominii is deleted, the
        // same click only shows "NON CI SONO CONDOMINII CONFIGURATI", and the counter stays at 1.
        FQRV conCatene(a.g, {{}, [&](QWidget*) { ++preparazioni; }, {}, {}});
        QTest::mouseClick(conCatene.btnComandiPrincipali[FQRV::PreparazioneAssemblea],
                          Qt::LeftButton);
        QCOMPARE(preparazioni, 1);
        for (const QString& n : QDir(a.g.CartellaCondominii).entryList(QDir::Files))
            QFile::remove(a.g.CartellaCondominii + QLatin1Char('/') + n);
        a.messaggi.Rispondi(RispostaMsg::Ok);
        QTest::mouseClick(conCatene.btnComandiPrincipali[FQRV::PreparazioneAssemblea],
                          Qt::LeftButton);
        QCOMPARE(a.messaggi.mostrati.back().testo,
                 QStringLiteral("NON CI SONO CONDOMINII CONFIGURATI"));
        QCOMPARE(preparazioni, 1);
    }

    void comandiDisabilitatiDuranteLaCatena() {
        AmbienteProva a;
        bool disabilitati = false;
        FQRV* finestra = nullptr;
        // The third chain entry runs on DatiCondominii. It ORs together whether any main button is
        // disabled while it runs. It reaches the window through a pointer that is set once f
        // exists and before any click. Afterwards every button must be enabled again.
        FQRV f(a.g, {{},
                     {},
                     [&](QWidget*) {
                         for (QPushButton* b : finestra->btnComandiPrincipali)
                             disabilitati = disabilitati || !b->isEnabled();
                     },
                     {}});
        finestra = &f;
        f.Carica(QLocale(QLocale::Italian));
        QTest::mouseClick(f.btnComandiPrincipali[FQRV::DatiCondominii], Qt::LeftButton);
        QVERIFY(disabilitati);
        for (QPushButton* b : f.btnComandiPrincipali)
            QVERIFY(b->isEnabled());
    }

    void ricercaRipresaSoloSeInCorsoEsisteva() {
        AmbienteProva a;
        int ricerche = 0;
        // The fourth chain entry takes the window itself. The first Carica must not call it, and a
        // second Carica on the same environment must call it exactly once.
        FQRV f(a.g, {{}, {}, {}, [&](FQRV&) { ++ricerche; }});
        f.Carica(QLocale(QLocale::Italian));
        QCOMPARE(ricerche, 0);
        f.Carica(QLocale(QLocale::Italian));
        QCOMPARE(ricerche, 1);
    }
};

QTEST_MAIN(ProvaFinestreCore)
#include "test_finestre.moc"
