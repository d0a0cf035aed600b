#pragma once

#include "FigureLegali.h"
#include "Record.h"

#include <QString>

class Disco;
class Messaggi;

// The majority the chairman chose for each agenda item, remembered in a file of its own in
// the meeting's working folder: the meeting's own files stay as they are, and the choice goes
// with the folder. One line per item whose choice is not the default: the item's position,
// a fingerprint of its text and the majority's code. An item whose text has changed since
// (the agenda editor), and every item of a missing or damaged file, has the default.
QString FileMaggioranze(const QString& cartellaDiLavoro);
// Without a choice made at the table, the item's majority is the one of the agenda (the copy
// in the working folder), and the default when the agenda has none.
Maggioranza MaggioranzaScelta(const QString& cartellaDiLavoro, int voce, const VoceODG& v);

// The agenda's majorities as the meeting took them: a copy of the agenda's own file in the
// working folder, so that the meeting goes on with them whatever happens to the agenda's.
QString FileMaggioranzeODG(const QString& cartellaDiLavoro);
MaggioranzeODG MaggioranzeDellAgenda(const QString& cartellaDiLavoro);
// The minutes state the majority of each item voted (the agenda's option).
bool MaggioranzaNelVerbale(const QString& cartellaDiLavoro);
// Copies the agenda's file `origine` into the working folder (crash-safely); nothing when the
// agenda has none and the folder no copy. A failure is reported and answered false.
bool PortaMaggioranzeNellAssemblea(const QString& origine, const QString& cartellaDiLavoro,
                                   Messaggi& messaggi, Disco& disco);
// Writes the choice for the item of the meeting whose working folder is `cartellaDiLavoro`
// crash-safely; a failure is reported through the program's message box and answered false.
bool RicordaMaggioranza(const QString& cartellaDiLavoro, Messaggi& messaggi, Disco& disco, int voce,
                        const VoceODG& v, Maggioranza m);
