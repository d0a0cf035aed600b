/*
 * Carries out the desktop requests with Qt's own services: the standard save dialog, opening a
 * file by its local URL in whatever viewer the desktop links to it, and Qt's Italian translations
 * for the running application.
 */
#include "Scrivania.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QUrl>

QString ScrivaniaDiSistema::ChiediPercorsoSalvataggio(QWidget* genitore, const QString& titolo,
                                                      const QString& proposta,
                                                      const QString& filtro) {
    return QFileDialog::getSaveFileName(genitore, titolo, proposta, filtro);
}

bool ScrivaniaDiSistema::ApriDocumento(const QString& percorso) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}

bool InstallaTraduzioniQt() {
    auto* traduzioni = new QTranslator(QCoreApplication::instance());
    // Italian whatever the system's language: every word of the program is.
    if (traduzioni->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(traduzioni))
        return true;
    // The translator is the application's child from birth, so a failed load or install must
    // delete it here; otherwise it would linger unused until exit.
    delete traduzioni;
    return false;
}
