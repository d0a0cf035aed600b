#include <QProcess>
#include <QTest>

class TestRigaComando : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void esiti_data();
    void esiti();
    void SenzaSchermo();
};

void TestRigaComando::esiti_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("uscita"); // expected in stdout
    QTest::addColumn<QString>("errore"); // expected in stderr

    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Uso: "
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "--cartella <DIR>"
                        << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Zelmora 1."
                               << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << "Zelmora 1."
                        << "";
    QTest::newRow("opzione sconosciuta") << QStringList{"--colore", "rosso"} << 2 << ""
                                         << "Opzione sconosciuta: colore.";
    QTest::newRow("lettere attaccate") << QStringList{"-hv"} << 2 << ""
                                       << "hv";
    QTest::newRow("argomento in più") << QStringList{"verbale.rtf"} << 2 << ""
                                      << "Argomento non previsto: verbale.rtf.";
    QTest::newRow("--cartella senza valore") << QStringList{"--cartella"} << 2 << ""
                                             << "Manca il valore dopo --cartella.";
    // Qt's own options reach QApplication and are not taken for unknown ones.
    QTest::newRow("opzione di Qt")
        << QStringList{"-style", "fusion", "--version"} << 0 << "Zelmora 1."
        << "";
}

static QProcess* Avvia(const QStringList& argomenti, const QProcessEnvironment& ambiente) {
    auto* p = new QProcess;
    p->setProcessEnvironment(ambiente);
    p->start(QStringLiteral(ZELMORA_PROGRAMMA), argomenti);
    return p;
}

void TestRigaComando::esiti() {
    QFETCH(QStringList, argomenti);
    QFETCH(int, codice);
    QFETCH(QString, uscita);
    QFETCH(QString, errore);
    std::unique_ptr<QProcess> p(Avvia(argomenti, QProcessEnvironment::systemEnvironment()));
    QVERIFY(p->waitForFinished(20000));
    const QString out = QString::fromUtf8(p->readAllStandardOutput());
    const QString err = QString::fromUtf8(p->readAllStandardError());
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), codice);
    QVERIFY2(out.contains(uscita), qPrintable(out));
    QVERIFY2(err.contains(errore), qPrintable(err));
    if (codice == 2) {
        QVERIFY(out.isEmpty());
        QVERIFY(err.contains("Provare 'zelmora --help'."));
    }
}

// A terminal without a display (ssh, a fresh install) still answers --version and
// reports a wrong option instead of failing to open a window.
void TestRigaComando::SenzaSchermo() {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        ambiente.remove(QString::fromLatin1(v));
    for (const auto& [argomento, codice] :
         {std::pair{QStringLiteral("--version"), 0}, std::pair{QStringLiteral("--boh"), 2}}) {
        std::unique_ptr<QProcess> p(Avvia({argomento}, ambiente));
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), codice);
    }
}

QTEST_GUILESS_MAIN(TestRigaComando)
#include "test_riga_comando.moc"
