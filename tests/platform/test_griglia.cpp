#include "GrigliaFlex.h"
#include "Twips.h"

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
};

QTEST_MAIN(ProvaGriglia)
#include "test_griglia.moc"
