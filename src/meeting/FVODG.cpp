/*
 * Runs the vote on the current item of the order of the day. It shows a grid of attendees with Si,
 * No and As columns, tallies of millesimi and votes, unanimity and remaining-vote setters, the
 * quorum toggle, a majority panel and the notes. The constructor builds and wires the controls,
 * loads the notes, lays everything out from the screen width, then fills the grid and shows the
 * item. Every vote goes straight into AssembleaInCorso, and CalcolaTotali reads the totals back
 * after each change. Avanti hands the notes, time and majority to the meeting, then shows the next
 * item or closes. Attendance changes, item edits and the minutes editor run through servizi_
 * callbacks with the commands suspended.
 */
#include "FVODG.h"

#include "GruppoMemorizzato.h"

#include "AssembleaInCorso.h"
#include "Caratteri.h"
#include "FAN.h"
#include "FVD.h"
#include "FigureLegali.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "GrigliaFlex.h"
#include "GrigliaPresenze.h"
#include "MaggioranzeScelte.h"
#include "ModelloPresenti.h"
#include "PannelloMaggioranza.h"
#include "Tastiera.h"
#include "TestiVotazione.h"
#include "Twips.h"
#include "VariazioniPresenze.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

namespace {

// Twips per centimetre: all layout below is in centimetres times this.
constexpr double Cm = TwipsPerCm;
// "Zelmora - Votazione dell'ordine del giorno"
constexpr const char* kTitolo = "K}sK4246Zbdp0131pjhpOIK15X&&=7F30whzt4408KSQd,;3612hb";
// The captions, with the letter Alt takes to each command.
const QString kAvanti = QStringLiteral("&Avanti ...");
// Replaces kAvanti as the caption when the item in vote is the last one.
const QString kFine = QStringLiteral("&Fine");
// cmdManca shows kManca while the quorum stands and kSufficente while it is missing, following
// StatoVoce.
const QString kManca = QStringLiteral("Man&ca");
const QString kSufficente = QStringLiteral("Suffi&cente");
const QColor kVerde(0, 128, 0);
const QColor kRosso(192, 0, 0);
const QColor kGiallo(255, 255, 0);
const QColor kCiano(0, 255, 255);
const QColor kGrigioChiaro(224, 224, 224);
// Upper bound on the notes' length, enforced in NoteCambiate.
constexpr int kMaxNote = 16000;

// The edit box separates lines with a bare newline while the meeting's notes use CR LF: "a\nb"
// becomes "a\r\nb".
QString NoteDaTesto(const QString& testoFinestra) {
    QString t = testoFinestra;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// Inverse of NoteDaTesto; a lone CR is left as it is.
QString TestoDaNote(const QString& note) {
    QString t = note;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// Builds a read-only, unfocusable, right-aligned tally box; its placeholder text is replaced by
// CalcolaTotali.
QLineEdit* CasellaTotale(QWidget* genitore, const char* nome, const QColor& sfondo,
                         const QColor& testo) {
    auto* c = new QLineEdit(QStringLiteral("999,9999"), genitore);
    c->setObjectName(QLatin1String(nome));
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    c->setAlignment(Qt::AlignRight);
    c->setFont(Carattere(QStringLiteral("Times New Roman"), 9.6, true));
    QPalette p = c->palette();
    // A default QColor is invalid, so passing {} keeps that palette role unchanged.
    if (sfondo.isValid()) p.setColor(QPalette::Base, sfondo);
    if (testo.isValid()) p.setColor(QPalette::Text, testo);
    c->setPalette(p);
    return c;
}

} // namespace

FVODG::FVODG(AssembleaInCorso& assemblea, Messaggi& messaggi, OrologioClic clic,
             ServiziVotazione servizi, QWidget* genitore)
    : FinestraZelmora(messaggi, clic, genitore, true), assemblea_(assemblea), messaggi_(messaggi),
      modello_(new ModelloPresenti(assemblea, ModelloPresenti::Vista::Votazione, this)),
      servizi_(std::move(servizi)) {
    setObjectName(QStringLiteral("FVODG"));
    setWindowTitle(DecodificaTesto(QLatin1String(kTitolo)));
    CreaControlli();
    // The notes as the meeting holds them: empty for an item just begun, or those of a
    // resumed meeting.
    MostraNote();

    // Must follow CreaControlli, since it positions the widgets made there.
    DisponiControlli();
    // Unanimity starts on Favorevole and remaining votes on nothing (bit 0 unchecks all).
    // RiempiGriglia then clears unanimity again if the item already has votes.
    SelezionaUnanimita(TipoVoto::Favorevole);
    ImpostaOpzioni(optVotiRimanenti, 0);
    RiempiGriglia();
    // On the last item the go-on command reads Fine instead of Avanti.
    if (VoceInVotazione() == assemblea_.VociODG().n()) cmdAvantiAnnulla[0]->setText(kFine);
    MostraVoceODG();
}

int FVODG::VoceInVotazione() const {
    return assemblea_.VoceInVotazione();
}

int FVODG::StatoVoce() const {
    return assemblea_.StatoVoce();
}

void FVODG::CreaControlli() {
    fraODG = NuovaCornice(this, "fraODG", QStringLiteral(" Argomento ordine del giorno "));
    TxtNumeroODG = new QLineEdit(fraODG);
    TxtNumeroODG->setObjectName(QStringLiteral("TxtNumeroODG"));
    TxtNumeroODG->setReadOnly(true);
    TxtNumeroODG->setMaxLength(6);
    txtTestoODG = new QPlainTextEdit(fraODG);
    txtTestoODG->setObjectName(QStringLiteral("txtTestoODG"));
    txtTestoODG->setReadOnly(true);
    txtTestoODG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdModODG =
        NuovoComando(fraODG, QStringLiteral("cmdModODG"), QStringLiteral("&Modifica"), true);
    connect(cmdModODG, &QPushButton::clicked, this, &FVODG::ModificaODG);

    Frame1 = NuovaCornice(this, "Frame1", QString());
    MSFlexGrid1 = new GrigliaFlex(Frame1);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("Voti dei presenti"));
    // The grid shows the attendees through ModelloPresenti; modello_->Presente maps a grid row
    // back to an attendee number, 0 for none.
    MSFlexGrid1->ImpostaModello(modello_);
    const double larghezze[] = {1, 7, 0.5, 1.6, 0.5, 0.5, 0.5, 6.5};
    for (int c = 0; c < 8; ++c)
        MSFlexGrid1->ImpostaLarghezzaColonna(c, larghezze[c] * Cm);
    connect(MSFlexGrid1, &GrigliaFlex::MouseMosso, this,
            [this](int riga, int colonna, Qt::MouseButtons, QPoint) {
                MouseSullaGriglia(riga, colonna);
            });
    connect(MSFlexGrid1, &GrigliaFlex::MousePremuto, this,
            [this](int riga, int colonna, Qt::MouseButton pulsante, QPoint) {
                // Only the left button votes, and only when Clic() accepts the click within
                // IntervalloClic.
                if (pulsante != Qt::LeftButton) return;
                if (!Clic().ClicAccettato(IntervalloClic)) return;
                PremiCella(riga, colonna);
            });
    connect(MSFlexGrid1, &GrigliaFlex::FocusRicevuto, this, [this] { Clic().SegnaAttivazione(); });
    // S, N, A vote and go down a row; D or Return on a holder of proxies opens his votes.
    ImpostaTastiVoto(MSFlexGrid1, ColNome, ColSi, ColNo, ColAs);
    // D, Return and Enter are all routed as a press on the name column, which PremiCella reads as
    // opening the holder's proxies.
    MSFlexGrid1->ImpostaTasto(Qt::Key_D, ColNome);
    MSFlexGrid1->ImpostaTasto(Qt::Key_Return, ColNome);
    MSFlexGrid1->ImpostaTasto(Qt::Key_Enter, ColNome);
    connect(MSFlexGrid1, &GrigliaFlex::Attivata, this, [this](int riga, int colonna) {
        PremiCella(riga, colonna);
        // Focus returns to the grid after the press, unless the grid is hidden because voting is
        // suspended.
        if (MSFlexGrid1->isVisible()) MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });

    fraNonSoggettoAVotazione = NuovaCornice(Frame1, "fraNonSoggettoAVotazione", QString());
    // Hidden until SospendiVotazione shows it in place of the grid.
    fraNonSoggettoAVotazione->hide();
    lblNonSoggettoAVotazione = new QLabel(fraNonSoggettoAVotazione);
    lblNonSoggettoAVotazione->setObjectName(QStringLiteral("lblNonSoggettoAVotazione"));
    lblNonSoggettoAVotazione->setFont(Carattere(QStringLiteral("MS Sans Serif"), 18, true));
    lblNonSoggettoAVotazione->setAlignment(Qt::AlignCenter);

    fraMillesimi = NuovaCornice(Frame1, "fraMillesimi", QStringLiteral("Millesimi"));
    const QPalette tavolozza = palette();
    txtTotaleMillesimi[0] = CasellaTotale(fraMillesimi, "txtTotaleMillesimi_0",
                                          tavolozza.color(QPalette::Highlight), kGrigioChiaro);
    txtTotaleMillesimi[1] = CasellaTotale(fraMillesimi, "txtTotaleMillesimi_1", kCiano, {});
    txtTotaleMillesimi[2] = CasellaTotale(fraMillesimi, "txtTotaleMillesimi_2", {}, {});
    fraVotazione = NuovaCornice(Frame1, "fraVotazione", QStringLiteral("Votazione"));
    txtContrari = CasellaTotale(fraVotazione, "txtContrari", kRosso, kGrigioChiaro);
    txtAstenuti = CasellaTotale(fraVotazione, "txtAstenuti", kGiallo, {});
    txtFavorevoli = CasellaTotale(fraVotazione, "txtFavorevoli", kVerde, Qt::white);
    txtTotaleVoti = CasellaTotale(fraVotazione, "txtTotaleVoti", {}, {});

    FraModificaPresenze =
        NuovaCornice(Frame1, "FraModificaPresenze", QStringLiteral("   Presenti "));
    CmdAggiungiTogli = NuovoComando(FraModificaPresenze, QStringLiteral("CmdAggiungiTogli"),
                                    QStringLiteral("Aggiungi/&Togli"), true);
    connect(CmdAggiungiTogli, &QPushButton::clicked, this, &FVODG::AggiungiTogli);

    // Makes three radio buttons with ids 1, 2 and 4 in an exclusive group, stored at arr[bit];
    // slots 0 and 3 stay null, hence the size 5.
    auto opzioni = [this](QGroupBox* cornice, std::array<QRadioButton*, 5>& arr, const char* nome) {
        auto* gruppo = new QButtonGroup(cornice);
        for (int bit : {1, 2, 4}) {
            auto* o = new QRadioButton(bit == 1   ? QStringLiteral("Si")
                                       : bit == 2 ? QStringLiteral("No")
                                                  : QStringLiteral("Astenuti"),
                                       cornice);
            // For example "optUnanimita_4" for the abstain option.
            o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(bit));
            o->setCursor(PuntatoreMano());
            gruppo->addButton(o, bit);
            arr[bit] = o;
        }
    };
    FraUnanimita = NuovaCornice(Frame1, "FraUnanimita", QStringLiteral("Unanimità"));
    opzioni(FraUnanimita, optUnanimita, "optUnanimita");
    CmdUnanimita = NuovoComando(FraUnanimita, QStringLiteral("CmdUnanimita"),
                                QStringLiteral("&Imposta"), true);
    CmdUnanimita->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(CmdUnanimita, &QPushButton::clicked, this, &FVODG::Unanimita);
    FraVotiRimanenti = NuovaCornice(Frame1, "FraVotiRimanenti", QStringLiteral("Voti Rimanenti"));
    opzioni(FraVotiRimanenti, optVotiRimanenti, "optVotiRimanenti");
    CmdRimanenti = NuovoComando(FraVotiRimanenti, QStringLiteral("CmdRimanenti"),
                                QStringLiteral("Im&posta"), true);
    connect(CmdRimanenti, &QPushButton::clicked, this, &FVODG::Rimanenti);
    FraQuorum = NuovaCornice(Frame1, "FraQuorum", QStringLiteral(" Quorum "));
    cmdManca = NuovoComando(FraQuorum, QStringLiteral("cmdManca"), kManca, true);
    connect(cmdManca, &QPushButton::clicked, this, &FVODG::Manca);

