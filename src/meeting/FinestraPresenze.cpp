/*
 * The attendance window: it builds the presence grid over the meeting's model and turns clicks and
 * keys on it into the meeting's presence calls. CreaGriglia connects the grid's activation to
 * CambiaPresenza and its options request to OpzioniPresenza. Every change goes through
 * AssembleaInCorso, with a question first wherever it would leave someone else's proxy or an
 * existing proxy behind. Each handler that passes its range guard ends with PresenzaCambiata, even
 * when nothing changed.
 */
#include "FinestraPresenze.h"

#include "AssembleaInCorso.h"
#include "Deleghe.h"
#include "FSD.h"
#include "FSV.h"
#include "GrigliaPresenze.h"
#include "ModelloPresenti.h"
#include "Presenze.h"

FinestraPresenze::FinestraPresenze(AssembleaInCorso& assemblea, Messaggi& messaggi,
                                   OrologioClic clic, QWidget* genitore)
    : FinestraZelmora(messaggi, clic, genitore, true), assemblea_(assemblea), messaggi_(messaggi),
      modello_(new ModelloPresenti(assemblea, ModelloPresenti::Vista::Presenze, this)) {}

double FinestraPresenze::CreaGriglia(QWidget* genitore, double margine) {
    MSFlexGrid1 = new GrigliaPresenze(genitore);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The keys do what the mouse does, through the same questions: space on the name, D (or
    // Return on the delegate cell) the proxy, the menu key the presence options.
    namespace C = ColonnaPresenze;
    MSFlexGrid1->ImpostaTasto(Qt::Key_Space, C::Nome);
    MSFlexGrid1->ImpostaTasto(Qt::Key_D, C::Delegato);
    // C the connection, where the meeting has them.
    MSFlexGrid1->ImpostaTasto(Qt::Key_C, C::Collegamento);
    MSFlexGrid1->ImpostaTasto(Qt::Key_Return, -1);
    MSFlexGrid1->ImpostaTasto(Qt::Key_Enter, -1);
    MSFlexGrid1->ImpostaColonnaRicerca(C::Nome);
    MSFlexGrid1->ImpostaColonnaCorrente(C::Nome);
    connect(MSFlexGrid1, &GrigliaFlex::Attivata, this, [this](int riga, int colonna) {
        // Only these three columns change anything; focus returns to the grid afterwards, since
        // the handlers may have opened dialogs.
        if (colonna == C::Nome || colonna == C::Delegato || colonna == C::Collegamento)
            CambiaPresenza(riga, colonna);
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
    connect(MSFlexGrid1, &GrigliaPresenze::OpzioniRichieste, this, [this](int riga) {
        OpzioniPresenza(riga);
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
    return MSFlexGrid1->ImpostaModelloPresenze(modello_, margine);
}

bool FinestraPresenze::ConfermaUscita(int i) {
    const QString domanda = TestoDeleghePresenti(assemblea_, i);
    // When no question text comes back the exit proceeds at once; otherwise only a "Sì" allows it.
    return domanda.isEmpty() || Messaggio(domanda, StileMsg::SiNo + StileMsg::Domanda,
                                          QLatin1String(TitoloDeleghePresenti)) == RispostaMsg::Si;
}

void FinestraPresenze::CambiaCollegamento(int i) {
    // A toggle: a connected attendee is disconnected, any other state becomes connected.
    assemblea_.ImpostaCollegamento(i, assemblea_.CollegamentoDi(i) != Collegamento::Collegato);
}

void FinestraPresenze::CambiaPresenza(int i, int colonna) {
    // Grid rows and attendees share the same 1-based numbering, so out-of-range rows, headers
    // included, are ignored.
    if (i < 1 || i > assemblea_.n()) return;
    if (colonna == ColonnaPresenze::Collegamento) {
        // Connections change only for meetings not held purely in person, yet the window still
        // refreshes.
        if (!assemblea_.Svolgimento().InPresenza()) CambiaCollegamento(i);
        PresenzaCambiata();
        return;
    }
    const Presente& p = assemblea_.Presente(i);
    const int attuale = p.Presenza;
    const std::optional<int> richiesta = PresenzaRichiestaDalClic(attuale, colonna);
    // No request, or one equal to the current state, changes nothing.
    if (richiesta && *richiesta != attuale) {
        if (*richiesta == Rappresentato) {
            // The question first, the change only once a delegate is confirmed: a choice
            // cancelled leaves everybody as he was.
            if (attuale != PresenteDiPersona || ConfermaUscita(i)) {
                FSD scelta(assemblea_, i, messaggi_, Clic(), this);
                if (Apri(scelta) == QDialog::Accepted) assemblea_.DaiDelega(i, scelta.Delegato());
            }
        } else if (attuale == Rappresentato) {
            // Leaving a proxy needs its revocation confirmed first; then the attendee either
            // arrives or, after the exit check, leaves.
            if (Messaggio(TestoAnnullaDelega(p.Nome.Pulito(), p.Delegato.Pulito()),
                          StileMsg::SiNo + StileMsg::Domanda,
                          QLatin1String(TitoloAnnullaDelega)) == RispostaMsg::Si) {
                if (*richiesta == PresenteDiPersona)
                    assemblea_.Arriva(i);
                else if (ConfermaUscita(i))
                    assemblea_.Esce(i);
            }
        } else if (*richiesta == PresenteDiPersona) {
            assemblea_.Arriva(i);
        } else if (ConfermaUscita(i)) {
            assemblea_.Esce(i);
        }
    }
    PresenzaCambiata();
}

void FinestraPresenze::OpzioniPresenza(int i) {
    if (i < 1 || i > assemblea_.n()) return;
    // The row is selected first so the grid shows whose options are being edited; the dialog
    // starts from the registered name.
    MSFlexGrid1->ImpostaRigaCorrente(i);
    FSV opzioni(assemblea_.NomeRegistrato(i), messaggi_, Clic(), this);
    // "Annulla" leaves the attendee as he was.
    if (Apri(opzioni) == QDialog::Accepted) assemblea_.RinominaPresente(i, opzioni.Nome());
    PresenzaCambiata();
}
