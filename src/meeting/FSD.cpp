/*
 * Choice of the delegate for one attendee. The top line shows the owner who delegates. The box
 * lists the candidates from `CandidatiDelegato`, each with its code. `Conferma` identifies the
 * delegate from the text and from the selected entry, then lets `VerificaDelega` judge the choice.
 * A refusal is shown as a message and the dialog stays open. The proxy-limit warning and the
 * delegate's own presence may each ask for a Yes, and a No closes with Rejected. Only when every
 * check passes is `delegato_` set and the dialog closed with Accepted.
 */
#include "FSD.h"

#include "Caratteri.h"
#include "ComboSemplice.h"
#include "Deleghe.h"
#include "FigureLegali.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "GrigliaFlex.h"
#include "Tastiera.h"
#include "Twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Message lines are broken with CR LF.
const QString CRLF = QStringLiteral("\r\n");
} // namespace

FSD::FSD(const AssembleaInCorso& assemblea, int presente, Messaggi& messaggi, OrologioClic clic,
         QWidget* genitore)
    : FinestraZelmora(messaggi, clic, genitore, true), assemblea_(assemblea), presente_(presente) {
    setObjectName(QStringLiteral("FSD"));
    setWindowTitle(QStringLiteral("Scelta del delegato"));
    ImpostaDimensioniTwips(6000, 5100);

    const int i = presente_;
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Proprietario che delega"));
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setStyleSheet(QStringLiteral("background: transparent;"));
    Text1->setFont(CarattereComandi());
    // Attendee 5 reads " 5) " followed by his name. An index outside 1..n() shows the number
    // alone.
    Text1->setText(
        QLatin1Char(' ') + QString::number(i) + QStringLiteral(") ") +
        (i >= 1 && i <= assemblea_.n() ? assemblea_.Presente(i).Nome.Pulito() : QString()));
    PosizionaTwips(Text1, 240, 120, 5520, 315);

    Frame1 = new QGroupBox(QStringLiteral("  Delega: "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PosizionaTwips(Frame1, 240, 500, 5520, 3700);
    Combo1 = new ComboSemplice(QStringLiteral("Combo1"), Frame1);
    PosizionaTwips(Combo1, 120, 300, 5280, 3280);
    // The holder's name goes to a Windows-1252 field.
    AccettaSolo1252(Combo1->Casella());
    for (const CandidatoDelegato& c : CandidatiDelegato(assemblea_, i))
        Combo1->AggiungiVoce(c.nome, c.codice);
    Combo1->Ordina();
    Combo1->Casella()->setMaxLength(64);
    connect(Combo1, &ComboSemplice::DoppioClic, this, [this] {
        // `ControlloDoppioClic` can stop the double click from confirming.
        if (Clic().ControlloDoppioClic(IntervalloClic)) return;
        Conferma();
    });

    static const char* const didascalie[] = {"&Conferma", "A&nnulla"};
    for (int k = 0; k < 2; ++k) {
        auto* b = NuovoComando(this, QStringLiteral("cmdImpostaDelegato_%1").arg(k),
                               QString::fromUtf8(didascalie[k]), true);
        // The two buttons sit at 240 and 1940 twips, each 1540 twips wide.
        PosizionaTwips(b, 240 + k * 1700, 4350, 1540, 500);
        cmdImpostaDelegato[static_cast<size_t>(k)] = b;
    }
    cmdImpostaDelegato[0]->setDefault(true);
    InvioAlComandoConFuoco(this);
    connect(cmdImpostaDelegato[0], &QPushButton::clicked, this, &FSD::Conferma);
    connect(cmdImpostaDelegato[1], &QPushButton::clicked, this, [this] { Chiudi(); });
    Combo1->setFocus();
}

void FSD::Conferma() {
    // An empty or blank entry is refused and the dialog stays open.
    if (PulisciStringa(Combo1->Testo()).isEmpty()) {
        Messaggio(QStringLiteral("NON E' STATO IMPOSTATO IL DELEGATO"), StileMsg::Esclamazione);
        return;
    }
    const int indice = Combo1->IndiceSelezionato();
    CandidatoDelegato scelto;
    // With no entry selected, only the typed text reaches `IdentificaDelegato`, which receives a
    // null pointer for the selected candidate.
    if (indice >= 0) scelto = {Combo1->TestoVoce(indice), Combo1->DatoVoce(indice).toInt()};
    const CandidatoDelegato delegato =
        IdentificaDelegato(assemblea_, presente_, Combo1->Testo(), indice >= 0 ? &scelto : nullptr);
    // The rules are the meeting's: the window only asks and tells.
    const VerdettoDelega v = assemblea_.VerificaDelega(presente_, delegato);
    const QString nome = PulisciStringa(delegato.nome);
    // Each refusal returns with the dialog still open, so that another delegate can be chosen.
    switch (v.rifiuto) {
    case VerdettoDelega::Rifiuto::Nessuno:
        break;
    case VerdettoDelega::Rifiuto::SeStesso:
        Messaggio(QStringLiteral("UN CONDOMINO NON PUO' DELEGARE SE STESSO"),
                  StileMsg::Esclamazione);
        return;
    case VerdettoDelega::Rifiuto::InCerchio:
        // The message names the chosen delegate as represented by this attendee, since that proxy
        // would go round in a circle.
        Messaggio(nome + CRLF + QStringLiteral("E' RAPPRESENTATO DA") + CRLF +
                      assemblea_.Presente(presente_).Nome.Pulito() + CRLF + CRLF +
                      QStringLiteral("LA DELEGA NON E' POSSIBILE"),
                  StileMsg::Esclamazione);
        return;
    case VerdettoDelega::Rifiuto::NonValida:
        Messaggio(QStringLiteral("NON E' STATO IMPOSTATO IL DELEGATO"), StileMsg::Esclamazione);
        return;
    }
    // Art. 67 advises before anything changes; the user may record the proxy all the same.
    if (v.limiti.Superati() &&
        Messaggio(TestoAvvisoLimitiDelega(v.nomeFinale, v.limiti, assemblea_.SeparatoreDecimale()),
                  StileMsg::SiNo + StileMsg::Esclamazione,
                  QLatin1String(TitoloAvvisoLimitiDelega)) != RispostaMsg::Si) {
        Chiudi(QDialog::Rejected);
        return;
    }
    // The question only asks for consent; this window changes nothing in the meeting.
    if (v.presenzaDelegato == Assente || v.presenzaDelegato == NonChiamato) {
        if (Messaggio(nome + CRLF + QStringLiteral("NON RISULTA PRESENTE.") + CRLF + CRLF +
                          QStringLiteral("IMPOSTO COME PRESENTE ?"),
                      StileMsg::SiNo + StileMsg::Esclamazione) != RispostaMsg::Si) {
            Chiudi(QDialog::Rejected);
            return;
        }
    } else if (v.presenzaDelegato == Rappresentato) {
        if (Messaggio(nome + CRLF + QStringLiteral("HA A SUA VOLTA DELEGATO UN ALTRO") + CRLF +
                          CRLF + QStringLiteral("VA BENE LO STESSO ?"),
                      StileMsg::SiNo + StileMsg::Domanda,
                      QStringLiteral("DELEGA")) != RispostaMsg::Si) {
            Chiudi(QDialog::Rejected);
            return;
        }
    }
    // This point is reached only after every question has been answered Yes, or when there was
    // nothing to ask.
    delegato_ = delegato;
    Chiudi(QDialog::Accepted);
}

bool FSD::ModificheNonRegistrate() const {
    // Typed letters only: an entry picked from the list, or nothing, is lost at no cost.
    return Combo1->Casella()->isModified();
}
