#pragma once

class QWidget;
struct ServiziProgramma;
struct Percorsi;
struct CondominioInMano;
struct StatoConversione;

// The condominium data's chain, in one place: the menu and what each of its commands opens.

// The main window's "Inserimento/modifica dati condominii ": runs the condominium data
// menu until it closes.
void ApriDatiCondominii(ServiziProgramma& servizi, const Percorsi& percorsi,
                        CondominioInMano& condominio, StatoConversione& conversione,
                        QWidget* genitore);

// A condominium's name and address, then its owners: a new one, or (`modifica`) a stored
// one chosen first in the selection window and loaded into the condominium in hand. A
// cancelled choice opens nothing.
void ApriCondominio(ServiziProgramma& servizi, const Percorsi& percorsi,
                    CondominioInMano& condominio, bool modifica, QWidget* genitore);
