#pragma once

#include "AccessoFile.h"
#include "DatiDocumenti.h"
#include "PostaAvvisi.h"

#include <QString>

struct ServiziProgramma;
struct Percorsi;
struct AssembleaPreparata;
struct FileInCorso;
struct SegnaliCatena;
class FinestraZelmora;
class Scrivania;

enum class DocumentoAssemblea {
    Avvisi,
    AvvisoSingolo,
    FoglioPresenze,
    AvvisiSeparati,
    RiepilogoVotazioni
};

// The meeting's papers from the meeting data menu: the prepared meeting is chosen (FSFDA, as
// for its modification), for a single notice also the owner (FSCA); the save dialog proposes
// the data folder's "Documenti" folder and a name from the meeting's date and condominium; the
// PDF is written crash-safely, and the program offers to show it. Every message and window is
// shown by `menu`, with its commands disabled meanwhile.
void ProduciDocumento(FinestraZelmora& menu, ServiziProgramma& servizi, const Percorsi& percorsi,
                      AssembleaPreparata& preparata, FileInCorso& inCorso, SegnaliCatena& segnali,
                      Scrivania& scrivania, DocumentoAssemblea tipo);

// "22-12-2001 Esempio - Avvisi di convocazione.pdf"; a single notice adds the owner's name.
// Characters that no file name may hold become "-".
QString NomeDocumento(const DatiDocumenti& dati, DocumentoAssemblea tipo,
                      const QString& condomino = QString());

// The notices one owner at a time, into `cartella` (made when missing): "007 Rossi Mario.pdf"
// for each, and "007 Rossi Mario.eml" beside it for an owner reached by PEC or e-mail, the
// same PDF attached. Every file is written crash-safely; the first failure stops and is
// returned, else the first warning of a folder not synced. The summary counts how each notice
// goes.
struct EsitoAvvisiSeparati {
    EsitoFile esito;
    RiepilogoInvio riepilogo;
    int scritti = 0; // files written
};
EsitoAvvisiSeparati ScriviAvvisiSeparati(Disco& disco, const DatiDocumenti& dati, const QDate& oggi,
                                         const QDateTime& adesso, const QString& cartella);
// The archived minutes (`pdf`) the same way, one owner at a time, with the minutes' own
// subject and text: how a meeting held by videoconference sends them after it.
EsitoAvvisiSeparati ScriviVerbaleSeparato(Disco& disco, const DatiDocumenti& dati,
                                          const QByteArray& pdf, const QDateTime& adesso,
                                          const QString& cartella);
// "22-12-2001 Esempio - Invio del verbale": the folder proposed for them, in the data
// folder's "Documenti".
QString CartellaInvioVerbale(const Percorsi& percorsi, const DatiDocumenti& dati);
