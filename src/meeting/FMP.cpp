/*
 * Presence changes during the voting. `assemblea.Copia()` takes a snapshot of the presences when
 * the window is built. The grid comes from `FinestraPresenze`. A left click on an active cell
 * changes a presence, and a right click on a name opens the presence options. "Conferma" closes
 * and keeps every change already applied to the meeting. "Annulla", and the close box through
 * `RichiestaChiusura`, first put the snapshot back with `Ripristina`. `CambiaCollegamento` records
 * a connection change together with the current time.
 */
#include "FMP.h"

#include "Caratteri.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "GrigliaPresenze.h"
#include "Presenze.h"
#include "Tastiera.h"
#include "Twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {
// Twips per centimetre, as in the other windows.
constexpr double Cm = TwipsPerCm;
// "Zelmora - Variazione delle presenze"
constexpr const char* kTitolo = "K}sK4246Zbdp01?vbscIH@P1C'/=34:%|a7FRM41LX";
} // namespace

FMP::FMP(AssembleaInCorso& assemblea, Messaggi& messaggi, OrologioClic clic, QWidget* genitore)
    : FinestraPresenze(assemblea, messaggi, clic, genitore), copia_(assemblea.Copia()) {
    setObjectName(QStringLiteral("FMP"));
    setWindowTitle(DecodificaTesto(QLatin1String(kTitolo)));
    ImpostaDimensioniTwips(20 * Cm, 10.2 * Cm);
    // The window moves to the left edge of the primary screen's available area and keeps its
    // vertical position. This is skipped when there is no screen.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().left(), y());

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PosizionaTwips(Frame1, 0.25 * Cm, 0.2 * Cm, 19.5 * Cm, 8.2 * Cm);
    // `CreaGriglia` returns the grid's width. The grid is centred in the 19.5 cm frame; a 15 cm
    // grid starts at 2.25 cm.
    const double larghezza = CreaGriglia(Frame1, 0.6 * Cm);
    MSFlexGrid1->setAccessibleName(QStringLiteral("Presenti"));
    PosizionaTwips(MSFlexGrid1, (19.5 * Cm - larghezza) / 2, 0.5 * Cm, larghezza, 7.2 * Cm);
    // Moving the mouse only tracks the hovered cell; nothing changes until a press.
    connect(MSFlexGrid1, &GrigliaFlex::MouseMosso, this,
            [this](int riga, int colonna, Qt::MouseButtons, QPoint) {
                MSFlexGrid1->Segui(riga, colonna);
            });
    connect(MSFlexGrid1, &GrigliaFlex::MousePremuto, this,
            [this](int riga, int colonna, Qt::MouseButton pulsante, QPoint) {
                PremutoSullaGriglia(riga, colonna, pulsante);
            });
    // Focus on the grid is marked on the click clock.
    connect(MSFlexGrid1, &GrigliaFlex::FocusRicevuto, this, [this] { Clic().SegnaAttivazione(); });

    static const char* const didascalie[] = {"&Conferma", "A&nnulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_%1").arg(i),
                               QString::fromUtf8(didascalie[i]), true);
        // "Annulla" is aligned right: 20 − 0.25 − 2.35 = 17.4 cm.
        PosizionaTwips(b, i == 0 ? 0.25 * Cm : 20 * Cm - 0.25 * Cm - 2.35 * Cm, 8.8 * Cm, 2.35 * Cm,
                       0.9 * Cm);
        cmdAvantiAnnulla[static_cast<size_t>(i)] = b;
    }
    cmdAvantiAnnulla[0]->setDefault(true);
    InvioAlComandoConFuoco(this);
    MSFlexGrid1->setFocus();
    connect(cmdAvantiAnnulla[0], &QPushButton::clicked, this, &FMP::Conferma);
    connect(cmdAvantiAnnulla[1], &QPushButton::clicked, this, &FMP::Annulla);
}

void FMP::PremutoSullaGriglia(int riga, int colonna, Qt::MouseButton pulsante) {
    if (pulsante == Qt::LeftButton) {
        // The pointer's place decides, even when no move came before the press.
        MSFlexGrid1->Segui(riga, colonna);
        // A presence changes only on an active cell and on a click the clock accepts. The column
        // used is the one `Segui` just chose.
        if (!MSFlexGrid1->SuCellaAttiva() || !Clic().ClicAccettato(IntervalloClic)) return;
        CambiaPresenza(riga, MSFlexGrid1->ColonnaCorrente());
    } else if (pulsante == Qt::RightButton) {
        // A right click on the header row only resets the pointer.
        if (riga < 1) {
            MSFlexGrid1->ImpostaPuntatore(QCursor(Qt::ArrowCursor));
            return;
        }
        // The options are opened only from the name column.
        if (colonna == ColonnaPresenze::Nome) OpzioniPresenza(riga);
    }
}

void FMP::CambiaCollegamento(int i) {
    // On 24 hours, as the voting window's sentence of the other presence changes.
    const QString ora = Clic().Adesso().time().toString(QStringLiteral("HH:mm"));
    switch (assemblea_.CollegamentoDi(i)) {
    case Collegamento::Collegato:
        // Disconnecting is recorded only if `ConfermaUscita` gets a yes.
        if (ConfermaUscita(i)) assemblea_.Scollega(i, ora);
        break;
    case Collegamento::Scollegato:
        assemblea_.Ricollega(i, ora);
        break;
    case Collegamento::InSala:
        // In the room, a represented owner is not connected; anyone else is.
        if (assemblea_.Presente(i).Presenza != Rappresentato)
            assemblea_.ImpostaCollegamento(i, true);
        break;
    }
}

void FMP::Conferma() {
    Chiudi(QDialog::Accepted);
}

void FMP::Annulla() {
    // The snapshot is restored before the window closes, so every way of leaving except "Conferma"
    // discards the changes.
    assemblea_.Ripristina(copia_);
    Chiudi(QDialog::Rejected);
}
