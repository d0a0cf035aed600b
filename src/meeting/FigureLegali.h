#pragma once

#include "Elenco.h"
#include "Maggioranze.h"
#include "Record.h"
#include "RiepilogoVoti.h"
#include "TestiVotazione.h"

#include <QString>
#include <QStringList>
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

// What the rules read from the attendance list. Heads are persons: one who owns several
// units is one head, whatever the value of each unit adds.
struct FigureAssemblea {
    int proprietari = 0;            // every participant of the condominium
    Decimillesimi valoreTotale = 0; // the condominium's own total, whatever it adds up to
    int intervenuti = 0;            // present in person or by proxy
    Decimillesimi valoreIntervenuti = 0;
    int favorevoli = 0; // attendees voting in favour
    Decimillesimi valoreFavorevoli = 0;
    int contrari = 0; // attendees voting against
    Decimillesimi valoreContrari = 0;
    int votanti = 0;  // attendees who gave a vote, of any kind
    int voci = 0;     // entries of the register (units), each with its value
    int doppioni = 0; // entries of a person already counted
};
// `persone`, when it has one name per attendee, names the owner of each entry (the register's
// names: the attendee's own may have been replaced by whoever attends for him); otherwise
// each attendee's name serves.
FigureAssemblea FigureDa(const Elenco<Presente>& presenti, const QStringList& persone = {});

// Constitution: first convocation, two thirds of the value and more than half of the
// participants; second convocation, a third of each.
enum class NumeroConvocazione { Prima, Seconda };
Verifica VerificaCostituzione(NumeroConvocazione convocazione, const FigureAssemblea& f);

// The tests of the majority an item needs.
Verifica VerificaMaggioranza(Maggioranza m, const FigureAssemblea& f);

// The majority's verdict as the panel shows it: at rest until a vote is given, then each test
// with its own verdict, and a warning when those against carry more value than those in
// favour, or as much (case law wants those in favour to prevail in number and in value). It
// advises: the chairman decides.
struct EsitoMaggioranza {
    bool inAttesa = true;
    Verifica verifica;
    bool avvisoContrari = false;
};
EsitoMaggioranza ValutaMaggioranza(Maggioranza m, const FigureAssemblea& f);
inline constexpr const char* TestoInAttesaDelVoto = "in attesa del voto";
inline constexpr const char* TestoAvvisoContrari =
    "i contrari rappresentano più millesimi dei favorevoli: verificare";

// What the minutes say, when the meeting asks them to, after the result of an item put to the
// vote: the majority required with its article (the matter's, when the item's words name one
// that requires it) and whether it was reached by heads and by millesimi; for a change of use,
// the declaration that art. 1117-ter, fourth paragraph, requires. `persone` as for FigureDa.
AggiuntaVerbale TestoMaggioranzaVerbale(const VoceODG& voce, Maggioranza m,
                                        const Elenco<Presente>& presenti,
                                        const QStringList& persone,
                                        const QString& separatoreDecimale);
inline constexpr const char* TestoDichiarazione1117ter =
    "Il Presidente dichiara espressamente che sono stati effettuati gli adempimenti di cui "
    "all'art. 1117-ter, terzo comma, c.c.: la convocazione è stata affissa per non meno di "
    "trenta giorni consecutivi nei locali di maggior uso comune o negli spazi a tal fine "
    "destinati ed è stata comunicata mediante lettera raccomandata o equipollenti mezzi "
    "telematici, in modo da pervenire almeno venti giorni prima della data di convocazione, "
    "e indica le parti comuni oggetto della modificazione e la nuova destinazione d'uso.";

// Art. 67: with more than twenty owners a holder may represent at most a fifth of the
// owners and a fifth of the value, counting everyone he represents (the meeting in course
// counts them along the chains of proxies).
struct LimitiDelega {
    bool siApplicano = false;
    Confronto teste;  // owners represented
    Confronto valore; // their millesimi
    bool Superati() const { return siApplicano && !(teste.Soddisfatto() && valore.Soddisfatto()); }
};
LimitiDelega VerificaLimitiDelega(int proprietari, Decimillesimi valoreTotale, int deleghe,
                                  Decimillesimi valoreDeleghe);
// The warning before such a proxy is recorded: the holder and both figures.
QString TestoAvvisoLimitiDelega(const QString& delegato, const LimitiDelega& l,
                                const QString& separatoreDecimale);
inline constexpr const char* TitoloAvvisoLimitiDelega = "LIMITI DELLE DELEGHE (ART. 67)";
// The lines the panels show: the figure, the edge and a plain verdict. "4 su 10 (almeno 4)",
// or with `chi` "4 su 10 intervenuti (almeno 4)".
QString TestoTeste(const Confronto& c, const QString& chi = QString());
QString TestoValore(const Confronto& c, const QString& separatoreDecimale);
QString TestoEsito(bool raggiunta);

// The item's vote for the vote summary: those who voted, with their millesimi, and the
// majority required with its verdict. `stato`: VotazioneVoce::Votata or QuorumMancante (no
// vote then counts).
VotazioneVoce RiepilogoVoce(const VoceODG& voce, Maggioranza m, const Elenco<Presente>& presenti,
                            const QStringList& persone, int stato);
