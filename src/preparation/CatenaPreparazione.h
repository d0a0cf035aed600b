#pragma once

#include <QString>

class QWidget;
class Scrivania;
struct ServiziProgramma;
struct Percorsi;
struct AssembleaPreparata;
struct FileInCorso;
struct SegnaliCatena;
struct ModalitaAssemblea;

// The meeting data's chain, in one place: the menu and what each of its commands opens.

// The main window's "Preparazione Assemblea": runs the meeting data menu until it closes.
// scrivania: the save dialog and the viewer of the meeting's papers; nullptr for the
// desktop's own.
void ApriPreparazioneAssemblea(ServiziProgramma& servizi, const Percorsi& percorsi,
                               AssembleaPreparata& preparata, FileInCorso& inCorso,
                               SegnaliCatena& segnali, QWidget* genitore,
                               Scrivania* scrivania = nullptr);

// A new meeting (its condominium chosen first; none chosen opens nothing), or (`modifica`)
// a prepared one chosen in the list of meetings: its convocations, then its agenda.
void ApriAssemblea(ServiziProgramma& servizi, const Percorsi& percorsi,
                   AssembleaPreparata& preparata, FileInCorso& inCorso, SegnaliCatena& segnali,
                   bool modifica, QWidget* genitore);

// The agenda editor on the prepared meeting, held as `svolgimento` says (`modificheCatena`:
// the window that opens it holds typed work that closing the editor throws away too).
void ApriOrdineDelGiorno(ServiziProgramma& servizi, const Percorsi& percorsi,
                         AssembleaPreparata& preparata, const ModalitaAssemblea& svolgimento,
                         bool modificheCatena, QWidget* genitore);
