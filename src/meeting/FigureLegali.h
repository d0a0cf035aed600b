#pragma once

#include "Elenco.h"
#include "Record.h"

#include <QString>
#include <cstdint>
#include <optional>

// The legal figures a careful chairman checks on paper: the constitution of the meeting, the
// majority an item needs, the limits of the proxies one person may hold (civil code, art.
// 1136, 1117-ter, 1120, and art. 67 of its implementing provisions). They advise only: no
// command depends on them and nothing of theirs reaches the minutes.
//
// Millesimi have four decimals, so every value is kept in ten-thousandths, as an integer,
// and every threshold is a fraction of the condominium's own total compared by
// cross-multiplication: 333,3333 is below a third of 1000,0000, 333,3334 reaches it.
using Decimillesimi = int64_t;
Decimillesimi InDecimillesimi(double millesimi);
// "512,3400": exact, from the integer.
QString TestoDecimillesimi(Decimillesimi valore, const QString& separatoreDecimale);

// One test of a rule: a figure against a fraction of a base.
struct Confronto {
    enum class Verso {
        AlmenoUguale, // the figure reaches the fraction
        Maggiore,     // the figure is beyond it ("more than half")
        AlPiu,        // the figure does not go beyond it (a limit)
    };
    int64_t figura = 0;
    int64_t base = 0;
    int numeratore = 1;
    int denominatore = 1;
    Verso verso = Verso::AlmenoUguale;

    bool Soddisfatto() const;
    // The figure at the edge: the least that passes a threshold, the most a limit allows.
    int64_t Limite() const;
};

// Two tests that must both pass: the heads and the value.
struct Verifica {
    Confronto teste;
    Confronto valore;
    bool Soddisfatta() const { return teste.Soddisfatto() && valore.Soddisfatto(); }
};

// What the rules read from the attendance list.
struct FigureAssemblea {
    int proprietari = 0;            // every participant of the condominium
    Decimillesimi valoreTotale = 0; // the condominium's own total, whatever it adds up to
    int intervenuti = 0;            // present in person or by proxy
    Decimillesimi valoreIntervenuti = 0;
    int favorevoli = 0; // attendees voting in favour
    Decimillesimi valoreFavorevoli = 0;
};
FigureAssemblea FigureDa(const Elenco<Presente>& presenti);

// Constitution: first convocation, two thirds of the value and more than half of the
// participants; second convocation, a third of each.
enum class Convocazione { Prima, Seconda };
Verifica VerificaCostituzione(Convocazione convocazione, const FigureAssemblea& f);

// The majority an item needs. The codes are those of the file that remembers the choice.
enum class Maggioranza {
    Ordinaria = 0,       // second convocation: most attendees, a third of the value (1136 c. 3)
    MetaDelValore = 1,   // first convocation and the matters of 1136 c. 4: half the value
    Innovazioni = 2,     // 1120 c. 1: most attendees, two thirds of the value
    DestinazioneUso = 3, // 1117-ter: four fifths of the participants and of the value
    Unanimita = 4,       // every participant
};
inline constexpr int NumeroMaggioranze = 5;
std::optional<Maggioranza> MaggioranzaDaCodice(int codice);
// As an administrator names it, with the article.
QString NomeMaggioranza(Maggioranza m);
// What it asks, in a sentence.
QString DescrizioneMaggioranza(Maggioranza m);
Verifica VerificaMaggioranza(Maggioranza m, const FigureAssemblea& f);

// Art. 67: with more than twenty owners a holder may represent at most a fifth of the
// owners and a fifth of the value, counting the proxies he holds.
struct LimitiDelega {
    bool siApplicano = false;
    Confronto teste;  // owners represented
    Confronto valore; // their millesimi
    bool Superati() const { return siApplicano && !(teste.Soddisfatto() && valore.Soddisfatto()); }
};
LimitiDelega VerificaLimitiDelega(int proprietari, Decimillesimi valoreTotale, int deleghe,
                                  Decimillesimi valoreDeleghe);
// The limits for the holder coded `codiceDelegato` (as Delega.NumeroDelegato) once he also
// holds the proxy of attendee `delegante`, which replaces any proxy that owner gave before.
LimitiDelega LimitiConNuovaDelega(const Elenco<Presente>& presenti, const Elenco<Delega>& deleghe,
                                  int codiceDelegato, int delegante);
// The warning before such a proxy is recorded: the holder and both figures.
QString TestoAvvisoLimitiDelega(const QString& delegato, const LimitiDelega& l,
                                const QString& separatoreDecimale);
inline constexpr const char* TitoloAvvisoLimitiDelega = "LIMITI DELLE DELEGHE (ART. 67)";
// That warning when the new proxy takes the holder past the limits, empty otherwise.
QString AvvisoLimitiDelega(const Elenco<Presente>& presenti, const Elenco<Delega>& deleghe,
                           int codiceDelegato, int delegante, const QString& delegato,
                           const QString& separatoreDecimale);

// The lines the panels show: the figure, the edge and a plain verdict. "4 su 10 (almeno 4)",
// or with `chi` "4 su 10 intervenuti (almeno 4)".
QString TestoTeste(const Confronto& c, const QString& chi = QString());
QString TestoValore(const Confronto& c, const QString& separatoreDecimale);
QString TestoEsito(bool raggiunta);
