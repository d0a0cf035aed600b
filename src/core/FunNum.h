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

// A total of millesimi, added in integers of ten-thousandths (millesimi have four decimals) and
// written rounded to them. Added as doubles, the shares of 87 owners and more that make 1000 in
// decimal drift below it and, cut to four decimals, read 999,9999: every total shown or printed
// is added here instead.
class SommaEsattaMillesimi {
  public:
    SommaEsattaMillesimi& Aggiungi(double millesimi);
    // A typed or stored text, with either separator; a blank or unreadable text adds nothing.
    SommaEsattaMillesimi& Aggiungi(const QString& testo, const QString& separatoreDecimale);
    long long Decimillesimi() const { return decimillesimi_; }
    // The nearest double to the exact total: written by TestoMillesimi, it reads as the total.
    double Valore() const;
    // "1000,0000": integer digits, the separator and four decimals, from the integer.
    QString Testo(const QString& separatoreDecimale) const;

  private:
    long long decimillesimi_ = 0;
};
