// Every message the program shows fits its box: no word cut at an edge, none hidden under the
// buttons. The messages are taken from the program's sources (every call that shows one, its
// fixed texts joined, a long name or path wherever a value goes) and from the functions that
// compose the longest ones, fed their longest figures (999 owners, names of 64 characters).
#include "AccessoFile.h"
#include "AperturaVerbale.h"
#include "Deleghe.h"
#include "FigureLegali.h"
#include "FrmMsgBoxMod.h"
#include "Ripresa.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// What a value in a message may be at its longest: a name of 64 characters, or a path.
const QString kNome =
    QStringLiteral("Bartolomeo Fitzgerald-Sant'Ambrogio della Gherardesca e Montalto");
const QString kPercorso = QStringLiteral(
    "/home/amministratore/Documenti/Zelmora/Archivio dei condomìni/Verbali/"
    "Condominio_Residenza_dei_Giardini_Pensili_di_Via_Garibaldi_128/Assemblea_13-12-2026.TXT");

// The C++ string literal at `i` (just past its opening quote) with its escapes read; `i` ends
// past the closing quote.
QString Letterale(const QString& s, qsizetype& i) {
    QString t;
    while (i < s.size() && s[i] != QLatin1Char('"')) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar c = s[++i];
            t += c == QLatin1Char('r') ? QChar('\r') : c == QLatin1Char('n') ? QChar('\n') : c;
        } else {
            t += s[i];
        }
        ++i;
    }
    ++i;
    return t;
}

// The text of every call that shows a message, with its title: fixed pieces joined as the
// compiler joins them, any other expression between them taken as a long value.
QStringList MessaggiNeiSorgenti() {
    QStringList messaggi;
    QDirIterator it(QStringLiteral(ZELMORA_DATI_TEST "/../../src"), {QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString s = QString::fromUtf8(f.readAll());
        qsizetype da = 0;
        while ((da = s.indexOf(QStringLiteral("Messaggio("), da)) >= 0) {
            qsizetype i = da + 10;
            da = i;
            int profondita = 1;
            QString testo;
            bool valore = false; // an expression since the last fixed piece
            while (i < s.size() && profondita > 0) {
                const QChar c = s[i];
                if (c == QLatin1Char('"')) {
                    ++i;
                    if (valore && !testo.isEmpty()) testo += (testo.size() % 2 ? kNome : kPercorso);
                    valore = false;
                    testo += Letterale(s, i);
                    continue;
                }
                if (c == QLatin1Char('\'')) {
                    // A character literal: '(' or '"' inside it are no code.
                    i += s[i + 1] == QLatin1Char('\\') ? 4 : 3;
                    valore = true;
                    continue;
                }
                if (c == QLatin1Char('(')) ++profondita;
                if (c == QLatin1Char(')')) --profondita;
                if (!c.isSpace() && c != QLatin1Char(')') && c != QLatin1Char('(') &&
                    !QStringLiteral("QStringLiteral").contains(c))
                    valore = true;
                ++i;
            }
            if (!testo.trimmed().isEmpty()) messaggi << testo;
        }
    }
    return messaggi;
}

} // namespace

class ProvaMessaggiInteri : public QObject {
    Q_OBJECT

    static void Intero(const QString& testo, int stile) {
        FrmMsgBoxMod f(testo, stile, QStringLiteral("MESSAGGIO"));
        f.show();
        QLabel* l = f.Label1;
        const QFontMetrics fm = l->fontMetrics();
        // Every line within the label, the label within the window and above the buttons.
        for (const QString& riga : l->text().split(QLatin1Char('\n')))
            QVERIFY2(fm.horizontalAdvance(riga) <= l->width(), qPrintable(riga));
        QVERIFY2(l->x() >= 0 && l->geometry().right() < f.width(), qPrintable(testo));
        QVERIFY(l->height() >=
                fm.lineSpacing() * int(l->text().count(QLatin1Char('\n')) + 1) - fm.leading());
        QPushButton* b = f.cmdMsgBox[0];
        QVERIFY2(l->geometry().bottom() < b->y(), qPrintable(testo));
        QVERIFY(b->geometry().bottom() < f.height());
        // Nothing left out: the same characters, only the breaks moved.
        auto senzaSpazi = [](QString t) {
            t.remove(QLatin1Char('\r'));
            return t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                .join(QString());
        };
        QCOMPARE(senzaSpazi(l->text()), senzaSpazi(testo));
    }

