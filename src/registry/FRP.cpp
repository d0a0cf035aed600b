/*
 * Edits the addresses of one owner in a condominium: postal address, e-mail, PEC and tax code for
 * each person of a joint ownership. The record is read through LeggiAnagrafe, and its persons are
 * lined up with those listed by the owner's name. One set of fields serves all persons:
 * RaccogliPersona stores the fields into the person shown, and MostraPersona loads another.
 * Conferma collects the fields, checks every person and writes the whole register back.
 * ModificheNonRegistrate compares with the record as it was when opened.
 */
#include "FRP.h"

#include "Caratteri.h"
#include "MDQRV.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// One row of the form: the label's caption, the line box's object name and its maximum length.
struct DescrizioneCampo {
    const char* etichetta;
    const char* nome;
    int lunghezza;
};
// The rows follow the field indices used by txtCampo and by kMembri: Indirizzo, Cap, Citta,
// Provincia, Email, Pec, CodiceFiscale. Reordering one table without the others would pair a box
// with the wrong member.
const DescrizioneCampo kCampi[FRP::NCampi] = {
    {"Indirizzo:", "txtIndirizzo", 100},
    {"CAP:", "txtCap", 5},
    {"Città:", "txtCitta", 60},
    {"Provincia:", "txtProvincia", 2},
    {"E-mail:", "txtEmail", 120},
    {"PEC:", "txtPec", 120},
    {"Codice fiscale:", "txtCodiceFiscale", 16},
};

// Pointers to the Recapito members, in the same order, so a single loop can copy each box to its
// member and back.
QString Recapito::*const kMembri[FRP::NCampi] = {
    &Recapito::indirizzo, &Recapito::cap, &Recapito::citta,        &Recapito::provincia,
    &Recapito::email,     &Recapito::pec, &Recapito::codiceFiscale};

} // namespace

