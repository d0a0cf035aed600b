#pragma once

class QWidget;
struct Globali;

// The main window's "Inserimento/modifica dati condominii ": runs the condominium data
// menu until it closes.
void ApriDatiCondominii(Globali& g, QWidget* genitore);
