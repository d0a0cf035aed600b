/*
 * Maps each recorded bold string to the character range where it falls in the minutes' text.
 */
#include "TestoVerbale.h"

std::vector<Intervallo> PosizioniGrassetto(const QString& testo, const Elenco<QString>& stringhe) {
    std::vector<Intervallo> trovate;
    qsizetype inizio = 0;
    for (QString s : stringhe) {
        // A string may hold the line breaks typed into an agenda item.
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (s.isEmpty()) continue;
        const qsizetype p = testo.indexOf(s, inizio, Qt::CaseInsensitive);
        if (p < 0) continue;
        trovate.push_back({static_cast<int>(p), static_cast<int>(s.size())});
        // Advancing by one, not past the match, lets the next string overlap or start inside this
        // one.
        inizio = p + 1;
    }
    return trovate;
}
