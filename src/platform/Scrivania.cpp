#include "Scrivania.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

QString ScrivaniaDiSistema::ChiediPercorsoSalvataggio(QWidget* genitore, const QString& titolo,
                                                      const QString& proposta,
                                                      const QString& filtro) {
    return QFileDialog::getSaveFileName(genitore, titolo, proposta, filtro);
}

bool ScrivaniaDiSistema::ApriDocumento(const QString& percorso) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}
