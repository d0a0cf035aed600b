/*
 * Breaks a paragraph of the minutes into CR LF lines of LarghezzaVerbale characters, cutting after
 * the last separator that fits. Each full line is widened to the width with extra blanks after its
 * separators.
 */
#include "RigheVerbale.h"

#include "FunStrin.h"

namespace {

bool Separatore(QChar c) {
    switch (c.unicode()) {
    case ' ':
    case ',':
    case '.':
    case ';':
    case '\\':
    case '/':
        return true;
    default:
        return false;
    }
}

void TogliUnoSpazioIniziale(QString& riga) {
    if (riga.startsWith(QLatin1Char(' '))) riga.remove(0, 1);
}

} // namespace

QString FormattaRighe(const QString& testo) {
    QString risultato;
    QString resto = testo;
    while (resto.size() > LarghezzaVerbale) {
        qsizetype taglio = LarghezzaVerbale;
        // Searching down from the width keeps the separator at the end of the line. With no
        // separator in reach, the cut falls hard at the width.
        for (qsizetype p = LarghezzaVerbale; p >= 1; --p) {
            if (Separatore(resto.at(p - 1))) {
                taglio = p;
                break;
            }
        }
        QString riga = Giustifica(resto.left(taglio), LarghezzaVerbale) + QStringLiteral("\r\n");
        resto = resto.mid(taglio);
        TogliUnoSpazioIniziale(riga);
        risultato += riga;
    }
    TogliUnoSpazioIniziale(resto);
    return risultato + resto;
}

QString Giustifica(const QString& riga, int larghezza) {
    QString t = PulisciStringa(riga);
    // Already as wide as the width or wider: returned as given, not cleaned.
    if (t.size() >= larghezza) return riga;
    qsizetype quota = larghezza - t.size();
    for (;;) {
        QString nuova;
        nuova.reserve(larghezza + 1);
        bool separatoreTrovato = false;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            nuova.append(c);
            if (Separatore(c)) {
                separatoreTrovato = true;
                nuova.append(QLatin1Char(' '));
                // If cleaning leaves "a b c" unchanged, width 7 needs 2 blanks: one extra after
                // each space gives "a  b  c".
                if (--quota == 0) return nuova + t.mid(i + 1);
            }
        }
        if (!separatoreTrovato) return nuova;
        t = PulisciStringa(nuova);
    }
}
