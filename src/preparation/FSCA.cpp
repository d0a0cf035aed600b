/*
 * Builds a chooser that lists the given owners, each shown as its name followed by its millesimi
 * in brackets, in the order they were passed, so a row number is also the owner's position in that
 * list. Both buttons and a double click on a row go through Premi. Premi either stores the current
 * row in scelto_ and closes Accepted, or stores -1 and closes Rejected.
 */
#include "FSCA.h"

#include "Caratteri.h"
#include "FunCalen.h"
#include "GrigliaFlex.h"
#include "Servizi.h"
#include "Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

FSCA::FSCA(Messaggi& messaggi, OrologioClic clic, const QList<CondominoDocumento>& condomini,
           QWidget* genitore)
    : FinestraZelmora(messaggi, clic, genitore, true) {
    setObjectName(QStringLiteral("FSCA"));
    setWindowTitle(QStringLiteral("Avviso di convocazione per un condomino"));
    ImpostaDimensioniTwips(6360, 5700);
    const QFont carattere = CarattereComandi();

    Label1 = new QLabel(QStringLiteral("Condomino a cui inviare l'avviso:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(carattere);
    PosizionaTwips(Label1, 240, 180, 5880, 330);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(Label1->text());
    List1->setCursor(PuntatoreMano());
    Label1->setBuddy(List1);
    PosizionaTwips(List1, 240, 540, 5880, 3900);
    for (const CondominoDocumento& c : condomini)
        List1->addItem(c.nome + QStringLiteral("  (") + c.millesimi + QLatin1Char(')'));

    static const char* const comandi[] = {"Avanti ...", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        // The loop index is both the button's slot in cmdAvantiAnnulla and the command Premi
        // receives, so the order of comandi must match Avanti = 0, Annulla = 1.
        QPushButton* b = NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_%1").arg(i),
                                      QString::fromUtf8(comandi[i]), true);
        PosizionaTwips(b, 1200 + i * 2160, 4680, 1800, 555);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdAvantiAnnulla[static_cast<size_t>(i)] = b;
    }
    // A double click that comes too soon after the window came up belongs to the one before.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        if (Clic().ClicAccettato(IntervalloClic)) Premi(Avanti);
    });
}

void FSCA::Premi(int indice) {
    if (indice == Avanti) {
        // A current row with no selected item counts as no choice, as does an empty list (row -1);
        // the message leaves the window open.
        if (List1->currentRow() < 0 || List1->selectedItems().isEmpty()) {
            Messaggio(QStringLiteral("SELEZIONARE IL CONDOMINO"), StileMsg::Esclamazione);
            return;
        }
        scelto_ = List1->currentRow();
        Chiudi(QDialog::Accepted);
        return;
    }
    // Any index other than Avanti cancels, and the choice is reset to -1 before closing.
    scelto_ = -1;
    Chiudi(QDialog::Rejected);
}
