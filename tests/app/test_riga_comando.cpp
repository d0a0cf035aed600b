#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestRigaComando : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void esiti_data();
    void esiti();
    void SenzaSchermo();
    void ImportaEdEsportaSenzaSchermo();
    void UnProgrammaPerCartella();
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
    QTest::newRow("--importa senza --condominio") << QStringList{"--importa", "a.csv"} << 2 << ""
                                                  << "--importa vuole anche --condominio NOME.";
    QTest::newRow("--esporta senza --file") << QStringList{"--esporta", "X"} << 2 << ""
                                            << "--esporta vuole anche --file FILE.";
    QTest::newRow("--foglio zero")
        << QStringList{"--importa", "a.csv", "--condominio", "X", "--foglio", "0"} << 2 << ""
        << "--foglio vuole un numero da 1 in su.";
    QTest::newRow("--importa e --esporta")
        << QStringList{"--importa", "a.csv", "--condominio", "X",
                       "--esporta", "X",     "--file",       "b.csv"}
        << 2 << ""
        << "--importa e --esporta non vanno insieme.";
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

// A second program on the same data folder says so and ends; once the first one is killed,
// its lock does not keep the next start out.
void TestRigaComando::UnProgrammaPerCartella() {
    QTemporaryDir cartella;
    const QStringList argomenti = {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                   QStringLiteral("--cartella"), cartella.path()};
    std::unique_ptr<QProcess> primo(Avvia(argomenti, QProcessEnvironment::systemEnvironment()));
    // The example condominium is written once the lock is taken.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(cartella.filePath("Dati/Condominii/Esempio")),
                             20000);
    std::unique_ptr<QProcess> secondo(Avvia(argomenti, QProcessEnvironment::systemEnvironment()));
    QByteArray errore;
    QTRY_VERIFY_WITH_TIMEOUT(
        (errore += secondo->readAllStandardError()).contains("GIA' APERTO SULLA CARTELLA"), 20000);
    secondo->kill(); // its message box waits for a click
    secondo->waitForFinished();
    // An import from the command line is refused too, and writes nothing.
    std::unique_ptr<QProcess> importa(
        Avvia({QStringLiteral("--cartella"), cartella.path(), QStringLiteral("--importa"),
               QStringLiteral(ZELMORA_DATI_TEST "/fogli/proprietari.csv"),
               QStringLiteral("--condominio"), QStringLiteral("Nuovo")},
              QProcessEnvironment::systemEnvironment()));
    QVERIFY(importa->waitForFinished(20000));
    QCOMPARE(importa->exitCode(), 1);
    QVERIFY(importa->readAllStandardError().contains("GIA' APERTO SULLA CARTELLA"));
    QVERIFY(!QFileInfo::exists(cartella.filePath("Dati/Condominii/Nuovo")));
    QCOMPARE(primo->state(), QProcess::Running);
    primo->kill(); // as a crash leaves it: no lock given back
    primo->waitForFinished();
    QVERIFY(QFileInfo::exists(cartella.filePath(".zelmora.lock")));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ZELMORA_ESCI_DOPO_AVVIO"), QStringLiteral("1"));
    std::unique_ptr<QProcess> terzo(Avvia(argomenti, ambiente));
    QVERIFY(terzo->waitForFinished(20000));
    QCOMPARE(terzo->exitCode(), 0);
    QVERIFY(!terzo->readAllStandardError().contains("GIA' APERTO"));
}

// An office brings in a sheet and takes it out again from a terminal with no display; an
// import that left rows out ends with 3; a refused one says why, writes nothing and ends
// with 1.
void TestRigaComando::ImportaEdEsportaSenzaSchermo() {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        ambiente.remove(QString::fromLatin1(v));
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QTemporaryDir cartella;
    const QString dati = cartella.filePath(QStringLiteral("dati"));
    auto esegui = [&](const QStringList& argomenti, int codice, const QString& uscita,
                      const QString& errore) {
        std::unique_ptr<QProcess> p(Avvia(QStringList{"--cartella", dati} + argomenti, ambiente));
        QVERIFY(p->waitForFinished(20000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        const QString err = QString::fromUtf8(p->readAllStandardError());
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QVERIFY2(p->exitCode() == codice, qPrintable(out + err));
        QVERIFY2(uscita.isEmpty() ? out.isEmpty() : out.startsWith(uscita), qPrintable(out + err));
        QVERIFY2(err.contains(errore), qPrintable(err));
    };
    const QString foglio = QStringLiteral(ZELMORA_DATI_TEST "/fogli/proprietari.xlsx");
    // Two rows of the sheet are left out: imported, and a code of its own says so.
    esegui({"--importa", foglio, "--condominio", "Le Magnolie"}, 3,
           "Condominio Le Magnolie (nuovo): 12 proprietari, totale millesimi 1000.0000",
           "zelmora: 2 righe scartate: vedere le note.");
    const QString uscita = cartella.filePath(QStringLiteral("magnolie.ods"));
    esegui({"--esporta", "Le Magnolie", "--file", uscita}, 0,
           "Condominio Le Magnolie: 12 proprietari, totale millesimi 1000.0000, scritti in", "");
    QVERIFY(QFileInfo::exists(uscita));
    esegui({"--importa", foglio, "--condominio", "Altro", "--foglio", "3"}, 1, "",
           "zelmora: " + foglio + " non si può importare: Il foglio 3 non esiste");
    QVERIFY(!QFileInfo::exists(dati + QStringLiteral("/Dati/Condominii/Altro")));
}

QTEST_GUILESS_MAIN(TestRigaComando)
#include "test_riga_comando.moc"