    FraNote = NuovaCornice(this, "FraNote", QStringLiteral("  Note "));
    TxtNote = new QPlainTextEdit(FraNote);
    TxtNote->setObjectName(QStringLiteral("TxtNote"));
    TxtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AccettaSolo1252(TxtNote);          // first: the notes are saved as typed
    TxtNote->setTabChangesFocus(true); // Tab goes on to the commands, as everywhere
    connect(TxtNote, &QPlainTextEdit::textChanged, this, &FVODG::NoteCambiate);
    // A meeting held by videoconference or mixed calls those connected one by one. Its letter
    // is one no other command of the window has: a letter shared only moves the focus, and
    // Alt+P would no longer give the remaining votes.
    cmdAppelloNominale = NuovoComando(FraNote, QStringLiteral("cmdAppelloNominale"),
                                      QStringLiteral("Appe&llo nominale"), true);
    cmdAppelloNominale->setToolTip(
        QStringLiteral("Chiama uno per uno i condomini collegati e ne registra il voto"));
    // Shown only when the meeting is not held in person.
    cmdAppelloNominale->setVisible(!assemblea_.Svolgimento().InPresenza());
    connect(cmdAppelloNominale, &QPushButton::clicked, this, &FVODG::AppelloNominale);

    Frame5 = NuovaCornice(this, "Frame5", QStringLiteral("    N° presenti + deleghe "));
    txtTotalePresenti = new QLineEdit(Frame5);
    txtTotalePresenti->setObjectName(QStringLiteral("txtTotalePresenti"));
    txtTotalePresenti->setReadOnly(true);
    txtTotalePresenti->setFocusPolicy(Qt::NoFocus);
    txtTotalePresenti->setAlignment(Qt::AlignCenter);

