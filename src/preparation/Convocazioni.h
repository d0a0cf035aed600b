#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The ten spin values of the convocations window: hour, minute, day, month and year of
// the first convocation (0..4), then of the second (5..9). Each is a label text, as shown,
// and its numeric value (a blank label counts as 0).
struct Convocazioni {
    enum Campo { Ora = 0, Minuti = 1, Giorno = 2, Mese = 3, Anno = 4 };
    static constexpr int Prima = 0;
    static constexpr int Seconda = 5;

    std::array<QString, 10> etichette;
    std::array<int, 10> valori{};

    // A new meeting: the first convocation blank, the second today at 21:00.
    void Nuova(const QDate& oggi);
    // A stored meeting: date "dd-mm-yyyy" and time "hh,mm" of each convocation, taken
    // apart by position (a date stored blank gives blank labels).
    void DaTesti(const QString& dataPrima, const QString& oraPrima, const QString& dataSeconda,
                 const QString& oraSeconda);
    void RicaricaValori();

    bool PrimaVuota() const;
    // Fills a blank first convocation with today at 21:00; answers whether it did.
    bool ImpostaPrimaConvocazione(const QDate& oggi);
    // One click on a spinner: the value steps and wraps, and its label shows it.
    void Passo(int indice, bool su, int annoCorrente);

    // The date of a convocation, when its labels make a real one (a blank first convocation,
    // or a 31 of April, makes none).
    std::optional<QDate> DataDi(int convocazione) const;

    // "dd-mm-" and the year label as shown; "hh,mm".
    QString Data(int convocazione) const;
    QString OraTesto(int convocazione) const;
};

// Digits shown for a spin value: four for the years, two for the others.
int CifreEtichetta(int indice);

// The law's terms for the convocations (art. 66 disp. att. c.c.): the notice reaches the owners
// at least five days before the first convocation, and the second convocation is neither on the
// first's day (nor before it) nor more than ten days after it. Each term broken gives one
// sentence; none, when the dates keep them. Counted from `dataAvviso`, the day the notice
// reaches the owners; without a first convocation, the five days count to the second. Advice
// only: nothing is refused for it.
QStringList AvvertenzeSulleDate(const Convocazioni& c, const QDate& dataAvviso);
