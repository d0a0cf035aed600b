/*
 * Builds the window for the initial roll call, a FinestraPresenze whose grid of attendees sits
 * above frames for the thousandths totals, the president and secretary, the two commands, the head
 * count and the constitution panel. Positions and sizes are in twips, with Cm converting
 * centimetres. Carica either only displays a meeting already read back, or asks
 * servizi_.SelezioneAssemblea for one. Presses on the grid change attendance, while
 * ImpostaTotaliMillesimi and MostraUfficiali refresh the read-only boxes, rewriting only what
 * changed. "Avanti" opens the minutes and hands the run to servizi_.Votazione. "Annulla" asks
 * about the quorum, then either records a deserted meeting and opens the minutes editor, or
 * abandons the meeting.
 */
#include "FAA.h"

#include "GruppoMemorizzato.h"

#include "AperturaVerbale.h"
#include "AssembleaInCorso.h"
#include "Caratteri.h"
#include "FIPS.h"
#include "FunCalen.h"
#include "GrigliaPresenze.h"
#include "ModelloPresenti.h"
#include "PannelloCostituzione.h"
#include "Presenze.h"
#include "Tastiera.h"
#include "Totali.h"
#include "Twips.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr double Cm = TwipsPerCm;

// Grid columns, in cm, and the frames under it.
constexpr double kLarghezzaGriglia = (1 + 7 + 1.6 + 1.5 + 6.5 + 0.6) * Cm;
// The frame is 200 twips narrower than the window, and the grid is centred in the frame.
constexpr double kLarghezzaFinestra = 20 * Cm;
constexpr double kLarghezzaCornice = kLarghezzaFinestra - 200;
constexpr double kSinistraGriglia = (kLarghezzaCornice - kLarghezzaGriglia) / 2;
constexpr double kAltoGriglia = 300;
constexpr double kAltezzaGriglia = 9 * Cm;
constexpr double kAltezzaRiquadro = 850;
// The rows of frames stack under the grid with 150-twip gaps, so each row starts kAltezzaRiquadro
// + 150 = 1000 twips below the one before.
constexpr double kRiga1 = kAltoGriglia + kAltezzaGriglia + 150;
constexpr double kRiga2 = kRiga1 + kAltezzaRiquadro + 150;
constexpr double kRiga3 = kRiga2 + kAltezzaRiquadro + 150;
constexpr double kAltezzaCostituzione = 1000;
constexpr double kLarghezzaMillesimi = 10.2 * Cm;
constexpr double kLarghezzaComando = 2.6 * Cm;
constexpr double kLarghezzaTeste = 4.3 * Cm;
constexpr double kLarghezzaI = 330;

// The pointer leaving the grid for a frame clears the row's highlight: frames follow it.
QGroupBox* Cornice(QWidget* genitore, const char* nome, const QString& titolo) {
    QGroupBox* f = NuovaCornice(genitore, nome, titolo);
    f->setMouseTracking(true);
    return f;
}

QLineEdit* Casella(QWidget* genitore, const QString& nome, Qt::Alignment allineamento) {
    auto* c = new QLineEdit(genitore);
    c->setObjectName(nome);
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    c->setAlignment(allineamento);
    return c;
}

} // namespace

FAA::FAA(AssembleaInCorso& assemblea, Messaggi& messaggi, OrologioClic clic, ServiziAppello servizi,
         bool ripresa, QWidget* genitore)
    : FinestraPresenze(assemblea, messaggi, clic, genitore), servizi_(std::move(servizi)),
      ripresa_(ripresa) {
    setObjectName(QStringLiteral("FAA"));
    CreaControlli();
}