    cmdAvantiAnnulla[0] = NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_0"), kAvanti, true);
    cmdAvantiAnnulla[0]->setDefault(true);
    cmdAvantiAnnulla[1] =
        NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_1"), QStringLiteral("A&nnulla"), true);
    connect(cmdAvantiAnnulla[0], &QPushButton::clicked, this, &FVODG::Avanti);
    connect(cmdAvantiAnnulla[1], &QPushButton::clicked, this, &FVODG::Annulla);

    fraMaggioranza = new PannelloMaggioranza(this);
    // The chosen majority is stored for the item only while the item number is in range; the panel
    // is then refreshed.
    connect(fraMaggioranza, &PannelloMaggioranza::MaggioranzaScelta, this, [this](Maggioranza m) {
        const int voce = VoceInVotazione();
        if (voce < 1 || voce > assemblea_.VociODG().n()) return;
        RicordaMaggioranza(assemblea_.File().Cartella, messaggi_, assemblea_.DiscoDiLavoro(), voce,
                           assemblea_.VociODG()[voce], m);
        AggiornaMaggioranza();
    });

    // The commands inside the small frames use the regular weight, so their captions fit.
    for (QPushButton* b : {CmdAggiungiTogli, CmdUnanimita, CmdRimanenti}) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
    CmdUnanimita->setIconSize(QSize(Px(180), Px(180)));

    InvioAlComandoConFuoco(this);
    // Tab goes from the grid through the commands as they are read (the controls were made in
    // that order), the majority before the notes; the item's text and its command come last.
    TxtNumeroODG->setFocusPolicy(Qt::NoFocus);
    OrdineTab({cmdManca, fraMaggioranza->cboMaggioranza, TxtNote});
    OrdineTab({cmdAvantiAnnulla[1], cmdModODG, txtTestoODG});
}

