/*
 * Unit tests of the text, number, date and click-timing helpers: each test feeds fixed inputs and
 * compares the exact string or value returned. The share tests fix the rules for thousandths
 * written with either decimal mark, with four decimals and exact totals. The encoding tests check
 * that each encoder reverses and which characters or bytes it may produce.
 */
#include "FunCalen.h"
#include "FunNum.h"
#include "FunStrin.h"
#include "Supporto.h"
#include "Testo1252.h"

#include <gtest/gtest.h>

// A string made only of NULs cleans to empty. Spaces are trimmed at both ends, a trailing
// character 255 is dropped and a NUL inside becomes a space.
TEST(PulisciStringa, TogliePaddingNulECodice255) {
    EXPECT_EQ(PulisciStringa(QString(64, QChar(0))), QString());
    EXPECT_EQ(PulisciStringa(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(PulisciStringa(QStringLiteral("abc") + QChar(0xFF)), QStringLiteral("abc"));
    EXPECT_EQ(PulisciStringa(QStringLiteral("a") + QChar(0) + QStringLiteral("b")),
              QStringLiteral("a b"));
    // Other white space stays.
    EXPECT_EQ(PulisciStringa(QStringLiteral("\ta\r\n ")), QStringLiteral("\ta\r\n"));
}

// The two NULs and the spaces around them collapse into one space, as every other run of spaces
// does, and the ends are trimmed.
TEST(CompattaSpazi, UnoSpazioTraLeParole) {
    EXPECT_EQ(CompattaSpazi(QStringLiteral("  Via   degli") + QChar(0) + QChar(0) +
                            QStringLiteral(" esempi  3 ")),
              QStringLiteral("Via degli esempi 3"));
}

// Padding reaches the width with spaces; a five-character text for width four comes back whole,
// never cut.
TEST(Allineamenti, RiempionoONonToccano) {
    EXPECT_EQ(AllineaSinistra(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(AllineaDestra(QStringLiteral("ab"), 4), QStringLiteral("  ab"));
    EXPECT_EQ(AllineaSinistra(QStringLiteral("abcde"), 4), QStringLiteral("abcde"));
    EXPECT_EQ(AllineaDestra(QStringLiteral("abcde"), 4), QStringLiteral("abcde"));
}

// A number wider than asked keeps only its last digits: 123 in two digits gives "23". ContaCifre
// counts 0 as one digit and ignores the sign.
TEST(Numeri, NumeroConZeriEContaCifre) {
    EXPECT_EQ(NumeroConZeri(5, 2), QStringLiteral("05"));
    EXPECT_EQ(NumeroConZeri(21, 2), QStringLiteral("21"));
    EXPECT_EQ(NumeroConZeri(123, 2), QStringLiteral("23"));
    EXPECT_EQ(NumeroConZeri(7, 4), QStringLiteral("0007"));
    EXPECT_EQ(ContaCifre(0), 1);
    EXPECT_EQ(ContaCifre(9), 1);
    EXPECT_EQ(ContaCifre(1000), 4);
    EXPECT_EQ(ContaCifre(-123), 3);
}

struct CasoMillesimi {
    const char* ingresso;
    const char* virgola; // result with "," as the separator
    const char* punto;   // result with "."
};

// Either mark is taken as the decimal point, and the output uses the separator passed. Decimals
// past the fourth are cut, not rounded: "1,23456" gives "1,2345". Leading zeros and a missing
// integer part stay as written. Two marks, an inner space, a sign or an exponent give zero; only
// outer spaces are trimmed.
TEST(FormattaMillesimi, ConEntrambiISeparatori) {
    const CasoMillesimi casi[] = {
        {"", "0,0000", "0.0000"},
        {"abc", "0,0000", "0.0000"},
        {"1,2,3", "0,0000", "0.0000"},
        {"50,2", "50,2000", "50.2000"}, // either mark, on either system
        {"50.2", "50,2000", "50.2000"},
        {"143", "143,0000", "143.0000"},
        {"1,23456", "1,2345", "1.2345"},
        {"1.23456", "1,2345", "1.2345"},
        {",5", ",5000", ".5000"},
        {".5", ",5000", ".5000"},
        {"007,1", "007,1000", "007.1000"},
        {"1.000,5", "0,0000", "0.0000"},
        {"1 000", "0,0000", "0.0000"},
        {"-5", "0,0000", "0.0000"},
        {"1e3", "0,0000", "0.0000"},
        {"  12,5  ", "12,5000", "12.5000"},
        {"1000", "1000,0000", "1000.0000"},
        {"1.2.3", "0,0000", "0.0000"},
        {"1.2,3", "0,0000", "0.0000"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(FormattaMillesimi(QString::fromUtf8(c.ingresso), QStringLiteral(",")),
                  QString::fromUtf8(c.virgola))
            << c.ingresso;
        EXPECT_EQ(FormattaMillesimi(QString::fromUtf8(c.ingresso), QStringLiteral(".")),
                  QString::fromUtf8(c.punto))
            << c.ingresso;
    }
    EXPECT_EQ(FormattaMillesimi(QStringLiteral("1000"), QStringLiteral(",")).size(), 9);
}

// The ten sample shares added as doubles are not exactly 1000, yet fifteen significant digits
// print "1000". The value 100/12 shows all fifteen digits.
TEST(TestoDoppio, QuindiciCifreSignificative) {
    double somma = 0;
    for (double m :
         {50.2, 93.444, 48.567, 50.3, 143.5, 150.136, 123.964, 23.6789, 150.898, 165.3121})
        somma += m;
    EXPECT_EQ(TestoDoppio(somma, QStringLiteral(",")), QStringLiteral("1000"));
    EXPECT_EQ(FormattaMillesimi(TestoDoppio(somma, QStringLiteral(",")), QStringLiteral(",")),
              QStringLiteral("1000,0000"));
    EXPECT_EQ(TestoDoppio(100.0 / 12, QStringLiteral(",")), QStringLiteral("8,33333333333333"));
    EXPECT_EQ(TestoDoppio(0.5, QStringLiteral(".")), QStringLiteral("0.5"));
}

// Shares that make 1000 in decimal make 1000,0000 however many they are (added as doubles,
// 39, 87 or 999 owners read 999,9999); a total is rounded to four decimals, never cut.
TEST(SommaEsattaMillesimi, MilleEsattiPerOgniNumeroDiCondomini) {
    // Each total is kept in ten-thousandths as an integer, so for every n from 2 to 999 it must be
    // exactly 1000 × 10000 = 10000000.
    for (int n = 2; n <= 999; ++n) {
        SommaEsattaMillesimi s;
        for (const QString& q : QuoteCheFannoMille(n))
            s.Aggiungi(q, QStringLiteral(","));
        ASSERT_EQ(s.Decimillesimi(), 10000000) << n;
        ASSERT_EQ(s.Testo(QStringLiteral(",")), QStringLiteral("1000,0000")) << n;
        ASSERT_EQ(TestoMillesimi(s.Valore(), QStringLiteral(",")), QStringLiteral("1000,0000"))
            << n;
    }
    // A double is rounded to the nearest ten-thousandth: 0.00005 gives 0.0001 and 333.33335 gives
    // 333.3334, 0.00004999 gives zero, and 999.99999999999 reaches 1000.0000.
    const struct {
        double valore;
        const char* atteso;
    } casi[] = {{999.99999999999, "1000.0000"},
                {0.00004999, "0.0000"},
                {0.00005, "0.0001"},
                {-12.5, "-12.5000"},
                {0, "0.0000"},
                {333.33335, "333.3334"}};
    for (const auto& c : casi)
        EXPECT_EQ(SommaEsattaMillesimi().Aggiungi(c.valore).Testo(QStringLiteral(".")),
                  QString::fromUtf8(c.atteso))
            << c.valore;
    // Empty and unreadable texts add nothing. "0.1" and "0,2" are both read whatever separator is
    // passed, so the total is 0,3000.
    SommaEsattaMillesimi s;
    s.Aggiungi(QStringLiteral(""), QStringLiteral(",")).Aggiungi(QStringLiteral("x"), ",");
    s.Aggiungi(QStringLiteral("0.1"), QStringLiteral(",")).Aggiungi(QStringLiteral("0,2"), ",");
    EXPECT_EQ(s.Testo(QStringLiteral(",")), QStringLiteral("0,3000"));
}

TEST(ValoreMillesimi, LeggeEntrambiISeparatori) {
    EXPECT_DOUBLE_EQ(ValoreMillesimi(QStringLiteral("50,2000"), QStringLiteral(",")), 50.2);
    EXPECT_DOUBLE_EQ(ValoreMillesimi(QStringLiteral("50.2000"), QStringLiteral(".")), 50.2);
    EXPECT_DOUBLE_EQ(ValoreMillesimi(QStringLiteral("1000,000"), QStringLiteral(",")), 1000);
    EXPECT_DOUBLE_EQ(ValoreMillesimi(QStringLiteral("xx"), QStringLiteral(",")), 0);
}

// February has 29 days in 2024 and 2000 and 28 in 1900 and 2100, as the Gregorian rule says; a
// month outside 1 to 12 gives 31.
TEST(GiorniDelMese, CalendarioGregoriano) {
    const struct {
        int mese, anno, giorni;
    } casi[] = {{1, 2026, 31},  {4, 2026, 30}, {6, 2026, 30}, {9, 2026, 30}, {11, 2026, 30},
                {12, 2026, 31}, {2, 2024, 29}, {2, 2026, 28}, {2, 1900, 28}, {2, 2100, 28},
                {2, 2000, 29},  {0, 2026, 31}, {13, 2026, 31}};
    for (const auto& c : casi)
        EXPECT_EQ(GiorniDelMese(c.mese, c.anno), c.giorni) << c.mese << "/" << c.anno;
}

// The fake clock is set by hand. A click counts only once the interval has passed since the
// activation or the last accepted click: after 0.2 s it is refused, after 0.4 s it is accepted.
TEST(ControlloDoppioClic, IgnoraIClicTroppoVicini) {
    AmbienteProva a;
    a.orologio.secondi = 100.0;
    OrologioClic clic = a.g.Clic();
    clic.SegnaAttivazione(); // the window becomes active
    a.orologio.secondi = 100.2;
    EXPECT_FALSE(clic.ClicAccettato(IntervalloClic)); // too soon after the activation
    a.orologio.secondi = 100.4;
    EXPECT_TRUE(clic.ClicAccettato(IntervalloClic));
    a.orologio.secondi = 100.6; // 0.2 s after the accepted click
    EXPECT_FALSE(clic.ClicAccettato(IntervalloClic));
    a.orologio.secondi = 100.8; // 0.4 s after it
    EXPECT_TRUE(clic.ClicAccettato(IntervalloClic));
    a.orologio.secondi = 101.1;
    EXPECT_FALSE(clic.ClicAccettato(IntervalloDoppioClicFile));
}

// Every text comes back from the round trip unchanged. Every encoded character lies between 0x21
// and 0x7E, so the encoded text holds printable ASCII with no space.
TEST(DecodificaTesto, InversaDellaCodifica) {
    EXPECT_EQ(DecodificaTesto(QString()), QString());
    EXPECT_EQ(CodificaTesto(QString()), QString());
    const QString testi[] = {
        QStringLiteral("Zelmora - Gestione delle assemblee condominiali"),
        QStringLiteral("Perché è già così: \"virgolette\", 0123456789 ABCDEF abcdef \\ / ~"),
        QString(300, QLatin1Char('x')),
        QStringLiteral("Riga\r\nsuccessiva\t€"),
    };
    for (const QString& t : testi) {
        const QString c = CodificaTesto(t);
        EXPECT_EQ(DecodificaTesto(c), t);
        for (QChar ch : c)
            EXPECT_TRUE(ch.unicode() > 0x20 && ch.unicode() < 0x7F) << qPrintable(c);
    }
    // Not the plain text.
    EXPECT_NE(CodificaTesto(QStringLiteral("Zelmora")), QStringLiteral("Zelmora"));
}

// Each character maps to one byte and back. The emoji, two UTF-16 units, still gives a single "?".
TEST(Testo1252, UnByteACarattere) {
    const QString t = QStringLiteral("àèéìòù€ŠœŸ ~");
    const QByteArray b = ACp1252(t);
    EXPECT_EQ(b, QByteArray("\xE0\xE8\xE9\xEC\xF2\xF9\x80\x8A\x9C\x9F ~"));
    EXPECT_EQ(DaCp1252(b), t);
    // What the code page cannot hold becomes "?", one per character.
    EXPECT_EQ(ACp1252(QStringLiteral("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
    // Every byte reads and writes back as itself.
    QByteArray tutti;
    for (int i = 0; i < 256; ++i)
        tutti.append(static_cast<char>(i));
    EXPECT_EQ(ACp1252(DaCp1252(tutti)), tutti);
}
