#include "Testo1252.h"

#include <array>
#include <utility>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes, read as the same C1 code.
constexpr std::array<char16_t, 32> kAlti = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

char CarattereCp1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kAlti[i] != 0 && kAlti[i] == u) return static_cast<char>(0x80 + i);
    // The unassigned C1 codes round-trip as themselves.
    if (u >= 0x80 && u < 0xA0 && kAlti[u - 0x80] == 0) return static_cast<char>(u);
    return '?';
}

QByteArray ACp1252(const QString& testo) {
    QByteArray risultato;
    risultato.resize(testo.size());
    char* d = risultato.data();
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        // A surrogate pair is one character that the code page cannot hold: one "?".
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate()) {
            *d++ = '?';
            ++i;
            continue;
        }
        *d++ = CarattereCp1252(c);
    }
    risultato.resize(d - risultato.data());
    return risultato;
}

QString DaCp1252(const char* dati, qsizetype lunghezza) {
    QString risultato(lunghezza, Qt::Uninitialized);
    QChar* d = risultato.data();
    for (qsizetype i = 0; i < lunghezza; ++i) {
        const auto b = static_cast<unsigned char>(dati[i]);
        if (b >= 0x80 && b < 0xA0 && kAlti[b - 0x80] != 0)
            d[i] = QChar(kAlti[b - 0x80]);
        else
            d[i] = QChar(b);
    }
    return risultato;
}

QString DaCp1252(const QByteArray& byte) {
    return DaCp1252(byte.constData(), byte.size());
}

namespace {

// What a stored field keeps: the code page's characters but "ÿ", whose code 255 the cleaning
// of a read field turns into a blank.
bool In1252(char32_t u) {
    if (u > 0xFFFF || u == 0xFF) return false;
    const QChar c(static_cast<char16_t>(u));
    return c.unicode() == '?' || CarattereCp1252(c) != '?';
}

// Letters and signs with no decomposition to letters the code page holds.
constexpr std::pair<char32_t, const char*> kSpeciali[] = {
    {0x0141, "L"},    {0x0142, "l"},    {0x0110, "D"},  {0x0111, "d"},  {0x0126, "H"},
    {0x0127, "h"},    {0x0131, "i"},    {0x013F, "L"},  {0x0140, "l"},  {0x014A, "N"},
    {0x014B, "n"},    {0x0166, "T"},    {0x0167, "t"},  {0x1E9E, "SS"}, {0x0138, "k"},
    {0x2265, ">="},   {0x2264, "<="},   {0x2260, "<>"}, {0x2248, "~"},  {0x2212, "-"},
    {0x2010, "-"},    {0x2011, "-"},    {0x2012, "-"},  {0x2015, "-"},  {0x2192, "->"},
    {0x2190, "<-"},   {0x2194, "<->"},  {0x21D2, "=>"}, {0x2032, "'"},  {0x2033, "\""},
    {0x2219, "\xB7"}, {0x22C5, "\xB7"}, {0x2044, "/"},  {0x2215, "/"},  {0x201B, "'"},
    {0x201F, "\""},
};

} // namespace

QString Sostituto1252(char32_t u) {
    for (const auto& [c, s] : kSpeciali)
        if (c == u) return QString::fromLatin1(s);
    // A letter with marks gives its letter: "ř" -> "r", "Ș" -> "S"; a compatibility form
    // gives its plain one: "ﬁ" -> "fi", "№" -> "No".
    const QString scomposto = QString::fromUcs4(&u, 1).normalized(QString::NormalizationForm_KD);
    QString r;
    for (const char32_t v : scomposto.toUcs4()) {
        if (QChar::category(v) == QChar::Mark_NonSpacing) continue;
        if (!In1252(v)) return QString();
        r += QString::fromUcs4(&v, 1);
    }
    return r == QString::fromUcs4(&u, 1) ? QString() : r;
}

TestoPer1252 AdattaA1252(const QString& testo) {
    TestoPer1252 t;
    // "e" followed by a combining accent is the "è" the code page holds.
    const QString composto = testo.normalized(QString::NormalizationForm_C);
    for (const char32_t u : composto.toUcs4()) {
        if (In1252(u)) {
            t.adattato += QString::fromUcs4(&u, 1);
            continue;
        }
        const QString c = QString::fromUcs4(&u, 1);
        if (!t.rifiutati.contains(c)) t.rifiutati << c;
        t.adattato += Sostituto1252(u);
    }
    return t;
}

QString MessaggioCaratteriNon1252(const TestoPer1252& t) {
    QStringList citati;
    for (const QString& c : t.rifiutati)
        citati << QStringLiteral("'") + c + QStringLiteral("'");
    const bool uno = t.rifiutati.size() == 1;
    QString m = (uno ? QStringLiteral("IL CARATTERE ") : QStringLiteral("I CARATTERI ")) +
                citati.join(QStringLiteral(", ")) +
                (uno ? QStringLiteral(" NON PUO' ESSERE REGISTRATO")
                     : QStringLiteral(" NON POSSONO ESSERE REGISTRATI")) +
                QStringLiteral("\r\n(I DATI SONO SCRITTI IN WINDOWS-1252).");
    if (t.adattato.isEmpty()) return m;
    return m + QStringLiteral("\r\n\r\nVUOI SCRIVERE '") + t.adattato +
           QStringLiteral("' AL SUO POSTO ?");
}