FRP::FRP(ServiziProgramma& servizi, const Percorsi& percorsi, const QString& condominio,
         const QString& proprietario, QWidget* genitore)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore), disco_(servizi.disco),
      percorsi_(percorsi), condominio_(condominio) {
    setObjectName(QStringLiteral("FRP"));
    setWindowTitle(QStringLiteral("Indirizzi del condomino"));
    ImpostaDimensioniTwips(7200, 5760);
    const QFont carattere = CarattereComandi();

    auto* nome = new QLabel(proprietario.simplified(), this);
    nome->setObjectName(QStringLiteral("lblProprietario"));
    QFont grassetto = carattere;
    grassetto.setBold(true);
    nome->setFont(grassetto);
    PosizionaTwips(nome, 240, 180, 6720, 330);

    auto* etichettaPersona = new QLabel(QStringLiteral("Persona:"), this);
    etichettaPersona->setFont(carattere);
    PosizionaTwips(etichettaPersona, 240, 660, 1680, 330);
    cmbPersona = new QComboBox(this);
    cmbPersona->setObjectName(QStringLiteral("cmbPersona"));
    cmbPersona->setFont(carattere);
    cmbPersona->setAccessibleName(QStringLiteral("Persona:"));
    etichettaPersona->setBuddy(cmbPersona);
    PosizionaTwips(cmbPersona, 1980, 630, 4980, 360);
    chkUnoPerTutti = new QCheckBox(QStringLiteral("Un indirizzo per tutti"), this);
    chkUnoPerTutti->setObjectName(QStringLiteral("chkUnoPerTutti"));
    chkUnoPerTutti->setFont(carattere);
    PosizionaTwips(chkUnoPerTutti, 1980, 1050, 4980, 330);

    for (int k = 0; k < NCampi; ++k) {
        auto* e = new QLabel(QString::fromUtf8(kCampi[k].etichetta), this);
        e->setFont(carattere);
        PosizionaTwips(e, 240, 1500 + k * 480, 1680, 330);
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromUtf8(kCampi[k].nome));
        t->setFont(carattere);
        t->setMaxLength(kCampi[k].lunghezza);
        t->setAccessibleName(e->text());
        e->setBuddy(t);
        // Only the CAP and province boxes are narrow (1200 twips), as they hold five characters
        // and two.
        PosizionaTwips(t, 1980, 1470 + k * 480, k == Cap || k == Provincia ? 1200 : 4980, 360);
        txtCampo[static_cast<size_t>(k)] = t;
    }

    static const char* const comandi[] = {"Conferma", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("cmdConfermaAnnulla_%1").arg(i),
                               QString::fromUtf8(comandi[i]), true);
        PosizionaTwips(b, 3120 + i * 1980, 4980, 1860, 495);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdConfermaAnnulla[static_cast<size_t>(i)] = b;
    }
    cmdConfermaAnnulla[Conferma]->setDefault(true);

    QString errore;
    // When the register cannot be read, Conferma is disabled, so the damaged file is never written
    // from this window.
    if (!LeggiAnagrafe(percorsi_, condominio_, anagrafe_, errore)) {
        // A damaged file is not overwritten from here: the window shows and keeps nothing.
        Messaggio(errore, StileMsg::Esclamazione, QStringLiteral("Errore "));
        cmdConfermaAnnulla[Conferma]->setEnabled(false);
    }
    // scheda_ is a working copy, and it only goes back into anagrafe_ at Conferma.
    scheda_ = anagrafe_.Scheda(proprietario);
    // The persons as the name lists them now: a renamed joint ownership keeps what matches.
    const QStringList persone = PersoneDi(scheda_.proprietario);
    // Builds a list with one entry per person now in the owner's name, in that order. For example,
    // if the name lists A and B and the stored record has A and C, then A keeps its data, B starts
    // blank with only its name, and C is dropped. If two stored entries share a name, the later
    // one wins.
    QList<Recapito> allineate;
    for (const QString& p : persone) {
        Recapito r{p, {}, {}, {}, {}, {}, {}, {}};
        for (const Recapito& x : scheda_.persone)
            if (x.nome == p) r = x;
        allineate.append(r);
    }
    scheda_.persone = allineate;
    // The baseline against which ModificheNonRegistrate detects edits, taken after the alignment,
    // so the alignment alone does not count as a change.
    schedaIniziale_ = scheda_;
    for (const QString& p : persone)
        cmbPersona->addItem(p);
    // With a single person the choice of person is disabled and the one-address-for-all box is
    // hidden.
    const bool congiunti = persone.size() > 1;
    cmbPersona->setEnabled(congiunti);
    chkUnoPerTutti->setVisible(congiunti);
    chkUnoPerTutti->setChecked(scheda_.unoPerTutti);
    // The fields are stored into the person being left (persona_) before the new one is loaded.
    // Without that step, edits would be lost on each switch.
    connect(cmbPersona, &QComboBox::currentIndexChanged, this, [this](int i) {
        RaccogliPersona();
        MostraPersona(i);
    });
    // Reloads the same person so the enabled state of the address fields follows the box.
    connect(chkUnoPerTutti, &QCheckBox::toggled, this, [this] {
        RaccogliPersona();
        MostraPersona(persona_);
    });
    MostraPersona(0);
    setFocusProxy(txtCampo[Indirizzo]);
}

void FRP::MostraPersona(int indice) {
    // A negative index is clamped to the first person.
    persona_ = std::max(0, indice);
    const Recapito& r = scheda_.persone[persona_];
    for (int k = 0; k < NCampi; ++k)
        txtCampo[static_cast<size_t>(k)]->setText(r.*kMembri[k]);
    // One address for all: only the first person's postal and mail addresses count.
    const bool proprio = !chkUnoPerTutti->isChecked() || persona_ == 0 || !cmbPersona->isEnabled();
    for (int k : {Indirizzo, Cap, Citta, Provincia, Email, Pec})
        txtCampo[static_cast<size_t>(k)]->setEnabled(proprio);
}

void FRP::RaccogliPersona() {
    Recapito& r = scheda_.persone[persona_];
    for (int k = 0; k < NCampi; ++k)
        r.*kMembri[k] = txtCampo[static_cast<size_t>(k)]->text().simplified();
    r.codiceFiscale = r.codiceFiscale.toUpper();
    r.provincia = r.provincia.toUpper();
    scheda_.unoPerTutti = chkUnoPerTutti->isChecked();
}