void FAA::CreaControlli() {
    setWindowTitle(QStringLiteral("Gestione assemblea: appello iniziale"));
    // The height reaches the third row, then the constitution panel, then a 450-twip margin.
    // Frame1 uses 250 twips of that margin.
    ImpostaDimensioniTwips(kLarghezzaFinestra, kRiga3 + kAltezzaCostituzione + 450);

    Frame1 = Cornice(this, "Frame1", QString());
    PosizionaTwips(Frame1, 100, 60, kLarghezzaCornice, kRiga3 + kAltezzaCostituzione + 250);

    CreaGriglia(Frame1, 0.6 * Cm);
    MSFlexGrid1->setAccessibleName(QStringLiteral("Presenti"));
    // The first column stays fixed while the grid scrolls.
    Modello()->ImpostaColonneFisse(1);
    PosizionaTwips(MSFlexGrid1, kSinistraGriglia, kAltoGriglia, kLarghezzaGriglia, kAltezzaGriglia);
    connect(MSFlexGrid1, &GrigliaFlex::MouseMosso, this,
            [this](int riga, int colonna, Qt::MouseButtons, QPoint) {
                MouseSullaGriglia(riga, colonna);
            });
    connect(MSFlexGrid1, &GrigliaFlex::MousePremuto, this,
            [this](int riga, int colonna, Qt::MouseButton pulsante, QPoint) {
                PremutoSullaGriglia(riga, colonna, pulsante);
            });
    connect(MSFlexGrid1, &GrigliaFlex::FocusRicevuto, this, [this] { Clic().SegnaAttivazione(); });

    Frame2 = Cornice(Frame1, "Frame2", QStringLiteral(" Millesimi"));
    PosizionaTwips(Frame2, kSinistraGriglia, kRiga1, kLarghezzaMillesimi, kAltezzaRiquadro);
    static const char* const etichette[] = {" Presenti    ", " Delega", "  Totale    "};
    // The thousandths frame is split into three equal columns after 240 twips of margins. Each
    // label and box is indented 120 twips and made 120 twips narrower than its column.
    const double colonna = (kLarghezzaMillesimi - 240) / 3;
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(etichette[i]), Frame2);
        l->setObjectName(QStringLiteral("lblTotaleMillesimi_%1").arg(i));
        PosizionaTwips(l, 120 + i * colonna, 200, colonna - 120, 240);
        lblTotaleMillesimi[static_cast<size_t>(i)] = l;
        auto* t = Casella(Frame2, QStringLiteral("txtTotaleMillesimi_%1").arg(i), Qt::AlignRight);
        PosizionaTwips(t, 120 + i * colonna, 450, colonna - 120, 300);
        txtTotaleMillesimi[static_cast<size_t>(i)] = t;
    }

    // The officers' frames start 0.5 cm to the right of the thousandths frame and end at the
    // grid's right edge.
    const double sinistraUfficiali = kSinistraGriglia + kLarghezzaMillesimi + 0.5 * Cm;
    const double larghezzaUfficiali = kSinistraGriglia + kLarghezzaGriglia - sinistraUfficiali;
    Frame3 = Cornice(Frame1, "Frame3", QStringLiteral(" Presidente"));
    PosizionaTwips(Frame3, sinistraUfficiali, kRiga1, larghezzaUfficiali, kAltezzaRiquadro);
    Frame4 = Cornice(Frame1, "Frame4", QStringLiteral("  Segretario"));
    PosizionaTwips(Frame4, sinistraUfficiali, kRiga2, larghezzaUfficiali, kAltezzaRiquadro);
    // The name box and its "I" button together fill the frame, less 0.2 cm on each side.
    const double larghezzaNome = larghezzaUfficiali - 0.4 * Cm - kLarghezzaI;
    txtPresidente = Casella(Frame3, QStringLiteral("txtPresidente"), Qt::AlignLeft);
    txtSegretario = Casella(Frame4, QStringLiteral("txtSegretario"), Qt::AlignLeft);
    for (int i = 0; i < 2; ++i) {
        // Index Presidente selects the president's frame, box and button; the other index selects
        // the secretary's.
        QGroupBox* f = i == Presidente ? Frame3 : Frame4;
        PosizionaTwips(i == Presidente ? txtPresidente : txtSegretario, 0.2 * Cm, 380,
                       larghezzaNome, 315);
        auto* b = NuovoComando(f, QStringLiteral("cmdPresidenteSegretario_%1").arg(i),
                               QStringLiteral("I"), true);
        PosizionaTwips(b, 0.2 * Cm + larghezzaNome, 380, kLarghezzaI, 315);
        connect(b, &QPushButton::clicked, this, [this, i] { ScegliUfficiale(i); });
        cmdPresidenteSegretario[static_cast<size_t>(i)] = b;
    }

    static const char* const comandi[] = {"&Avanti ...", "A&nnulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = NuovoComando(Frame1, QStringLiteral("cmdAvantiAnnulla_%1").arg(i),
                               QString::fromUtf8(comandi[i]), true);
        // The two commands sit side by side, 0.5 cm apart, on the second row. Frame5 takes the
        // third slot of that row.
        PosizionaTwips(b, kSinistraGriglia + i * (kLarghezzaComando + 0.5 * Cm), kRiga2 + 200,
                       kLarghezzaComando, 500);
        connect(b, &QPushButton::clicked, this, [this, i] { Comando(i); });
        cmdAvantiAnnulla[static_cast<size_t>(i)] = b;
    }
    cmdAvantiAnnulla[Avanti]->setDefault(true);

    Frame5 = Cornice(Frame1, "Frame5", QStringLiteral("    N° presenti + deleghe "));
    PosizionaTwips(Frame5, kSinistraGriglia + 2 * (kLarghezzaComando + 0.5 * Cm), kRiga2,
                   kLarghezzaTeste, kAltezzaRiquadro);
    txtTotalePresenti = Casella(Frame5, QStringLiteral("txtTotalePresenti"), Qt::AlignCenter);
    PosizionaTwips(txtTotalePresenti, 120, 380, kLarghezzaTeste - 240, 315);

    fraCostituzione = new PannelloCostituzione(Frame1);
    PosizionaTwips(fraCostituzione, kSinistraGriglia, kRiga3, kLarghezzaGriglia,
                   kAltezzaCostituzione);

    // Only these three frames are filtered: a pointer move over any of them clears the grid's
    // highlight in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2),
                       static_cast<QWidget*>(Frame3)})
        w->installEventFilter(this);
    // The grid stays disabled until the window is first activated with owners to show (see event).
    MSFlexGrid1->setEnabled(false);
    // Tab goes as the controls were made: the grid, the president's and the secretary's
    // commands, "Avanti ..." and "Annulla".
    InvioAlComandoConFuoco(this);

    // At the left edge of the screen, where the selection window does not cover it.
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect a = schermo->availableGeometry();
        // The window is centred vertically. It is pinned to the top when it is taller than the
        // available area.
        move(a.left(), a.top() + std::max(0, (a.height() - height()) / 2));
    }
}

