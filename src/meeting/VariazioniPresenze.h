#pragma once

#include "Elenco.h"
#include "Record.h"

#include <QString>
#include <QStringList>
#include <QTime>

// The sentence that records arrivals, departures and proxies given or withdrawn while an
// item is being voted, from the attendance before the change (`prima`) and after it.
// Empty when nothing changed. Without the time and the millesimi: see FraseVariazioni.
QString CostruisciTestoVariazioni(Elenco<Presente> prima, const Elenco<Presente>& dopo);

// "Alle ore 10:30 " + the changes + ". I millesimi diventano: 812,5000".
QString FraseVariazioni(const QString& variazioni, const QString& orario,
                        const QString& millesimiTotali);

// A connection that drops (`scollega`) or comes back during the item, in the words of the
// other presence changes: "Alle ore 21:40 si scollega Rossi (avente delega di Bianchi).
// I millesimi diventano: 640,0000".
QString FraseCollegamento(bool scollega, const QString& nome, const QStringList& deleganti,
                          const QString& orario, const QString& millesimiTotali);
