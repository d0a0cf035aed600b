/*
 * Edits the name and address of a condominium, up to three lines. The constructor builds one
 * editable combo box per line and the two buttons, then calls Carica. When `modifica_` is set,
 * Carica fills the boxes from the condominium in hand. In every case it keeps a snapshot of the
 * loaded lines and owners, which ModificheNonRegistrate compares against. Every key pressed in a
 * box passes through eventFilter, and DopoTasto enables "Avanti ..." only while a line has text.
 * Premi rewrites RigheCondominio from the boxes and opens the owners editor through
 * ApriProprietari, with this window's commands suspended.
 */
#include "FIMC.h"

#include "Caratteri.h"
#include "ComandiSospesi.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "Striscione.h"
#include "Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// "Denominazione e indirizzo del condominio"
constexpr const char* kTitolo = "U}qI@]U#33393830a+w39IIJ\\N*30+377Fai7F:42G41RR)22<300F";
constexpr int kRighe = 3;
} // namespace

QString FIMC::Titolo() {
    return DecodificaTesto(QLatin1String(kTitolo));
}

FIMC::FIMC(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
           bool modifica, QWidget* genitore)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore), servizi_(servizi),
      percorsi_(percorsi), condominio_(condominio), modifica_(modifica) {
    // The default opener hands on this window's services, paths, condominium and `modifica_` flag.
    // Since it is a public std::function it can be replaced; if it is emptied, Premi stops once
    // the lines are stored.
    ApriProprietari = [this](bool modificheCatena, QWidget* genitore) {
        return ::ApriProprietari(servizi_, percorsi_, condominio_, modifica_, modificheCatena,
                                 genitore);
    };
    setObjectName(QStringLiteral("FIMC"));
    setWindowTitle(Titolo());
    const double larghezza = 11520;
    ImpostaDimensioniTwips(larghezza, 5520);

    Picture1 = NuovaCorniceStriscione(this);
    PosizionaTwips(Picture1, 240, 120, larghezza - 480, 2100);
    Label1 = NuovoTitoloStriscione(Picture1, QStringLiteral("Label1"),
                                   QStringLiteral("Inserimento / modifica dati condominio"), 48);
    Label1->setGeometry(Picture1->contentsRect());

    Frame1 = new QGroupBox(QStringLiteral(" Denominazione e indirizzo (max 3 righe) "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(CarattereComandi());
    const double larghezzaCornice = larghezza - 480;
    PosizionaTwips(Frame1, 240, 2340, larghezzaCornice, 1980);
    // Counting from 1 makes each index match its line number; element 0 of the array stays null.
    for (int n = 1; n <= kRighe; ++n) {
        auto* c = new QComboBox(Frame1);
        c->setObjectName(QStringLiteral("txtDescrizioneCondominio_%1").arg(n));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setFont(CarattereComandi());
        c->lineEdit()->setMaxLength(RigaDescrizione().Testo.Larghezza);
        AccettaSolo1252(c->lineEdit());
        // On the box: a keyboard's keys go to it (its focus widget), not to its line edit.
        c->installEventFilter(this);
        // textEdited comes only from typing, not from setEditText in Carica, so loading does not
        // run DopoTasto.
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { DopoTasto(); });
        PosizionaTwips(c, 240, 360 + (n - 1) * 500, larghezzaCornice - 480, 420);
        txtDescrizioneCondominio[n] = c;
    }

    static const char* const didascalie[] = {"Avanti ...", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_%1").arg(i),
                               QString::fromUtf8(didascalie[i]));
        // Under the left edge of the fields.
        PosizionaTwips(b, 480 + i * 2040, 4560, 1800, 600);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdAvantiAnnulla[i] = b;
    }
    // This runs last, because Carica needs the boxes and the buttons to exist.
    Carica();
}

