/*
 * Cleans text and encodes it. PulisciStringa and CompattaSpazi treat NULs and code-255 characters
 * as blanks when trimming and compacting. ChiavePersona builds a case-folded key on top of them.
 * CodificaTesto turns text into cp1252 bytes and XORs each with a key from its position. It writes
 * a printable result as itself and any other as two upper-case hex digits; DecodificaTesto
 * reverses each step.
 */
#include "FunStrin.h"

#include "Testo1252.h"

namespace {

bool DaScartare(QChar c) {
    return c.unicode() == 0 || c.unicode() == 0xFF;
}

constexpr int kInizio = 17;
constexpr int kPasso = 7;
constexpr int kModulo = 97;

// The position is reduced modulo 97 first, so keys repeat every 97 bytes and stay below 97:
// position 0 gives 17, 1 gives 24, 12 gives 101 mod 97, which is 4.
unsigned char Chiave(qsizetype posizione) {
    return static_cast<unsigned char>((kInizio + kPasso * (posizione % kModulo)) % kModulo);
}

// Hex digits are never written as themselves, so the decoder cannot confuse a literal character
// with the start of a hex pair.
bool ValeDaSe(unsigned char v) {
    if (v <= 0x20 || v >= 0x7F || v == '"') return false;
    if (v >= '0' && v <= '9') return false;
    if (v >= 'A' && v <= 'F') return false;
    return true;
}

int Esadecimale(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

} // namespace

// Example: "\0 ab\0c " trims to "ab\0c", and the inner NUL becomes a blank, giving "ab c".
QString PulisciStringa(const QString& testo) {
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    auto vuoto = [](QChar c) { return c == QLatin1Char(' ') || DaScartare(c); };
    while (inizio < fine && vuoto(testo.at(inizio)))
        ++inizio;
    while (fine > inizio && vuoto(testo.at(fine - 1)))
        --fine;
    QString r = testo.mid(inizio, fine - inizio);
    for (QChar& c : r)
        if (DaScartare(c)) c = QLatin1Char(' ');
    return r;
}

QString CompattaSpazi(const QString& testo) {
    QString r;
    r.reserve(testo.size());
    bool inSpazio = false;
    for (QChar c : testo) {
        if (c == QLatin1Char(' ') || DaScartare(c)) {
            if (!inSpazio) r.append(QLatin1Char(' '));
            inSpazio = true;
        } else {
            r.append(c);
            inSpazio = false;
        }
    }
    return PulisciStringa(r);
}

QString AllineaSinistra(const QString& testo, int larghezza) {
    // A text longer than the width comes back whole, never cut.
    if (larghezza < testo.size()) return testo;
    return testo + QString(larghezza - testo.size(), QLatin1Char(' '));
}

QString AllineaDestra(const QString& testo, int larghezza) {
    if (larghezza < testo.size()) return testo;
    return QString(larghezza - testo.size(), QLatin1Char(' ')) + testo;
}

QString DecodificaTesto(const QString& codificato) {
    QByteArray risultato;
    risultato.reserve(codificato.size());
    for (qsizetype i = 0; i < codificato.size();) {
        unsigned char valore;
        const int alto = Esadecimale(codificato.at(i));
        // Two upper-case hex digits form one byte; any other character is its own cp1252 byte. The
        // key is indexed by bytes produced so far, which matches the encoder's byte position.
        if (alto >= 0 && i + 1 < codificato.size() && Esadecimale(codificato.at(i + 1)) >= 0) {
            valore = static_cast<unsigned char>(alto * 16 + Esadecimale(codificato.at(i + 1)));
            i += 2;
        } else {
            valore = static_cast<unsigned char>(CarattereCp1252(codificato.at(i)));
            i += 1;
        }
        risultato.append(static_cast<char>(valore ^ Chiave(risultato.size())));
    }
    return DaCp1252(risultato);
}

QString CodificaTesto(const QString& testo) {
    const QByteArray byte = ACp1252(testo);
    QString r;
    for (qsizetype i = 0; i < byte.size(); ++i) {
        // Example: 'A' (0x41) at position 0 XOR 17 gives 0x50, which is printable and not a hex
        // digit, so it is written as "P".
        const auto v =
            static_cast<unsigned char>(static_cast<unsigned char>(byte.at(i)) ^ Chiave(i));
        if (ValeDaSe(v))
            r.append(QChar(v));
        else
            r.append(QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper());
    }
    return r;
}

QString ChiavePersona(const QString& nome) {
    // Case folding rather than lower-casing, for case-insensitive comparison of names.
    return CompattaSpazi(nome).toCaseFolded();
}
