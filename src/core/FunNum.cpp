/*
 * Formats and reads millesimi and small numbers. Text is normalised to four decimals with either
 * separator accepted, and read back as a double. TestoMillesimi chains TestoDoppio into
 * FormattaMillesimi. SommaEsattaMillesimi keeps totals as integers of ten-thousandths, so they do
 * not drift.
 */
#include "FunNum.h"

#include "FunStrin.h"

#include <cmath>

// Adding 10^cifre gives a leading 1 followed by zero padding, which right() drops: (7, 3) makes
// 1007, then "007".
QString NumeroConZeri(int n, int cifre) {
    const QString t =
        QString::number(static_cast<long long>(n) + static_cast<long long>(std::pow(10.0, cifre)));
    return t.right(cifre);
}

// The magnitude is taken in unsigned arithmetic, so the most negative long long needs no signed
// negation; 0 counts as one digit.
int ContaCifre(long long n) {
    unsigned long long v =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    int cifre = 1;
    while (v >= 10) {
        v /= 10;
        ++cifre;
    }
    return cifre;
}

QString FormattaMillesimi(const QString& testo, const QString& separatoreDecimale) {
    const QString predefinito = QStringLiteral("0") + separatoreDecimale + QStringLiteral("0000");
    QString t = PulisciStringa(testo);
    if (t.isEmpty() || separatoreDecimale.isEmpty()) return predefinito;
    const QChar sep = separatoreDecimale.at(0);
    // A point or a comma is the decimal separator whatever the system's one: listings and
    // the example condominium are written with either.
    for (const QChar altro : {QLatin1Char('.'), QLatin1Char(',')}) {
        // Only the first occurrence of the other mark is changed. With sep ",", "1.234,5" becomes
        // "1,234,5", and its second separator then yields the default.
        const qsizetype i = altro == sep ? -1 : t.indexOf(altro);
        if (i >= 0) t[i] = sep;
    }

    // Digits before the first separator are the integer part and digits after it are the decimals;
    // a sign, a blank or any other character gives the default.
    QString intera, decimale;
    bool dopo = false;
    for (QChar c : t) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (dopo ? decimale : intera).append(c);
        } else if (c == sep && !dopo) {
            dopo = true;
        } else {
            return predefinito;
        }
    }
    // Decimals are padded with four zeros, then cut to four: "12,3" gives "12,3000", "1,23456"
    // gives "1,2345".
    return intera + separatoreDecimale + QString(decimale + QStringLiteral("0000")).left(4);
}

double ValoreMillesimi(const QString& testo, const QString& separatoreDecimale) {
    QString t = PulisciStringa(testo);
    if (!separatoreDecimale.isEmpty()) t.replace(separatoreDecimale.at(0), QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

QString TestoDoppio(double valore, const QString& separatoreDecimale) {
    QString t = QString::number(valore, 'g', 15);
    if (!separatoreDecimale.isEmpty()) t.replace(QLatin1Char('.'), separatoreDecimale.at(0));
    return t;
}

QString TestoMillesimi(double valore, const QString& separatoreDecimale) {
    return FormattaMillesimi(TestoDoppio(valore, separatoreDecimale), separatoreDecimale);
}

SommaEsattaMillesimi& SommaEsattaMillesimi::Aggiungi(double millesimi) {
    // Each share is rounded to the nearest ten-thousandth before adding: 48,567 times 10000 is
    // about 485670.0000000001, so 485670 is added. NaN and infinities add nothing.
    if (std::isfinite(millesimi)) decimillesimi_ += std::llround(millesimi * 10000.0);
    return *this;
}

SommaEsattaMillesimi& SommaEsattaMillesimi::Aggiungi(const QString& testo,
                                                     const QString& separatoreDecimale) {
    return Aggiungi(ValoreMillesimi(testo, separatoreDecimale));
}

double SommaEsattaMillesimi::Valore() const {
    return static_cast<double>(decimillesimi_) / 10000.0;
}

QString SommaEsattaMillesimi::Testo(const QString& separatoreDecimale) const {
    const unsigned long long a = decimillesimi_ < 0
                                     ? 0ULL - static_cast<unsigned long long>(decimillesimi_)
                                     : static_cast<unsigned long long>(decimillesimi_);
    // The magnitude is split into a/10000 and a zero-padded remainder: -12345 gives "-1,2345".
    return (decimillesimi_ < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10000) +
           separatoreDecimale + QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
}
