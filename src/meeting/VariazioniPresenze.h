#pragma once

#include "Elenco.h"
#include "Record.h"

#include <QString>

// The sentence that records arrivals, departures and proxies given or withdrawn while an
// item is being voted, from the attendance before the change (`prima`) and after it.
// Empty when nothing changed. Without the time and the millesimi: see FraseVariazioni.
QString CostruisciTestoVariazioni(Elenco<Presente> prima, const Elenco<Presente>& dopo);

// "Alle ore 10:30 " + the changes + ". I millesimi diventano: 812,5000".
QString FraseVariazioni(const QString& variazioni, const QString& orario,
                        const QString& millesimiTotali);