void FIMC::Carica() {
    // Off for a new condominium; a stored one turns it back on only if a loaded line has text.
    cmdAvantiAnnulla[Avanti]->setEnabled(false);
    // The snapshot is taken for a new condominium too, so owners added later still count as
    // changes.
    proprietariCaricati_ = condominio_.Proprietari;
    if (!modifica_) return;
    bool letta = false;
    // The min covers both fewer and more stored lines. For example, with two stored lines only
    // boxes 1 and 2 are filled, and righeCaricate_[3] stays an empty string, matching the empty
    // box.
    for (int n = 1; n <= std::min(kRighe, condominio_.RigheCondominio.n()); ++n) {
        const QString t = condominio_.RigheCondominio[n].Testo.Pulito();
        txtDescrizioneCondominio[n]->setEditText(t);
        righeCaricate_[n] = t;
        letta = letta || !t.isEmpty();
    }
    cmdAvantiAnnulla[Avanti]->setEnabled(letta);
}

bool FIMC::ModificheNonRegistrate() const {
    // The raw text is compared, so a single typed space counts as a change.
    for (int n = 1; n <= kRighe; ++n)
        if (txtDescrizioneCondominio[n]->currentText() != righeCaricate_[n]) return true;
    return !(condominio_.Proprietari == proprietariCaricati_);
}

bool FIMC::event(QEvent* e) {
    // The base class handles the event first; activation handling follows it.
    const bool r = FinestraZelmora::event(e);
    if (e->type() == QEvent::WindowActivate) Attivata();
    return r;
}

void FIMC::Attivata() {
    // Only as the top window: one it opened may still be on the way out.
    if (QApplication::activeModalWidget() != this) return;
    FocusRiga(1);
}

void FIMC::FocusRiga(int n) {
    txtDescrizioneCondominio[n]->setFocus();
    txtDescrizioneCondominio[n]->lineEdit()->deselect();
    txtDescrizioneCondominio[n]->lineEdit()->end(false);
}

void FIMC::DopoTasto() {
    bool testo = false;
    for (int n = 1; n <= kRighe; ++n)
        testo = testo || !PulisciStringa(txtDescrizioneCondominio[n]->currentText()).isEmpty();
    cmdAvantiAnnulla[Avanti]->setEnabled(testo);
    if (!testo) FocusRiga(1);
}

bool FIMC::eventFilter(QObject* o, QEvent* e) {
    // riga stays 0 for any object that is not a line box, and such objects go to the base filter.
    int riga = 0;
    for (int n = 1; n <= kRighe; ++n)
        if (o == txtDescrizioneCondominio[n]) riga = n;
    if (riga == 0 || e->type() != QEvent::KeyPress) return FinestraZelmora::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Escape goes on to the window, as from any other control.
    if (k->key() == Qt::Key_Escape) return false;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (riga == kRighe) {
            Messaggio(QStringLiteral("SONO AMMESSE AL MASSIMO ") + QString::number(kRighe) +
                          QStringLiteral(" RIGHE"),
                      StileMsg::Esclamazione, QString());
            return true;
        }
        FocusRiga(riga + 1);
    } else {
        // The key is delivered to the box here and the filter then returns true, so the box gets
        // it only once. This lets DopoTasto see the text as it is after the key.
        o->event(e);
    }
    // This also runs after Enter has moved on to the next line.
    DopoTasto();
    return true;
}

void FIMC::Premi(int indice) {
    if (indice == Annulla) {
        Chiudi();
        return;
    }
    // The lines are rebuilt on each press, and blank boxes are skipped. With text only in boxes 1
    // and 3, the stored lines become 1 and 2.
    condominio_.RigheCondominio.Svuota();
    for (int n = 1; n <= kRighe; ++n) {
        const QString t = txtDescrizioneCondominio[n]->currentText();
        if (PulisciStringa(t).isEmpty()) continue;
        RigaDescrizione r;
        r.Testo = t;
        r.FineRiga = "\r\n";
        condominio_.RigheCondominio.Aggiungi(r);
    }
    // The lines are already stored even when there is no opener.
    if (!ApriProprietari) return;
    EsitoProprietari esito;
    // Its "Annulla" ends this window too: what was typed here is its to lose as well.
    const bool modifiche = ModificheNonRegistrate();
    ConComandiSospesi([&] { esito = ApriProprietari(modifiche, this); });
    // Any other outcome, such as "Precedente" in the editor, leaves this window open.
    if (esito.tornaAlMenu) Chiudi(QDialog::Accepted);
}
