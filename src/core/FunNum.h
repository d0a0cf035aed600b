#pragma once

#include <QString>

// The last `cifre` digits of n + 10^cifre: (5, 2) -> "05", (123, 2) -> "23".
QString NumeroConZeri(int n, int cifre);
// Decimal digits of n, sign not counted.
int ContaCifre(long long n);
// A millesimi text normalised to integer digits, the separator and exactly four
// decimals (extra decimals dropped, not rounded); a point or a comma is taken as the
// separator on any system; anything else gives 0<sep>0000.
QString FormattaMillesimi(const QString& testo, const QString& separatoreDecimale);
// A double as the system writes it: at most 15 significant digits, the system's decimal
// separator, no exponent for ordinary values. So a sum that is 1000 in decimal arithmetic
// reads "1000" despite the rounding errors of binary addition.
QString TestoDoppio(double valore, const QString& separatoreDecimale);
// A number of millesimi (one owner's, or a sum) as every window and total box shows it: written
// as the system writes a double, then normalised to four decimals.
QString TestoMillesimi(double valore, const QString& separatoreDecimale);
// Millesimi text (with either separator) to a number, as the system conversion does.
double ValoreMillesimi(const QString& testo, const QString& separatoreDecimale);
