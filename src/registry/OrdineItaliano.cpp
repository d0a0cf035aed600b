#include "OrdineItaliano.h"

#include <algorithm>
#include <iterator>

namespace {

// Each character of Windows-1252 with its place in the Italian alphabetical order: the
// primary weight (the letter, the digit or the sign, whatever its accent or case) and the
// secondary one (the accent within its letter, 0 for none). It is the order the Unicode
// collation gives Italian text with case ignored, taken once and kept here, so that the
// program sorts the same on every system.
struct Peso {
    char16_t carattere;
    quint16 primario;
    quint16 secondario;
};

// clang-format off
constexpr Peso Pesi[] = {
    {0x0009, 1, 0}, // U+0009
    {0x000A, 2, 0}, // U+000A
    {0x000B, 3, 0}, // U+000B
    {0x000C, 4, 0}, // U+000C
    {0x000D, 5, 0}, // U+000D
    {0x0020, 6, 0}, // U+0020
    {0x0021, 14, 0}, // !
    {0x0022, 26, 0}, // "
    {0x0023, 45, 0}, // #
    {0x0024, 76, 0}, // $
    {0x0025, 46, 0}, // %
    {0x0026, 44, 0}, // &
    {0x0027, 20, 0}, // '
    {0x0028, 32, 0}, // (
    {0x0029, 33, 0}, // )
    {0x002A, 41, 0}, // *
    {0x002B, 62, 0}, // +
    {0x002C, 11, 0}, // ,
    {0x002D, 8, 0}, // -
    {0x002E, 18, 0}, // .
    {0x002F, 42, 0}, // /
    {0x0030, 80, 0}, // 0
    {0x0031, 81, 0}, // 1
    {0x0032, 82, 0}, // 2
    {0x0033, 83, 0}, // 3
    {0x0034, 84, 0}, // 4
    {0x0035, 85, 0}, // 5
    {0x0036, 86, 0}, // 6
    {0x0037, 87, 0}, // 7
    {0x0038, 88, 0}, // 8
    {0x0039, 89, 0}, // 9
    {0x003A, 13, 0}, // :
    {0x003B, 12, 0}, // ;
    {0x003C, 66, 0}, // <
    {0x003D, 67, 0}, // =
    {0x003E, 68, 0}, // >
    {0x003F, 16, 0}, // ?
    {0x0040, 40, 0}, // @
    {0x0041, 90, 0}, // A
    {0x0042, 91, 0}, // B
    {0x0043, 92, 0}, // C
    {0x0044, 93, 0}, // D
    {0x0045, 94, 0}, // E
    {0x0046, 95, 0}, // F
    {0x0047, 97, 0}, // G
    {0x0048, 98, 0}, // H
    {0x0049, 99, 0}, // I
    {0x004A, 100, 0}, // J
    {0x004B, 101, 0}, // K
    {0x004C, 102, 0}, // L
    {0x004D, 103, 0}, // M
    {0x004E, 104, 0}, // N
    {0x004F, 105, 0}, // O
    {0x0050, 106, 0}, // P
    {0x0051, 107, 0}, // Q
    {0x0052, 108, 0}, // R
    {0x0053, 109, 0}, // S
    {0x0054, 110, 0}, // T
    {0x0055, 111, 0}, // U
    {0x0056, 112, 0}, // V
    {0x0057, 113, 0}, // W
    {0x0058, 114, 0}, // X
    {0x0059, 115, 0}, // Y
    {0x005A, 116, 0}, // Z
    {0x005B, 34, 0}, // [
    {0x005C, 43, 0}, // backslash
    {0x005D, 35, 0}, // ]
    {0x005E, 54, 0}, // ^
    {0x005F, 7, 0}, // _
    {0x0060, 51, 0}, // `
    {0x0061, 90, 0}, // a
    {0x0062, 91, 0}, // b
    {0x0063, 92, 0}, // c
    {0x0064, 93, 0}, // d
    {0x0065, 94, 0}, // e
    {0x0066, 95, 0}, // f
    {0x0067, 97, 0}, // g
    {0x0068, 98, 0}, // h
    {0x0069, 99, 0}, // i
    {0x006A, 100, 0}, // j
    {0x006B, 101, 0}, // k
    {0x006C, 102, 0}, // l
    {0x006D, 103, 0}, // m
    {0x006E, 104, 0}, // n
    {0x006F, 105, 0}, // o
    {0x0070, 106, 0}, // p
    {0x0071, 107, 0}, // q
    {0x0072, 108, 0}, // r
    {0x0073, 109, 0}, // s
    {0x0074, 110, 0}, // t
    {0x0075, 111, 0}, // u
    {0x0076, 112, 0}, // v
    {0x0077, 113, 0}, // w
    {0x0078, 114, 0}, // x
    {0x0079, 115, 0}, // y
    {0x007A, 116, 0}, // z
    {0x007B, 36, 0}, // {
    {0x007C, 70, 0}, // |
    {0x007D, 37, 0}, // }
    {0x007E, 72, 0}, // ~
    {0x00A0, 6, 0}, // U+00A0
    {0x00A1, 15, 0}, // ¡
    {0x00A2, 75, 0}, // ¢
    {0x00A3, 77, 0}, // £
    {0x00A4, 74, 0}, // ¤
    {0x00A5, 78, 0}, // ¥
    {0x00A6, 71, 0}, // ¦
    {0x00A7, 38, 0}, // §
    {0x00A8, 56, 0}, // ¨
    {0x00A9, 60, 0}, // ©
    {0x00AA, 90, 0}, // ª
    {0x00AB, 30, 0}, // «
    {0x00AC, 69, 0}, // ¬
    {0x00AE, 61, 0}, // ®
    {0x00AF, 55, 0}, // ¯
    {0x00B0, 59, 0}, // °
    {0x00B1, 63, 0}, // ±
    {0x00B2, 82, 0}, // ²
    {0x00B3, 83, 0}, // ³
    {0x00B4, 52, 0}, // ´
    {0x00B5, 118, 0}, // µ
    {0x00B6, 39, 0}, // ¶
    {0x00B7, 19, 0}, // ·
    {0x00B8, 57, 0}, // ¸
    {0x00B9, 81, 0}, // ¹
    {0x00BA, 105, 0}, // º
    {0x00BB, 31, 0}, // »
    {0x00BF, 17, 0}, // ¿
    {0x00C0, 90, 2}, // À
    {0x00C1, 90, 1}, // Á
    {0x00C2, 90, 3}, // Â
    {0x00C3, 90, 6}, // Ã
    {0x00C4, 90, 5}, // Ä
    {0x00C5, 90, 4}, // Å
    {0x00C7, 92, 1}, // Ç
    {0x00C8, 94, 2}, // È
    {0x00C9, 94, 1}, // É
    {0x00CA, 94, 3}, // Ê
    {0x00CB, 94, 4}, // Ë
    {0x00CC, 99, 2}, // Ì
    {0x00CD, 99, 1}, // Í
    {0x00CE, 99, 3}, // Î
    {0x00CF, 99, 4}, // Ï
    {0x00D0, 93, 1}, // Ð
    {0x00D1, 104, 1}, // Ñ
    {0x00D2, 105, 2}, // Ò
    {0x00D3, 105, 1}, // Ó
    {0x00D4, 105, 3}, // Ô
    {0x00D5, 105, 5}, // Õ
    {0x00D6, 105, 4}, // Ö
    {0x00D7, 65, 0}, // ×
    {0x00D8, 105, 6}, // Ø
    {0x00D9, 111, 2}, // Ù
    {0x00DA, 111, 1}, // Ú
    {0x00DB, 111, 3}, // Û
    {0x00DC, 111, 4}, // Ü
    {0x00DD, 115, 1}, // Ý
    {0x00DE, 117, 0}, // Þ
    {0x00E0, 90, 2}, // à
    {0x00E1, 90, 1}, // á
    {0x00E2, 90, 3}, // â
    {0x00E3, 90, 6}, // ã
    {0x00E4, 90, 5}, // ä
    {0x00E5, 90, 4}, // å
    {0x00E7, 92, 1}, // ç
    {0x00E8, 94, 2}, // è
    {0x00E9, 94, 1}, // é
    {0x00EA, 94, 3}, // ê
    {0x00EB, 94, 4}, // ë
    {0x00EC, 99, 2}, // ì
    {0x00ED, 99, 1}, // í
    {0x00EE, 99, 3}, // î
    {0x00EF, 99, 4}, // ï
    {0x00F0, 93, 1}, // ð
    {0x00F1, 104, 1}, // ñ
    {0x00F2, 105, 2}, // ò
    {0x00F3, 105, 1}, // ó
    {0x00F4, 105, 3}, // ô
    {0x00F5, 105, 5}, // õ
    {0x00F6, 105, 4}, // ö
    {0x00F7, 64, 0}, // ÷
    {0x00F8, 105, 6}, // ø
    {0x00F9, 111, 2}, // ù
    {0x00FA, 111, 1}, // ú
    {0x00FB, 111, 3}, // û
    {0x00FC, 111, 4}, // ü
    {0x00FD, 115, 1}, // ý
    {0x00FE, 117, 0}, // þ
    {0x00FF, 115, 2}, // ÿ
    {0x0160, 109, 1}, // Š
    {0x0161, 109, 1}, // š
    {0x0178, 115, 2}, // Ÿ
    {0x017D, 116, 1}, // Ž
    {0x017E, 116, 1}, // ž
    {0x0192, 96, 0}, // ƒ
    {0x02C6, 58, 0}, // ˆ
    {0x02DC, 53, 0}, // ˜
    {0x2013, 9, 0}, // –
    {0x2014, 10, 0}, // —
    {0x2018, 21, 0}, // ‘
    {0x2019, 22, 0}, // ’
    {0x201A, 23, 0}, // ‚
    {0x201C, 27, 0}, // “
    {0x201D, 28, 0}, // ”
    {0x201E, 29, 0}, // „
    {0x2020, 48, 0}, // †
    {0x2021, 49, 0}, // ‡
    {0x2022, 50, 0}, // •
    {0x2030, 47, 0}, // ‰
    {0x2039, 24, 0}, // ‹
    {0x203A, 25, 0}, // ›
    {0x2044, 73, 0}, // ⁄
    {0x20AC, 79, 0}, // €
};
// clang-format on

// The characters that sort as two or three: a ligature (Æ, Œ, ß) sorts as its letters, after
// every accented form of its first letter; ½ as 1⁄2, ™ as TM, … as three dots.
struct Espansione {
    char16_t carattere;
    char16_t parti[3];
    bool legatura;
};

constexpr Espansione Espansioni[] = {
    {0x00C6, {u'a', u'e', 0}, true},       {0x00E6, {u'a', u'e', 0}, true},
    {0x0152, {u'o', u'e', 0}, true},       {0x0153, {u'o', u'e', 0}, true},
    {0x00DF, {u's', u's', 0}, true},       {0x00BD, {u'1', 0x2044, u'2'}, false},
    {0x00BC, {u'1', 0x2044, u'4'}, false}, {0x00BE, {u'3', 0x2044, u'4'}, false},
    {0x2122, {u'T', u'M', 0}, false},      {0x2026, {u'.', u'.', u'.'}, false},
};

// Signs that do not count: control characters and the soft hyphen.
bool Ignorato(char16_t c) {
    return (c < 0x20 && !(c >= 0x09 && c <= 0x0D)) || (c >= 0x7F && c < 0xA0) || c == 0xAD;
}

// Characters outside Windows-1252 (never in a stored name) come after all the others, in
// code order.
constexpr int PrimoFuoriTabella = 1000;

const Peso* CercaPeso(char16_t c) {
    const auto it = std::lower_bound(std::begin(Pesi), std::end(Pesi), c,
                                     [](const Peso& p, char16_t v) { return p.carattere < v; });
    return it != std::end(Pesi) && it->carattere == c ? it : nullptr;
}

// The highest secondary weight of a letter: a ligature on it sorts after that.
quint16 UltimoAccento(quint16 primario) {
    quint16 massimo = 0;
    for (const Peso& p : Pesi)
        if (p.primario == primario) massimo = std::max(massimo, p.secondario);
    return massimo;
}

} // namespace

