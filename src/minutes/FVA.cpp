/*
 * Runs the minutes editor window. The constructor builds the icon list, the toolbar, the font name
 * and size boxes, the rich-text editor and the two command buttons, and Carica then sizes them and
 * loads the minutes. On a resumption it uses the archived RTF when that holds the corrections;
 * otherwise it loads the plain text, with the saved strings set in bold. AggiornaSelezione mirrors
 * the selection's format into the toolbar and the boxes. The aggiornando_ flag stops the signals
 * raised by those programmatic changes, and by loading, from writing back into the document.
 * "FINE" writes the RTF, its archive mark and the PDF in that order, stopping at the first
 * failure, and only then removes the working folder and closes.
 */
#include "FVA.h"

#include "AccessoFile.h"
#include "Caratteri.h"
#include "ComandiSospesi.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "RtfDocumento.h"
#include "Stampa.h"
#include "Testo1252.h"
#include "TestoRicco.h"
#include "TestoVerbale.h"
#include "Twips.h"
#include "VerbalePdf.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

namespace {

// "Zelmora - Verbale dell'assemblea", kept encoded like every title.
constexpr const char* kTitolo = "K}sK4246Zbdp01;visu4507JPP/m30+,`aqv44I";

// Measures in twips.
constexpr double kLarghezzaProgetto = 11472;
// The window is at least an A4 sheet wide: Carica takes the larger of this and kLarghezzaProgetto.
constexpr double kLarghezzaA4 = 11907;
// The left indent of the text, also taken off the editor's width to give the right margin in
// ImpostaPagina.
constexpr double kRientro = 850.5;

// The sizes offered in the size box. AggiornaSelezione selects one when TestoPunti of the
// selection's size matches its text exactly.
const char* const kDimensioni[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                   "20", "22", "24", "26", "28", "36", "48", "72"};

// Toolbar keys.
const QString kTaglia = QStringLiteral("Taglia");
const QString kCopia = QStringLiteral("Copia");
const QString kIncolla = QStringLiteral("Incolla");
const QString kGrassetto = QStringLiteral("Grassetto");
const QString kCorsivo = QStringLiteral("Corsivo");
const QString kSottolineato = QStringLiteral("Sottolineato");
const QString kSinistra = QStringLiteral("Sinistra");
const QString kCentro = QStringLiteral("Centro");
const QString kDestra = QStringLiteral("Destra");

// Any other value shows the button released.
StatoPulsante DaTristato(Tristato t) {
    switch (t) {
    case Tristato::Si:
        return StatoPulsante::Premuto;
    case Tristato::Misto:
        return StatoPulsante::Misto;
    default:
        return StatoPulsante::Rilasciato;
    }
}

QString TestoPunti(double punti) {
    // Four significant digits in 'g' format: 10 gives "10" and 10.5 gives "10.5", so whole sizes
    // match the entries in kDimensioni.
    return QString::number(punti, 'g', 4);
}

// The minutes are laid out in 75 columns of a fixed-pitch font: the font the
// "Courier New" request resolves to on this system, at 10 points.
QFont CarattereVerbale() {
    // Asks for the family with a typewriter hint, reads back the family actually matched, and
    // builds the font on that name. The document's default font then names a family present on
    // this system.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(10);
    QFont risolto(QFontInfo(f).family());
    risolto.setPointSize(10);
    return risolto;
}

} // namespace

QString FVA::Titolo() {
    // Decoded from kTitolo on each call.
    return DecodificaTesto(QLatin1String(kTitolo));
}

