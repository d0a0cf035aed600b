/*
 * Edits the owners and millesimi of the condominium in hand, using a grid and two editable boxes,
 * for name and millesimi, placed over its columns. Every edit changes condominio_.Proprietari
 * directly, and AggiornaElenco then rewrites the grid, the total and the button states.
 * rigaSelezionata_ (0 when no row is selected) decides whether Imposta replaces a row or appends a
 * new one, and flagFocus_ records which box last had the focus. The sort and the merge tools show
 * a panel with a progress bar and block the buttons while occupato_ is set. Saving and the owners'
 * register go through callable members set in the constructor.
 */
#include "FIDP.h"

#include "Caratteri.h"
#include "DatiCondominii.h"
#include "ElencoProprietari.h"
#include "FIPF.h"
#include "FunNum.h"
#include "FunStrin.h"
#include "GrigliaFlex.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "Millesimi.h"
#include "Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace {
// "Proprietari e millesimi del condominio"
constexpr const char* kTitolo = "41jpV_]^36(22>~a+7FpLKK46U.#q<:i,puOL@[T*22=";

// Every size in the layout is in twips, built from centimetres here and turned into pixels with
// Px.
constexpr double Cm(double cm) {
    return cm * TwipsPerCm;
}

// A stored name as the grid shows it: NULs and code 255 as blanks, leading blanks kept.
QString NomeVisibile(const Proprietario& p) {
    // Starts from the raw stored text, so the leading blanks stay.
    QString t = p.Nome.Grezzo();
    for (QChar& c : t)
        if (c.unicode() == 0 || c.unicode() == 0xFF) c = QLatin1Char(' ');
    // Trailing blanks are dropped, including those that replaced NULs or code 255. For example, "
    // ROSSI" followed by two NULs becomes " ROSSI".
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// Return and the keypad Enter are treated the same.
bool Invio(const QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

QComboBox* CampoCombo(const QString& nome, QWidget* genitore) {
    auto* c = new QComboBox(genitore);
    c->setObjectName(nome);
    c->setEditable(true);
    // NoInsert stops Enter from adding the typed text to the box's list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setFont(CarattereComandi());
    // The line edit gets a name derived from the box's name, so it can be found by name.
    c->lineEdit()->setObjectName(nome + QStringLiteral("_testo"));
    return c;
}

QLineEdit* Casella(const QString& nome, const QString& testo, QWidget* genitore) {
    auto* t = new QLineEdit(testo, genitore);
    t->setObjectName(nome);
    t->setReadOnly(true);
    // Read-only with no focus: the box only shows a value, and Tab passes it by.
    t->setFocusPolicy(Qt::NoFocus);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setFont(CarattereComandi());
    return t;
}
} // namespace

QString FIDP::Titolo() {
    // The title is decoded at run time from the stored text.
    return DecodificaTesto(QLatin1String(kTitolo));
}

FIDP::FIDP(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
           bool modifica, QWidget* genitore)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore), servizi_(servizi),
      percorsi_(percorsi), condominio_(condominio), modifica_(modifica) {
    // Both callables are stored as members. PremiComando1 and ApriIndirizzi call them only when
    // they are set; these defaults pass this window's state to the free functions.
    RegistraCondominio = [this](QWidget* genitore) {
        return ::RegistraCondominio(servizi_, percorsi_, condominio_, modifica_, genitore);
    };
    ApriRecapiti = [this](const QString& condominio, const QString& proprietario,
                          QWidget* genitore) {
        ::ApriRecapiti(servizi_, percorsi_, condominio, proprietario, genitore);
    };
    // While this is set, AggiornaElenco(true) at opening shows no warning about a total over 1000.
    caricamento_ = true;
    setObjectName(QStringLiteral("FIDP"));
    setWindowTitle(Titolo());
    const QFont comandi = CarattereComandi();
    const double larghezzaFinestra = Cm(18.5);
    const double larghezzaCornice = Cm(18);
    // Centres the frames in the window: (18.5 - 18) / 2 = 0.25 cm on each side.
    const double sinistra = (larghezzaFinestra - larghezzaCornice) / 2;

    // The address.
    txtDescrizioneCondominio = new QPlainTextEdit(this);
    txtDescrizioneCondominio->setObjectName(QStringLiteral("txtDescrizioneCondominio"));
    txtDescrizioneCondominio->setReadOnly(true);
    txtDescrizioneCondominio->setFrameShape(QFrame::NoFrame);
    txtDescrizioneCondominio->setFocusPolicy(Qt::NoFocus);
    txtDescrizioneCondominio->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtDescrizioneCondominio->setFont(comandi);
    txtDescrizioneCondominio->setStyleSheet(QStringLiteral("background: transparent"));
    PosizionaTwips(txtDescrizioneCondominio, sinistra, Cm(0.15), larghezzaCornice, Cm(1.55));
    txtDescrizioneCondominio->setPlainText(TestoIndirizzo(condominio_.RigheCondominio));
    txtDescrizioneCondominio->setAccessibleName(QStringLiteral("Condominio"));

    // The grid comes first: the edit boxes are placed over its columns.
    Frame2 = new QGroupBox(QStringLiteral(" Dati proprietà"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(comandi);
    PosizionaTwips(Frame2, sinistra, Cm(4.25), larghezzaCornice, Cm(10.4));

    MSFlexGrid1 = new GrigliaFlex(Frame2);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(Carattere(QStringLiteral("MS Sans Serif"), 9.6));
    MSFlexGrid1->ImpostaFormato(QStringLiteral("<N°|<Nome") + QString(72, QLatin1Char(' ')) +
                                QStringLiteral("|>Millesimi"));
    MSFlexGrid1->ImpostaColonneFisse(1);
    // The columns take 1 + 13 + 2 = 16 cm, and the grid adds 0.6 cm. Inside the 18 cm frame it
    // starts at (18 - 16.6) / 2 = 0.7 cm.
    const double larghezzaColonne = Cm(1) + Cm(13) + Cm(2);
    const double larghezzaGriglia = larghezzaColonne + Cm(0.6);
    const double xGriglia = (larghezzaCornice - larghezzaGriglia) / 2;
    PosizionaTwips(MSFlexGrid1, xGriglia, Cm(0.6), larghezzaGriglia, Cm(7.6));
    // Where the grid's first column starts, in the frames' pixels.
    const int xColonne = Px(xGriglia) + MSFlexGrid1->frameWidth();

    Frame1 = new QGroupBox(QStringLiteral(" Inserimento/modifica nome e millesimi "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(comandi);
    PosizionaTwips(Frame1, sinistra, Cm(1.75), larghezzaCornice, Cm(2.35));

    txtN = new QLineEdit(Frame1);
    txtN->setObjectName(QStringLiteral("txtN"));
    // Disabled and hidden, it still keeps its width, so the name box starts over the grid's name
    // column.
    txtN->setEnabled(false);
    txtN->hide();
    cmbNomi = CampoCombo(QStringLiteral("cmbNomi"), Frame1);
    // The name box accepts no more characters than an owner's stored name field can hold.
    cmbNomi->lineEdit()->setMaxLength(Proprietario().Nome.Larghezza);
    AccettaSolo1252(cmbNomi->lineEdit());
    cmbMillesimi = CampoCombo(QStringLiteral("cmbMillesimi"), Frame1);
    const int yCampi = Px(Cm(0.6));
    const int hCampi = Px(Cm(0.65));
    txtN->setGeometry(xColonne, yCampi, Px(Cm(1)), hCampi);
    // geometry().right() is x + width - 1, so each box starts on the pixel right after the
    // previous one.
    cmbNomi->setGeometry(txtN->geometry().right() + 1, yCampi, Px(Cm(13)), hCampi);
    cmbMillesimi->setGeometry(cmbNomi->geometry().right() + 1, yCampi, Px(Cm(2)), hCampi);
    // Each column lies under its box.
    MSFlexGrid1->ImpostaLarghezzaColonna(0, TwipsDaPx(txtN->width()));
    MSFlexGrid1->ImpostaLarghezzaColonna(1, TwipsDaPx(cmbNomi->width()));
    MSFlexGrid1->ImpostaLarghezzaColonna(2, TwipsDaPx(cmbMillesimi->width()));

    static const char* const didascalieMC[] = {"Modifica", "Cancella", "Imposta"};
    for (int i = 0; i < 3; ++i) {
        // The caption is taken by index, so the caption array must follow the order of the
        // Modifica, Cancella and Imposta values. Imposta sits by the boxes; the other two sit
        // under the grid.
        auto* b = NuovoComando(i == Imposta ? Frame1 : Frame2,
                               QStringLiteral("cmdModificaCancella_%1").arg(i),
                               QString::fromUtf8(didascalieMC[i]));
        connect(b, &QPushButton::clicked, this, [this, i] { PremiModificaCancella(i); });
        cmdModificaCancella[i] = b;
    }
    // Imposta goes under the number box, 1.4 cm down in the input frame.
    cmdModificaCancella[Imposta]->setGeometry(xColonne, Px(Cm(1.4)), Px(Cm(2.4)), Px(Cm(0.75)));

    // Totals under the name and millesimi columns.
    const int yTotali = MSFlexGrid1->geometry().bottom() + Px(Cm(0.15));
    txtTotaleMillesimi =
        Casella(QStringLiteral("txtTotaleMillesimi"), QStringLiteral("Totale Millesimi :"), Frame2);
    // The label and the total sit in the row just under the grid, aligned with the name and
    // millesimi boxes.
    txtTotaleMillesimi->setGeometry(cmbNomi->x(), yTotali, cmbNomi->width(), hCampi);
    txtSommaMillesimi = Casella(QStringLiteral("txtSommaMillesimi"), QString(), Frame2);
    txtSommaMillesimi->setGeometry(cmbMillesimi->x(), yTotali, cmbMillesimi->width(), hCampi);
    const int yModifica = yTotali + hCampi + Px(Cm(0.25));
    cmdModificaCancella[Modifica]->setGeometry(xColonne, yModifica, Px(Cm(2.4)), Px(Cm(0.75)));
    // Cancella starts 0.5 cm to the right of Modifica, on the same row.
    cmdModificaCancella[Cancella]->setGeometry(cmdModificaCancella[Modifica]->geometry().right() +
                                                   1 + Px(Cm(0.5)),
                                               yModifica, Px(Cm(2.4)), Px(Cm(0.75)));

    // Beyond the classic commands: the export, at the grid's right edge.
    cmdEsporta = NuovoComando(Frame2, QStringLiteral("cmdEsporta"), QStringLiteral("Esporta ..."));
    // The right edges of the export button and the grid line up.
    cmdEsporta->setGeometry(MSFlexGrid1->geometry().right() + 1 - Px(Cm(2.4)), yModifica,
                            Px(Cm(2.4)), Px(Cm(0.75)));
    connect(cmdEsporta, &QPushButton::clicked, this, [this] {
        // The export reads the condominium in hand and asks for the target file through
        // ScegliFileEsportazione.
        EsportaProprietari(*this, servizi_, percorsi_, condominio_, ScegliFileEsportazione);
    });
    // The selected owner's addresses in the register, left of the export.
    cmdIndirizzi =
        NuovoComando(Frame2, QStringLiteral("cmdIndirizzi"), QStringLiteral("Indirizzi ..."));
    cmdIndirizzi->setGeometry(cmdEsporta->x() - Px(Cm(2.6)), yModifica, Px(Cm(2.4)), Px(Cm(0.75)));
    cmdIndirizzi->setToolTip(QStringLiteral("Indirizzo, e-mail, PEC e codice fiscale del "
                                            "condomino selezionato"));
    connect(cmdIndirizzi, &QPushButton::clicked, this, [this] { ApriIndirizzi(); });

    // The processing panel, over the grid, and its bar where the totals are.
    FraElaboraElencoCondomini = new QFrame(Frame2);
    FraElaboraElencoCondomini->setObjectName(QStringLiteral("FraElaboraElencoCondomini"));
    FraElaboraElencoCondomini->setFrameStyle(QFrame::Box | QFrame::Plain);
    FraElaboraElencoCondomini->setAutoFillBackground(true);
    // The panel covers the grid exactly and stays hidden until MostraPannello shows it.
    FraElaboraElencoCondomini->setGeometry(MSFlexGrid1->geometry());
    lblElaboraElencoCondomini = new QLabel(FraElaboraElencoCondomini);
    lblElaboraElencoCondomini->setObjectName(QStringLiteral("lblElaboraElencoCondomini"));
    lblElaboraElencoCondomini->setFont(Carattere(QStringLiteral("MS Sans Serif"), 13.8, true));
    lblElaboraElencoCondomini->setAlignment(Qt::AlignCenter);
    lblElaboraElencoCondomini->setGeometry(FraElaboraElencoCondomini->rect());
    FraElaboraElencoCondomini->hide();
    ProgBarElaboraElencoCondomini = new QProgressBar(Frame2);
    ProgBarElaboraElencoCondomini->setObjectName(QStringLiteral("ProgBarElaboraElencoCondomini"));
    ProgBarElaboraElencoCondomini->setRange(0, 100);
    ProgBarElaboraElencoCondomini->setTextVisible(false);
    // While shown, the bar covers the totals row.
    ProgBarElaboraElencoCondomini->setGeometry(MSFlexGrid1->x(), yTotali, MSFlexGrid1->width(),
                                               hCampi);
    ProgBarElaboraElencoCondomini->hide();

    // The bottom row: left to right 0, 1, 3, 4; "Annulla" at the owners frame's right edge.
    static const char* const didascalie[] = {"Precedente", "Registra", "Annulla",
                                             "Disponi in ordine alfabetico",
                                             "Verifica nomi ripetuti"};
    const QFontMetrics fm(comandi);
    const int yBasso = Frame2->geometry().bottom() + Px(Cm(0.3));
    const int hBasso = Px(Cm(0.85));
    int x = Px(sinistra);
    // The order 0, 1, 3, 4, 2 lays the buttons out from left to right. Annulla comes last and is
    // placed at the right edge, so the x it would advance is never used. Each button is at least
    // 2.4 cm wide, or as wide as its text plus 0.6 cm.
    for (int i : {0, 1, 3, 4, 2}) {
        auto* b = NuovoComando(this, QStringLiteral("Command1_%1").arg(i),
                               QString::fromUtf8(didascalie[i]));
        const int l = std::max(Px(Cm(2.4)), fm.horizontalAdvance(b->text()) + Px(Cm(0.6)));
        if (i == Annulla)
            b->setGeometry(Frame2->geometry().right() + 1 - l, yBasso, l, hBasso);
        else
            b->setGeometry(x, yBasso, l, hBasso);
        x += l + Px(Cm(0.5));
        connect(b, &QPushButton::clicked, this, [this, i] { PremiComando1(i); });
        Command1[i] = b;
    }
    // The window's height ends 0.35 cm under the bottom row of buttons.
    setFixedSize(Px(larghezzaFinestra), yBasso + hBasso + Px(Cm(0.35)));

    // On the boxes: a keyboard's keys go to them (the focus widgets), not to their line edits.
    cmbNomi->installEventFilter(this);
    cmbMillesimi->installEventFilter(this);
    // The grid by keyboard: arrows select, Enter modifies, Canc deletes.
    MSFlexGrid1->setFocusPolicy(Qt::StrongFocus);
    MSFlexGrid1->installEventFilter(this);
    // textEdited fires only when the user types, not on setEditText. Clearing the boxes in code
    // therefore leaves Imposta as AggiornaElenco set it.
    connect(cmbNomi->lineEdit(), &QLineEdit::textEdited, this, [this] { AbilitaImposta(); });
    connect(cmbMillesimi->lineEdit(), &QLineEdit::textEdited, this, [this] { AbilitaImposta(); });
    connect(MSFlexGrid1, &GrigliaFlex::Clic, this, [this](int riga, int) { ClicGriglia(riga); });
    connect(MSFlexGrid1, &GrigliaFlex::MouseMosso, this,
            [this](int riga, int, Qt::MouseButtons, QPoint) {
                // The pointer is an arrow over the header row and a hand over the owner rows.
                MSFlexGrid1->ImpostaPuntatore(riga == 0 ? QCursor(Qt::ArrowCursor)
                                                        : PuntatoreMano());
            });
    MSFlexGrid1->ImpostaPuntatore(PuntatoreMano());

    // Opening.
    Command1[DisponiInOrdine]->setEnabled(true);
    Command1[VerificaNomi]->setEnabled(true);
    for (int i : {Imposta, Modifica, Cancella})
        cmdModificaCancella[i]->setEnabled(false);
    // The first fill runs while caricamento_ is still set, so no warning about the total appears.
    AggiornaElenco(true);
    rigaSelezionata_ = 0;
    ColoriNormali();
    cmbNomi->setEditText(QString());
    cmbMillesimi->setEditText(QString());
    // -1 tells showEvent and event that the focus has not yet been placed.
    flagFocus_ = -1;
    caricamento_ = false;
    // The snapshot is taken after the first fill, and ModificheNonRegistrate compares the list
    // with it.
    proprietariAllApertura_ = condominio_.Proprietari;
}

bool FIDP::ModificheNonRegistrate() const {
    // Work counts as unsaved when the calling window has its own, when the list differs from the
    // opening one, or when either box holds text that is not blank.
    return modificheCatena_ || !(condominio_.Proprietari == proprietariAllApertura_) ||
           !PulisciStringa(cmbNomi->currentText()).isEmpty() ||
           !PulisciStringa(cmbMillesimi->currentText()).isEmpty();
}

FIDP::~FIDP() = default;

void FIDP::showEvent(QShowEvent* e) {
    FinestraZelmora::showEvent(e);
    // FocusNome sets flagFocus_ to 1, so only the first show moves the focus.
    if (flagFocus_ == -1) {
        FocusNome();
    }
}

bool FIDP::event(QEvent* e) {
    // Covers activation as the active modal window before the focus was ever placed. After
    // FocusNome this no longer runs.
    if (e->type() == QEvent::WindowActivate && flagFocus_ == -1 &&
        QApplication::activeModalWidget() == this)
        FocusNome();
    return FinestraZelmora::event(e);
}

void FIDP::RichiestaChiusura() {
    // A tool at work finishes first; the list must not be left half merged.
    if (occupato_) return;
    // Closing the window follows the same path as Annulla, which sets tornaAlMenu_.
    PremiComando1(Annulla);
}

void FIDP::FocusNome() {
    cmbNomi->setFocus();
    cmbNomi->lineEdit()->deselect();
    // The cursor goes to the end with nothing selected, so typing adds to the text instead of
    // replacing it.
    cmbNomi->lineEdit()->end(false);
    flagFocus_ = 1;
}

void FIDP::FocusMillesimi() {
    cmbMillesimi->setFocus();
    cmbMillesimi->lineEdit()->deselect();
    cmbMillesimi->lineEdit()->end(false);
    flagFocus_ = 0;
}

void FIDP::AbilitaImposta() {
    // Imposta is enabled only when both boxes hold text that is not blank once cleaned.
    cmdModificaCancella[Imposta]->setEnabled(
        !PulisciStringa(cmbNomi->currentText()).isEmpty() &&
        !PulisciStringa(cmbMillesimi->currentText()).isEmpty());
}

void FIDP::ColoriNormali() {
    MSFlexGrid1->ColoriSelezioneNormali(true);
}

void FIDP::BloccaPulsanti(bool blocca) {
    if (blocca) {
        // Resetting first destroys any earlier block before the new one is made; resetting alone
        // releases it.
        blocco_.reset();
        blocco_.emplace(std::initializer_list<QWidget*>{
            Command1[0], Command1[1], Command1[2], Command1[3], Command1[4], cmdModificaCancella[0],
            cmdModificaCancella[1], cmdModificaCancella[2]});
    } else {
        blocco_.reset();
    }
}

void FIDP::AggiornaElenco(bool avviso) {
    const Elenco<Proprietario>& p = condominio_.Proprietari;
    const int n = p.n();
    // Redrawing is off while the rows are written and turned back on afterwards.
    MSFlexGrid1->ImpostaRidisegno(false);
    // Row 0 is the header, so n owners need n + 1 rows.
    MSFlexGrid1->ImpostaRighe(n + 1);
    // Registra is enabled by at least one owner, or by a total that is not zero.
    Command1[Registra]->setEnabled(n >= 1);
    for (int i = 1; i <= n; ++i) {
        MSFlexGrid1->ImpostaTesto(i, 0, QString::number(i));
        MSFlexGrid1->ImpostaTesto(i, 1, NomeVisibile(p[i]));
        MSFlexGrid1->ImpostaTesto(i, 2, p[i].Millesimi.Pulito());
    }
    MSFlexGrid1->ImpostaRidisegno(true);
    const double somma = SommaMillesimi(p, servizi_.SeparatoreDecimale);
    txtSommaMillesimi->setText(TestoSommaMillesimi(somma, servizi_.SeparatoreDecimale));
    if (somma != 0) Command1[Registra]->setEnabled(true);
    // The warning appears only when the caller asks for it and the window is not loading. Cancella
    // and the tools pass false.
    if (SuperaMille(somma) && avviso && !caricamento_)
        Messaggio(QStringLiteral("IL VALORE DEI MILLESIMI E' SUPERIORE A 1000\r\n"),
                  StileMsg::Esclamazione, QString());
    // Each refresh empties both boxes and disables Imposta.
    cmbNomi->setEditText(QString());
    cmbMillesimi->setEditText(QString());
    cmdModificaCancella[Imposta]->setEnabled(false);
}

bool FIDP::ControllaMillesimi() {
    // The box receives the corrected text even when it is invalid, and the focus returns there. A
    // true result, invalid, tells callers to stop.
    const EsitoMillesimi e =
        ControllaTestoMillesimi(cmbMillesimi->currentText(), servizi_.SeparatoreDecimale);
    cmbMillesimi->setEditText(e.testo);
    FocusMillesimi();
    if (e.invalido)
        Messaggio(MessaggioEsempioMillesimi(servizi_.SeparatoreDecimale), StileMsg::Esclamazione,
                  QString());
    return e.invalido;
}

void FIDP::ImpostaProprietario() {
    Proprietario nuovo;
    // The name is stored as typed, without trimming. The separator and line end are those of each
    // stored record.
    nuovo.Nome = cmbNomi->currentText();
    nuovo.Separatore = ";";
    nuovo.Millesimi = FormattaMillesimi(cmbMillesimi->currentText(), servizi_.SeparatoreDecimale);
    nuovo.FineRiga = "\r\n";
    int posizione;
    // For example, with row 3 of 5 selected, row 3 is replaced; with no row selected, the owner is
    // appended as row 6.
    if (rigaSelezionata_ >= 1 && rigaSelezionata_ <= condominio_.Proprietari.n()) {
        condominio_.Proprietari[rigaSelezionata_] = nuovo;
        posizione = rigaSelezionata_;
    } else {
        condominio_.Proprietari.Aggiungi(nuovo);
        posizione = condominio_.Proprietari.n();
    }
    AggiornaElenco(true);
    // The grid scrolls so the row just set is at the top.
    MSFlexGrid1->ImpostaRigaInAlto(posizione);
    rigaSelezionata_ = 0;
    cmbNomi->setEditText(QString());
    cmbMillesimi->setEditText(QString());
}

void FIDP::CancellaProprietario() {
    // A selection of 0 or out of range removes nothing. The caller clears the selection and
    // refreshes the grid.
    if (rigaSelezionata_ >= 1 && rigaSelezionata_ <= condominio_.Proprietari.n())
        condominio_.Proprietari.Rimuovi(rigaSelezionata_);
}

void FIDP::Seleziona(int riga) {
    rigaSelezionata_ = riga;
    MSFlexGrid1->ColoriSelezioneNormali(false);
    cmdModificaCancella[Modifica]->setEnabled(true);
    cmdModificaCancella[Cancella]->setEnabled(true);
}

void FIDP::ClicGriglia(int riga) {
    // Clicks on the header row, on an empty list, or while the grid is disabled during Modifica
    // are ignored.
    if (condominio_.Proprietari.n() == 0 || riga < 1 || !MSFlexGrid1->isEnabled()) return;
    MSFlexGrid1->ImpostaSelezione(riga, 1, riga, 2);
    MSFlexGrid1->ImpostaRigaCorrente(riga);
    if (rigaSelezionata_ != 0) {
        // Clicking the selected row again deselects it. Another row is selected in its place, but
        // with no selection only a row with a name can be selected.
        if (riga == rigaSelezionata_) {
            cmdModificaCancella[Modifica]->setEnabled(false);
            cmdModificaCancella[Cancella]->setEnabled(false);
            rigaSelezionata_ = 0;
            ColoriNormali();
        } else {
            Seleziona(riga);
        }
    } else if (!PulisciStringa(MSFlexGrid1->Testo(riga, 1)).isEmpty()) {
        Seleziona(riga);
    }
    // After any click, typing goes to the name box.
    FocusNome();
}

void FIDP::TastoNome(bool invio) {
    if (invio) {
        const bool N = !PulisciStringa(cmbNomi->currentText()).isEmpty();
        const bool M = !PulisciStringa(cmbMillesimi->currentText()).isEmpty();
        // Enter moves to the millesimi box when only a name is typed, or when focus was on the
        // name and either a name is typed or millesimi is empty. In every other case it returns to
        // the name. For example, with both boxes empty and focus on the name, Enter goes to
        // millesimi.
        if (N && !M)
            FocusMillesimi();
        else if (flagFocus_ == 1 && (N || !M))
            FocusMillesimi();
        else
            FocusNome();
    }
    AbilitaImposta();
}

void FIDP::TastoMillesimi(bool invio) {
    if (invio) {
        // Every Enter here checks the millesimi and rewrites them. Invalid millesimi keep the
        // focus. Valid ones with no name send it to the name box; otherwise it stays on millesimi.
        if (ControllaMillesimi()) {
            FocusMillesimi();
        } else if (!PulisciStringa(cmbMillesimi->currentText()).isEmpty() &&
                   PulisciStringa(cmbNomi->currentText()).isEmpty()) {
            FocusNome();
        }
    }
    AbilitaImposta();
}

// A key on the grid: the arrows move the selected row, Enter and Canc do what "Modifica" and
// "Cancella" do, when they are enabled.
bool FIDP::TastoGriglia(QKeyEvent* k) {
    const int n = condominio_.Proprietari.n();
    if (n == 0 || !MSFlexGrid1->isEnabled()) return false;
    switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Moves from the selected row or, with none selected, from the grid's current row.
        const int da = rigaSelezionata_ != 0 ? rigaSelezionata_ : MSFlexGrid1->RigaCorrente();
        // From no row the result is row 1 in either direction. Otherwise the move is by one,
        // clamped to 1..n: with n = 5, Down from row 5 stays on 5.
        const int riga = da < 1 ? 1 : std::clamp(da + (k->key() == Qt::Key_Up ? -1 : 1), 1, n);
        MSFlexGrid1->ImpostaSelezione(riga, 1, riga, 2);
        MSFlexGrid1->ImpostaRigaCorrente(riga);
        Seleziona(riga);
        // The model's row index is one less than the grid row number used here.
        MSFlexGrid1->scrollTo(MSFlexGrid1->model()->index(riga - 1, 1));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter and Canc are consumed even when their button is disabled, so the grid never
        // handles them itself.
        if (cmdModificaCancella[Modifica]->isEnabled()) PremiModificaCancella(Modifica);
        return true;
    case Qt::Key_Delete:
        if (cmdModificaCancella[Cancella]->isEnabled()) PremiModificaCancella(Cancella);
        return true;
    default:
        return false;
    }
}

bool FIDP::eventFilter(QObject* o, QEvent* e) {
    if (o == MSFlexGrid1 && e->type() == QEvent::KeyPress)
        return TastoGriglia(static_cast<QKeyEvent*>(e)) || FinestraZelmora::eventFilter(o, e);
    const bool nome = o == cmbNomi;
    if ((!nome && o != cmbMillesimi) || e->type() != QEvent::KeyPress)
        return FinestraZelmora::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Escape goes on to the window, as from any other control.
    if (k->key() == Qt::Key_Escape) return false;
    const bool invio = Invio(k);
    // Enter types nothing; any other key is typed first, then judged.
    if (!invio) o->event(e);
    if (nome)
        TastoNome(invio);
    else
        TastoMillesimi(invio);
    return true;
}

void FIDP::PremiModificaCancella(int indice) {
    switch (indice) {
    case Modifica: {
        const int r = rigaSelezionata_;
        // The row's cells fill the boxes, and rigaSelezionata_ stays set so that Imposta replaces
        // that row. The bottom buttons and the grid stay disabled until Imposta succeeds.
        cmbMillesimi->setEditText(PulisciStringa(MSFlexGrid1->Testo(r, 2)));
        cmbNomi->setEditText(PulisciStringa(MSFlexGrid1->Testo(r, 1)));
        FocusNome();
        cmdModificaCancella[Imposta]->setEnabled(true);
        for (QPushButton* b : Command1)
            b->setEnabled(false);
        MSFlexGrid1->setEnabled(false);
        break;
    }
    case Cancella:
        cmbNomi->setEditText(QString());
        cmbMillesimi->setEditText(QString());
        // The selection is cleared after the removal, and the refresh shows no warning about the
        // total.
        CancellaProprietario();
        rigaSelezionata_ = 0;
        AggiornaElenco(false);
        break;
    case Imposta:
        // The checks run in order: name, millesimi, limit, repeated name. Each failure returns
        // before the shared reset at the end, so the boxes keep their text.
        if (cmbNomi->currentText().isEmpty()) {
            Messaggio(QStringLiteral("Inserire il nome"), StileMsg::Esclamazione, QString());
            cmdModificaCancella[Imposta]->setEnabled(false);
            FocusNome();
            return;
        }
        if (ControllaMillesimi()) {
            cmdModificaCancella[Imposta]->setEnabled(false);
            FocusMillesimi();
            return;
        }
        // The limit applies only to appending; a row can still be replaced when the list is full.
        if (!(rigaSelezionata_ >= 1 && rigaSelezionata_ <= condominio_.Proprietari.n()) &&
            condominio_.Proprietari.n() >= MassimoProprietari) {
            Messaggio(MessaggioTroppiProprietari(false), StileMsg::Esclamazione, QString());
            FocusNome();
            return;
        }
        // One person with several units is one head at the meeting: a name entered twice may
        // be that, or a slip.
        if (const int altra = RigaStessaPersona(condominio_.Proprietari, cmbNomi->currentText(),
                                                rigaSelezionata_);
            altra != 0 &&
            Messaggio(TestoNomeGiaPresente(condominio_.Proprietari[altra].Nome.Pulito(), altra),
                      StileMsg::SiNo + StileMsg::Domanda, QString()) != RispostaMsg::Si) {
            FocusNome();
            return;
        }
        ImpostaProprietario();
        // Undoes the lock set by Modifica.
        for (QPushButton* b : Command1)
            b->setEnabled(true);
        MSFlexGrid1->setEnabled(true);
        FocusNome();
        break;
    default:
        return;
    }
    // After Modifica, Cancella or a successful Imposta, no row is selected and the selection
    // colours are normal again.
    cmdModificaCancella[Modifica]->setEnabled(false);
    cmdModificaCancella[Cancella]->setEnabled(false);
    ColoriNormali();
}

void FIDP::PremiComando1(int indice) {
    switch (indice) {
    case Precedente:
        // Precedente closes without setting tornaAlMenu_, so the chain goes back to the window
        // that opened the editor.
        Chiudi();
        break;
    case Annulla:
        tornaAlMenu_ = true;
        Chiudi();
        break;
    case Registra: {
        // Compares the displayed total with the exact total's text. Any difference asks for
        // confirmation, and a No saves nothing.
        if (txtSommaMillesimi->text() != TotaleEsatto(servizi_.SeparatoreDecimale) &&
            Messaggio(QStringLiteral("IL VALORE DEI MILLESIMI E' DIVERSO DA 1000\r\n"
                                     "VUOI REGISTRARE LO STESSO ?"),
                      StileMsg::Esclamazione + StileMsg::SiNo, QString()) != RispostaMsg::Si)
            return;
        bool salvato = false;
        // salvato stays false when no save callable is set or the save window does not save.
        if (RegistraCondominio) ConComandiSospesi([&] { salvato = RegistraCondominio(this); });
        if (salvato) {
            tornaAlMenu_ = true;
            // Only a successful save closes with Accepted, which ApriProprietari reports as
            // registrato.
            Chiudi(QDialog::Accepted);
        }
        break;
    }
    case DisponiInOrdine:
        // With fewer than two owners nothing happens and no message is shown.
        if (condominio_.Proprietari.n() < 2) return;
        OrdinaAlfabeticamente();
        AggiornaElenco(false);
        break;
    case VerificaNomi:
        CompattaProprietariMod();
        AggiornaElenco(false);
        break;
    default:
        break;
    }
}

void FIDP::MostraPannello(const QString& titolo) {
    occupato_ = true;
    // The range runs from 1 to n, and max keeps it valid for an empty list.
    ProgBarElaboraElencoCondomini->setRange(1, std::max(1, condominio_.Proprietari.n()));
    ProgBarElaboraElencoCondomini->setValue(1);
    BloccaPulsanti(true);
    lblElaboraElencoCondomini->setText(titolo + QStringLiteral("\n\nAttendere ..."));
    FraElaboraElencoCondomini->show();
    FraElaboraElencoCondomini->raise();
    ProgBarElaboraElencoCondomini->show();
    ProgBarElaboraElencoCondomini->raise();
    ultimoRidisegno_.start();
    // Processing events paints the panel before the work starts.
    QCoreApplication::processEvents();
}

void FIDP::Avanza(int posizione) {
    // Repainting at every step would cost more than the work itself.
    if (ultimoRidisegno_.elapsed() < 40) return;
    // With a 40 ms gap, a step every millisecond repaints about once every 40 steps. Processing
    // events meanwhile can deliver close requests, which RichiestaChiusura ignores while occupato_
    // is set.
    ultimoRidisegno_.restart();
    ProgBarElaboraElencoCondomini->setValue(posizione);
    QCoreApplication::processEvents();
}

void FIDP::NascondiPannello() {
    ProgBarElaboraElencoCondomini->hide();
    FraElaboraElencoCondomini->hide();
    // The buttons stay blocked here; each caller unblocks them itself.
    occupato_ = false;
}

void FIDP::OrdinaAlfabeticamente() {
    MostraPannello(QStringLiteral("Verifica ordinamento alfabetico in corso"));
    // Sorts in the current default locale's order, with Avanza reporting progress.
    const bool spostati =
        ::OrdinaAlfabeticamente(condominio_.Proprietari, QLocale(), [this](int i) { Avanza(i); });
    NascondiPannello();
    if (!spostati)
        Messaggio(QStringLiteral("I nomi sono già in ordine alfabetico"), StileMsg::Esclamazione,
                  QString());
    BloccaPulsanti(false);
}

void FIDP::CompattaProprietariMod() {
    lavoro_.Svuota();
    int trovato = 0;
    // With fewer than two owners there is nothing to compare and no panel to show.
    if (condominio_.Proprietari.n() >= 2) {
        MostraPannello(QStringLiteral("Verifica nomi ripetuti in corso"));
        // Only whether a repeat exists matters here; the position found is not used.
        trovato = CercaNomiRipetuti(condominio_.Proprietari);
        NascondiPannello();
        BloccaPulsanti(false);
    }
    // With fewer than two owners, trovato stays 0 and the no-repeats message appears.
    if (trovato == 0) {
        Messaggio(QStringLiteral("Non ci sono nomi ripetuti"), StileMsg::Esclamazione, QString());
        return;
    }
    if (Messaggio(QStringLiteral("Ci sono proprietari  che  risultano  più volte.\r\n"
                                 "Sommo i millesimi e li riporto una volta sola ?"),
                  StileMsg::Domanda + StileMsg::SiNo,
                  QStringLiteral("Compatta nomi ripetuti")) != RispostaMsg::Si)
        return;
    MostraPannello(QStringLiteral("Eliminazione nomi ripetuti in corso"));
    // Any point-rule question appears while the panel is shown and the buttons are blocked. The
    // caller refreshes the grid afterwards.
    CompattaProprietari(
        condominio_.Proprietari, lavoro_, servizi_.SeparatoreDecimale,
        [this](const QString& a, const QString& b) {
            return Messaggio(TestoDomandaStessoProprietario(a, b),
                             StileMsg::Domanda + StileMsg::SiNo,
                             QStringLiteral("Indicazione nomi ripetuti")) == RispostaMsg::Si;
        },
        [this](int i) { Avanza(i); });
    NascondiPannello();
    BloccaPulsanti(false);
}

void FIDP::ApriIndirizzi() {
    const QString condominio = PulisciStringa(condominio_.NomeCondominio);
    // The register needs the saved name. A new condominium has none until it is saved, since
    // ApriCondominio clears it.
    if (condominio.isEmpty()) {
        Messaggio(QStringLiteral("GLI INDIRIZZI SI AGGIUNGONO A UN CONDOMINIO GIA' REGISTRATO:\r\n"
                                 "REGISTRARE PRIMA IL CONDOMINIO"),
                  StileMsg::Esclamazione);
        return;
    }
    // A selected row with a stored name is required.
    if (rigaSelezionata_ < 1 || rigaSelezionata_ > condominio_.Proprietari.n() ||
        condominio_.Proprietari[rigaSelezionata_].Nome.Vuoto()) {
        Messaggio(QStringLiteral("SELEZIONARE IL CONDOMINO"), StileMsg::Esclamazione);
        return;
    }
    const QString proprietario = condominio_.Proprietari[rigaSelezionata_].Nome.Pulito();
    // The register opens with the window's commands suspended until it closes.
    if (ApriRecapiti) ConComandiSospesi([&] { ApriRecapiti(condominio, proprietario, this); });
}
