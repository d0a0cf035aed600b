/*
 * Edits a meeting's two convocations (date, time and place), its ordinary or extraordinary type,
 * how it is held and the day the notices arrive, then passes them on to the agenda editor. The
 * constructor builds the widgets and then loads them. For a modification it loads from preparata_
 * and the mode file beside the meeting's data; for a new meeting it starts conv_ from today. Last,
 * it takes a snapshot with Stato() so that ModificheNonRegistrate can compare against it. The
 * arrow buttons go through Passo into conv_, which holds the ten date and time fields and their
 * shown texts, and every step refreshes the warnings on the dates. Premi(0) checks the entries,
 * writes them into preparata_'s AssembleaCorrente and DatiAssemblea, runs ApriOrdineDelGiorno and
 * then closes the window as accepted.
 */
#include "FDGAmod.h"

#include "AccessoFile.h"
#include "Assemblee.h"
#include "Caratteri.h"
#include "CatenaPreparazione.h"
#include "ComandiSospesi.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "Twips.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {
// "Convocazioni e tipo dell'assemblea"
constexpr const char* kTitolo = "RwqP42WZ3820?3937$n32mIW4115X&&=7F>v7Fvw4344JW";

// Label in the command font with a fixed height of 330. It is returned so that callers can rename
// it or make it a buddy; the parent widget owns it.
QLabel* Etichetta(const QString& testo, QWidget* genitore, double x, double y, double w) {
    auto* l = new QLabel(testo, genitore);
    l->setFont(CarattereComandi());
    PosizionaTwips(l, x, y, w, 330);
    return l;
}
} // namespace

