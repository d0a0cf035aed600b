#pragma once

#include "Elenco.h"
#include "Record.h"

#include <QString>

// What the check of a typed millesimi text keeps: at most three integer digits, the
// first decimal separator and at most four decimals; anything else is dropped and makes
// the text invalid. No range test: "", "," and ",5" are valid.
struct EsitoMillesimi {
    QString testo; // the kept characters
    bool invalido = false;
};
EsitoMillesimi ControllaTestoMillesimi(const QString& testo, const QString& separatoreDecimale);

// The example shown when a millesimi text was invalid.
QString MessaggioEsempioMillesimi(const QString& separatoreDecimale);

// Sum of the owners' millesimi (blank texts skipped), added exactly in ten-thousandths, and
// that sum as the total box shows it: rounded to four decimals.
double SommaMillesimi(const Elenco<Proprietario>& proprietari, const QString& separatoreDecimale);
QString TestoSommaMillesimi(double somma, const QString& separatoreDecimale);
// "1000" + separator + "0000": the total that needs no question before saving.
QString TotaleEsatto(const QString& separatoreDecimale);
// The warning limit, with room for the rounding of binary sums.
inline bool SuperaMille(double somma) {
    return somma > 1000.00001;
}
