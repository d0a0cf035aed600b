#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Columns of the attendance grids (roll call and presence changes).
namespace ColonnaPresenze {
constexpr int Numero = 0;
constexpr int Nome = 1;
constexpr int Millesimi = 2;
constexpr int Presenza = 3;
constexpr int Delegato = 4;
// Only in a meeting held by videoconference or mixed: "in sala", "collegato", "scollegato".
constexpr int Collegamento = 5;
} // namespace ColonnaPresenze

// The state a left click asks for, by the column clicked: the name makes present (or
// absent, from present), the delegate cell gives a proxy (or withdraws it, making absent).
// Other columns ask for nothing.
std::optional<int> PresenzaRichiestaDalClic(int presenza, int colonna);

// The presence-options list: the joint owners of an entry ("Bianchi Sofonisba/Neri Ugo")
// one by one, blank parts skipped.
QStringList NomiDaNomePresente(const QString& nomePresente);