bool FRP::ModificheNonRegistrate() const {
    // Collects the fields first, so edits still in the boxes count as changes.
    FRP* io = const_cast<FRP*>(this);
    io->RaccogliPersona();
    return !(scheda_ == schedaIniziale_);
}

bool FRP::Controlla() {
    static const QRegularExpression cap(QStringLiteral("^\\d{5}$"));
    static const QRegularExpression provincia(QStringLiteral("^[A-Z]{2}$"));
    // Each person is checked in turn. Only the first failing check of the first failing person is
    // reported, in the order CAP, province, city, e-mail, PEC, tax code. Empty fields pass, except
    // a city missing where an address is given.
    for (int i = 0; i < scheda_.persone.size(); ++i) {
        const Recapito& r = scheda_.persone[i];
        QString messaggio;
        int campo = -1;
        const EsitoCodiceFiscale cf = ControllaCodiceFiscale(r.codiceFiscale);
        if (!r.cap.isEmpty() && !cap.match(r.cap).hasMatch()) {
            messaggio = QStringLiteral("IL CAP E' DI 5 CIFRE");
            campo = Cap;
        } else if (!r.provincia.isEmpty() && !provincia.match(r.provincia).hasMatch()) {
            messaggio = QStringLiteral("LA PROVINCIA SI SCRIVE CON LA SUA SIGLA DI 2 LETTERE");
            campo = Provincia;
        } else if (!r.indirizzo.isEmpty() && r.citta.isEmpty()) {
            messaggio = QStringLiteral("MANCA LA CITTA' DELL'INDIRIZZO");
            campo = Citta;
        } else if (!r.email.isEmpty() && !EmailPlausibile(r.email)) {
            messaggio = QStringLiteral("L'INDIRIZZO E-MAIL ") + r.email +
                        QStringLiteral(" NON E' SCRITTO CORRETTAMENTE");
            campo = Email;
        } else if (!r.pec.isEmpty() && !EmailPlausibile(r.pec)) {
            messaggio = QStringLiteral("L'INDIRIZZO PEC ") + r.pec +
                        QStringLiteral(" NON E' SCRITTO CORRETTAMENTE");
            campo = Pec;
        } else if (!MessaggioCodiceFiscale(cf, r.codiceFiscale).isEmpty()) {
            messaggio = MessaggioCodiceFiscale(cf, r.codiceFiscale);
            campo = CodiceFiscale;
        }
        if (campo < 0) continue;
        if (scheda_.persone.size() > 1) messaggio = r.nome + QStringLiteral(":\r\n") + messaggio;
        // Switching to the failing person goes through the combo's handler, which stores the
        // fields shown and loads that person before the focus moves to the bad field.
        cmbPersona->setCurrentIndex(i);
        Messaggio(messaggio, StileMsg::Esclamazione);
        txtCampo[static_cast<size_t>(campo)]->setFocus();
        txtCampo[static_cast<size_t>(campo)]->selectAll();
        return false;
    }
    return true;
}

void FRP::Premi(int indice) {
    if (indice == Annulla) {
        Chiudi();
        return;
    }
    RaccogliPersona();
    if (!Controlla()) return;
    // Scheda returns the stored entry itself, so this assignment replaces the owner's record in
    // the register that is then written.
    anagrafe_.Scheda(scheda_.proprietario) = scheda_;
    const EsitoFile esito = ScriviAnagrafe(disco_, percorsi_, condominio_, anagrafe_);
    // After a failed write the window stays open with the edits, and the error names the file.
    if (!esito.ok()) {
        Messaggio(
            TestoErroreConNome(QStringLiteral("ScriviAnagrafe"), esito.percorso, esito.errore),
            StileMsg::Critico, QStringLiteral("Errore "));
        return;
    }
    AvvisoFile(esito);
    Chiudi(QDialog::Accepted);
}
