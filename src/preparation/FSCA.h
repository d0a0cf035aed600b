#pragma once

#include "DatiDocumenti.h"
#include "FinestraZelmora.h"

#include <QList>
#include <array>

class Messaggi;
class OrologioClic;

class QLabel;
class QListWidget;
class QPushButton;

// The choice of the owner whose notice of convocation is wanted: the condominium's owners with
// their millesimi. "Avanti ..." (or a double click) ends with Accepted and the choice in
// Scelto(); "Annulla" and the close box with Rejected.
class FSCA : public FinestraZelmora {
    Q_OBJECT

  public:
    enum { Avanti = 0, Annulla = 1 };

    FSCA(Messaggi& messaggi, OrologioClic clic, const QList<CondominoDocumento>& condomini,
         QWidget* genitore = nullptr);

    // The position of the chosen owner in the list given; -1 when none.
    qsizetype Scelto() const { return scelto_; }
    void Premi(int indice);

    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    std::array<QPushButton*, 2> cmdAvantiAnnulla{};

  private:
    qsizetype scelto_ = -1;
};
