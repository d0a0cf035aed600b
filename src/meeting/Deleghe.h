#pragma once

#include "AssembleaInCorso.h"

#include <QList>
#include <QString>

// The question asked before attendee `i` stops attending in person while owners depend on
// him for their representation (listed, along the chains of proxies); empty when none do.
QString TestoDeleghePresenti(const AssembleaInCorso& a, int i);
inline constexpr const char* TitoloDeleghePresenti = "ANNULLA PRESENZA DELEGATO";

// The question that withdraws the proxy given by an attendee.
QString TestoAnnullaDelega(const QString& nome, const QString& delegato);
inline constexpr const char* TitoloAnnullaDelega = "ANNULLAMENTO DELEGA";

// Every attendee but `presente`, whatever his state, then every outside proxy holder.
QList<CandidatoDelegato> CandidatiDelegato(const AssembleaInCorso& a, int presente);

// The delegate named in the choice box. A selected entry is taken as it is; a typed name
// that equals a candidate's (trimmed, in any case) is that candidate, so an owner typed by
// hand is the owner; otherwise an outside holder not yet known (code 0).
CandidatoDelegato IdentificaDelegato(const AssembleaInCorso& a, int presente, const QString& testo,
                                     const CandidatoDelegato* selezionato);

// Whether a typed or chosen name is the attendee himself (his name, or his owner's).
bool NomeDelPresente(const AssembleaInCorso& a, int presente, const QString& nome);
