#pragma once

#include "TestiVotazione.h"

#include <QString>
#include <QTime>

#include "Elenco.h"
#include "OggettiCatena.h"
#include "Record.h"

class AssembleaInCorso;

// The opening of the minutes: address block, title, both convocations, the list of those
// present and, for a constituted meeting (`costituita`), the officers and the heading of
// the agenda; for a deserted one, the hour at which it is declared deserted. Replaces the
// minutes text (kept minutes are first copied aside) and resets the bold strings, in one
// step of the meeting with its new state. False when a file could not be written (already
// reported): nothing is to follow.
bool ScriviAperturaVerbale(OggettiCatena c, AssembleaInCorso& assemblea, bool costituita);

// A working folder past the roll call whose minutes text is gone: the opening written again
// from the attendance and the officers the folder holds, as the roll call's "Avanti ..."
// writes it (a deserted meeting's hour, which nothing recorded, left blank to be filled in by
// hand), in one step that changes nothing else. False when the folder could not be read or
// the text written (reported).
bool RiscriviAperturaVerbale(OggettiCatena c);

// The opening as ScriviAperturaVerbale writes it, from the condominium's address lines
// (`indirizzo`); `ora` is the hour recorded for a deserted meeting (blanks when it is not valid).
AggiuntaVerbale TestoAperturaVerbale(const ServiziProgramma& servizi,
                                     const Elenco<RigaDescrizione>& indirizzo,
                                     const AssembleaPreparata& preparata,
                                     const AssembleaInCorso& assemblea, bool costituita,
                                     const QTime& ora);

// When the user chose to keep the minutes already written (MantieniVerbale is
// VerbalePrecedente::Mantieni), copies their text and rich text beside them, the date and time
// added to the name, before a new opening replaces them. False when a copy failed (reported): the
// minutes stay untouched.
bool ConservaVerbalePrecedente(ServiziProgramma& servizi, const FileInCorso& inCorso,
                               const SegnaliCatena& segnali);

// A resumed run knows only the working folder: the meeting (AssembleaCorrente, its
// DatiAssemblea and agenda) is loaded again from the agenda path saved in FileStato.
bool RicaricaAssembleaInCorso(OggettiCatena c);

// The question asked when an officer is missing; empty when both are appointed.
QString TestoNomineMancanti(bool presidenteMancante, bool segretarioMancante);
