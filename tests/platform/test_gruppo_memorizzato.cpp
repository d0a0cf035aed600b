#include "GruppoMemorizzato.h"

#include <QLabel>
#include <QTest>
#include <cstdlib>

// The kept frame looks exactly as the style draws it, and follows every change of the look.
class ProvaGruppoMemorizzato : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void comeIlRiquadroDelloStile() {
        QWidget finestra;
        finestra.resize(700, 200);
        QGroupBox normale(QStringLiteral(" Millesimi"), &finestra);
        GruppoMemorizzato memorizzato(QStringLiteral(" Millesimi"), &finestra);
        normale.setGeometry(10, 10, 300, 150);
        memorizzato.setGeometry(350, 10, 300, 150);
        // A value inside, changing as the totals do at a click.
        QLabel valoreN(&normale), valoreM(&memorizzato);
        for (QLabel* v : {&valoreN, &valoreM})
            v->setGeometry(20, 40, 200, 20);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));

        // The same picture, up to one level of a channel (the copy's rounding of the blend).
        const auto uguali = [&] {
            const QImage a = normale.grab().toImage();
            const QImage b = memorizzato.grab().toImage();
            if (a.size() != b.size()) return false;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                        if (std::abs(d) > 1) return false;
                }
            return true;
        };
        QVERIFY(uguali());
        for (QLabel* v : {&valoreN, &valoreM})
            v->setText(QStringLiteral("788,7200"));
        QVERIFY(uguali());
        for (QGroupBox* g :
             {static_cast<QGroupBox*>(&normale), static_cast<QGroupBox*>(&memorizzato)})
            g->setTitle(QStringLiteral(" Votazione"));
        QVERIFY(uguali());
        for (QGroupBox* g :
             {static_cast<QGroupBox*>(&normale), static_cast<QGroupBox*>(&memorizzato)})
            g->setEnabled(false);
        QVERIFY(uguali());
        for (QGroupBox* g :
             {static_cast<QGroupBox*>(&normale), static_cast<QGroupBox*>(&memorizzato)})
            g->resize(260, 120);
        QVERIFY(uguali());
    }
};

QTEST_MAIN(ProvaGruppoMemorizzato)
#include "test_gruppo_memorizzato.moc"
