#pragma once

#include <QString>

class QWidget;

// What the program asks of the desktop for the documents it produces: where to save one
// (the save dialog) and to show one with the desktop's own viewer. Tests answer instead,
// so that nothing opens on the machine that runs them.
class Scrivania {
  public:
    virtual ~Scrivania() = default;
    // The path chosen in the save dialog, which opens on `proposta` (folder and name);
    // empty when the user cancels.
    virtual QString ChiediPercorsoSalvataggio(QWidget* genitore, const QString& titolo,
                                              const QString& proposta, const QString& filtro) = 0;
    // False when no program could be started for it.
    virtual bool ApriDocumento(const QString& percorso) = 0;
};

class ScrivaniaDiSistema final : public Scrivania {
  public:
    QString ChiediPercorsoSalvataggio(QWidget* genitore, const QString& titolo,
                                      const QString& proposta, const QString& filtro) override;
    bool ApriDocumento(const QString& percorso) override;
};

// Qt's own words (the file and print dialogs' "Cerca in", "Nome file", "Annulla", the context
// menus) in Italian, from Qt's translations where they are installed; where they are not, the
// program goes on with Qt's English. True when they were loaded. Call once the application
// exists; the translator belongs to the application.
bool InstallaTraduzioniQt();
