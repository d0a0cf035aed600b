#include "GrigliaFlex.h"
#include "Twips.h"

#include <QAccessible>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

void Invia(QWidget* w, QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons tenuti = {}) {
    QMouseEvent e(t, p, w->mapToGlobal(p), b, tenuti, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A point of the grid's viewport (or heading) at the centre of a cell.
QPoint Centro(GrigliaFlex& g, int riga, int colonna, QWidget* dove) {
    return dove->mapFrom(&g, g.RettangoloCella(riga, colonna).center());
}

} // namespace

class ProvaGriglia : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void formatoDaColonneTitoliEAllineamenti() {
        GrigliaFlex g;
        g.ImpostaFormato(QStringLiteral("<N°|<Nome     |^ Presente |>Millesimi|Senza;uno|due"));
        QCOMPARE(g.Colonne(), 5);
        QCOMPARE(g.Testo(0, 0), QStringLiteral("N°"));
        QCOMPARE(g.Testo(0, 1), QStringLiteral("Nome     "));
        QCOMPARE(g.Testo(0, 4), QStringLiteral("Senza"));
        auto* m = g.Modello();
        QCOMPARE(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Millesimi"));
        const Qt::Alignment attesi[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter,
                                        Qt::AlignRight, Qt::AlignLeft};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(m->Allineamento(c), attesi[c]);
        // Row headings after ";" land in column 0 and make the rows.
        QCOMPARE(g.Righe(), 3);
        QCOMPARE(g.Testo(2, 0), QStringLiteral("due"));
        // A longer heading gives a wider column until the width is set.
        QVERIFY(g.LarghezzaColonna(1) > g.LarghezzaColonna(0));
        g.ImpostaLarghezzaColonna(1, 13 * TwipsPerCm);
        QCOMPARE(g.columnWidth(1), Px(13 * TwipsPerCm));
        QCOMPARE(g.LarghezzaColonna(1), 13 * TwipsPerCm);
    }

    void stiliDelleCelleEDellaSelezione() {
        GrigliaFlex g;
        g.ImpostaFormato(QStringLiteral("<N°|<Nome|>Millesimi"));
        g.ImpostaColonneFisse(1);
        g.ImpostaRighe(4);
        g.ImpostaTesto(2, 1, QStringLiteral("ROSSI"));
        g.ImpostaColoreTesto(2, 1, QColor(0, 0, 128));
        g.ImpostaCorsivo(2, 1, true);
        g.ImpostaSfondo(3, 2, QColor(255, 255, 0));
        auto* m = g.Modello();
        const QModelIndex nome = m->index(1, 1); // grid row 2
        QCOMPARE(m->data(nome, Qt::DisplayRole).toString(), QStringLiteral("ROSSI"));
        QCOMPARE(m->data(nome, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 128));
        QVERIFY(m->data(nome, Qt::FontRole).value<QFont>().italic());
        QCOMPARE(m->data(m->index(2, 2), Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 255, 0));
        QVERIFY(!m->data(m->index(2, 1), Qt::BackgroundRole).isValid());
        // Fixed column: button colours.
        QCOMPARE(m->data(m->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
                 QGuiApplication::palette().button().color());

        g.ImpostaSelezione(2, 1, 2, 2);
        const QColor evid = QGuiApplication::palette().highlight().color();
        QCOMPARE(m->data(m->index(1, 2), Qt::BackgroundRole).value<QBrush>().color(), evid);
        QVERIFY(!m->data(m->index(0, 2), Qt::BackgroundRole).isValid());
        g.ColoriSelezioneNormali(true);
        QVERIFY(!m->data(m->index(1, 2), Qt::BackgroundRole).isValid());
        g.ColoriSelezioneNormali(false);
        g.TogliSelezione();
        QVERIFY(!m->data(m->index(1, 2), Qt::BackgroundRole).isValid());
        // Out of range never crashes.
        g.ImpostaTesto(99, 0, QStringLiteral("x"));
        QCOMPARE(g.Testo(-1, 7), QString());
    }

    void ridisegnaSoloLeRigheCambiate() {
        GrigliaFlex g;
        g.ImpostaFormato(QStringLiteral("<N°|<Nome"));
        g.ImpostaRighe(1001);
        QSignalSpy cambi(g.Modello(), &QAbstractItemModel::dataChanged);
        QSignalSpy azzeramenti(g.Modello(), &QAbstractItemModel::modelReset);
        g.ImpostaTesto(500, 1, QStringLiteral("a"));
        g.ImpostaTesto(500, 1, QStringLiteral("a")); // unchanged: nothing to repaint
        QCOMPARE(cambi.size(), 1);
        QCOMPARE(cambi[0][0].toModelIndex().row(), 499);
        QCOMPARE(cambi[0][1].toModelIndex().row(), 499);

        cambi.clear();
        g.ImpostaRidisegno(false);
        for (int r = 10; r <= 20; ++r)
            g.ImpostaTesto(r, 1, QStringLiteral("b"));
        QCOMPARE(cambi.size(), 0);
        g.ImpostaRidisegno(true);
        QCOMPARE(cambi.size(), 1);
        QCOMPARE(cambi[0][0].toModelIndex().row(), 9);
        QCOMPARE(cambi[0][1].toModelIndex().row(), 19);

        // Growing and shrinking keep the rows that stay; nothing is rebuilt.
        g.ImpostaRighe(15);
        QCOMPARE(g.Testo(12, 1), QStringLiteral("b"));
        g.ImpostaRighe(40);
        QCOMPARE(g.Testo(12, 1), QStringLiteral("b"));
        QCOMPARE(g.Testo(30, 1), QString());
        QCOMPARE(azzeramenti.size(), 0);
        g.ImpostaRighe(0); // the heading row always stays
        QCOMPARE(g.Righe(), 1);
        QCOMPARE(g.Testo(0, 1), QStringLiteral("Nome"));
    }

    void mouseInCoordinateDiGriglia() {
        GrigliaFlex g;
        g.resize(400, 200);
        g.ImpostaFormato(QStringLiteral("<N°|<Nome|>Millesimi"));
        for (int c = 0; c < 3; ++c)
            g.ImpostaLarghezzaColonna(c, 1000);
        g.ImpostaRighe(50);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QWidget* vp = g.viewport();
        QWidget* testa = g.horizontalHeader()->viewport();

        QSignalSpy premuti(&g, &GrigliaFlex::MousePremuto);
        QSignalSpy clic(&g, &GrigliaFlex::Clic);
        QSignalSpy mossi(&g, &GrigliaFlex::MouseMosso);
        QSignalSpy doppi(&g, &GrigliaFlex::DoppioClic);

        Invia(vp, QEvent::MouseButtonPress, Centro(g, 3, 1, vp), Qt::RightButton);
        QCOMPARE(premuti.size(), 1);
        QCOMPARE(premuti[0][0].toInt(), 3);
        QCOMPARE(premuti[0][1].toInt(), 1);
        QCOMPARE(premuti[0][2].value<Qt::MouseButton>(), Qt::RightButton);
        Invia(vp, QEvent::MouseButtonRelease, Centro(g, 3, 1, vp), Qt::RightButton);
        QCOMPARE(clic.size(), 0); // only the left button clicks

        Invia(vp, QEvent::MouseButtonPress, Centro(g, 2, 2, vp), Qt::LeftButton, Qt::LeftButton);
        Invia(vp, QEvent::MouseButtonRelease, Centro(g, 2, 2, vp), Qt::LeftButton);
        QCOMPARE(clic.size(), 1);
        QCOMPARE(clic[0][0].toInt(), 2);
        QCOMPARE(clic[0][1].toInt(), 2);
        Invia(vp, QEvent::MouseButtonDblClick, Centro(g, 2, 2, vp), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(doppi.size(), 1);

        // Heading row.
        Invia(testa, QEvent::MouseButtonPress, Centro(g, 0, 2, testa), Qt::LeftButton,
              Qt::LeftButton);
        QCOMPARE(premuti.last()[0].toInt(), 0);
        QCOMPARE(premuti.last()[1].toInt(), 2);

        // Hover: the row under the pointer; past the last column counts as the last.
        Invia(vp, QEvent::MouseMove, Centro(g, 4, 0, vp), Qt::NoButton);
        QCOMPARE(g.RigaSottoMouse(), 4);
        QCOMPARE(g.ColonnaSottoMouse(), 0);
        const QPoint oltre(g.RettangoloCella(4, 2).right() + 20,
                           g.RettangoloCella(4, 2).center().y());
        QVERIFY(g.rect().contains(oltre));
        Invia(vp, QEvent::MouseMove, vp->mapFrom(&g, oltre), Qt::NoButton);
        QCOMPARE(mossi.last()[1].toInt(), 2);

        // Scrolling moves the rows under the same point.
        g.ImpostaRigaInAlto(10);
        QCOMPARE(g.RigaInAlto(), 10);
        QCOMPARE(g.RigaInPunto(g.RettangoloCella(10, 1).center()), 10);
        QCOMPARE(g.RettangoloCella(10, 1).top(), g.RettangoloCella(0, 1).bottom() + 1);
    }

    // The keyboard, as every grid that acts on its rows takes it: the current cell moves with
    // the arrows and pages, a key given to a column acts there as a click does, letters find a
    // name; the current row is drawn and assistive technology reads the cell with its column.
    void tastieraCellaCorrenteComandiERicerca() {
        GrigliaFlex g;
        g.resize(400, 200);
        g.ImpostaFormato(QStringLiteral("<N°|<Nome|^Si |^No"));
        const QStringList nomi = {"Bianchi", "Rossi", "Sala", "Neri", "Rossetti", "Verdi"};
        g.ImpostaRighe(61);
        for (int r = 1; r <= 60; ++r) {
            g.ImpostaTesto(r, 0, QString::number(r));
            g.ImpostaTesto(r, 1, nomi[(r - 1) % nomi.size()] + QString::number(r));
        }
        g.ImpostaTasto(Qt::Key_Space, 1);
        g.ImpostaTasto(Qt::Key_S, 2, true);
        g.ImpostaTasto(Qt::Key_Return, -1);
        g.ImpostaColonnaRicerca(1);
        g.ImpostaIntervalloRicerca(3600 * 1000); // letters typed however slowly
        g.ImpostaColonnaCorrente(1);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.activateWindow();
        g.setFocus();
        QTRY_VERIFY(g.hasFocus());
        QCOMPARE(g.RigaCorrente(), 1); // the focus always finds a row

        QSignalSpy attivate(&g, &GrigliaFlex::Attivata);
        const auto tasto = [&](Qt::Key k, const QString& testo = {},
                               Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::sendKeyEvent(QTest::Click, &g, k, testo, m);
        };
        tasto(Qt::Key_Down);
        tasto(Qt::Key_Down);
        QCOMPARE(g.RigaCorrente(), 3);
        tasto(Qt::Key_Up);
        QCOMPARE(g.RigaCorrente(), 2);
        tasto(Qt::Key_End);
        QCOMPARE(g.RigaCorrente(), 60);
        QVERIFY(g.RigaInAlto() > 1); // scrolled to it
        tasto(Qt::Key_Down);
        QCOMPARE(g.RigaCorrente(), 60);
        tasto(Qt::Key_Home);
        QCOMPARE(g.RigaCorrente(), 1);
        QCOMPARE(g.RigaInAlto(), 1);
        tasto(Qt::Key_PageDown);
        const int pagina = g.RigaCorrente() - 1;
        QVERIFY(pagina > 1);
        tasto(Qt::Key_PageUp);
        QCOMPARE(g.RigaCorrente(), 1);
        tasto(Qt::Key_Right);
        QCOMPARE(g.ColonnaCorrente(), 2);
        tasto(Qt::Key_Left);
        QCOMPARE(g.ColonnaCorrente(), 1);

        // Commands: space on its column, S on its own and down a row, Return on the current one.
        tasto(Qt::Key_Space, QStringLiteral(" "));
        tasto(Qt::Key_S, QStringLiteral("s"));
        tasto(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(attivate.size(), 3);
        const QList<QPair<int, int>> attese = {{1, 1}, {1, 2}, {2, 1}};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(attivate[k][0].toInt(), attese[k].first);
            QCOMPARE(attivate[k][1].toInt(), attese[k].second);
        }
        QCOMPARE(g.RigaCorrente(), 2);

        // Letters find a name from the current row on; the same letter again goes to the next;
        // a letter that is a command searches with Shift or in the middle of a search.
        const auto nuovaRicerca = [&] {
            // A move ends a search (here to the left and back).
            tasto(Qt::Key_Left);
            tasto(Qt::Key_Right);
        };
        tasto(Qt::Key_V, QStringLiteral("v"));
        QCOMPARE(g.Testo(g.RigaCorrente(), 1), QStringLiteral("Verdi6"));
        nuovaRicerca();
        tasto(Qt::Key_R, QStringLiteral("r"));
        QCOMPARE(g.Testo(g.RigaCorrente(), 1), QStringLiteral("Rossi8"));
        nuovaRicerca();
        tasto(Qt::Key_R, QStringLiteral("R"));
        tasto(Qt::Key_O, QStringLiteral("o"));
        tasto(Qt::Key_S, QStringLiteral("s"));
        tasto(Qt::Key_S, QStringLiteral("s"));
        tasto(Qt::Key_E, QStringLiteral("e"));
        QCOMPARE(g.Testo(g.RigaCorrente(), 1), QStringLiteral("Rossetti11"));
        QCOMPARE(attivate.size(), 3);
        nuovaRicerca();
        tasto(Qt::Key_S, QStringLiteral("S"), Qt::ShiftModifier);
        QCOMPARE(g.Testo(g.RigaCorrente(), 1), QStringLiteral("Sala15"));
        QCOMPARE(attivate.size(), 3);

        // What a screen reader hears: the column with the cell, and the view's current cell.
        const QModelIndex cella = g.model()->index(g.RigaCorrente() - 1, 1);
        QCOMPARE(g.model()->data(cella, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Nome: Sala15"));
        QCOMPARE(g.currentIndex(), cella);
        QCOMPARE(g.model()->data(g.model()->index(0, 3), Qt::AccessibleTextRole).toString(),
                 QStringLiteral("No: vuota"));

        // The current row is drawn while the grid has the focus, and only then.
        const QRect riga = g.RettangoloCella(g.RigaCorrente(), 1);
        const QColor evidenza = g.palette().color(QPalette::Highlight);
        const auto bordo = [&] {
            const QImage i = g.grab().toImage();
            return i.pixelColor(riga.center().x(), riga.top() + 1) == evidenza;
        };
        QTRY_VERIFY(bordo());
        g.clearFocus();
        QTRY_VERIFY(!bordo());
    }

    // A grid that only shows keeps scrolling with the keys and has no current cell drawn.
    void grigliaCheMostraScorreSoltanto() {
        GrigliaFlex g;
        g.resize(300, 120);
        g.ImpostaFormato(QStringLiteral("<N°|<Nome"));
        g.ImpostaRighe(100);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy attivate(&g, &GrigliaFlex::Attivata);
        QTest::keyClick(&g, Qt::Key_End);
        QVERIFY(g.RigaInAlto() > 50);
        QCOMPARE(g.RigaCorrente(), 0);
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(attivate.size(), 0);
    }
};

QTEST_MAIN(ProvaGriglia)
#include "test_griglia.moc"