void FVODG::DisponiControlli() {
    const QScreen* schermo = QGuiApplication::primaryScreen();
    // With no primary screen, a 1280 x 800 pixel area is assumed.
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 1280, 800);
    // The window takes the full available width, but never less than 20 cm.
    const double w = std::max(TwipsDaPx(area.width()), 20 * Cm);
    ImpostaDimensioniTwips(w, 14.5 * Cm);
    move(area.topLeft());

    const double largo = w - 0.5 * Cm;
    const double sinistra = 0.25 * Cm;
    PosizionaTwips(fraODG, sinistra, 0.2 * Cm, largo, 1.9 * Cm);
    PosizionaTwips(Frame1, sinistra, 2.1 * Cm, largo, 8.5 * Cm);
    PosizionaTwips(FraNote, sinistra, 10.6 * Cm, largo, 2.4 * Cm);
    PosizionaTwips(cmdAppelloNominale, largo - 4.0 * Cm, 0.1 * Cm, 3.5 * Cm, 0.65 * Cm);

    // Inside Frame1. The majority panel stands beside the tallies when the grid keeps the
    // room of its columns; in a narrow window it takes the free stretch of the bottom row.
    const double grigliaL = 0.5 * Cm;
    // The panel is 5.5 to 7 cm wide and goes beside the tallies only if the grid keeps 18.8 cm.
    // That holds from largo 30.6 cm on; at 33 cm the panel is 7 cm and the grid 19.7 cm. At the
    // minimum largo of 19.5 cm it goes to the bottom row and the grid is 13.5 cm.
    const double pannelloW = std::clamp(largo - 6.3 * Cm - 18.8 * Cm, 5.5 * Cm, 7 * Cm);
    const bool pannelloAccanto = largo - 6.3 * Cm - pannelloW >= 18.8 * Cm;
    const double grigliaW = largo - 6 * Cm - (pannelloAccanto ? pannelloW + 0.3 * Cm : 0);
    PosizionaTwips(MSFlexGrid1, grigliaL, 0.6 * Cm, grigliaW, 6.2 * Cm);
    PosizionaTwips(fraNonSoggettoAVotazione, grigliaL, 0.4 * Cm, grigliaW, 6.2 * Cm);
    // The tallies column starts 0.5 cm right of the grid and is 4.5 cm wide.
    const double destraL = grigliaL + grigliaW + 0.5 * Cm;
    PosizionaTwips(fraMillesimi, destraL, 0.4 * Cm, 4.5 * Cm, 2.8 * Cm);
    PosizionaTwips(fraVotazione, destraL, 3.4 * Cm, 4.5 * Cm, 3.2 * Cm);
    // The bottom row holds three frames of 3, 6 and 6 cm with 0.3 cm gaps; the quorum frame starts
    // at 16.4 cm.
    double x = grigliaL;
    PosizionaTwips(FraModificaPresenze, x, 6.8 * Cm, 3 * Cm, 1.5 * Cm);
    x += 3.3 * Cm;
    PosizionaTwips(FraUnanimita, x, 6.8 * Cm, 6 * Cm, 1.5 * Cm);
    x += 6.3 * Cm;
    PosizionaTwips(FraVotiRimanenti, x, 6.8 * Cm, 6 * Cm, 1.5 * Cm);
    x += 6.3 * Cm;
    const double destraR = destraL + 4.5 * Cm + (pannelloAccanto ? pannelloW + 0.3 * Cm : 0);
    // The quorum frame stretches to the right edge of the tallies, or of the panel when beside,
    // and is never under 1.5 cm. At largo 19.5 cm it is 19 − 16.4 = 2.6 cm.
    PosizionaTwips(FraQuorum, x, 6.8 * Cm, std::max(1.5 * Cm, destraR - x), 1.5 * Cm);

    // Frame contents.
    auto etichettaECasella = [](QGroupBox* cornice, QLineEdit* casella, const QString& etichetta,
                                double alto) {
        auto* l = new QLabel(etichetta, cornice);
        PosizionaTwips(l, 0.2 * Cm, alto, 1.8 * Cm, 0.6 * Cm);
        PosizionaTwips(casella, 2.0 * Cm, alto, 2.3 * Cm, 0.6 * Cm);
    };
    etichettaECasella(fraMillesimi, txtTotaleMillesimi[0], QStringLiteral("Presenti"), 0.5 * Cm);
    etichettaECasella(fraMillesimi, txtTotaleMillesimi[1], QStringLiteral("Delega"), 1.25 * Cm);
    etichettaECasella(fraMillesimi, txtTotaleMillesimi[2], QStringLiteral("Totale"), 2.0 * Cm);
    etichettaECasella(fraVotazione, txtContrari, QStringLiteral("Contrari"), 0.5 * Cm);
    etichettaECasella(fraVotazione, txtAstenuti, QStringLiteral("Astenuti"), 1.15 * Cm);
    etichettaECasella(fraVotazione, txtFavorevoli, QStringLiteral("Favorevoli"), 1.8 * Cm);
    etichettaECasella(fraVotazione, txtTotaleVoti, QStringLiteral("Totale"), 2.45 * Cm);
    PosizionaTwips(CmdAggiungiTogli, 0.1 * Cm, 0.5 * Cm, 2.8 * Cm, 0.8 * Cm);
    // The three options sit at the same places in both frames, indexed by their vote bit.
    for (auto* cornice : {&optUnanimita, &optVotiRimanenti}) {
        (*cornice)[1]->setGeometry(RettTwips(0.1 * Cm, 0.6 * Cm, 0.85 * Cm, 0.6 * Cm));
        (*cornice)[2]->setGeometry(RettTwips(0.95 * Cm, 0.6 * Cm, 0.95 * Cm, 0.6 * Cm));
        (*cornice)[4]->setGeometry(RettTwips(1.9 * Cm, 0.6 * Cm, 1.8 * Cm, 0.6 * Cm));
    }
    PosizionaTwips(CmdUnanimita, 3.75 * Cm, 0.5 * Cm, 2.15 * Cm, 0.8 * Cm);
    PosizionaTwips(CmdRimanenti, 3.75 * Cm, 0.5 * Cm, 2.15 * Cm, 0.8 * Cm);
    // Sized from FraQuorum's width in pixels, converted back to twips, so it depends on the frame
    // having been placed above.
    PosizionaTwips(cmdManca, 0.2 * Cm, 0.5 * Cm,
                   std::max(1.0 * Cm, TwipsDaPx(FraQuorum->width()) - 0.4 * Cm), 0.8 * Cm);

    // Inside fraODG.
    const double modW = 2.35 * Cm;
    PosizionaTwips(TxtNumeroODG, grigliaL, 0.6 * Cm, 1.5 * Cm, 1.1 * Cm);
    // The item text takes what the number box, the gaps and the Modifica command leave. At largo
    // 19.5 cm that is 14.4 cm.
    const double testoW = largo - grigliaL - 1.5 * Cm - 0.25 * Cm - modW - 0.5 * Cm;
    PosizionaTwips(txtTestoODG, grigliaL + 1.5 * Cm, 0.6 * Cm, testoW, 1.1 * Cm);
    PosizionaTwips(cmdModODG, grigliaL + 1.5 * Cm + testoW + 0.25 * Cm, 0.6 * Cm, modW, 1.1 * Cm);
    PosizionaTwips(TxtNote, grigliaL, 0.8 * Cm, largo - 1 * Cm, 1.3 * Cm);

    const double frame5W = 6 * Cm;
    // Frame5 is right-aligned with the other frames' right edge.
    const double frame5L = sinistra + largo - frame5W;
    PosizionaTwips(Frame5, frame5L, 12.9 * Cm, frame5W, 1.3 * Cm);
    PosizionaTwips(txtTotalePresenti, 0.3 * Cm, 0.5 * Cm, frame5W - 0.6 * Cm, 0.6 * Cm);
    PosizionaTwips(cmdAvantiAnnulla[0], sinistra, 13.3 * Cm, 2.35 * Cm, 0.9 * Cm);
    // Annulla ends 0.5 cm left of Frame5.
    PosizionaTwips(cmdAvantiAnnulla[1], frame5L - 0.5 * Cm - 2.35 * Cm, 13.3 * Cm, 2.35 * Cm,
                   0.9 * Cm);
    // Compact only in the bottom row. There it starts 0.5 cm after Avanti and ends 0.5 cm before
    // Annulla, 7.3 cm wide at largo 19.5 cm. Beside, it sits 0.3 cm right of the tallies, at
    // Frame1's top plus 0.4 cm.
    fraMaggioranza->ImpostaCompatto(!pannelloAccanto);
    if (pannelloAccanto)
        PosizionaTwips(fraMaggioranza, sinistra + destraL + 4.8 * Cm, 2.5 * Cm, pannelloW,
                       6.2 * Cm);
    else
        PosizionaTwips(fraMaggioranza, sinistra + 2.85 * Cm, 12.9 * Cm,
                       std::max(1.0 * Cm, frame5L - 3.35 * Cm - 2.35 * Cm - sinistra - 0.5 * Cm),
                       1.3 * Cm);
}

