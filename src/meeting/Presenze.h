#pragma once

#include "Elenco.h"
#include "Record.h"

#include <QList>
#include <QString>
#include <optional>

struct Globali;

// Columns of the attendance grids (roll call and presence changes).
namespace ColonnaPresenze {
constexpr int Numero = 0;
constexpr int Nome = 1;
constexpr int Millesimi = 2;
constexpr int Presenza = 3;
constexpr int Delegato = 4;
} // namespace ColonnaPresenze

// The attendance list of a new run: one entry per owner, in the owners' order, nobody
// called yet.
void CostruisciPresenti(Globali& g);
// A resumed run has only the attendance list: the owners are rebuilt from it, and every
// row is marked for redrawing.
void RicostruisciProprietari(Globali& g);

// The state a left click asks for, by the column clicked: the name makes present (or
// absent, from present), the delegate cell gives a proxy (or withdraws it, making absent).
// Other columns ask for nothing.
std::optional<int> PresenzaRichiestaDalClic(int presenza, int colonna);

// Clears the redraw mark of every changed entry and answers their rows; when `scrivi`
// and anything changed, FilePresenti is rewritten once.
QList<int> SalvaPresentiCambiati(Globali& g, bool scrivi);

// The presence-options list: the joint owners of an entry ("Bianchi Sofonisba/Neri Ugo")
// one by one, blank parts skipped.
QStringList NomiDaNomePresente(const QString& nomePresente);
