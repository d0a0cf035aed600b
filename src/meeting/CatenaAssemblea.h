#pragma once

#include "ConsegnaVerbale.h"
#include "FAA.h"
#include "FVODG.h"

#include <functional>

class AssembleaInCorso;
class QWidget;
struct Globali;

// What a meeting's chain opens that lives outside the meeting's folder: the minutes editor,
// handed the minutes of the meeting. Empty: nothing is opened.
struct ServiziCatena {
    std::function<void(QWidget* genitore, const ConsegnaVerbale& consegna)> EditorVerbale;
};

// A new run, once the meeting is chosen and its working folder made: the owners read and
// the meeting started from them.
bool IniziaAssemblea(Globali& g, AssembleaInCorso& assemblea);
// The one reading back of an interrupted meeting, whichever window reopens it: the working
// folder, the meeting's data and agenda, the owners' registered names (joint owners included)
// from the condominium's file; then RipresaInCorso is Nessuna again. False (reported) when it
// could not be read.
bool RiprendiAssemblea(Globali& g, AssembleaInCorso& assemblea);

// How the meeting's windows open one another in the program.
ServiziAppello ServiziAppelloDi(Globali& g, AssembleaInCorso& assemblea, ServiziCatena catena);
ServiziVotazione ServiziVotazioneDi(Globali& g, AssembleaInCorso& assemblea, ServiziCatena catena);

// The voting window on the meeting, its agenda read from the state's path; afterwards the
// chain closes (ChiudiCatena). Answers true: the run is over.
bool ApriVotazione(Globali& g, AssembleaInCorso& assemblea, QWidget* genitore,
                   const ServiziCatena& catena);
// The main window's "Gestione Assemblea": the roll call of a new run, or of the meeting being
// resumed (RipresaInCorso), and from it the whole run.
void ApriGestioneAssemblea(Globali& g, QWidget* genitore, const ServiziCatena& catena);
// The minutes editor reopened by a resumption (`apriEditor`): afterwards, as after the chain's
// own, a meeting held by videoconference or mixed offers to send its minutes.
void RiprendiEditor(Globali& g, const std::function<void()>& apriEditor);
// An interrupted meeting reopened at its voting.
void RiprendiVotazione(Globali& g, QWidget* genitore, const ServiziCatena& catena);
