#pragma once

#include "AccessoFile.h"

#include <QLocale>
#include <QString>

// The owners' import and export from the command line, for an office that brings in all its
// condominiums at once: no window, the messages in the answer, nothing written on a refusal.

// The exit codes, so that a batch can tell (2 is the command line's own misuse).
enum CodiceComando { ComandoEseguito = 0, ComandoRifiutato = 1, ComandoConRigheScartate = 3 };

struct EsitoComando {
    int codice = ComandoEseguito;
    QString uscita; // what was done (standard output)
    QString errore; // why not, in Italian (standard error)
};

// Reads `file` (sheet `foglio`, from 1; 0: the first visible one) with the preview's guess
// and writes the owners of the condominium `nome` in the data folder `cartella`; a new
// condominium also gets its name-and-address file, whose first line is `nome`. Rows left out
// give ComandoConRigheScartate, and say how many.
// Both write through `disco`: the program's own disk unless a test gives one with faults.
EsitoComando ImportaDaRigaDiComando(const QString& cartella, const QLocale& locale,
                                    const QString& file, const QString& nome, int foglio,
                                    const Disco& disco = Disco());
// Writes the owners of the condominium `nome` to `file`, as CSV, XLSX or ODS by its extension.
EsitoComando EsportaDaRigaDiComando(const QString& cartella, const QLocale& locale,
                                    const QString& nome, const QString& file,
                                    const Disco& disco = Disco());