QString FVODG::DidascaliaAvanti() const {
    // Caption without its Alt marker, for use in messages: "&Avanti ..." gives "Avanti ...".
    return QString(cmdAvantiAnnulla[0]->text()).remove(QLatin1Char('&'));
}

void FVODG::AggiornaMaggioranza() {
    // The panel is told whether the item is in vote, along with the attendees and separator.
    fraMaggioranza->Aggiorna(assemblea_.Presenti(), assemblea_.SeparatoreDecimale(),
                             StatoVoce() == StatoVotazione, assemblea_.NomiRegistrati());
}

int FVODG::PresenteDellaRiga(int riga) const {
    return modello_->Presente(riga);
}

void FVODG::Vota(int i, int bit) {
    assemblea_.Vota(i, bit);
}

void FVODG::RiempiGriglia() {
    // The meeting's holders are updated before the model refills and the totals are computed from
    // it.
    assemblea_.AggiornaDetentori();
    modello_->Riempi();
    CalcolaTotali();

    // testoVariazioni_ is set by AggiungiTogli and used once here. It is cleared so a later refill
    // adds no second sentence. It must come after CalcolaTotali, whose total millesimi go into the
    // sentence.
    if (!testoVariazioni_.isEmpty()) {
        // Hours and minutes on 24 hours, as the closing writes them: a system set to a
        // 12-hour clock would give "9:47 " for 21:47.
        QString frase = FraseVariazioni(testoVariazioni_,
                                        Clic().Adesso().time().toString(QStringLiteral("HH:mm")),
                                        txtTotaleMillesimi[2]->text());
        testoVariazioni_.clear();
        // A line break goes before the sentence only if the notes already hold non-blank text.
        if (!PulisciStringa(NoteDaTesto(TxtNote->toPlainText())).isEmpty())
            frase = QStringLiteral("\r\n") + frase;
        AggiungiAlleNote(frase);
    }
}

