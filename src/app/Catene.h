#pragma once

#include "FAA.h"
#include "FQRV.h"
#include "FVODG.h"
#include "Ripresa.h"

class QWidget;
struct Globali;

// How the windows of a meeting open one another in the program (tests replace some).
ServiziVotazione ServiziVotazioneProgramma(Globali& g);
ServiziAppello ServiziAppelloProgramma(Globali& g);

// The voting window of a constituted or resumed meeting, with the program's windows.
void ApriVotazione(Globali& g, QWidget* genitore);
// The minutes editor of the meeting in course.
void ApriEditorVerbale(Globali& g, QWidget* genitore);

// The main window's chains as the program wires them. `principale` is set once the main
// window exists: a meeting interrupted during its roll call resumes through its button.
CateneFQRV CateneDelProgramma(Globali& g, FQRV*& principale);