FVA::FVA(ConsegnaVerbale consegna, Messaggi& messaggi, Disco& disco, OrologioClic clic,
         QWidget* genitore, Stampante* stampante)
    : FinestraZelmora(messaggi, clic, genitore), c_(std::move(consegna)), messaggi_(messaggi),
      disco_(disco), stampante_(stampante) {
    setObjectName(QStringLiteral("FVA"));
    // Without a printer from the caller the window makes and owns a system one, kept alive by
    // stampantePropria_ for the window's lifetime.
    if (!stampante_) {
        stampantePropria_ = std::make_unique<StampanteDiSistema>();
        stampante_ = stampantePropria_.get();
    }

    // Filled before the toolbar's buttons are added, because BarraStrumenti::Aggiungi takes a
    // button's icon when it makes it.
    imlToolbarIcons = new ElencoImmagini(this);
    imlToolbarIcons->setObjectName(QStringLiteral("imlToolbarIcons"));
    for (const char* chiave : {"New", "Open", "Save", "Print", "Cut", "Copy", "Paste", "Bold",
                               "Italic", "Underline", "Align Left", "Center", "Align Right", "lt"})
        imlToolbarIcons->Aggiungi(QLatin1String(chiave), DisegnaIcona(QLatin1String(chiave)));

    tbToolBar = new BarraStrumenti(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->ImpostaImmagini(imlToolbarIcons);
    using S = BarraStrumenti::Stile;
    // The toolbar keys are the constants above, and the third argument is the picture's key in
    // imlToolbarIcons.
    tbToolBar->Aggiungi(S::Normale, kTaglia, QStringLiteral("Cut"), QStringLiteral("Taglia"));
    tbToolBar->Aggiungi(S::Normale, kCopia, QStringLiteral("Copy"), QStringLiteral("Copia"));
    tbToolBar->Aggiungi(S::Normale, kIncolla, QStringLiteral("Paste"), QStringLiteral("Incolla"));
    tbToolBar->Aggiungi(S::Separatore);
    tbToolBar->Aggiungi(S::Verifica, kGrassetto, QStringLiteral("Bold"),
                        QStringLiteral("Grassetto"));
    tbToolBar->Aggiungi(S::Verifica, kCorsivo, QStringLiteral("Italic"), QStringLiteral("Corsivo"));
    tbToolBar->Aggiungi(S::Verifica, kSottolineato, QStringLiteral("Underline"),
                        QStringLiteral("Sottolinea"));
    tbToolBar->Aggiungi(S::Separatore);
    // The three alignment buttons sit between separators, so ImpostaValore treats them as one
    // group.
    tbToolBar->Aggiungi(S::Gruppo, kSinistra, QStringLiteral("Align Left"),
                        QStringLiteral("Allinea a sinistra"));
    tbToolBar->Aggiungi(S::Gruppo, kCentro, QStringLiteral("Center"),
                        QStringLiteral("Alinea al centro"));
    tbToolBar->Aggiungi(S::Gruppo, kDestra, QStringLiteral("Align Right"),
                        QStringLiteral("Allinea a destra"));
    tbToolBar->Aggiungi(S::Separatore);
    connect(tbToolBar, &BarraStrumenti::ButtonClick, this, &FVA::PremiPulsante);

    const QFont carattereComandi = Carattere(QStringLiteral("MS Sans Serif"), 7.8, true);
    cmbFonts = new QComboBox(this);
    cmbFonts->setObjectName(QStringLiteral("cmbFonts"));
    cmbAltezzaCaratteri = new QComboBox(this);
    cmbAltezzaCaratteri->setObjectName(QStringLiteral("cmbAltezzaCaratteri"));
    for (QComboBox* c : {cmbFonts, cmbAltezzaCaratteri}) {
        // Editable so that a name or size outside the list can be shown; never typed into.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setReadOnly(true);
        c->setFont(carattereComandi);
        c->setMaxVisibleItems(20);
        // The filter goes on the box and on its line edit, so keys and the wheel are caught on
        // either one.
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    // textActivated fires only on a user's choice, not on the setCurrentIndex calls in
    // AggiornaSelezione.
    connect(cmbFonts, &QComboBox::textActivated, this, [this](const QString& nome) {
        RichTextBox1->ImpostaSelFontName(nome);
        RichTextBox1->setFocus();
    });
    connect(cmbAltezzaCaratteri, &QComboBox::textActivated, this, [this](const QString& testo) {
        RichTextBox1->ImpostaSelFontSize(
            QString(testo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        RichTextBox1->setFocus();
    });
    // Also fires on the setEditText and addItem calls made in code, which the aggiornando_ guard
    // keeps from reaching the document.
    connect(cmbAltezzaCaratteri, &QComboBox::editTextChanged, this, [this](const QString& testo) {
        if (aggiornando_) return;
        RichTextBox1->ImpostaSelFontSize(
            QString(testo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    });

    RichTextBox1 = new TestoRicco(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // The default font is set before any content is loaded, so loaded text without its own font
    // uses it.
    RichTextBox1->document()->setDefaultFont(CarattereVerbale());
    RichTextBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both signals are needed: moving the caret without a selection also changes the format to
    // show.
    connect(RichTextBox1, &QTextEdit::selectionChanged, this, &FVA::AggiornaSelezione);
    connect(RichTextBox1, &QTextEdit::cursorPositionChanged, this, &FVA::AggiornaSelezione);
    connect(RichTextBox1, &QWidget::customContextMenuRequested, this, &FVA::MenuContestuale);
    // The clipboard keys use the editor's own clipboard, as the toolbar does.
    auto daTastiera = [this](const QString& chiave) {
        if (tbToolBar->Abilitato(chiave)) PremiPulsante(chiave);
    };
    connect(RichTextBox1, &TestoRicco::Taglia, this, [daTastiera] { daTastiera(kTaglia); });
    connect(RichTextBox1, &TestoRicco::Copia, this, [daTastiera] { daTastiera(kCopia); });
    connect(RichTextBox1, &TestoRicco::Incolla, this, [daTastiera] { daTastiera(kIncolla); });
    const std::pair<QKeySequence::StandardKey, QString> scorciatoie[] = {
        {QKeySequence::Bold, kGrassetto},
        {QKeySequence::Italic, kCorsivo},
        {QKeySequence::Underline, kSottolineato}};
    // Bold, italic and underline keys go through PremiPulsante, like the buttons, so mixed
    // selections behave the same.
    for (const auto& [tasto, chiave] : scorciatoie) {
        auto* s = new QShortcut(QKeySequence(tasto), this);
        connect(s, &QShortcut::activated, this,
                [daTastiera, chiave = chiave] { daTastiera(chiave); });
    }

    static const char* const didascalie[] = {"STAMPA", "FINE"};
    for (int i = 0; i < 2; ++i) {
        // Index i is passed to PremiComando, which compares it with Stampa and Fine.
        auto* b = NuovoComando(this, QStringLiteral("cmdStampaFine_%1").arg(i),
                               QString::fromLatin1(didascalie[i]), true);
        b->setFont(carattereComandi);
        connect(b, &QPushButton::clicked, this, [this, i] { PremiComando(i); });
        cmdStampaFine[i] = b;
    }
    cmdStampaFine[Stampa]->setIcon(DisegnaIcona(QStringLiteral("Print")));

    // Called last, after every widget it places or fills exists.
    Carica();
}

FVA::~FVA() = default;

void FVA::Carica() {
    setWindowTitle(Titolo());
    // The whole width of an A4 sheet at least, the screen's height but a centimetre.
    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    const double larghezza = std::max(kLarghezzaProgetto, kLarghezzaA4);
    const double altezza = (schermo ? TwipsDaPx(schermo->geometry().height()) : 9000) - TwipsPerCm;
    ImpostaDimensioniTwips(larghezza, altezza);
    move(0, 0);

    // The nine buttons and three separators at the default sizes end at 30 + 9×345 + 3×120 = 3495
    // twips, where the font box is placed.
    PosizionaTwips(tbToolBar, 0, 0, larghezza, 420);
    tbToolBar->ImpostaMisure(345, 330, 120);
    PosizionaTwips(cmbFonts, 3480, 0, 1984, 360);
    PosizionaTwips(cmbAltezzaCaratteri, 5520, 22, 850, 360);
    // Fixed at the box's own preferred height, whatever height in twips was asked for.
    cmbFonts->setFixedHeight(cmbFonts->sizeHint().height());
    cmbAltezzaCaratteri->setFixedHeight(cmbAltezzaCaratteri->sizeHint().height());

    const double sinistraEditor = 113.4;
    const double altoEditor = 567;
    // A margin of 113.4 twips on each side. The height leaves room below for a 170.1-twip gap and
    // the 495-twip command buttons.
    const double larghezzaEditor = larghezza - 226.8;
    const double altezzaEditor = altezza - 1701;
    PosizionaTwips(RichTextBox1, sinistraEditor, altoEditor, larghezzaEditor, altezzaEditor);
    const double altoComandi = altoEditor + altezzaEditor + 170.1;
    PosizionaTwips(cmdStampaFine[Stampa], sinistraEditor, altoComandi, 1335, 495);
    // FINE ends at the editor's right edge, and STAMPA starts at its left edge.
    PosizionaTwips(cmdStampaFine[Fine], sinistraEditor + larghezzaEditor - 1335, altoComandi, 1335,
                   495);

    // The page layout is applied before the text is loaded.
    ImpostaPagina();
    // The clipboard buttons start disabled, until AggiornaSelezione finds a selection or an
    // internal clipboard.
    tbToolBar->Abilita(kCopia, false);
    tbToolBar->Abilita(kTaglia, false);
    tbToolBar->Abilita(kIncolla, false);

    // addItem on an editable box sets its edit text, which would fire editTextChanged and change
    // the document's size without the guard.
    aggiornando_ = true;
    cmbFonts->addItems(QFontDatabase::families());
    for (const char* d : kDimensioni)
        cmbAltezzaCaratteri->addItem(QLatin1String(d));
    aggiornando_ = false;
    AggiornaSelezione();

    // When the archived RTF opens, the minutes come from it. Otherwise the bold strings are read
    // again from their file, the restart notice is shown, and the plain text is loaded.
    if (c_.Ripresa) {
        // Minutes already archived (the program stopped before their folder was gone) open
        // as archived, corrections included: the plain text would lose them at "FINE".
        if (ApriVerbaleArchiviato()) return;
        LeggiStringheGrassetto();
        MostraAvvisoFile(messaggi_, ScriviAvvisoRiavvio(disco_, c_.FileTXT));
    }
    ImpostaVerbale();
}

// Returns false, letting Carica fall back to the plain text, when the RTF is missing or
// unreadable, or when it is neither marked as archived nor at least as recent as the text. Equal
// times, or a missing text file, count as more recent. It also returns false when CaricaRtf fails.
bool FVA::ApriVerbaleArchiviato() {
    // The newest of the two is the minutes: an RTF marked as this meeting's archive, or one
    // written after the minutes text (a stop between the RTF and its mark), holds the
    // secretary's corrections, which the plain text would lose.
    const QFileInfo archivio(c_.FileRTF);
    const QFileInfo testo(c_.FileTXT);
    QByteArray rtf;
    if (!archivio.isFile() || !LeggiFile(c_.FileRTF, rtf).ok()) return false;
    const bool piuRecente = !testo.isFile() || archivio.lastModified() >= testo.lastModified();
    if (!VerbaleGiaArchiviato(c_.CartellaDiLavoro, rtf) && !piuRecente) return false;
    ImpaginazioneRtf impaginazione;
    // PixelPerTwip inverted gives twips per pixel, the unit the loader measures the page in.
    impaginazione.twipsPerUnita = 1.0 / PixelPerTwip();
    aggiornando_ = true;
    const bool caricato = CaricaRtf(*RichTextBox1->document(), rtf, impaginazione);
    // The loaded content cannot be undone, and the caret starts at the beginning.
    RichTextBox1->document()->clearUndoRedoStacks();
    RichTextBox1->Seleziona(0, 0);
    aggiornando_ = false;
    AggiornaSelezione();
    return caricato;
}

void FVA::ImpostaPagina() {
    aggiornando_ = true;
    // Select all so that the indent applies to every paragraph. The selection is collapsed again
    // afterwards.
    RichTextBox1->selectAll();
    QRect r = RichTextBox1->geometry();
    r.moveLeft(Px(56.7));
    RichTextBox1->setGeometry(r);
    // The right margin is the editor's width in twips minus kRientro. This mirrors the left
    // indent.
    RichTextBox1->ImpostaRightMargin(TwipsDaPx(RichTextBox1->width()) - kRientro);
    RichTextBox1->ImpostaSelIndent(kRientro);
    RichTextBox1->Seleziona(0, 0);
    aggiornando_ = false;
    AggiornaSelezione();
}

void FVA::ImpostaVerbale() {
    QByteArray contenuto;
    // A failed read shows the error and opens an empty document.
    const EsitoFile esito = LeggiFile(c_.FileTXT, contenuto);
    if (!esito.ok()) MostraErrore(esito.errore);

    // The page layout's indent and the bold strings are set on the text before it is
    // shown, as part of the opening rather than as edits the user could undo.
    aggiornando_ = true;
    RichTextBox1->CaricaTestoSemplice(
        esito.ok() ? DaCp1252(contenuto) : QString(), [this](QTextDocument& documento) {
            QTextCursor c(&documento);
            c.select(QTextCursor::Document);
            TestoRicco::ImpostaRientro(c, kRientro);
            if (c_.StringheGrassetto.Vuoto()) return;
            QTextCharFormat grassetto;
            grassetto.setFontWeight(QFont::Bold);
            for (const Intervallo& t :
                 PosizioniGrassetto(documento.toPlainText(), c_.StringheGrassetto)) {
                c.setPosition(t.inizio);
                c.setPosition(t.inizio + t.lunghezza, QTextCursor::KeepAnchor);
                c.mergeCharFormat(grassetto);
            }
        });
    RichTextBox1->Seleziona(0, 0);
    aggiornando_ = false;
    AggiornaSelezione();
}

void FVA::AggiornaSelezione() {
    // Reentrancy guard. The toolbar and box updates below would otherwise raise signals that lead
    // back here or into the document.
    if (aggiornando_) return;
    aggiornando_ = true;
    tbToolBar->ImpostaValore(kGrassetto, DaTristato(RichTextBox1->SelBold()));
    tbToolBar->ImpostaValore(kCorsivo, DaTristato(RichTextBox1->SelItalic()));
    tbToolBar->ImpostaValore(kSottolineato, DaTristato(RichTextBox1->SelUnderline()));

    // Cut and copy need a selection. Paste needs the window's own clipboard text, not the system
    // one.
    const bool selezione = RichTextBox1->SelLength() > 0;
    tbToolBar->Abilita(kCopia, selezione);
    tbToolBar->Abilita(kTaglia, selezione);
    tbToolBar->Abilita(kIncolla, !appunti_.isEmpty());

    // An empty optional means mixed alignment, and the group then keeps whatever it showed. An
    // alignment other than the three leaves it as well.
    if (const auto a = RichTextBox1->SelAlignment()) {
        if (*a == Qt::AlignHCenter)
            tbToolBar->ImpostaValore(kCentro, StatoPulsante::Premuto);
        else if (*a == Qt::AlignRight)
            tbToolBar->ImpostaValore(kDestra, StatoPulsante::Premuto);
        else if (*a == Qt::AlignLeft)
            tbToolBar->ImpostaValore(kSinistra, StatoPulsante::Premuto);
    }

    const auto nome = RichTextBox1->SelFontName();
    // A name not in the list gives index -1 but still shows as edit text. A mixed selection shows
    // an empty box.
    const int indice = nome ? cmbFonts->findText(*nome) : -1;
    cmbFonts->setCurrentIndex(indice);
    cmbFonts->setEditText(nome ? *nome : QString());
    const auto punti = RichTextBox1->SelFontSize();
    const int indicePunti = punti ? cmbAltezzaCaratteri->findText(TestoPunti(*punti)) : -1;
    cmbAltezzaCaratteri->setCurrentIndex(indicePunti);
    cmbAltezzaCaratteri->setEditText(punti ? TestoPunti(*punti) : QString());
    aggiornando_ = false;
}

void FVA::PremiPulsante(const QString& chiave) {
    TestoRicco* t = RichTextBox1;
    // Si turns the attribute off, No turns it on.
    auto inverti = [](Tristato stato, auto imposta) {
        // Part bold, part not: the button does nothing.
        if (stato == Tristato::Si)
            imposta(false);
        else if (stato == Tristato::No)
            imposta(true);
    };
    if (chiave == kTaglia) {
        // Cut and copy store the selection in appunti_, the window's own clipboard, not the system
        // one.
        appunti_ = t->SelText();
        t->SostituisciSelezione(QString());
    } else if (chiave == kCopia) {
        appunti_ = t->SelText();
    } else if (chiave == kIncolla) {
        // An empty clipboard pastes nothing, so the selection is not deleted.
        if (!appunti_.isEmpty()) t->SostituisciSelezione(appunti_);
    } else if (chiave == kGrassetto) {
        inverti(t->SelBold(), [t](bool v) { t->ImpostaSelBold(v); });
    } else if (chiave == kCorsivo) {
        inverti(t->SelItalic(), [t](bool v) { t->ImpostaSelItalic(v); });
    } else if (chiave == kSottolineato) {
        inverti(t->SelUnderline(), [t](bool v) { t->ImpostaSelUnderline(v); });
    } else if (chiave == kSinistra) {
        t->ImpostaSelAlignment(Qt::AlignLeft);
    } else if (chiave == kCentro) {
        t->ImpostaSelAlignment(Qt::AlignHCenter);
    } else if (chiave == kDestra) {
        t->ImpostaSelAlignment(Qt::AlignRight);
    }
    // The toolbar and boxes are refreshed, and focus goes back to the editor so typing continues
    // there.
    AggiornaSelezione();
    t->setFocus();
}

void FVA::PremiComando(int indice) {
    if (indice == Stampa)
        StampaVerbale();
    else if (indice == Fine)
        FineAssemblea();
}

void FVA::MostraErrore(const QString& testo) {
    ConComandiSospesi(
        [&] { messaggi_.MostraMessaggio(testo, StileMsg::Ok, QStringLiteral("Errore ")); });
}

void FVA::MostraErrore(int numero) {
    MostraErrore(TestoErroreGenerico(numero));
}

void FVA::MostraErrore(const EsitoFile& esito) {
    MostraErrore(TestoErroreConNome(QStringLiteral("FineAssemblea"), esito.percorso, esito.errore));
}

// A resumption: the bold strings as the voting last wrote them.
void FVA::LeggiStringheGrassetto() {
    // Emptied first, so a missing or unreadable file leaves no bold strings.
    c_.StringheGrassetto.Svuota();
    if (!QFileInfo::exists(c_.FileStringheGrassetto)) return;
    QByteArray contenuto;
    const EsitoFile esito = LeggiFile(c_.FileStringheGrassetto, contenuto);
    if (!esito.ok()) {
        MostraErrore(TestoErroreConNome(QStringLiteral("LeggiScriviStringheGrassettoTMP"),
                                        c_.FileStringheGrassetto, esito.errore));
        return;
    }
    StringheGrassettoDaBytes(contenuto, c_.StringheGrassetto);
}

void FVA::StampaVerbale() {
    // The selection is taken before the dialog, so the dialog can offer printing only the
    // selection, and StampaDocumento gets that selection.
    const QTextCursor selezione = RichTextBox1->textCursor();
    QPrinter* stampante = nullptr;
    ConComandiSospesi([&] { stampante = stampante_->Scegli(this, selezione.hasSelection()); });
    // A cancelled dialog prints nothing.
    if (!stampante) return;
    if (const int errore = StampaDocumento(*RichTextBox1->document(), selezione, *stampante))
        MostraErrore(errore);
}

void FVA::FineAssemblea() {
    const QString cartella = c_.CartellaDiLavoro;
    // The working folder's steps are involved only when the folder is named and exists. Otherwise
    // only the files are written.
    const bool inCorso = !cartella.isEmpty() && QFileInfo(cartella).isDir();
    // Only minutes whose every step is on disk are archived: a step still in its journal is
    // completed first, or nothing is archived and the editor stays.
    EsitoFile esito = inCorso ? disco_.CompletaPassoInterrotto(cartella) : EsitoFile{};
    // The edited minutes live only here until archived: on a failure the editor and the
    // working folder stay. The mark follows the RTF at once, so that a stop from then on
    // resumes on the archive (the corrections); the PDF, made from the same document, comes
    // last and is made again by the resumed "FINE".
    const QByteArray rtf = RichTextBox1->Rtf();
    EsitoFile avviso;
    // Every step's warnings go into avviso, and esito keeps the latest result, so each later step
    // runs only if the earlier ones succeeded.
    const auto passo = [&](EsitoFile e) {
        TieniAvviso(avviso, e);
        esito = std::move(e);
    };
    if (esito.ok()) passo(disco_.ScriviFileSicuro(c_.FileRTF, rtf));
    // The mark is written right after the RTF, from the same bytes. A stop from then on resumes
    // with ApriVerbaleArchiviato.
    if (esito.ok() && inCorso) passo(disco_.SegnaVerbaleArchiviato(cartella, rtf));
    if (esito.ok()) passo(ArchiviaPdf());
    if (!esito.ok()) {
        MostraErrore(esito);
        return;
    }
    // The collected warnings are shown only when every step succeeded.
    AvvisoFile(avviso);
    Messaggio(QStringLiteral("IL VERBALE E' STATO ARCHIVIATO NEL FILE:\r\n\r\n") + c_.FileRTF +
                  QStringLiteral("\r\n\r\nE IN PDF NEL FILE:\r\n\r\n") +
                  PercorsoVerbalePdf(c_.FileRTF),
              StileMsg::Informazione, QStringLiteral("FINE ASSEMBLEA"));
    // The folder is removed only after the archive is complete. If removal fails, the error is
    // shown but the window still closes as accepted.
    if (inCorso)
        if (const EsitoFile rimossa = RimuoviCartellaDiLavoro(cartella); !rimossa.ok())
            MostraErrore(rimossa);
    Chiudi(QDialog::Accepted);
}

// The same minutes as PDF/A beside the RTF, for the register of minutes. A failure is
// reported as a failed RTF is, and the meeting stays to be resumed.
EsitoFile FVA::ArchiviaPdf() {
    // Made from the same document as the RTF, at the path derived from the RTF's path.
    return ArchiviaVerbalePdf(disco_, *RichTextBox1->document(), PercorsoVerbalePdf(c_.FileRTF),
                              c_.NomeVerbale);
}

bool FVA::eventFilter(QObject* oggetto, QEvent* evento) {
    // Installed on the two boxes and their line edits: every key press or release is swallowed
    // except Tab, Backtab, F4 and Alt+Down.
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) {
        const auto* e = static_cast<QKeyEvent*>(evento);
        // Only the lists choose: no key types or steps through the values. Tab still
        // moves on, and F4 or Alt+Down opens the list.
        const bool apreLista = e->key() == Qt::Key_F4 ||
                               (e->key() == Qt::Key_Down && e->modifiers() & Qt::AltModifier);
        if (e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab && !apreLista) return true;
    }
    // Nor does the wheel passing over a box change the selection's font.
    if (evento->type() == QEvent::InputMethod || evento->type() == QEvent::Wheel) return true;
    return FinestraZelmora::eventFilter(oggetto, evento);
}

// Undo and redo are enabled from the document's own stacks. The clipboard entries share the
// toolbar's enabled state and run through PremiPulsante, with the icon found under the picture
// key. The menu opens at the clicked point, mapped from the viewport to the screen.
void FVA::MenuContestuale(const QPoint& punto) {
    QMenu menu(this);
    QAction* annulla = menu.addAction(QStringLiteral("Annulla"), RichTextBox1, &QTextEdit::undo);
    annulla->setEnabled(RichTextBox1->document()->isUndoAvailable());
    QAction* ripeti = menu.addAction(QStringLiteral("Ripeti"), RichTextBox1, &QTextEdit::redo);
    ripeti->setEnabled(RichTextBox1->document()->isRedoAvailable());
    menu.addSeparator();
    for (const QString& chiave : {kTaglia, kCopia, kIncolla}) {
        QAction* a =
            menu.addAction(imlToolbarIcons->Immagine(chiave == kTaglia  ? QStringLiteral("Cut")
                                                     : chiave == kCopia ? QStringLiteral("Copy")
                                                                        : QStringLiteral("Paste")),
                           chiave, this, [this, chiave] { PremiPulsante(chiave); });
        a->setEnabled(tbToolBar->Abilitato(chiave));
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("Seleziona tutto"), RichTextBox1, &QTextEdit::selectAll);
    menu.exec(RichTextBox1->viewport()->mapToGlobal(punto));
}