void FVODG::CalcolaTotali() {
    totali_ = assemblea_.TotaliCorrenti();
    // Once any vote type is in use, unanimity is cleared and the remaining-votes option is chosen
    // from the types used.
    if (totali_.TipiVotoUsati != 0) {
        SelezionaUnanimita(0);
        ImpostaOpzioni(optVotiRimanenti, OpzioneVotiRimanenti(totali_.TipiVotoUsati));
    }
    const QString& sep = assemblea_.SeparatoreDecimale();
    txtTotaleMillesimi[0]->setText(TestoMillesimi(totali_.Presenti, sep));
    txtTotaleMillesimi[1]->setText(TestoMillesimi(totali_.Delega, sep));
    txtTotaleMillesimi[2]->setText(TestoMillesimi(totali_.Totale, sep));
    txtFavorevoli->setText(TestoMillesimi(totali_.Favorevoli, sep));
    txtContrari->setText(TestoMillesimi(totali_.Contrari, sep));
    txtAstenuti->setText(TestoMillesimi(totali_.Astenuti, sep));
    txtTotaleVoti->setText(TestoMillesimi(totali_.TotaleVoti, sep));
    txtTotalePresenti->setText(TestoTotalePresenti(totali_, sep));
    AggiornaMaggioranza();
}

void FVODG::MostraVoceODG() {
    const int voceInVotazione = VoceInVotazione();
    const Elenco<VoceODG>& voci = assemblea_.VociODG();
    // An item number outside 1..n() leaves the display unchanged.
    if (voceInVotazione < 1 || voceInVotazione > voci.n()) return;
    const VoceODG& voce = voci[voceInVotazione];
    fraMaggioranza->ImpostaMaggioranza(
        MaggioranzaScelta(assemblea_.File().Cartella, voceInVotazione, voce));
    TxtNumeroODG->setText(voce.Numero.Pulito());
    // At most 640 characters of the item text are shown.
    txtTestoODG->setPlainText(TestoDaNote(voce.Testo.Pulito()).left(640));
    MostraStatoVoce();
}

void FVODG::MostraStatoVoce() {
    // In vote, everything is enabled. Quorum missing relabels Manca as Sufficente and explains
    // both commands. Any other state is not voted, and Manca is disabled.
    switch (StatoVoce()) {
    case StatoVotazione:
        AbilitaVotazione();
        break;
    case StatoQuorumMancante:
        cmdManca->setText(kSufficente);
        lblNonSoggettoAVotazione->setText(
            QStringLiteral("MANCA IL QUORUM.\n\nFare click su '") + DidascaliaAvanti() +
            QStringLiteral("' per proseguire\n\no su '") + QStringLiteral("Sufficente") +
            QStringLiteral("' per ripristinare."));
        SospendiVotazione();
        break;
    default:
        cmdManca->setText(kManca);
        cmdManca->setEnabled(false);
        lblNonSoggettoAVotazione->setText(QStringLiteral("Voce non soggetta ") +
                                          QStringLiteral("a votazione.") +
                                          QStringLiteral("\n\nFare click su '") +
                                          DidascaliaAvanti() + QStringLiteral("' per proseguire."));
        SospendiVotazione();
        break;
    }
}

void FVODG::ImpostaComandiVoto(bool abilitati) {
    CmdAggiungiTogli->setEnabled(abilitati);
    cmdAppelloNominale->setEnabled(abilitati);
    CmdUnanimita->setEnabled(abilitati);
    CmdRimanenti->setEnabled(abilitati);
    for (int bit : {1, 2, 4}) {
        optUnanimita[bit]->setEnabled(abilitati);
        optVotiRimanenti[bit]->setEnabled(abilitati);
    }
}

void FVODG::AbilitaVotazione() {
    MSFlexGrid1->setEnabled(true);
    MSFlexGrid1->show();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    cmdManca->setText(kManca);
    cmdManca->setEnabled(true);
    fraNonSoggettoAVotazione->hide();
    ImpostaComandiVoto(true);
    AggiornaMaggioranza();
}

void FVODG::SospendiVotazione() {
    MSFlexGrid1->setEnabled(false);
    // The message fills its frame, which takes the grid's place.
    lblNonSoggettoAVotazione->setGeometry(fraNonSoggettoAVotazione->rect());
    MSFlexGrid1->hide();
    fraNonSoggettoAVotazione->show();
    ImpostaComandiVoto(false);
    AggiornaMaggioranza();
    // Nothing to vote: the keyboard goes on from the command that goes on.
    if (cmdAvantiAnnulla[0]->isEnabled()) cmdAvantiAnnulla[0]->setFocus(Qt::OtherFocusReason);
}

void FVODG::SelezionaUnanimita(int bit) {
    ImpostaOpzioni(optUnanimita, bit);
}

void FVODG::ImpostaOpzioni(std::array<QRadioButton*, 5>& opzioni, int bit) {
    // An exclusive group cannot be emptied while exclusive.
    QButtonGroup* gruppo = opzioni[1]->group();
    gruppo->setExclusive(false);
    for (int b : {1, 2, 4})
        opzioni[b]->setChecked(b == bit);
    gruppo->setExclusive(true);
}

int FVODG::OpzioneScelta(const std::array<QRadioButton*, 5>& opzioni) const {
    for (int b : {1, 2, 4})
        if (opzioni[b]->isChecked()) return b;
    // With no option checked the result is 0, which the callers treat as nothing to set.
    return 0;
}

