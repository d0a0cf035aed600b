#pragma once

#include "OggettiCatena.h"

#include <QString>
#include <functional>

// The windows a resumed meeting reopens, by the step it had reached.
struct ServiziRipresa {
    std::function<void()> Appello;   // the roll call (Stato 0)
    std::function<void()> Votazione; // the voting window (Stato > 0)
    std::function<void()> Editor;    // the minutes editor (Stato < 0)
};

// The first working folder left in CartellaInCorso, in name order (so the choice does not
// depend on the file system); empty when there is none.
QString PrimaCartellaInterrotta(const QString& cartellaInCorso);

// The question asked for a working folder named `nome` (the minutes' base name).
QString TestoDomandaRipresa(const QString& nome);

// Why a working folder cannot be resumed (a file missing, truncated or holding what the
// program never writes, a step out of range, the agenda gone), or the empty text when it
// can. Reads nothing into memory.
QString ControllaCartellaDiLavoro(const Percorsi& p, const FileInCorso& f);

// What the user is told when the minutes text `nomeFile` of a meeting past its roll call was
// missing and its opening has been written again; `puntiPersi` when items had been written.
QString TestoVerbaleRiscritto(const QString& nomeFile, bool puntiPersi);

// The scan at start: offers the first interrupted meeting; "No" deletes its working
// folder; "Si" restores the meeting (its working files, identity and data), writes the
// minutes' opening again when their text is gone, and reopens the window of the step it had
// reached. One meeting per start.
void CercaRipresa(OggettiCatena c, const ServiziRipresa& servizi);