std::vector<quint16> ChiaveOrdineItaliano(const QString& testo) {
    std::vector<quint16> primari, secondari;
    primari.reserve(2 * static_cast<size_t>(testo.size()) + 1);
    secondari.reserve(static_cast<size_t>(testo.size()));
    auto aggiungi = [&](int p, int s) {
        primari.push_back(static_cast<quint16>(p));
        secondari.push_back(static_cast<quint16>(s));
    };
    for (const QChar q : testo) {
        const char16_t c = q.unicode();
        if (Ignorato(c)) continue;
        if (const Peso* p = CercaPeso(c)) {
            aggiungi(p->primario, p->secondario);
            continue;
        }
        const auto e = std::find_if(std::begin(Espansioni), std::end(Espansioni),
                                    [c](const Espansione& x) { return x.carattere == c; });
        if (e == std::end(Espansioni)) {
            aggiungi(std::min(PrimoFuoriTabella + c, 0xFFFF), 0);
            continue;
        }
        for (int k = 0; k < 3 && e->parti[k] != 0; ++k) {
            const Peso* p = CercaPeso(e->parti[k]);
            aggiungi(p->primario,
                     k == 0 && e->legatura ? UltimoAccento(p->primario) + 1 : p->secondario);
        }
    }
    // The letters decide first; the accents only between texts of the same letters.
    primari.push_back(0);
    primari.insert(primari.end(), secondari.begin(), secondari.end());
    return primari;
}

int ConfrontaOrdineItaliano(const QString& a, const QString& b) {
    const std::vector<quint16> ca = ChiaveOrdineItaliano(a), cb = ChiaveOrdineItaliano(b);
    return ca < cb ? -1 : (cb < ca ? 1 : 0);
}