void FVODG::ImpostaVotoATutti(int bit, bool soloSenzaVoto) {
    // Bit 0 means no option is chosen, so nothing is voted.
    if (bit == 0) return;
    assemblea_.VotaTutti(bit, soloSenzaVoto);
    CalcolaTotali();
}

void FVODG::Unanimita() {
    const int bit = OpzioneScelta(optUnanimita);
    // Unanimity overwrites every vote; Rimanenti below sets only those without one.
    if (bit != 0) ImpostaVotoATutti(bit, false);
}

void FVODG::Rimanenti() {
    const int bit = OpzioneScelta(optVotiRimanenti);
    if (bit != 0) ImpostaVotoATutti(bit, true);
}

void FVODG::Manca() {
    // Switches the quorum state in the meeting, then the display follows it.
    assemblea_.CambiaQuorum();
    MostraStatoVoce();
}

void FVODG::MouseSullaGriglia(int riga, int colonna) {
    if (riga < 1) {
        MSFlexGrid1->ImpostaPuntatore(QCursor(Qt::ArrowCursor));
        return;
    }
    MSFlexGrid1->ImpostaRigaCorrente(riga);
    const int i = modello_->Presente(riga);
    // The hand shows on the name only for a holder of proxies, matching where PremiCella opens
    // FVD.
    const bool conX = i != 0 && assemblea_.Presente(i).DetieneDeleghe == 1;
    if ((colonna == ColNome && conX) || colonna == ColSi || colonna == ColNo || colonna == ColAs) {
        MSFlexGrid1->ImpostaColonnaCorrente(colonna);
        MSFlexGrid1->ImpostaPuntatore(PuntatoreMano());
    } else {
        MSFlexGrid1->ImpostaPuntatore(QCursor(Qt::ArrowCursor));
    }
}

void FVODG::PremiCella(int riga, int colonna) {
    const int i = modello_->Presente(riga);
    // The header and rows without an attendee are ignored.
    if (i == 0) return;
    MSFlexGrid1->ImpostaRigaCorrente(riga);
    if (colonna == ColNome) {
        if (assemblea_.Presente(i).DetieneDeleghe != 1) return;
        // Just under the clicked row.
        const QRect cella = MSFlexGrid1->RettangoloCella(riga, ColNome);
        const QPoint sotto = MSFlexGrid1->mapToGlobal(QPoint(0, cella.top() + 2 * cella.height()));
        // Runs modal and writes each vote to the meeting itself, so totals and grid are refreshed
        // once it closes.
        FVD finestra(assemblea_, i, messaggi_, Clic(), this);
        finestra.move(mapToGlobal(QPoint(Frame1->x(), 0)).x(), sotto.y());
        Apri(finestra);
        CalcolaTotali();
        RiempiGriglia();
        CalcolaTotali();
    } else if (colonna == ColSi || colonna == ColNo || colonna == ColAs) {
        MSFlexGrid1->ImpostaColonnaCorrente(colonna);
        // ColSi gives Favorevole, ColNo Contrario and ColAs Astenuto.
        Vota(i, colonna == ColSi   ? TipoVoto::Favorevole
                : colonna == ColNo ? TipoVoto::Contrario
                                   : TipoVoto::Astenuto);
        CalcolaTotali();
    }
}

void FVODG::MostraNote() {
    // Loading must not fire NoteCambiate, which would write the same notes back to the meeting.
    const QSignalBlocker blocco(TxtNote);
    TxtNote->setPlainText(TestoDaNote(assemblea_.Note()));
    TxtNote->moveCursor(QTextCursor::End);
}

void FVODG::NoteCambiate() {
    QString testo = TxtNote->toPlainText();
    // Trimmed to kMaxNote characters with signals blocked, so the trim does not re-enter this
    // slot.
    if (testo.size() > kMaxNote) {
        // The box holds at most 16000 characters, as the notes file is read back.
        const QSignalBlocker blocco(TxtNote);
        TxtNote->setPlainText(testo.left(kMaxNote));
        TxtNote->moveCursor(QTextCursor::End);
        testo = TxtNote->toPlainText();
    }
    // The flag is used once and reset, so only a change made through AggiungiAlleNote forces the
    // save.
    const bool forza = forzaSalvataggioNote_;
    forzaSalvataggioNote_ = false;
    assemblea_.ImpostaNote(NoteDaTesto(testo), forza);
}

void FVODG::AggiungiAlleNote(const QString& testo) {
    // insertText fires textChanged, and NoteCambiate then saves with the flag set.
    forzaSalvataggioNote_ = true;
    QTextCursor cursore = TxtNote->textCursor();
    cursore.movePosition(QTextCursor::End);
    cursore.insertText(TestoDaNote(testo));
    TxtNote->setTextCursor(cursore);
    TxtNote->ensureCursorVisible();
}

