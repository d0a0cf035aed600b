#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// The Italian alphabetical order of names, case ignored, computed by the program itself
// (no system collation): the same on Linux and on Windows. Letters come after digits and
// digits after spaces and signs; accents count only between names of the same letters
// ("Citta" before "Città" before "Cittadella").
// The sort key of a text: keys compare as the texts do.
std::vector<quint16> ChiaveOrdineItaliano(const QString& testo);
// < 0, 0, > 0.
int ConfrontaOrdineItaliano(const QString& a, const QString& b);
