#pragma once

#include "FigureLegali.h"
#include "Record.h"

#include <QString>

struct Globali;
class Messaggi;

// The majority the chairman chose for each agenda item, remembered in a file of its own in
// the meeting's working folder: the meeting's own files stay as they are, and the choice goes
// with the folder. One line per item whose choice is not the default: the item's position,
// a fingerprint of its text and the majority's code. An item whose text has changed since
// (the agenda editor), and every item of a missing or damaged file, has the default.
QString FileMaggioranze(const QString& cartellaDiLavoro);
Maggioranza MaggioranzaScelta(const QString& cartellaDiLavoro, int voce, const VoceODG& v);
// Writes the choice for the item of the meeting in course crash-safely; a failure is reported
// through the program's message box and answered false.
bool RicordaMaggioranza(Globali& g, int voce, const VoceODG& v, Maggioranza m);
// The same for the meeting whose working folder is `cartellaDiLavoro`.
bool RicordaMaggioranza(const QString& cartellaDiLavoro, Messaggi& messaggi, int voce,
                        const VoceODG& v, Maggioranza m);
