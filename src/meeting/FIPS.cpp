/*
 * Dialog for appointing the president or the secretary. The box offers the attendees present in
 * person plus "AMMINISTRATORE", sorted, and starts with the officer already appointed. A name can
 * be picked from the list or typed. "Conferma" or a double click stores the cleaned text in
 * `nome_` and closes with Accepted. "Annulla" closes without setting a name.
 */
#include "FIPS.h"

#include "Caratteri.h"
#include "ComboSemplice.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "GrigliaFlex.h"
#include "Tastiera.h"
#include "Twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// `presidente` changes only the window title and the group caption; the rest of the dialog is the
// same for both officers.
FIPS::FIPS(bool presidente, const QStringList& presentiDiPersona, const QString& nominato,
           Messaggi& messaggi, OrologioClic clic, QWidget* genitore)
    : FinestraZelmora(messaggi, clic, genitore, true), presidente_(presidente) {
    setObjectName(QStringLiteral("FIPS"));
    setWindowTitle(presidente_ ? QStringLiteral("Nomina del presidente dell'assemblea")
                               : QStringLiteral("Nomina del segretario dell'assemblea"));
    ImpostaDimensioniTwips(6000, 5100);

    // A disabled, frameless, transparent line that only keeps the space above the group.
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Riga vuota"));
    Text1->setEnabled(false);
    Text1->setFrame(false);
    Text1->setStyleSheet(QStringLiteral("background: transparent;"));
    PosizionaTwips(Text1, 240, 120, 5520, 315);

    Frame1 = new QGroupBox(
        presidente_ ? QStringLiteral(" Presidente") : QStringLiteral(" Segretario"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PosizionaTwips(Frame1, 240, 500, 5520, 3700);
    Combo1 = new ComboSemplice(QStringLiteral("Combo1"), Frame1);
    PosizionaTwips(Combo1, 120, 300, 5280, 3280);
    // The name goes to a Windows-1252 field.
    AccettaSolo1252(Combo1->Casella());
    for (const QString& nome : presentiDiPersona)
        Combo1->AggiungiVoce(nome);
    // The administrator is offered even when nobody is present in person. Sorting then places him
    // among the names in alphabetical order.
    Combo1->AggiungiVoce(QStringLiteral("AMMINISTRATORE"));
    Combo1->Ordina();
    // Typed text is limited to 64 characters.
    Combo1->Casella()->setMaxLength(64);
    // The officer already appointed, so that confirming unchanged keeps him.
    Combo1->ImpostaTesto(nominato);
    connect(Combo1, &ComboSemplice::DoppioClic, this, [this] {
        // `ControlloDoppioClic` can stop the double click from confirming.
        if (Clic().ControlloDoppioClic(IntervalloClic)) return;
        Comando(0);
    });

    static const char* const didascalie[] = {"&Conferma", "A&nnulla"};
    for (int k = 0; k < 2; ++k) {
        auto* b = NuovoComando(this, QStringLiteral("cmdImpostaPresSegr_%1").arg(k),
                               QString::fromUtf8(didascalie[k]), true);
        // The two buttons sit at 240 and 1940 twips, each 1540 twips wide.
        PosizionaTwips(b, 240 + k * 1700, 4350, 1540, 500);
        connect(b, &QPushButton::clicked, this, [this, k] {
            // Clicks that `ClicAccettato` rejects within `IntervalloClic` are dropped.
            if (!Clic().ClicAccettato(IntervalloClic)) return;
            Comando(k);
        });
        cmdImpostaPresSegr[static_cast<size_t>(k)] = b;
    }
    // As the default button, together with `InvioAlComandoConFuoco`, "Conferma" is what Enter
    // triggers.
    cmdImpostaPresSegr[0]->setDefault(true);
    InvioAlComandoConFuoco(this);
    Combo1->setFocus();
}

void FIPS::Comando(int indice) {
    if (indice == 0) {
        nome_ = PulisciStringa(Combo1->Testo());
        Chiudi(QDialog::Accepted);
        return;
    }
    // Any index other than 0 closes with the base class's default result, and `nome_` stays unset.
    Chiudi();
}

bool FIPS::ModificheNonRegistrate() const {
    // Typed letters only: an entry picked from the list, or nothing, is lost at no cost.
    return Combo1->Casella()->isModified();
}
