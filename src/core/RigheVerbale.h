#pragma once

#include <QString>

// Width of a line of the minutes text.
inline constexpr int LarghezzaVerbale = 75;

// Breaks a sentence of the minutes into lines of at most 75 characters, every line
// but the last justified to 75; lines joined by CR LF, none after the last.
QString FormattaRighe(const QString& testo);
// Widens the gaps after blanks and punctuation until the line is `larghezza` long.
QString Giustifica(const QString& riga, int larghezza);
