#pragma once

#include <QString>
#include <functional>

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

// The owners' editor on the condominium in hand (`modificheCatena`: the window that opens it
// holds typed work that the editor's "Annulla" throws away too).
struct EsitoProprietari {
    bool registrato = false;  // saved
    bool tornaAlMenu = false; // saved or given up: the chain goes back to its menu
};
EsitoProprietari ApriProprietari(ServiziProgramma& servizi, const Percorsi& percorsi,
                                 CondominioInMano& condominio, bool modifica, bool modificheCatena,
                                 QWidget* genitore);

// The save window for the condominium in hand: whether it was saved.
bool RegistraCondominio(ServiziProgramma& servizi, const Percorsi& percorsi,
                        CondominioInMano& condominio, bool modifica, QWidget* genitore);

// The register of one owner of the saved condominium `condominio`.
void ApriRecapiti(ServiziProgramma& servizi, const Percorsi& percorsi, const QString& condominio,
                  const QString& proprietario, QWidget* genitore);

// The listing named in `conversione` converted into the condominium in hand, which is then
// offered for saving; the listing's layout is remembered for the next one.
void ConvertiElenco(ServiziProgramma& servizi, const Percorsi& percorsi,
                    CondominioInMano& condominio, StatoConversione& conversione, QWidget* genitore);

// "Conversione dati da altro programma" of the condominium data menu.
void ApriSelezioneFile(ServiziProgramma& servizi, const Percorsi& percorsi,
                       CondominioInMano& condominio, StatoConversione& conversione,
                       QWidget* genitore);

// The spreadsheet chosen by the user (the file dialog when none is given).
using SceltaFile = std::function<QString(QWidget* genitore)>;

// "Importazione da foglio elettronico" of the condominium data menu: the file, then the
// preview, unless the file cannot be read (a message says why).
void ApriImportazioneFoglio(ServiziProgramma& servizi, const Percorsi& percorsi,
                            CondominioInMano& condominio, QWidget* genitore,
                            const SceltaFile& scegli = {});
