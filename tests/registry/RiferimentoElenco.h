/*
 * Lists here are 1-based, indexed 1 to n(). The three helpers compare every pair i < j. One sorts
 * by name, one finds an owner repeated later in the list, and one merges repeated owners by adding
 * up their millesimi.
 */
#pragma once

// The owner list tools as plain pairwise loops: the reference the fast tools must match
// (tests) and beat (benchmarks).
#include "ElencoProprietari.h"
#include "FunNum.h"

inline bool OrdinaAScambi(Elenco<Proprietario>& p, const OrdineNomi& ordine) {
    bool scambi = false;
    for (int i = 1; i <= p.n() - 1; ++i)
        for (int j = i + 1; j <= p.n(); ++j)
            if (ordine.Confronta(p[i].Nome.Pulito(), p[j].Nome.Pulito()) > 0) {
                std::swap(p[i], p[j]);
                scambi = true;
            }
    return scambi;
}

// Returns the 1-based index of the first entry with a match further on, or 0 when there is none.
inline int CercaNomiRipetutiACoppie(const Elenco<Proprietario>& p) {
    for (int i = 1; i <= p.n() - 1; ++i)
        for (int j = i + 1; j <= p.n(); ++j)
            if (StessoProprietario(p[i].Nome.Pulito(), p[j].Nome.Pulito(), false, {})) return i;
    return 0;
}

inline void CompattaACoppie(Elenco<Proprietario>& p, Elenco<Proprietario>& lavoro,
                            const QString& sep, const DomandaStessoProprietario& chiedi) {
    lavoro.Svuota();
    const int n = p.n();
    for (int i = 1; i <= n - 1; ++i) {
        if (p[i].Nome.Pulito().isEmpty()) continue;
        lavoro.Aggiungi(p[i]);
        double somma = ValoreMillesimi(p[i].Millesimi.Grezzo(), sep);
        for (int j = i + 1; j <= n; ++j) {
            if (StessoProprietario(p[i].Nome.Pulito(), p[j].Nome.Pulito(), true, chiedi)) {
                somma += ValoreMillesimi(p[j].Millesimi.Grezzo(), sep);
                // A blanked name drops the entry from later passes. Example: A 10, B 5, A 3 gives
                // A with 13 (formatted), then B 5.
                p[j].Nome = QString();
                lavoro[lavoro.n()].Millesimi = FormattaMillesimi(TestoDoppio(somma, sep), sep);
            }
        }
    }
    // The outer loop stops at n-1, so the last entry is added here unless it was merged away. With
    // n = 0 the list ends empty.
    if (n >= 1 && !p[n].Nome.Pulito().isEmpty()) lavoro.Aggiungi(p[n]);
    p = lavoro;
}
