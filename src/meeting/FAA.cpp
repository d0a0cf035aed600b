#include "FAA.h"

#include "AccessoFile.h"
#include "AperturaVerbale.h"
#include "Caratteri.h"
#include "Deleghe.h"
#include "FIPS.h"
#include "FSD.h"
#include "FSFDA.h"
#include "FSV.h"
#include "FunCalen.h"
#include "FunNum.h"
#include "FunStrin.h"
#include "GrigliaPresenze.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "PannelloCostituzione.h"
#include "Presenze.h"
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
constexpr double kLarghezzaFinestra = 20 * Cm;
constexpr double kLarghezzaCornice = kLarghezzaFinestra - 200;
constexpr double kSinistraGriglia = (kLarghezzaCornice - kLarghezzaGriglia) / 2;
constexpr double kAltoGriglia = 300;
constexpr double kAltezzaGriglia = 9 * Cm;
constexpr double kAltezzaRiquadro = 850;
constexpr double kRiga1 = kAltoGriglia + kAltezzaGriglia + 150;
constexpr double kRiga2 = kRiga1 + kAltezzaRiquadro + 150;
constexpr double kRiga3 = kRiga2 + kAltezzaRiquadro + 150;
constexpr double kAltezzaCostituzione = 1000;
constexpr double kLarghezzaMillesimi = 10.2 * Cm;
constexpr double kLarghezzaComando = 2.6 * Cm;
constexpr double kLarghezzaTeste = 4.3 * Cm;
constexpr double kLarghezzaI = 330;

QGroupBox* Cornice(QWidget* genitore, const char* nome, const QString& titolo) {
    auto* f = new QGroupBox(titolo, genitore);
    f->setObjectName(QLatin1String(nome));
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

FAA::FAA(Globali& g, ServiziAppello servizi, QWidget* genitore)
    : FinestraZelmora(*g.messaggi, g.Clic(), genitore, true), g_(g), servizi_(std::move(servizi)) {
    setObjectName(QStringLiteral("FAA"));
    CreaControlli();
}

void FAA::CreaControlli() {
    setWindowTitle(QStringLiteral("Gestione assemblea: appello iniziale"));
    ImpostaDimensioniTwips(kLarghezzaFinestra, kRiga3 + kAltezzaCostituzione + 450);

    Frame1 = Cornice(this, "Frame1", QString());
    PosizionaTwips(Frame1, 100, 60, kLarghezzaCornice, kRiga3 + kAltezzaCostituzione + 250);

    MSFlexGrid1 = new GrigliaPresenze(g_, Frame1);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("Presenti"));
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

    const double sinistraUfficiali = kSinistraGriglia + kLarghezzaMillesimi + 0.5 * Cm;
    const double larghezzaUfficiali = kSinistraGriglia + kLarghezzaGriglia - sinistraUfficiali;
    Frame3 = Cornice(Frame1, "Frame3", QStringLiteral(" Presidente"));
    PosizionaTwips(Frame3, sinistraUfficiali, kRiga1, larghezzaUfficiali, kAltezzaRiquadro);
    Frame4 = Cornice(Frame1, "Frame4", QStringLiteral("  Segretario"));
    PosizionaTwips(Frame4, sinistraUfficiali, kRiga2, larghezzaUfficiali, kAltezzaRiquadro);
    const double larghezzaNome = larghezzaUfficiali - 0.4 * Cm - kLarghezzaI;
    txtPresidente = Casella(Frame3, QStringLiteral("txtPresidente"), Qt::AlignLeft);
    txtSegretario = Casella(Frame4, QStringLiteral("txtSegretario"), Qt::AlignLeft);
    for (int i = 0; i < 2; ++i) {
        QGroupBox* f = i == Presidente ? Frame3 : Frame4;
        PosizionaTwips(i == Presidente ? txtPresidente : txtSegretario, 0.2 * Cm, 380,
                       larghezzaNome, 315);
        auto* b = NuovoComando(f, QStringLiteral("cmdPresidenteSegretario_%1").arg(i),
                               QStringLiteral("I"), true);
        PosizionaTwips(b, 0.2 * Cm + larghezzaNome, 380, kLarghezzaI, 315);
        connect(b, &QPushButton::clicked, this, [this, i] { ScegliUfficiale(i); });
        cmdPresidenteSegretario[static_cast<size_t>(i)] = b;
    }

    static const char* const comandi[] = {"Avanti ...", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = NuovoComando(Frame1, QStringLiteral("cmdAvantiAnnulla_%1").arg(i),
                               QString::fromUtf8(comandi[i]), true);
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

    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2),
                       static_cast<QWidget*>(Frame3)})
        w->installEventFilter(this);
    MSFlexGrid1->setEnabled(false);

    // At the left edge of the screen, where the selection window does not cover it.
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect a = schermo->availableGeometry();
        move(a.left(), a.top() + std::max(0, (a.height() - height()) / 2));
    }
}

