#pragma once

#include "ConsegnaVerbale.h"
#include "FAA.h"
#include "FVODG.h"
#include "OggettiCatena.h"

#include <functional>

class AssembleaInCorso;
class QWidget;

// What a meeting's chain opens that lives outside the meeting's folder: the minutes editor,
// handed the minutes of the meeting. Empty: nothing is opened.
struct ServiziCatena {
    std::function<void(QWidget* genitore, const ConsegnaVerbale& consegna)> EditorVerbale;
};

// A new run, once the meeting is chosen and its working folder made: the owners read and
// the meeting started from them.
bool IniziaAssemblea(OggettiCatena c, AssembleaInCorso& assemblea);
// The one reading back of an interrupted meeting, whichever window reopens it: the working
// folder, the meeting's data and agenda, the owners' registered names (joint owners included)
// from the condominium's file; then RipresaInCorso is Nessuna again. False (reported) when it
// could not be read.
bool RiprendiAssemblea(OggettiCatena c, AssembleaInCorso& assemblea);

// How the meeting's windows open one another in the program.
ServiziAppello ServiziAppelloDi(OggettiCatena c, AssembleaInCorso& assemblea, ServiziCatena catena);
ServiziVotazione ServiziVotazioneDi(OggettiCatena c, AssembleaInCorso& assemblea,
                                    ServiziCatena catena);

// The voting window on the meeting, its agenda read from the state's path. Answers true: the
// run is over.
bool ApriVotazione(OggettiCatena c, AssembleaInCorso& assemblea, QWidget* genitore,
                   const ServiziCatena& catena);
// The main window's "Gestione Assemblea": the roll call of a new run, or of the meeting being
// resumed (RipresaInCorso), and from it the whole run.
void ApriGestioneAssemblea(OggettiCatena c, QWidget* genitore, const ServiziCatena& catena);
// The minutes editor reopened by a resumption (`apriEditor`): afterwards, as after the chain's
// own, a meeting held by videoconference or mixed offers to send its minutes.
void RiprendiEditor(OggettiCatena c, const std::function<void()>& apriEditor);
// An interrupted meeting reopened at its voting.
void RiprendiVotazione(OggettiCatena c, QWidget* genitore, const ServiziCatena& catena);
