#pragma once

#include <QLocale>
#include <QString>

// The owners' import and export from the command line, for an office that brings in all its
// condominiums at once: no window, the messages in the answer, nothing written on a refusal.

struct EsitoComando {
    int codice = 0; // 0 done, 1 refused
    QString uscita; // what was done (standard output)
    QString errore; // why not, in Italian (standard error)
};

// Reads `file` (sheet `foglio`, from 1) with the preview's guess and writes the owners of the
// condominium `nome` in the data folder `cartella`; a new condominium also gets its
// name-and-address file, whose first line is `nome`.
EsitoComando ImportaDaRigaDiComando(const QString& cartella, const QLocale& locale,
                                    const QString& file, const QString& nome, int foglio);
// Writes the owners of the condominium `nome` to `file`, as CSV, XLSX or ODS by its extension.
EsitoComando EsportaDaRigaDiComando(const QString& cartella, const QLocale& locale,
                                    const QString& nome, const QString& file);
