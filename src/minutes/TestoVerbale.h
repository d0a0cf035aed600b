#pragma once

#include "Elenco.h"

#include <QString>
#include <vector>

// A stretch of the minutes' text, in characters from 0.
struct Intervallo {
    int inizio = 0;
    int lunghezza = 0;
    bool operator==(const Intervallo&) const = default;
};

// Where the bold strings of the minutes fall in `testo` (paragraphs separated by LF).
// Each string is looked for without regard to case, also inside words, from the
// position just after the start of the previous one found, so they are found only in
// the order in which they were recorded; a missing one leaves the search where it was,
// an empty one is skipped.
std::vector<Intervallo> PosizioniGrassetto(const QString& testo, const Elenco<QString>& stringhe);
