#pragma once

#include "CatenaAssemblea.h"
#include "FQRV.h"
#include "Ripresa.h"

class QWidget;
struct Globali;

// What the meeting's chain opens outside the meeting: the program's minutes editor.
ServiziCatena ServiziCatenaProgramma(Globali& g);

// The minutes editor of the meeting in course, as the shared state names it (a resumption
// reopens it).
void ApriEditorVerbale(Globali& g, QWidget* genitore);

// The main window's chains as the program wires them: a meeting interrupted during its roll
// call resumes through the main window's button.
CateneFQRV CateneDelProgramma(Globali& g);
