/*
 * Keeps the convocation window's ten spin fields as two parallel arrays, the label texts and their
 * numbers, and turns them into dates, texts and legal warnings. Nuova, DaTesti and
 * ImpostaPrimaConvocazione rewrite labels wholesale and end with RicaricaValori, so the numbers
 * follow the labels. Passo goes the other way: it steps one number and rewrites only that number's
 * label. Data, OraTesto and DataDi read the fields back, and AvvertenzeSulleDate checks the two
 * dates against the day the notice arrives.
 */
#include "Convocazioni.h"

#include "FunCalen.h"
#include "FunNum.h"
#include "FunStrin.h"
#include "OrdineDelGiorno.h"

#include <algorithm>

// The index modulo 5 picks the field within either convocation, so 4 and 9 are the years and get
// four digits. For example, 9 gives 4 and 7 gives 2.
int CifreEtichetta(int indice) {
    return indice % 5 == Convocazioni::Anno ? 4 : 2;
}

void Convocazioni::RicaricaValori() {
    for (int i = 0; i < 10; ++i)
        valori[i] = ValoreNumerico(PulisciStringa(etichette[i]));
}

namespace {
void Oggi(std::array<QString, 10>& e, int base, const QDate& oggi) {
    e[base + Convocazioni::Giorno] = QString::number(oggi.day());
    e[base + Convocazioni::Mese] = QString::number(oggi.month());
    e[base + Convocazioni::Anno] = QString::number(oggi.year());
    e[base + Convocazioni::Ora] = QStringLiteral("21");
    e[base + Convocazioni::Minuti] = QStringLiteral("00");
}

void DaTesto(std::array<QString, 10>& e, int base, const QString& data, const QString& ora) {
    // Pieces of the raw fields: a date stored blank leaves its year label blank.
    const QString d = data.leftJustified(10, QLatin1Char(' '));
    const QString o = ora.leftJustified(5, QLatin1Char(' '));
    // The fields are taken by position: "22-12-2001" gives 22, 12 and 2001, and "21,00" gives 21
    // and 00. The padding keeps mid and right in range when the text is short or blank.
    e[base + Convocazioni::Giorno] = PulisciStringa(d.mid(0, 2));
    e[base + Convocazioni::Mese] = PulisciStringa(d.mid(3, 2));
    e[base + Convocazioni::Anno] = PulisciStringa(d.right(4));
    e[base + Convocazioni::Ora] = PulisciStringa(o.left(2));
    e[base + Convocazioni::Minuti] = PulisciStringa(o.right(2));
}
} // namespace

// Only the labels are cleared here; RicaricaValori then brings all ten numbers in line with them,
// the second convocation's included.
void Convocazioni::Nuova(const QDate& oggi) {
    for (int i = Prima; i < Prima + 5; ++i)
        etichette[i].clear();
    Oggi(etichette, Seconda, oggi);
    RicaricaValori();
}

void Convocazioni::DaTesti(const QString& dataPrima, const QString& oraPrima,
                           const QString& dataSeconda, const QString& oraSeconda) {
    DaTesto(etichette, Prima, dataPrima, oraPrima);
    DaTesto(etichette, Seconda, dataSeconda, oraSeconda);
    RicaricaValori();
}

// A single blank field among the five is enough for the whole first convocation to count as blank.
bool Convocazioni::PrimaVuota() const {
    for (int i = Prima; i < Prima + 5; ++i)
        if (PulisciStringa(etichette[i]).isEmpty()) return true;
    return false;
}

bool Convocazioni::ImpostaPrimaConvocazione(const QDate& oggi) {
    // A partly filled first convocation counts as blank and is overwritten whole; a complete one
    // is left untouched.
    if (!PrimaVuota()) return false;
    Oggi(etichette, Prima, oggi);
    RicaricaValori();
    return true;
}

