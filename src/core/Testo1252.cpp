#include "Testo1252.h"

#include <array>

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
