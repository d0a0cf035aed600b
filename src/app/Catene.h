#pragma once

#include "CatenaAssemblea.h"
#include "FQRV.h"
#include "Ripresa.h"

class QWidget;
struct Globali;

// What the meeting's chain opens outside the meeting: the program's minutes editor.
ServiziCatena ServiziCatenaProgramma(Globali& g);

// The minutes editor of the meeting in course.
void ApriEditorVerbale(Globali& g, QWidget* genitore);

// The main window's chains as the program wires them. `principale` is set once the main
// window exists: a meeting interrupted during its roll call resumes through its button.
CateneFQRV CateneDelProgramma(Globali& g, FQRV*& principale);