FDGAmod::FDGAmod(ServiziProgramma& servizi, const Percorsi& percorsi, AssembleaPreparata& preparata,
                 bool modifica, const QString& condominio, QWidget* genitore)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore), servizi_(servizi),
      percorsi_(percorsi), preparata_(preparata), modifica_(modifica) {
    // The default action forwards to the free function with this window's services and paths. The
    // lambda captures this, so a replacement must not be called after the window is gone.
    ApriOrdineDelGiorno = [this](const ModalitaAssemblea& svolgimento, bool modificheCatena,
                                 QWidget* genitore) {
        ::ApriOrdineDelGiorno(servizi_, percorsi_, preparata_, svolgimento, modificheCatena,
                              genitore);
    };
    setObjectName(QStringLiteral("FDGAmod"));
    // Taller than the program's window by the frame of the meeting's mode.
    constexpr int Sotto = 1680;
    // The height is the base 7020 plus Sotto (8700 in all). fraModalita fills the band from 5700,
    // and the notice date, warnings and commands below it are each shifted down by Sotto.
    ImpostaDimensioniTwips(9240, 7020 + Sotto);
    setWindowTitle(DecodificaTesto(QLatin1String(kTitolo)));
    const QFont carattere = CarattereComandi();

    Frame4 = new QGroupBox(QStringLiteral(" Condominio "), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setFont(carattere);
    PosizionaTwips(Frame4, 120, 120, 9000, 855);
    txtCondominio = new QLineEdit(Frame4);
    txtCondominio->setObjectName(QStringLiteral("txtCondominio"));
    txtCondominio->setReadOnly(true);
    txtCondominio->setToolTip(QStringLiteral("Testo non modificabile"));
    PosizionaTwips(txtCondominio, 240, 360, 8520, 375);

    // Each convocation: date (day, month, year) and time (hour, minute) with their
    // spinners, then the place.
    for (int c = 0; c < 2; ++c) {
        auto* f = new QGroupBox(c == 0 ? QStringLiteral("Prima convocazione")
                                       : QStringLiteral("Seconda convocazione"),
                                this);
        f->setObjectName(c == 0 ? QStringLiteral("Frame1") : QStringLiteral("Frame2"));
        f->setFont(carattere);
        PosizionaTwips(f, 120, 1095 + c * 2040, 9000, 1920);
        (c == 0 ? Frame1 : Frame2) = f;
        // Each of the five fields is stored at base + campo in the ten-slot arrays lblgmahm,
        // cmdPiu and cmdMeno, so the two convocations must map to disjoint slots within 0..9.
        const int base = c == 0 ? Convocazioni::Prima : Convocazioni::Seconda;
        Etichetta(QStringLiteral("Data :"), f, 240, 480, 900);
        Etichetta(QStringLiteral("Ora :"), f, 5160, 480, 700);
        Etichetta(QStringLiteral("Presso :"), f, 240, 1320, 900);
        struct Posto {
            int campo;
            double x, w;
            const char* nome;
        };
        // Each field's box starts at x with width w, and its arrows sit just right of it at x + w
        // + 15. For example, Giorno spans 1200..1680 with arrows at 1695, which leaves room for
        // the "/" label at 1995 before Mese at 2160.
        const Posto posti[] = {{Convocazioni::Giorno, 1200, 480, "Giorno"},
                               {Convocazioni::Mese, 2160, 480, "Mese"},
                               {Convocazioni::Anno, 3120, 720, "Anno"},
                               {Convocazioni::Ora, 5880, 480, "Ora"},
                               {Convocazioni::Minuti, 6840, 480, "Minuti"}};
        const QString convocazione = c == 0 ? QStringLiteral("della prima convocazione")
                                            : QStringLiteral("della seconda convocazione");
        for (const Posto& p : posti) {
            const int i = base + p.campo;
            auto* l = new QLabel(f);
            // Every widget gets a distinct object name that carries its slot index, so each of the
            // ten fields can be found by name.
            l->setObjectName(QStringLiteral("lblgmahm_%1").arg(i));
            l->setFont(carattere);
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setAlignment(Qt::AlignCenter);
            l->setToolTip(QStringLiteral("Usare i tasti a lato per aumentare o diminuire"));
            PosizionaTwips(l, p.x, 420, p.w, 420);
            lblgmahm[i] = l;
            // su runs 1 then 0, so the up arrow is made first. The up arrow sits at the top (360)
            // and the down arrow below it (645), both stored at the same slot i.
            for (int su = 1; su >= 0; --su) {
                auto* b = new QToolButton(f);
                b->setObjectName(
                    (su ? QStringLiteral("cmdPiù_%1") : QStringLiteral("cmdMeno_%1")).arg(i));
                b->setArrowType(su ? Qt::UpArrow : Qt::DownArrow);
                // What the arrow changes, so that a screen reader tells the ten pairs apart.
                b->setAccessibleName(QStringLiteral("%1 %2, %3")
                                         .arg(QLatin1String(p.nome), convocazione,
                                              su ? QStringLiteral("su") : QStringLiteral("giù")));
                // Holding an arrow repeats the step. With no focus, clicking the arrows leaves the
                // keyboard focus where it was.
                b->setAutoRepeat(true);
                b->setCursor(Qt::PointingHandCursor);
                b->setFocusPolicy(Qt::NoFocus);
                PosizionaTwips(b, p.x + p.w + 15, su ? 360 : 645, 255, 270);
                // i and su are captured by value, so each button always steps its own field in its
                // own direction.
                connect(b, &QToolButton::clicked, this, [this, i, su] { Passo(i, su != 0); });
                (su ? cmdPiu : cmdMeno)[i] = b;
            }
        }
        Etichetta(QStringLiteral("/"), f, 1995, 480, 120);
        Etichetta(QStringLiteral("/"), f, 2955, 480, 120);
        Etichetta(QStringLiteral(":"), f, 6675, 480, 120);
        auto* luogo = new QLineEdit(f);
        luogo->setObjectName(QStringLiteral("txtPresso_%1").arg(c));
        // The place may be as long as LunghezzaLuogo, and AccettaSolo1252 filters what can be
        // typed into it.
        luogo->setMaxLength(LunghezzaLuogo);
        AccettaSolo1252(luogo);
        PosizionaTwips(luogo, 1200, 1260, 7560, 375);
        txtPresso[c] = luogo;
    }

    Label5 = Etichetta(QStringLiteral("Tipo assemblea:"), this, 360, 5295, 1800);
    Label5->setObjectName(QStringLiteral("Label5"));
    // The order of the types matches the Option1 index that Stato and Premi read: index 1 means
    // Straordinaria.
    static const char* const tipi[] = {"Ordinaria", "Straordinaria"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(tipi[i]), this);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        o->setFont(carattere);
        PosizionaTwips(o, 2280 + i * 1920, 5280, 1800, 375);
        Option1[i] = o;
    }
    // Ordinaria is the default; loading a modification may check the other one.
    Option1[0]->setChecked(true);

    fraModalita = new QGroupBox(QStringLiteral(" Modalità di svolgimento "), this);
    fraModalita->setObjectName(QStringLiteral("fraModalita"));
    fraModalita->setFont(carattere);
    PosizionaTwips(fraModalita, 120, 5700, 9000, Sotto - 120);
    // The order of the modes matches the Modalita values used by Svolgimento and MostraModalita;
    // index 0 is the meeting held in the room.
    static const char* const modi[] = {"In presenza", "In videoconferenza", "Mista"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(modi[i]), fraModalita);
        o->setObjectName(QStringLiteral("optModalita_%1").arg(i));
        o->setFont(carattere);
        PosizionaTwips(o, 240 + i * 2520, 300, 2400, 330);
        // toggled fires both for the button that turns off and for the one that turns on.
        // AbilitaModalita reads only the current state, so running it twice is harmless.
        connect(o, &QRadioButton::toggled, this, [this] { AbilitaModalita(); });
        optModalita[i] = o;
    }
    auto* lblPiattaforma = Etichetta(QStringLiteral("Piattaforma:"), fraModalita, 240, 720, 1440);
    txtPiattaforma = new QLineEdit(fraModalita);
    txtPiattaforma->setObjectName(QStringLiteral("txtPiattaforma"));
    txtPiattaforma->setMaxLength(64);
    txtPiattaforma->setAccessibleName(QStringLiteral("Piattaforma:"));
    lblPiattaforma->setBuddy(txtPiattaforma);
    AccettaSolo1252(txtPiattaforma);
    PosizionaTwips(txtPiattaforma, 1680, 690, 1680, 375);
    auto* lblConsenso = Etichetta(QStringLiteral("Consenso del:"), fraModalita, 3450, 720, 1440);
    // The consent date starts at today by the program's clock. MostraModalita replaces it only
    // when a saved date parses.
    txtDataConsenso = new QDateEdit(servizi_.orologio->Adesso().date(), fraModalita);
    txtDataConsenso->setObjectName(QStringLiteral("txtDataConsenso"));
    txtDataConsenso->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtDataConsenso->setCalendarPopup(true);
    txtDataConsenso->setFont(carattere);
    txtDataConsenso->setAccessibleName(QStringLiteral("Consenso del:"));
    txtDataConsenso->setToolTip(
        QStringLiteral("Il giorno in cui la maggioranza dei condomini ha consentito "
                       "all'assemblea in videoconferenza"));
    lblConsenso->setBuddy(txtDataConsenso);
    PosizionaTwips(txtDataConsenso, 4890, 690, 1380, 375);
    chkRegolamento = new QCheckBox(QStringLiteral("previsto dal regolamento"), fraModalita);
    chkRegolamento->setObjectName(QStringLiteral("chkRegolamento"));
    chkRegolamento->setFont(carattere);
    PosizionaTwips(chkRegolamento, 6330, 705, 2580, 345);
    // Ticking the regulation box turns off the consent date (see AbilitaModalita).
    connect(chkRegolamento, &QCheckBox::toggled, this, [this] { AbilitaModalita(); });
    auto* lblCollegamento =
        Etichetta(QStringLiteral("Collegamento:"), fraModalita, 240, 1140, 1440);
    txtCollegamento = new QLineEdit(fraModalita);
    txtCollegamento->setObjectName(QStringLiteral("txtCollegamento"));
    txtCollegamento->setMaxLength(256);
    txtCollegamento->setAccessibleName(QStringLiteral("Collegamento:"));
    txtCollegamento->setToolTip(
        QStringLiteral("L'indirizzo della riunione, o le istruzioni per collegarsi"));
    lblCollegamento->setBuddy(txtCollegamento);
    AccettaSolo1252(txtCollegamento);
    PosizionaTwips(txtCollegamento, 1680, 1110, 7080, 375);

    lblDataAvviso = Etichetta(QStringLiteral("Data dell'avviso:"), this, 360, 5790 + Sotto, 1800);
    lblDataAvviso->setObjectName(QStringLiteral("lblDataAvviso"));
    txtDataAvviso = new QDateEdit(servizi_.orologio->Adesso().date(), this);
    txtDataAvviso->setObjectName(QStringLiteral("txtDataAvviso"));
    txtDataAvviso->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtDataAvviso->setCalendarPopup(true);
    txtDataAvviso->setFont(carattere);
    txtDataAvviso->setAccessibleName(QStringLiteral("Data dell'avviso:"));
    txtDataAvviso->setToolTip(
        QStringLiteral("Il giorno in cui l'avviso arriva ai condomini: da qui si contano i "
                       "5 giorni prima della prima convocazione"));
    lblDataAvviso->setBuddy(txtDataAvviso);
    PosizionaTwips(txtDataAvviso, 2280, 5760 + Sotto, 1800, 375);
    // Changing the notice date only re-evaluates the warnings; Premi never checks them, so dates
    // that break the terms still go through.
    connect(txtDataAvviso, &QDateEdit::dateChanged, this, [this] { AggiornaAvvertenze(); });
    lblAvvertenze = new QLabel(this);
    lblAvvertenze->setObjectName(QStringLiteral("lblAvvertenze"));
    lblAvvertenze->setWordWrap(true);
    lblAvvertenze->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont piccolo = carattere;
    // The warnings use 85% of the command font's size.
    piccolo.setPointSizeF(carattere.pointSizeF() * 0.85);
    lblAvvertenze->setFont(piccolo);
    lblAvvertenze->setStyleSheet(QStringLiteral("color: #a00000"));
    PosizionaTwips(lblAvvertenze, 360, 6180 + Sotto, 4680, 780);

    static const char* const comandi[] = {"Avanti ...", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is "Avanti ..." and index 1 is "Annulla"; each passes its index to Premi.
        auto* b = NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_%1").arg(i),
                               QString::fromUtf8(comandi[i]), true);
        PosizionaTwips(b, 5160 + i * 2040, 6180 + Sotto, 1875, 555);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdAvantiAnnulla[i] = b;
    }

    // Loading.
    if (modifica_) {
        // The first convocation's date and time come from DatiAssemblea, the second's from
        // AssembleaCorrente, which matches where Premi writes them back.
        const DatiAssemblea& d = preparata_.DatiAssemblea;
        txtCondominio->setText(preparata_.AssembleaCorrente.Condominio.Pulito());
        txtPresso[0]->setText(d.LuogoPrimaConvocazione.Pulito());
        txtPresso[1]->setText(d.LuogoSecondaConvocazione.Pulito());
        Option1[d.Straordinaria != 0 ? 1 : 0]->setChecked(true);
        conv_.DaTesti(d.DataPrimaConvocazione.Grezzo(), d.OraPrimaConvocazione.Grezzo(),
                      preparata_.AssembleaCorrente.DataSecondaConvocazione.Grezzo(),
                      preparata_.AssembleaCorrente.OraSecondaConvocazione.Grezzo());
        // The mode kept beside the meeting's data; none, in the room.
        const QString file = FileModalitaAssemblea(percorsi_.CartellaDatiAssemblee,
                                                   NomeAssembleaCorrente(preparata_));
        QByteArray dati;
        // A missing file means the meeting is held in the room, and the defaults stay. An
        // unreadable file is reported, but the window still opens with the defaults.
        if (QFileInfo::exists(file)) {
            const EsitoFile e = LeggiFile(file, dati);
            if (e.ok())
                MostraModalita(ModalitaDaBytes(dati));
            else
                Messaggio(TestoErroreConNome(QStringLiteral("FDGAmod"), file, e.errore),
                          StileMsg::Ok, QStringLiteral("Errore "));
        }
    } else {
        // For a new meeting, the condominium passed in is cleaned before it is shown, and the
        // dates start from today's date.
        txtCondominio->setText(PulisciStringa(condominio));
        conv_.Nuova(servizi_.orologio->Adesso().date());
    }
    // Neither a new meeting nor a modification without a mode file has checked any mode, so the
    // meeting held in the room becomes the default. This also makes MostraModalita's choice stick.
    if (!optModalita[1]->isChecked() && !optModalita[2]->isChecked())
        optModalita[0]->setChecked(true);
    // The fields are enabled, the labels filled and the warnings computed before the snapshot, so
    // loading the window does not count as a change.
    AbilitaModalita();
    MostraEtichette();
    statoAllApertura_ = Stato();
}

