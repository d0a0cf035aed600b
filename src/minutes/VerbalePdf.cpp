/*
 * Renders the minutes into an in-memory PDF and writes its bytes to disk only when painting
 * succeeded.
 */
#include "VerbalePdf.h"

#include "DocumentoPdf.h"
#include "Stampa.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>

EsitoFile ArchiviaVerbalePdf(Disco& disco, const QTextDocument& verbale, const QString& percorso,
                             const QString& titolo) {
    DocumentoPdf pdf(titolo, MarginiPaginaMm(), 1200);
    const std::unique_ptr<QTextDocument> copia(verbale.clone());
    if (const int errore = DisegnaDocumentoPaginato(*copia, pdf.Scrittore()))
        return EsitoFile{errore, true, percorso};
    const QByteArray contenuto = pdf.Contenuto();
    // Empty bytes mean nothing was painted; that case is reported as a printer error rather than
    // writing an empty file.
    if (contenuto.isEmpty()) return EsitoFile{ErroreFile::ErroreStampante, true, percorso};
    return disco.ScriviFileSicuro(percorso, contenuto);
}