bool FAA::Carica() {
    if (ripresa_) {
        // The meeting was read back before the window: only what it shows is set.
        caricamento_ = true;
        ImpostaTotaliMillesimi();
        MostraUfficiali();
        caricamento_ = false;
        return true;
    }
    bool scelta = false;
    if (servizi_.SelezioneAssemblea)
        ConComandiSospesi([&] { scelta = servizi_.SelezioneAssemblea(this); });
    // With no selection service, or no meeting chosen, Carica answers false.
    if (!scelta) return false;
    ImpostaTotaliMillesimi();
    MostraUfficiali();
    return true;
}

void FAA::ImpostaTotaliMillesimi() {
    const Totali t = assemblea_.TotaliCorrenti();
    const QString& sep = assemblea_.SeparatoreDecimale();
    fraCostituzione->Aggiorna(assemblea_.Presenti(), sep, assemblea_.NomiRegistrati());
    const QString testi[] = {TestoMillesimi(t.Presenti, sep), TestoMillesimi(t.Delega, sep),
                             TestoMillesimi(t.Totale, sep)};
    bool cambiato = false;
    for (int i = 0; i < 3; ++i) {
        // Only boxes whose text differs are rewritten. cambiato records whether anything changed,
        // so that the focus can go back to the grid.
        if (txtTotaleMillesimi[static_cast<size_t>(i)]->text() == testi[i]) continue;
        txtTotaleMillesimi[static_cast<size_t>(i)]->setText(testi[i]);
        cambiato = true;
    }
    // The head count is shown only when at least one attendee is present.
    const QString teste = t.NumeroPresenti > 0 ? TestoTotalePresenti(t, sep) : QString();
    if (txtTotalePresenti->text() != teste) {
        txtTotalePresenti->setText(teste);
        cambiato = true;
    }
    if (cambiato && MSFlexGrid1->isEnabled()) MSFlexGrid1->setFocus();
}