void FDGAmod::MostraModalita(const ModalitaAssemblea& m) {
    // The stored mode indexes optModalita directly, so its value must be 0, 1 or 2.
    optModalita[static_cast<int>(m.modalita)]->setChecked(true);
    txtPiattaforma->setText(m.piattaforma);
    txtCollegamento->setText(m.collegamento);
    chkRegolamento->setChecked(m.previstoDalRegolamento);
    // The consent date is stored as dd-MM-yyyy, the format Svolgimento writes. An empty or
    // unparsable date keeps the date already shown.
    const QDate data = QDate::fromString(m.dataConsenso, QStringLiteral("dd-MM-yyyy"));
    if (data.isValid()) txtDataConsenso->setDate(data);
}

void FDGAmod::AbilitaModalita() {
    // The videoconference and mixed modes both enable the remote fields.
    const bool video = !optModalita[0]->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtPiattaforma, txtCollegamento, chkRegolamento})
        w->setEnabled(video);
    // The consent date is only needed when the regulation does not already allow the mode, which
    // matches Svolgimento leaving dataConsenso empty in that case.
    txtDataConsenso->setEnabled(video && !chkRegolamento->isChecked());
}

ModalitaAssemblea FDGAmod::Svolgimento() const {
    ModalitaAssemblea m;
    // Only indexes 1 and 2 are checked. When neither is on, m keeps ModalitaAssemblea's default
    // mode.
    for (int i = 1; i < 3; ++i)
        if (optModalita[i]->isChecked()) m.modalita = static_cast<Modalita>(i);
    // For a meeting in the room, text left in the disabled fields never reaches the result, nor
    // therefore Stato or the agenda editor.
    if (m.InPresenza()) return m;
    m.piattaforma = PulisciStringa(txtPiattaforma->text());
    m.collegamento = PulisciStringa(txtCollegamento->text());
    m.previstoDalRegolamento = chkRegolamento->isChecked();
    if (!m.previstoDalRegolamento)
        m.dataConsenso = txtDataConsenso->date().toString(QStringLiteral("dd-MM-yyyy"));
    return m;
}