bool FAA::Carica() {
    g_.ChiudiCatena = 0;
    if (g_.RipresaInCorso == 6) {
        caricamento_ = true;
        LeggiScriviPresenti(g_, ModoLeggi, g_.Presenti);
        RicostruisciProprietari(g_);
        LeggiScriviDelegatiEsterni(g_, ModoLeggi);
        LeggiScriviDeleghe(g_, ModoLeggi);
        LeggiScriviPresidenteSegretario(g_, ModoLeggi);
        LeggiScriviStringheGrassettoTMP(g_, ModoLeggi);
        // Only the working folder survives an interruption; the opening of the minutes
        // needs the meeting's data as well.
        RicaricaAssembleaInCorso(g_);
        ImpostaGriglia();
        ImpostaTotaliMillesimi();
        AggiornaGriglia();
        MostraUfficiali();
        g_.RipresaInCorso = 7;
        caricamento_ = false;
        return true;
    }

    g_.AvvioAssemblea = -1;
    bool scelta = false;
    if (servizi_.SelezioneAssemblea)
        ConComandiSospesi([&] { scelta = servizi_.SelezioneAssemblea(g_, this); });
    if (!scelta || g_.ChiudiCatena != 0 || g_.AssembleaCorrente.Condominio.Vuoto()) {
        g_.ChiudiCatena = 1;
        return false;
    }
    g_.Proprietari.Svuota();
    g_.Deleghe.Svuota();
    g_.DelegatiEsterni.Svuota();
    LeggiScriviProprietari(g_, ModoLeggi,
                           g_.CartellaProprietari + QLatin1Char('/') +
                               g_.AssembleaCorrente.Condominio.Pulito());
    CostruisciPresenti(g_);
    g_.StatoAssemblea.Stato = 0;
    LeggiScriviStato(g_, ModoScrivi);
    // Written now as well, so that a roll call interrupted before its first click
    // resumes with its owners.
    LeggiScriviPresenti(g_, ModoScrivi, g_.Presenti);
    ImpostaGriglia();
    ImpostaTotaliMillesimi();
    MostraUfficiali();
    return true;
}

void FAA::ImpostaGriglia() {
    MSFlexGrid1->ImpostaColonnePresenze(0.6 * Cm);
    MSFlexGrid1->ImpostaColonneFisse(1);
    const int n = g_.Proprietari.n();
    MSFlexGrid1->ImpostaRidisegno(false);
    MSFlexGrid1->ImpostaRighe(n + 1);
    for (int i = 1; i <= n; ++i) {
        const Proprietario& p = g_.Proprietari[i];
        MSFlexGrid1->ImpostaTesto(i, ColonnaPresenze::Numero, QString::number(i));
        MSFlexGrid1->ImpostaTesto(i, ColonnaPresenze::Nome, p.Nome.Pulito());
        MSFlexGrid1->ImpostaTesto(i, ColonnaPresenze::Millesimi,
                                  FormattaMillesimi(p.Millesimi.Grezzo(), g_.SeparatoreDecimale));
    }
    MSFlexGrid1->ImpostaRidisegno(true);
}

void FAA::AggiornaGriglia() {
    // Nothing is written while a resumed run is being loaded.
    MSFlexGrid1->AggiornaGriglia(g_.RipresaInCorso != 6);
}