void FAA::MostraUfficiali() {
    const QString nomi[] = {assemblea_.Ufficiali().Presidente.Pulito(),
                            assemblea_.Ufficiali().Segretario.Pulito()};
    QLineEdit* caselle[] = {txtPresidente, txtSegretario};
    for (int i = 0; i < 2; ++i) {
        if (caselle[i]->text() == nomi[i]) continue;
        caselle[i]->setText(nomi[i]);
        // The focus moves to the button of the officer whose name changed, unless the window is
        // loading.
        if (!caricamento_) cmdPresidenteSegretario[static_cast<size_t>(i)]->setFocus();
    }
}

bool FAA::event(QEvent* e) {
    // The base class handles the event first, and its answer is returned unchanged.
    const bool r = FinestraZelmora::event(e);
    if (e->type() == QEvent::WindowActivate) {
        // One row or fewer means only the header: there are no owners. The window warns and closes
        // instead of starting the roll call.
        if (MSFlexGrid1->Righe() <= 1) {
            // Once only: the message itself reactivates the window.
            if (!MSFlexGrid1->property("chiusa").toBool()) {
                MSFlexGrid1->setProperty("chiusa", true);
                cmdAvantiAnnulla[Avanti]->setEnabled(false);
                cmdAvantiAnnulla[Annulla]->setEnabled(false);
                Messaggio(QString::fromUtf8("Non ci sono condòmini"), StileMsg::Esclamazione);
                Chiudi();
            }
        } else {
            // The first time the grid takes the focus: the roll call starts there.
            if (!MSFlexGrid1->isEnabled()) {
                MSFlexGrid1->setEnabled(true);
                MSFlexGrid1->setFocus(Qt::ActiveWindowFocusReason);
            }
            // On each activation with owners, no row counts as under the pointer until the pointer
            // moves again.
            RigaSottoMouse = 0;
        }
    }
    return r;
}

bool FAA::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove && (o == Frame1 || o == Frame2 || o == Frame3)) {
        MSFlexGrid1->TogliEvidenziazione();
        RigaSottoMouse = 0;
    }
    return FinestraZelmora::eventFilter(o, e);
}

void FAA::MouseSullaGriglia(int riga, int colonna) {
    MSFlexGrid1->Segui(riga, colonna);
    // The header row (riga < 1) clears RigaSottoMouse. A row outside the active cells leaves the
    // previous value in place.
    FuoriZonaAttiva = !MSFlexGrid1->SuCellaAttiva();
    if (riga < 1)
        RigaSottoMouse = 0;
    else if (!FuoriZonaAttiva)
        RigaSottoMouse = riga;
}

void FAA::PremutoSullaGriglia(int riga, int colonna, Qt::MouseButton pulsante) {
    if (pulsante == Qt::LeftButton) {
        // The pointer's place decides, even when no move came before the press.
        MouseSullaGriglia(riga, colonna);
        if (FuoriZonaAttiva) return;
        // A press is acted on only when the click clock accepts it for IntervalloClic.
        if (!Clic().ClicAccettato(IntervalloClic)) return;
        // The row comes from the pointer, while the column is the grid's current column.
        CambiaPresenza(RigaSottoMouse, MSFlexGrid1->ColonnaCorrente());
    } else if (pulsante == Qt::RightButton) {
        // A right press on the header only restores the arrow pointer and marks the pointer as
        // outside the active zone. On other rows, only the Nome column opens the attendance
        // options.
        if (riga < 1) {
            MSFlexGrid1->ImpostaPuntatore(QCursor(Qt::ArrowCursor));
            FuoriZonaAttiva = true;
            return;
        }
        if (colonna == ColonnaPresenze::Nome) OpzioniPresenza(riga);
    }
}

