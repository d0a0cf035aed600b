#pragma once

#include "AccessoFile.h"

#include <QString>

class QTextDocument;

// The archived minutes also as PDF/A-1b, beside their RTF (PercorsoVerbalePdf names it).
// Writes the minutes as the printout pages them (A4, the printout's margins), fonts
// embedded, crash-safely over `percorso`. A document that cannot be painted gives the
// printer's error number, and nothing is written.
EsitoFile ArchiviaVerbalePdf(Disco& disco, const QTextDocument& verbale, const QString& percorso,
                             const QString& titolo);