void Convocazioni::Passo(int indice, bool su, int annoCorrente) {
    if (indice < 0 || indice > 9) return;
    const int base = indice < Seconda ? Prima : Seconda;
    int& v = valori[indice];
    // Hours and minutes go round through 0 both ways.
    auto giro = [&](int minimo, int massimo) {
        // Going down also pulls a value above the bound back onto it. A day of 31 after the month
        // became April (bound 30) steps down to 30, while stepping up from it wraps to 1.
        if (su)
            v = v + 1 > massimo ? minimo : v + 1;
        else
            v = v - 1 < minimo ? massimo : std::min(v - 1, massimo);
    };
    switch (indice - base) {
    case Ora:
        giro(0, 23);
        break;
    case Minuti:
        giro(0, 59);
        break;
    case Giorno:
        // The day's bound follows the month and year as they stand now, so changing the month
        // leaves the day as it is until the day itself is stepped.
        giro(1, GiorniDelMese(valori[base + Mese], valori[base + Anno]));
        break;
    case Mese:
        giro(1, 12);
        break;
    case Anno:
        // Years do not wrap. Going up stops at 9999 and going down stops at the current year,
        // though a year already below it is left where it is.
        if (su)
            v = std::min(v + 1, 9999);
        else if (v - 1 >= annoCorrente)
            v = v - 1;
        break;
    }
    // Only this field's label is rewritten; valori already holds the new number, so no reload is
    // needed.
    etichette[indice] = NumeroConZeri(v, CifreEtichetta(indice));
}

// Day and month come from the numbers, zero-padded, but the year comes from its label, so a blank
// year stays blank. Day 5, month 3 and label "2024" give "05-03-2024".
QString Convocazioni::Data(int c) const {
    return NumeroConZeri(valori[c + Giorno], 2) + QLatin1Char('-') +
           NumeroConZeri(valori[c + Mese], 2) + QLatin1Char('-') +
           PulisciStringa(etichette[c + Anno]);
}

QString Convocazioni::OraTesto(int c) const {
    return NumeroConZeri(valori[c + Ora], 2) + QLatin1Char(',') +
           NumeroConZeri(valori[c + Minuti], 2);
}

std::optional<QDate> Convocazioni::DataDi(int c) const {
    const QDate d(valori[static_cast<size_t>(c + Anno)], valori[static_cast<size_t>(c + Mese)],
                  valori[static_cast<size_t>(c + Giorno)]);
    // QDate rejects impossible days such as 31 April; the year check also turns away the negative
    // years that QDate would accept.
    if (!d.isValid() || valori[static_cast<size_t>(c + Anno)] <= 0) return std::nullopt;
    return d;
}

QStringList AvvertenzeSulleDate(const Convocazioni& c, const QDate& dataAvviso) {
    QStringList avvertenze;
    const std::optional<QDate> prima = c.DataDi(Convocazioni::Prima);
    const std::optional<QDate> seconda = c.DataDi(Convocazioni::Seconda);
    // A blank first convocation is not an error. Only one filled in completely that still makes no
    // real date is reported.
    if (!c.PrimaVuota() && !prima)
        avvertenze << QStringLiteral("La data della prima convocazione non esiste.");
    if (!seconda) avvertenze << QStringLiteral("La data della seconda convocazione non esiste.");
    auto giorni = [](qint64 n) {
        return n == 1 ? QStringLiteral("1 giorno") : QStringLiteral("%1 giorni").arg(n);
    };
    // When the first convocation is filled but impossible, adunanza is empty and the five-day
    // check is skipped.
    const std::optional<QDate> adunanza = c.PrimaVuota() ? seconda : prima;
    if (adunanza && dataAvviso.isValid()) {
        // Example: a notice on 1 March and a convocation on 4 March give 3, which warns that 3
        // days pass; a convocation on 6 March gives 5 and no warning.
        const qint64 anticipo = dataAvviso.daysTo(*adunanza);
        if (anticipo < 5)
            avvertenze << QStringLiteral("Tra l'avviso (%1) e la %2 convocazione %3: l'avviso "
                                         "deve arrivare almeno 5 giorni prima.")
                              .arg(dataAvviso.toString(QStringLiteral("dd/MM/yyyy")),
                                   c.PrimaVuota() ? QStringLiteral("seconda")
                                                  : QStringLiteral("prima"),
                                   anticipo < 0 ? QStringLiteral("la convocazione viene prima")
                                                : QStringLiteral("passano ") + giorni(anticipo));
    }
    // Example: a first convocation on 1 March and a second on 12 March are 11 days apart, which
    // warns; a second on 11 March is 10 days and passes.
    if (prima && seconda) {
        const qint64 distanza = prima->daysTo(*seconda);
        if (distanza == 0)
            avvertenze << QStringLiteral(
                "La seconda convocazione non può essere nello stesso giorno della prima.");
        else if (distanza < 0)
            avvertenze << QStringLiteral("La seconda convocazione viene prima della prima.");
        else if (distanza > 10)
            avvertenze << QStringLiteral("La seconda convocazione è %1 dopo la prima: al massimo "
                                         "10 giorni.")
                              .arg(giorni(distanza));
    }
    return avvertenze;
}