void FAA::ScegliUfficiale(int indice) {
    const bool presidente = indice == Presidente;
    QStringList presenti;
    // Only attendees present in person are offered as president or secretary.
    for (const Presente& p : assemblea_.Presenti())
        if (p.Presenza == PresenteDiPersona) presenti << p.Nome.Pulito();
    const PresidenteSegretario& u = assemblea_.Ufficiali();
    FIPS nomina(presidente, presenti, presidente ? u.Presidente.Pulito() : u.Segretario.Pulito(),
                messaggi_, Clic(), this);
    const bool confermato = Apri(nomina) == QDialog::Accepted;
    // When the dialog is not accepted, std::nullopt is passed instead of a name.
    assemblea_.NominaUfficiale(presidente,
                               confermato ? std::optional(nomina.Nome()) : std::nullopt);
    MostraUfficiali();
}

void FAA::Comando(int indice) {
    if (indice == Avanti)
        CostituisciAssemblea();
    else
        NumeroLegaleMancante();
}

void FAA::CostituisciAssemblea() {
    // Costituita is set before any check, so it stays true even when a check below stops the
    // constitution.
    Costituita = true;
    if (assemblea_.TotaliCorrenti().NumeroPresenti == 0) {
        Messaggio(QStringLiteral("NON SONO STATI IMPOSTATI PRESENTI"), StileMsg::Esclamazione);
        return;
    }
    const PresidenteSegretario& u = assemblea_.Ufficiali();
    const QString nomine = TestoNomineMancanti(u.Presidente.Vuoto(), u.Segretario.Vuoto());
    // Missing appointments are reported as a question, and any answer but Yes stops the
    // constitution.
    if (!nomine.isEmpty() &&
        Messaggio(nomine, StileMsg::SiNo + StileMsg::Domanda,
                  QStringLiteral("NOMINA PRESIDENTE/SEGRETARIO")) != RispostaMsg::Si)
        return;
    // Without the opening in the minutes the voting would append to nothing.
    if (!servizi_.ApriVerbale || !servizi_.ApriVerbale(true)) return;
    bool finita = false;
    // Votazione answering true means the run is over, so the window closes. Otherwise the roll
    // call stays open.
    if (servizi_.Votazione) ConComandiSospesi([&] { finita = servizi_.Votazione(this); });
    if (finita) Chiudi();
}

void FAA::NumeroLegaleMancante() {
    Costituita = true;
    const int r = Messaggio(QStringLiteral("MANCA IL NUMERO LEGALE ?"),
                            StileMsg::SiNoAnnulla + StileMsg::Domanda,
                            QStringLiteral("Gestione assemblea: appello iniziale"));
    if (r == RispostaMsg::Si) {
        // Yes means the meeting is not constituted, so Costituita goes back to false.
        Costituita = false;
        // The minutes record the deserted meeting and the state says so, so that a stop in
        // the editor resumes there; the editor's end removes the working folder. Recorded
        // already (its last write failed), it is not written again, with another hour.
        if (assemblea_.Stato().Stato != StatoDeserta &&
            (!servizi_.ApriVerbale || !servizi_.ApriVerbale(false)))
            return;
        // If CompletaPasso fails, the window stays open and the editor is not opened.
        if (!assemblea_.CompletaPasso()) return;
        if (servizi_.EditorVerbale) ConComandiSospesi([this] { servizi_.EditorVerbale(this); });
        Chiudi();
    } else if (r == RispostaMsg::No) {
        assemblea_.Abbandona();
        Chiudi();
    }
}