QStringList FDGAmod::Stato() const {
    // The order is the two places, "S" or "O" for the type, the serialized mode, and then the ten
    // field texts. A difference in any entry counts as a change.
    QStringList s = {txtPresso[0]->text(), txtPresso[1]->text(),
                     Option1[1]->isChecked() ? QStringLiteral("S") : QStringLiteral("O"),
                     QString::fromLatin1(BytesModalita(Svolgimento()))};
    for (const QLabel* l : lblgmahm)
        s << l->text();
    return s;
}

bool FDGAmod::ModificheNonRegistrate() const {
    return Stato() != statoAllApertura_;
}

void FDGAmod::MostraEtichette() {
    for (int i = 0; i < 10; ++i)
        lblgmahm[i]->setText(conv_.etichette[i]);
    AggiornaAvvertenze();
}

void FDGAmod::AggiornaAvvertenze() {
    // The warnings go one per line. With none, the label is empty and a screen reader hears "Date
    // conformi" instead.
    const QString testo = AvvertenzeSulleDate(conv_, txtDataAvviso->date()).join(QLatin1Char('\n'));
    lblAvvertenze->setText(testo);
    lblAvvertenze->setAccessibleName(testo.isEmpty() ? QStringLiteral("Date conformi") : testo);
}

void FDGAmod::ImpostaPrimaConvocazione() {
    // The labels are redrawn only when conv_ reports that it changed the first convocation.
    if (conv_.ImpostaPrimaConvocazione(servizi_.orologio->Adesso().date())) MostraEtichette();
    // The remembered place is offered where none is written; a place typed here stays.
    if (!PulisciStringa(txtPresso[0]->text()).isEmpty()) return;
    // Read through the meeting's record, which keeps its own place until "Avanti ...".
    auto& luogo = preparata_.DatiAssemblea.LuogoPrimaConvocazione;
    // LeggiScriviUltimoLuogo reads into the meeting record's place. The record's own value is
    // saved here and put back afterwards, so only the text box receives the remembered place.
    const auto proprio = luogo;
    bool letto;
    {
        // cmdAvantiAnnulla stay suspended only for the read; the scope ends right after it.
        ComandiSospesi sospesi(cmdAvantiAnnulla);
        letto = LeggiScriviUltimoLuogo(servizi_, percorsi_, preparata_, ModoLeggi);
    }
    const QString ricordato = luogo.Pulito();
    luogo = proprio;
    // On a failed read, the text box stays empty.
    if (letto) txtPresso[0]->setText(ricordato);
}