void FAA::ImpostaTotaliMillesimi() {
    const Totali t = CalcolaTotali(g_.Presenti);
    fraCostituzione->Aggiorna(g_.Presenti, g_.SeparatoreDecimale);
    const QString testi[] = {TestoMillesimi(t.Presenti, g_.SeparatoreDecimale),
                             TestoMillesimi(t.Delega, g_.SeparatoreDecimale),
                             TestoMillesimi(t.Totale, g_.SeparatoreDecimale)};
    bool cambiato = false;
    for (int i = 0; i < 3; ++i) {
        if (txtTotaleMillesimi[static_cast<size_t>(i)]->text() == testi[i]) continue;
        txtTotaleMillesimi[static_cast<size_t>(i)]->setText(testi[i]);
        cambiato = true;
    }
    const QString teste =
        t.NumeroPresenti > 0 ? TestoTotalePresenti(t, g_.SeparatoreDecimale) : QString();
    if (txtTotalePresenti->text() != teste) {
        txtTotalePresenti->setText(teste);
        cambiato = true;
    }
    if (cambiato && MSFlexGrid1->isEnabled()) MSFlexGrid1->setFocus();
}

void FAA::MostraUfficiali() {
    const QString nomi[] = {g_.PresidenteSegretario.Presidente.Pulito(),
                            g_.PresidenteSegretario.Segretario.Pulito()};
    QLineEdit* caselle[] = {txtPresidente, txtSegretario};
    for (int i = 0; i < 2; ++i) {
        if (caselle[i]->text() == nomi[i]) continue;
        caselle[i]->setText(nomi[i]);
        if (!caricamento_) cmdPresidenteSegretario[static_cast<size_t>(i)]->setFocus();
    }
}

