/*
 * Tests the file list and Qt's translations: InstallaTraduzioniQt must make Qt's own file dialog
 * read in Italian, ListaFile must list a folder's files sorted without regard to case and filtered
 * by semicolon-separated patterns, and presses, clicks and double clicks must reach its signals
 * with an index and button. Each test creates its files in a temporary folder that is removed
 * afterwards.
 */
#include "ListaFile.h"
#include "Scrivania.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Makes an empty file; a failed open fails the test, but QVERIFY returns only from this helper.
void Crea(const QString& percorso) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
// A release holds no buttons; any other event holds the one it carries.
void Invia(QWidget* w, QEvent::Type t, QPoint p, Qt::MouseButton b) {
    QMouseEvent e(t, p, w->mapToGlobal(p), b, t == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

class ProvaListaFile : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt's own dialogs speak Italian where the desktop has no native one.
    void DialoghiDiQtInItaliano() {
        QVERIFY(InstallaTraduzioniQt());
        QFileDialog dialogo;
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        // The "Look in" label, found by its object name, shows whether the dialog's texts are
        // translated.
        auto* cerca = dialogo.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(cerca);
        QVERIFY2(!cerca->text().contains(QStringLiteral("Look in")), qPrintable(cerca->text()));
        // The label must show exactly what the installed translation gives for its source text.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), cerca->text());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Annulla"));
    }
    void elencaSoloIFileInOrdineSenzaMaiuscole() {
        QTemporaryDir d;
        // The name starting with a dot and the folder made below must not be listed; the name
        // starting with a digit must sort first.
        for (const char* n : {"zeta", "Beta", "alfa", "ALFA2", ".nascosto", "10 Via Roma"})
            Crea(d.filePath(QString::fromUtf8(n)));
        QDir(d.path()).mkdir(QStringLiteral("Cartella"));
        ListaFile l;
        l.ImpostaPercorso(d.path() + QStringLiteral("\\"));
        QStringList visti;
        for (int i = 0; i < l.Conteggio(); ++i)
            visti << l.Voce(i);
        // With case ignored, "alfa" comes before "ALFA2" and both before "Beta".
        QCOMPARE(visti, (QStringList{QStringLiteral("10 Via Roma"), QStringLiteral("alfa"),
                                     QStringLiteral("ALFA2"), QStringLiteral("Beta"),
                                     QStringLiteral("zeta")}));
        QCOMPARE(l.IndiceCorrente(), -1);
        QCOMPARE(l.NomeFile(), QString());
        QCOMPARE(l.Voce(99), QString());

        // No file matches yet, so the count is 0; b.TXT then matches "*.txt", so matching ignores
        // case, and Aggiorna rereads the folder.
        l.ImpostaModello(QStringLiteral("*.txt;*.rtf"));
        QCOMPARE(l.Conteggio(), 0);
        Crea(d.filePath(QStringLiteral("b.TXT")));
        Crea(d.filePath(QStringLiteral("a.rtf")));
        l.Aggiorna();
        QCOMPARE(l.Conteggio(), 2);
        QCOMPARE(l.Voce(0), QStringLiteral("a.rtf"));

        // A folder that does not exist gives an empty list.
        l.ImpostaPercorso(d.filePath(QStringLiteral("manca")));
        QCOMPARE(l.Conteggio(), 0);
    }

    void premutoDoppioClicEIndice() {
        QTemporaryDir d;
        for (const char* n : {"A", "B", "C"})
            Crea(d.filePath(QString::fromUtf8(n)));
        ListaFile l;
        l.ImpostaPercorso(d.path());
        l.resize(200, 200);
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QSignalSpy premuti(&l, &ListaFile::Premuto);
        QSignalSpy clic(&l, &ListaFile::Clic);
        QSignalSpy doppi(&l, &ListaFile::DoppioClic);
        QWidget* vp = l.viewport();
        const QPoint b = l.visualItemRect(l.item(1)).center();
        const QPoint c = l.visualItemRect(l.item(2)).center();

        Invia(vp, QEvent::MouseButtonPress, b, Qt::LeftButton);
        QCOMPARE(premuti.size(), 1);
        QCOMPARE(premuti[0][0].toInt(), 1);
        QCOMPARE(premuti[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
        Invia(vp, QEvent::MouseButtonRelease, b, Qt::LeftButton);
        QCOMPARE(clic.size(), 1);
        QCOMPARE(l.NomeFile(), QStringLiteral("B"));

        // The right button leaves the current entry alone.
        Invia(vp, QEvent::MouseButtonPress, c, Qt::RightButton);
        // Premuto carries the current index, which the right press left at 1 although it was on
        // entry 2.
        QCOMPARE(premuti.last()[0].toInt(), 1);
        QCOMPARE(premuti.last()[1].value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(l.IndiceCorrente(), 1);

        Invia(vp, QEvent::MouseButtonDblClick, c, Qt::LeftButton);
        QCOMPARE(doppi.size(), 1);
        // The double click reports the entry under the pointer, 2.
        QCOMPARE(doppi[0][0].toInt(), 2);

        // An index of -1 clears both the current entry and the selection.
        l.ImpostaIndiceCorrente(-1);
        QCOMPARE(l.IndiceCorrente(), -1);
        QVERIFY(l.selectedItems().isEmpty());
    }
};

QTEST_MAIN(ProvaListaFile)
#include "test_lista_file.moc"
