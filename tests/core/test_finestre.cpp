// placeholder, filled below
#include <QTest>
class ProvaFinestreCore : public QObject { Q_OBJECT };
QTEST_MAIN(ProvaFinestreCore)
#include "test_finestre.moc"
