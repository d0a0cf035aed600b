/*
 * Base for the programme's modal fixed-size dialogs: registered commands are disabled around every
 * message, file warning, child dialog or wrapped action and restored afterwards. Closing is gated
 * by chiusuraConsentita_: Chiudi sets it, window activation clears it, and a close without it goes
 * to ChiusuraDallUtente, which may ask about unsaved changes before RichiestaChiusura.
 */
#include "FinestraZelmora.h"

#include "AccessoFile.h"
#include "Caratteri.h"
#include "ComandiSospesi.h"
#include "NomiAccessibili.h"
#include "Solo1252.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPushButton>

FinestraZelmora::FinestraZelmora(Messaggi& messaggi, OrologioClic clic, QWidget* genitore,
                                 bool guardaClic)
    : QDialog(genitore, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      messaggi_(messaggi), clic_(clic), guardaClic_(guardaClic) {
    setModal(true);
}

void FinestraZelmora::ImpostaDimensioniTwips(double larghezza, double altezza) {
    setFixedSize(Px(larghezza), Px(altezza));
}

int FinestraZelmora::Messaggio(const QString& testo, int stile, const QString& titolo) {
    ComandiSospesi sospesi(comandi_);
    return messaggi_.MostraMessaggio(testo, stile, titolo);
}

void FinestraZelmora::AvvisoFile(const EsitoFile& esito) {
    // An esito with avviso zero has nothing to show, so the commands stay enabled.
    if (esito.avviso == 0) return;
    ComandiSospesi sospesi(comandi_);
    MostraAvvisoFile(messaggi_, esito);
}

int FinestraZelmora::Apri(QDialog& finestra) {
    ComandiSospesi sospesi(comandi_);
    return finestra.exec();
}

void FinestraZelmora::ConComandiSospesi(const std::function<void()>& azione) {
    ComandiSospesi sospesi(comandi_);
    azione();
}

QPushButton* FinestraZelmora::NuovoComando(QWidget* genitore, const QString& nome,
                                           const QString& didascalia, bool mano) {
    auto* b = new QPushButton(didascalia, genitore);
    b->setObjectName(nome);
    b->setFont(CarattereComandi());
    b->setAutoDefault(false);
    if (mano) b->setCursor(Qt::PointingHandCursor);
    // Registering here is what makes the button take part in every suspension below.
    comandi_.push_back(b);
    return b;
}

void FinestraZelmora::AccettaSolo1252(QLineEdit* casella) {
    Solo1252::Applica(casella, [this](const QString& t, int stile) { return Messaggio(t, stile); });
}

void FinestraZelmora::AccettaSolo1252(QPlainTextEdit* casella) {
    Solo1252::Applica(casella, [this](const QString& t, int stile) { return Messaggio(t, stile); });
}

void FinestraZelmora::RegistraComandi(std::initializer_list<QWidget*> comandi) {
    comandi_.insert(comandi_.end(), comandi.begin(), comandi.end());
}

void FinestraZelmora::Chiudi(int risultato) {
    // The flag lets closeEvent accept closes from here on until the window is activated again.
    chiusuraConsentita_ = true;
    done(risultato);
}

QString FinestraZelmora::DomandaModificheNonRegistrate() {
    return QStringLiteral("Le modifiche non registrate andranno perse. Vuoi uscire lo stesso ?");
}

void FinestraZelmora::ChiusuraDallUtente() {
    // The question defaults to No; only an explicit Yes lets closing continue when there are
    // unsaved changes.
    if (ModificheNonRegistrate() &&
        Messaggio(DomandaModificheNonRegistrate(),
                  StileMsg::Domanda + StileMsg::SiNo + StileMsg::SecondoPredefinito,
                  QString()) != RispostaMsg::Si)
        return;
    RichiestaChiusura();
}

void FinestraZelmora::closeEvent(QCloseEvent* e) {
    if (chiusuraConsentita_) {
        e->accept();
        return;
    }
    // Every user close is ignored here; RichiestaChiusura decides whether and how the window
    // actually closes.
    e->ignore();
    ChiusuraDallUtente();
}

bool FinestraZelmora::event(QEvent* e) {
    // Accessible names are given once, on the first show, when the child widgets exist.
    if (e->type() == QEvent::Show && !nominata_) {
        nominata_ = true;
        DaiNomiAccessibili(this);
    }
    if (e->type() == QEvent::WindowActivate) {
        // Reactivation re-arms the gate, so an earlier Chiudi cannot let a later user close
        // through.
        chiusuraConsentita_ = false;
        if (guardaClic_) clic_.SegnaAttivazione();
    }
    return QDialog::event(e);
}