  private Q_SLOTS:
    void ogniMessaggioDeiSorgenti() {
        const QStringList messaggi = MessaggiNeiSorgenti();
        // The sources hold a few dozen messages: finding none means the scan broke.
        QVERIFY2(messaggi.size() > 40, qPrintable(QString::number(messaggi.size())));
        for (const QString& m : messaggi)
            Intero(m, 35);
    }

    void messaggiComposti_data() {
        QTest::addColumn<QString>("testo");
        LimitiDelega l;
        l.siApplicano = true;
        l.teste = {999, 999, 1, 5, Confronto::Verso::AlPiu};
        l.valore = {9999999, 10000000, 1, 5, Confronto::Verso::AlPiu};
        QTest::newRow("art. 67") << TestoAvvisoLimitiDelega(kNome, l, QStringLiteral(","));
        QTest::newRow("annullo la delega") << TestoAnnullaDelega(kNome, kNome);
        QTest::newRow("nomine") << TestoNomineMancanti(true, true);
        QTest::newRow("ripresa") << TestoDomandaRipresa(kNome + QStringLiteral(" ") + kNome);
        QTest::newRow("open") << TestoErroreOpenBinary(kPercorso + kPercorso, 53);
        QTest::newRow("con nome") << TestoErroreConNome(QStringLiteral("LeggiScriviNoteTMP"),
                                                        kPercorso, 75);
        QTest::newRow("senza spazi") << QString(400, QLatin1Char('W'));
    }

    void messaggiComposti() {
        QFETCH(QString, testo);
        Intero(testo, 36);
    }

    // A message taller than the screen (a holder of a few hundred proxies): the box fits the
    // screen, its buttons in sight, and the text scrolls to its last line.
    void piuAltoDelloSchermo() {
        QStringList righe{QStringLiteral("HA LE DELEGHE DI:")};
        for (int k = 1; k <= 300; ++k)
            righe << QStringLiteral("%1 %2").arg(k).arg(kNome);
        FrmMsgBoxMod f(righe.join(QStringLiteral("\r\n")), 36, QStringLiteral("MESSAGGIO"));
        f.show();
        const QRect schermo = f.screen()->availableGeometry();
        QVERIFY(f.height() <= schermo.height());
        auto* area = f.findChild<QScrollArea*>(QStringLiteral("scrTesto"));
        QVERIFY(area);
        QCOMPARE(area->widget(), f.Label1);
        QPushButton* b = f.cmdMsgBox[0];
        QVERIFY(area->geometry().bottom() < b->y());
        QVERIFY(b->geometry().bottom() < f.height());
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        // The last line is in view once scrolled to the end.
        const QPoint fine = f.Label1->mapTo(area->viewport(), QPoint(0, f.Label1->height() - 1));
        QVERIFY(area->viewport()->rect().contains(fine));
        // A short message has no scrolling area.
        FrmMsgBoxMod breve(QStringLiteral("SALVATO"), 64, QString());
        breve.show();
        QVERIFY(!breve.findChild<QScrollArea*>());
    }

    // The words break where the box ends, at a blank: the figures of the art. 67 warning are
    // all on view.
    void aCapoAlloSpazio() {
        const QFontMetrics fm(QFont(QStringLiteral("Sans"), 10));
        const QString riga =
            QStringLiteral("RAPPRESENTEREBBE 999 CONDÒMINI SU 999 (AL MASSIMO 199) "
                           "E 999,9999 MILLESIMI SU 1000,0000 (AL MASSIMO 200,0000).");
        const int larga = fm.horizontalAdvance(riga) / 2;
        const QStringList righe = FrmMsgBoxMod::ACapo(riga, fm, larga).split(QLatin1Char('\n'));
        QVERIFY(righe.size() >= 2);
        for (const QString& r : righe) {
            QVERIFY(fm.horizontalAdvance(r) <= larga);
            QVERIFY(!r.startsWith(QLatin1Char(' ')) && !r.endsWith(QLatin1Char(' ')));
        }
        QCOMPARE(righe.join(QLatin1Char(' ')), riga);
        // A path breaks after a folder; a line that fits and the given breaks stay.
        const QString senzaSpazi = QString(kPercorso).remove(QLatin1Char(' '));
        const QString percorso =
            FrmMsgBoxMod::ACapo(senzaSpazi, fm, fm.horizontalAdvance(senzaSpazi) / 2);
        QVERIFY(percorso.split(QLatin1Char('\n')).first().endsWith(QLatin1Char('/')));
        QCOMPARE(FrmMsgBoxMod::ACapo(QStringLiteral("A\n\nB"), fm, 1000), QStringLiteral("A\n\nB"));
    }
};

QTEST_MAIN(ProvaMessaggiInteri)
#include "test_messaggi_interi.moc"