bool FAA::event(QEvent* e) {
    const bool r = FinestraZelmora::event(e);
    if (e->type() == QEvent::WindowActivate) {
        if (MSFlexGrid1->Righe() <= 1) {
            // Once only: the message itself reactivates the window.
            if (!MSFlexGrid1->property("chiusa").toBool()) {
                MSFlexGrid1->setProperty("chiusa", true);
                cmdAvantiAnnulla[Avanti]->setEnabled(false);
                cmdAvantiAnnulla[Annulla]->setEnabled(false);
                g_.MostraMessaggio(QString::fromUtf8("Non ci sono condòmini"),
                                   StileMsg::Esclamazione, QString());
                Chiudi();
            }
        } else {
            MSFlexGrid1->setEnabled(true);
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
        if (!Clic().ClicAccettato(IntervalloClic)) return;
        CambiaPresenza(MSFlexGrid1->ColonnaCorrente());
    } else if (pulsante == Qt::RightButton) {
        if (riga < 1) {
            MSFlexGrid1->ImpostaPuntatore(QCursor(Qt::ArrowCursor));
            FuoriZonaAttiva = true;
            return;
        }
        if (colonna == ColonnaPresenze::Nome) OpzioniPresenza(riga);
    }
}

int FAA::Chiedi(const QString& testo, int stile, const QString& titolo) {
    return Messaggio(testo, stile, titolo);
}

void FAA::CambiaPresenza(int colonna) {
    const int i = RigaSottoMouse;
    if (i < 1 || i > g_.Presenti.n()) return;
    // A proxy changes the attendance and the proxies together: one step.
    PassoAtomico passo(g_, g_.CartellaAssembleaInCorso);
    g_.PresenteCorrente = i;
    Presente& p = g_.Presenti[i];
    const int attuale = p.Presenza;
    const std::optional<int> richiesta = PresenzaRichiestaDalClic(attuale, colonna);
    MSFlexGrid1->ImpostaColonnaCorrente(ColonnaPresenze::Presenza);
    const Domanda chiedi = [this](const QString& t, int s, const QString& ti) {
        return Chiedi(t, s, ti);
    };

    if (richiesta && *richiesta != attuale) {
        g_.PresenzaRichiesta = *richiesta;
        if (*richiesta == Rappresentato) {
            if (attuale != PresenteDiPersona ||
                VerificaDelegheDelegato(g_, chiedi) == RispostaMsg::Si) {
                FSD scelta(g_, this);
                Apri(scelta);
                AggiornaGriglia();
            }
        } else if (attuale == Rappresentato) {
            if (Chiedi(TestoAnnullaDelega(p.Nome.Grezzo(), p.Delegato.Grezzo()),
                       StileMsg::SiNo + StileMsg::Domanda,
                       QLatin1String(TitoloAnnullaDelega)) == RispostaMsg::Si) {
                AnnullaDelega(g_, i);
                p.Presenza = static_cast<int16_t>(*richiesta);
                p.DaAggiornare = 1;
                AggiornaGriglia();
            }
        } else if (*richiesta == PresenteDiPersona) {
            p.Presenza = PresenteDiPersona;
            p.DaAggiornare = 1;
            AggiornaGriglia();
        } else if (VerificaDelegheDelegato(g_, chiedi) == RispostaMsg::Si) {
            p.Presenza = Assente;
            p.DaAggiornare = 1;
            AggiornaGriglia();
        }
    }
    ImpostaTotaliMillesimi();
}

void FAA::OpzioniPresenza(int riga) {
    if (riga < 1 || riga > g_.Presenti.n()) return;
    g_.PresenteCorrente = riga;
    MSFlexGrid1->ImpostaRigaCorrente(riga);
    MSFlexGrid1->ImpostaColonnaCorrente(ColonnaPresenze::Nome);
    g_.NomePresente = g_.Proprietari[riga].Nome.Pulito();
    FSV opzioni(g_, this);
    // "Annulla" leaves the attendee as he was.
    if (Apri(opzioni) == QDialog::Accepted) {
        Presente& p = g_.Presenti[riga];
        p.Nome = g_.NomePresente.Grezzo();
        MSFlexGrid1->ImpostaTesto(riga, ColonnaPresenze::Nome, p.Nome.Pulito());
        if (p.Presenza != Rappresentato) p.Presenza = PresenteDiPersona;
        // Also a changed name must reach the working file.
        p.DaAggiornare = 1;
    }
    AggiornaGriglia();
    ImpostaTotaliMillesimi();
}

void FAA::ScegliUfficiale(int indice) {
    g_.PresidenteSegretario.SceltaPresidente = indice == Presidente ? 1 : 0;
    FIPS nomina(g_, this);
    Apri(nomina);
    MostraUfficiali();
    LeggiScriviPresidenteSegretario(g_, ModoScrivi);
}

void FAA::Comando(int indice) {
    if (indice == Avanti)
        CostituisciAssemblea();
    else
        NumeroLegaleMancante();
}

void FAA::CostituisciAssemblea() {
    Costituita = true;
    if (CalcolaTotali(g_.Presenti).NumeroPresenti == 0) {
        Messaggio(QStringLiteral("NON SONO STATI IMPOSTATI PRESENTI"), StileMsg::Esclamazione);
        return;
    }
    const QString nomine = TestoNomineMancanti(g_.PresidenteSegretario.Presidente.Vuoto(),
                                               g_.PresidenteSegretario.Segretario.Vuoto());
    if (!nomine.isEmpty() &&
        Chiedi(nomine, StileMsg::SiNo + StileMsg::Domanda,
               QStringLiteral("NOMINA PRESIDENTE/SEGRETARIO")) != RispostaMsg::Si)
        return;
    // Without the opening in the minutes the voting would append to nothing.
    if (!ScriviAperturaVerbale(g_, Costituita)) return;
    g_.StatoAssemblea.Stato = 1;
    LeggiScriviStato(g_, ModoScrivi);
    LeggiScriviODG(g_, ModoLeggi, PercorsoODG(g_), g_.VociODG);
    if (servizi_.Votazione) ConComandiSospesi([this] { servizi_.Votazione(g_, this); });
    if (g_.ChiudiCatena != 0) Chiudi();
}

void FAA::NumeroLegaleMancante() {
    Costituita = true;
    const int r = Chiedi(QStringLiteral("MANCA IL NUMERO LEGALE ?"),
                         StileMsg::SiNoAnnulla + StileMsg::Domanda,
                         QStringLiteral("Gestione assemblea: appello iniziale"));
    if (r == RispostaMsg::Si) {
        Costituita = false;
        // The working folder goes only once the minutes record the deserted meeting.
        if (!ScriviAperturaVerbale(g_, Costituita)) return;
        if (servizi_.EditorVerbale) ConComandiSospesi([this] { servizi_.EditorVerbale(g_, this); });
        CancellaAssembleaInCorso(g_);
        g_.ChiudiCatena = 1;
        Chiudi();
    } else if (r == RispostaMsg::No) {
        CancellaAssembleaInCorso(g_);
        Chiudi();
    }
}

void ApriGestioneAssemblea(Globali& g, QWidget* genitore, ServiziAppello servizi) {
    if (!servizi.SelezioneAssemblea) servizi.SelezioneAssemblea = &FSFDA::ScegliAssembleaDaAvviare;
    FAA appello(g, std::move(servizi), genitore);
    if (!appello.Carica()) return;
    appello.exec();
}