void FDGAmod::Passo(int indice, bool su) {
    // Only the first convocation's fields come before Convocazioni::Seconda, so only stepping them
    // may fill in the first convocation and its remembered place.
    if (indice < Convocazioni::Seconda) ImpostaPrimaConvocazione();
    // The current year goes to conv_, which decides how the field steps; only the stepped field's
    // label is redrawn here.
    conv_.Passo(indice, su, servizi_.orologio->Adesso().date().year());
    lblgmahm[indice]->setText(conv_.etichette[indice]);
    AggiornaAvvertenze();
}

void FDGAmod::Premi(int indice) {
    // Any index other than 0 closes the window without writing anything, including 1 from
    // RichiestaChiusura.
    if (indice != 0) {
        Chiudi();
        return;
    }
    // An empty condominium returns without a message. The first convocation's place is not checked
    // here; only the second's is.
    if (PulisciStringa(txtCondominio->text()).isEmpty()) return;
    if (PulisciStringa(txtPresso[1]->text()).isEmpty()) {
        Messaggio(QStringLiteral("INSERIRE IL LUOGO DOVE SI DEVE SVOLGERE\r\n"
                                 "LA SECONDA CONVOCAZIONE DELL'ASSEMBLEA"),
                  StileMsg::Esclamazione);
        txtPresso[1]->setFocus();
        return;
    }
    const ModalitaAssemblea svolgimento = Svolgimento();
    // The platform and the link are required only for the videoconference and mixed modes; they
    // are checked in that order, each with its own message and focus.
    if (!svolgimento.InPresenza() && svolgimento.piattaforma.isEmpty()) {
        Messaggio(QStringLiteral("INSERIRE LA PIATTAFORMA ELETTRONICA\r\n"
                                 "SU CUI SI SVOLGE L'ASSEMBLEA"),
                  StileMsg::Esclamazione);
        txtPiattaforma->setFocus();
        return;
    }
    if (!svolgimento.InPresenza() && svolgimento.collegamento.isEmpty()) {
        Messaggio(QStringLiteral("INSERIRE IL COLLEGAMENTO O LE ISTRUZIONI\r\n"
                                 "PER PARTECIPARE ALL'ASSEMBLEA"),
                  StileMsg::Esclamazione);
        txtCollegamento->setFocus();
        return;
    }
    AssembleaCorrente& a = preparata_.AssembleaCorrente;
    a.Condominio = txtCondominio->text();
    a.DataSecondaConvocazione = conv_.Data(Convocazioni::Seconda);
    a.OraSecondaConvocazione = conv_.OraTesto(Convocazioni::Seconda);
    DatiAssemblea& d = preparata_.DatiAssemblea;
    d.Straordinaria = Option1[1]->isChecked() ? 1 : 0;
    // The places are copied as typed, without cleaning; the condominium name and the two places
    // are all taken from the text boxes.
    d.LuogoPrimaConvocazione = txtPresso[0]->text(); // the fields keep 128 characters
    d.LuogoSecondaConvocazione = txtPresso[1]->text();
    d.DataPrimaConvocazione = conv_.Data(Convocazioni::Prima);
    d.OraPrimaConvocazione = conv_.OraTesto(Convocazioni::Prima);
    // The agenda editor opens at item 1, in modification only when this window was.
    // StatoModificaODG's InModifica decides which loading path FIODG takes.
    preparata_.StatoModificaODG.PrimaVoceModificabile = 1;
    preparata_.StatoModificaODG.InModifica = modifica_ ? 1 : 0;
    preparata_.StatoModificaODG.VoceCorrente = 0;
    // Closing the editor ends this window too: a new meeting is unsaved work as a whole.
    const bool modifiche = !modifica_ || ModificheNonRegistrate();
    // The editor runs with this window's commands suspended. Without an editor, the window still
    // closes as accepted with preparata_ filled.
    if (ApriOrdineDelGiorno)
        ConComandiSospesi([&] { ApriOrdineDelGiorno(svolgimento, modifiche, this); });
    Chiudi(QDialog::Accepted);
}