void FVODG::AggiungiTogli() {
    // The new attendance, the proxies and the sentence in the notes: one step.
    AssembleaInCorso::Passo passo(assemblea_);
    // Snapshots of the attendance, notes and connections from before the dialog, to compare with
    // after it.
    Elenco<Presente> prima = assemblea_.Presenti();
    const QString notePrima = assemblea_.Note();
    const auto collegamentiPrima = assemblea_.Copia().collegamenti;
    auto primaDi = [&](int i) {
        const auto c = collegamentiPrima.find(i);
        // An attendee with no recorded connection counts as in the room.
        return c == collegamentiPrima.end() ? Collegamento::InSala : c->second;
    };
    if (servizi_.VariazioniPresenze) {
        ConComandiSospesi([&] { servizi_.VariazioniPresenze(this); });
    }
    // A connection dropped or back has its own sentence, already in the notes: it is not
    // reported again as a departure or an arrival.
    if (assemblea_.Note() != notePrima) {
        QStringList scollegati;
        for (int i = 1; i <= prima.n() && i <= assemblea_.n(); ++i) {
            const Collegamento ora = assemblea_.CollegamentoDi(i);
            const bool scollegato =
                ora == Collegamento::Scollegato && primaDi(i) != Collegamento::Scollegato;
            const bool ricollegato =
                ora == Collegamento::Collegato && primaDi(i) == Collegamento::Scollegato;
            if (scollegato) scollegati << prima[i].Nome.Pulito();
            // Copying the current state into prima hides a dropped or restored connection from the
            // departure and arrival comparison.
            if (scollegato || ricollegato) prima[i] = assemblea_.Presente(i);
        }
        // Those who left with him are named in his sentence.
        for (int j = 1; j <= prima.n() && j <= assemblea_.n(); ++j)
            if (prima[j].Presenza == Rappresentato && assemblea_.Presente(j).Presenza == Assente &&
                scollegati.contains(prima[j].Delegato.Pulito()))
                prima[j] = assemblea_.Presente(j);
        // Shows the sentences the dialog added to the notes.
        MostraNote();
    }
    // RiempiGriglia turns this text into a sentence in the notes and clears it.
    testoVariazioni_ = CostruisciTestoVariazioni(prima, assemblea_.Presenti());
    RiempiGriglia();
    if (!passo.Chiudi()) {
        // Not on disk: the attendance and the notes as they were.
        modello_->Riempi();
        CalcolaTotali();
        MostraNote();
    }
}

void FVODG::AppelloNominale() {
    FAN appello(assemblea_, messaggi_, Clic(), this);
    // With nobody to call, only a message is shown and the appeal window is not opened.
    if (appello.Chiamati().isEmpty()) {
        Messaggio(QStringLiteral("NESSUN CONDOMINO RISULTA COLLEGATO"), StileMsg::Esclamazione);
        return;
    }
    Apri(appello);
    CalcolaTotali();
}

void FVODG::ModificaODG() {
    if (servizi_.ModificaODG) {
        ConComandiSospesi([&] {
            servizi_.ModificaODG(this, Frame1->mapToGlobal(QPoint(0, 0)), VoceInVotazione(),
                                 assemblea_.VoceVotataPrima());
        });
    }
    // The edit may change the number of items, so the caption is chosen again.
    if (VoceInVotazione() == assemblea_.VociODG().n())
        cmdAvantiAnnulla[0]->setText(kFine);
    else
        cmdAvantiAnnulla[0]->setText(kAvanti);
    MostraVoceODG();
}

void FVODG::Avanti() {
    // The meeting receives the notes in its line format, the current time, the chosen majority and
    // whether the majority goes into the minutes.
    switch (assemblea_.Avanti(NoteDaTesto(TxtNote->toPlainText()), Clic().Adesso().time(),
                              fraMaggioranza->MaggioranzaCorrente(),
                              MaggioranzaNelVerbale(assemblea_.File().Cartella))) {
    case AssembleaInCorso::EsitoAvanti::VotiMancanti:
        Messaggio(QStringLiteral("PER PROSEGUIRE E' NECESSARIO DEFINIRE TUTTI I VOTI"),
                  StileMsg::Ok | StileMsg::Esclamazione, QStringLiteral("ATTENZONE !"));
        break;
    case AssembleaInCorso::EsitoAvanti::ProssimaVoce:
        ProssimaVoce();
        break;
    case AssembleaInCorso::EsitoAvanti::Chiusa:
        ChiudiAssemblea();
        break;
    case AssembleaInCorso::EsitoAvanti::Nulla:
    case AssembleaInCorso::EsitoAvanti::NonPreso:
        break;
    }
}

void FVODG::ProssimaVoce() {
    // Reloads the notes as the meeting holds them for the new item.
    MostraNote();
    if (VoceInVotazione() == assemblea_.VociODG().n()) cmdAvantiAnnulla[0]->setText(kFine);
    MostraVoceODG();
    CalcolaTotali();
    // Each new item starts with unanimity on Favorevole, set after CalcolaTotali, which may clear
    // it.
    SelezionaUnanimita(TipoVoto::Favorevole);
}

void FVODG::ChiudiAssemblea() {
    // The editor opens on minutes whose every step is on disk.
    if (!assemblea_.CompletaPasso()) return;
    if (servizi_.EditorVerbale) {
        ConComandiSospesi([&] { servizi_.EditorVerbale(this); });
    }
    Chiudi(QDialog::Accepted);
}

void FVODG::Annulla() {
    const int risposta =
        Messaggio(QStringLiteral("I DATI IMPOSTATI FINORA SONO ARCHIVIATI NEL FILE:\r\n\r\n") +
                      assemblea_.File().VerbaleTXT +
                      QStringLiteral("\r\n\r\nSI VUOLE DAVVERO ANNULLARE ?\r\n"),
                  StileMsg::SiNo | StileMsg::Domanda, QStringLiteral("ANNULLAMENTO ASSEMBLEA"));
    // Only an explicit Si closes the window; any other answer keeps the vote going.
    if (risposta != RispostaMsg::Si) return;
    Chiudi();
}
