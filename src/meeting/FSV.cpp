/*
 * Chooses who attends for an owner. The list holds the names that `NomiDaNomePresente` derives
 * from the owner's registered name, and the box above it takes a name picked or typed. A single
 * click copies a name into the box, and a double click copies it and confirms. "Conferma" refuses
 * an empty name. "Ripristina" accepts the registered name itself. Both store the result in `nome_`
 * and close with Accepted; "Annulla" closes with Rejected.
 */
#include "FSV.h"

#include "Caratteri.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "GrigliaFlex.h"
#include "Presenze.h"
#include "Tastiera.h"
#include "Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

FSV::FSV(const QString& nomeRegistrato, Messaggi& messaggi, OrologioClic clic, QWidget* genitore)
    : FinestraZelmora(messaggi, clic, genitore, true),
      nomeRegistrato_(PulisciStringa(nomeRegistrato)) {
    setObjectName(QStringLiteral("FSV"));
    setWindowTitle(QStringLiteral("Scelta della persona presente"));
    ImpostaDimensioniTwips(5400, 4200);

    auto* etichetta = new QLabel(QStringLiteral("Presente per il condòmino:"), this);
    PosizionaTwips(etichetta, 240, 120, 4900, 260);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // A typed name is limited to 64 characters.
    Text1->setMaxLength(64);
    PosizionaTwips(Text1, 240, 400, 4900, 315);
    AccettaSolo1252(Text1); // the attendee's name goes to a Windows-1252 field
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setCursor(PuntatoreMano());
    PosizionaTwips(List1, 240, 800, 4900, 2300);

    static const char* const didascalie[] = {"&Conferma", "A&nnulla", "&Ripristina"};
    for (int i = 0; i < 3; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("cmdConfermaAnnulla_%1").arg(i),
                               QString::fromUtf8(didascalie[i]), true);
        PosizionaTwips(b, 240 + i * 1680, 3300, 1540, 500);
        // Index 0 confirms, 1 cancels and 2 restores the registered name.
        connect(b, &QPushButton::clicked, this, [this, i] { Comando(i); });
        cmdConfermaAnnulla[static_cast<size_t>(i)] = b;
    }
    cmdConfermaAnnulla[0]->setDefault(true);
    InvioAlComandoConFuoco(this);

    List1->addItems(NomiDaNomePresente(nomeRegistrato_));
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) {
        // Checked, not recorded: the second click of a double click must still act.
        if (Clic().ControlloDoppioClic(IntervalloClic)) return;
        // Copying a name moves the focus and the cursor to the end of the box, ready for further
        // typing.
        Text1->setText(voce->text());
        Text1->setFocus();
        Text1->end(false);
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* voce) {
        // `ControlloDoppioClic` can stop the double click; otherwise it confirms the name just
        // copied.
        if (Clic().ControlloDoppioClic(IntervalloClic)) return;
        Text1->setText(voce->text());
        Comando(0);
    });
}

void FSV::showEvent(QShowEvent* e) {
    FinestraZelmora::showEvent(e);
    // Focus is set on the next turn of the event loop, after the show has been processed, so the
    // text box ends up with it.
    QTimer::singleShot(0, Text1, [this] { Text1->setFocus(); });
}

void FSV::Comando(int indice) {
    switch (indice) {
    case 0: {
        const QString nome = PulisciStringa(Text1->text());
        // A blank entry is refused and the dialog stays open.
        if (nome.isEmpty()) {
            Messaggio(QStringLiteral("NON E' STATO SELEZIONATO IL PROPRIETARIO"),
                      StileMsg::Esclamazione);
            return;
        }
        nome_ = nome;
        Chiudi(QDialog::Accepted);
        return;
    }
    case 1:
        Chiudi(QDialog::Rejected);
        return;
    case 2:
        // The owner's own name, joint owners and all.
        nome_ = nomeRegistrato_;
        Text1->setText(nome_);
        Chiudi(QDialog::Accepted);
        return;
    }
}

bool FSV::ModificheNonRegistrate() const {
    // Typed letters only: an entry picked from the list, or nothing, is lost at no cost.
    return Text1->isModified();
}
