#include "FMP.h"

#include "Caratteri.h"
#include "Deleghe.h"
#include "FSD.h"
#include "FSV.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "GrigliaPresenze.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "Presenze.h"
#include "Twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr double Cm = TwipsPerCm;
// "Zelmora - Variazione delle presenze"
constexpr const char* kTitolo = "K}sK4246Zbdp01?vbscIH@P1C'/=34:%|a7FRM41LX";
} // namespace

FMP::FMP(Globali& g, QWidget* genitore)
    : FinestraZelmora(*g.messaggi, g.Clic(), genitore, true), g_(g) {
    setObjectName(QStringLiteral("FMP"));
    setWindowTitle(DecodificaTesto(QLatin1String(kTitolo)));
    ImpostaDimensioniTwips(20 * Cm, 10.2 * Cm);
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().left(), y());

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PosizionaTwips(Frame1, 0.25 * Cm, 0.2 * Cm, 19.5 * Cm, 8.2 * Cm);
    MSFlexGrid1 = new GrigliaPresenze(g_, Frame1);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("Presenti"));
    const double larghezza = MSFlexGrid1->ImpostaColonnePresenze(0.6 * Cm);
    PosizionaTwips(MSFlexGrid1, (19.5 * Cm - larghezza) / 2, 0.5 * Cm, larghezza, 7.2 * Cm);
    connect(MSFlexGrid1, &GrigliaFlex::MouseMosso, this,
            [this](int riga, int colonna, Qt::MouseButtons, QPoint) {
                MSFlexGrid1->Segui(riga, colonna);
            });
    connect(MSFlexGrid1, &GrigliaFlex::MousePremuto, this,
            [this](int riga, int colonna, Qt::MouseButton pulsante, QPoint) {
                PremutoSullaGriglia(riga, colonna, pulsante);
            });
    connect(MSFlexGrid1, &GrigliaFlex::FocusRicevuto, this, [this] { Clic().SegnaAttivazione(); });

    static const char* const didascalie[] = {"Conferma", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_%1").arg(i),
                               QString::fromUtf8(didascalie[i]), true);
        PosizionaTwips(b, i == 0 ? 0.25 * Cm : 20 * Cm - 0.25 * Cm - 2.35 * Cm, 8.8 * Cm, 2.35 * Cm,
                       0.9 * Cm);
        cmdAvantiAnnulla[static_cast<size_t>(i)] = b;
    }
    connect(cmdAvantiAnnulla[0], &QPushButton::clicked, this, &FMP::Conferma);
    connect(cmdAvantiAnnulla[1], &QPushButton::clicked, this, &FMP::Annulla);

    MSFlexGrid1->Riempi();
    g_.PresentiSalvati = g_.Presenti;
    g_.DelegheSalvate = g_.Deleghe;
    g_.DelegatiEsterniSalvati = g_.DelegatiEsterni;
}

void FMP::PremutoSullaGriglia(int riga, int colonna, Qt::MouseButton pulsante) {
    if (pulsante == Qt::LeftButton) {
        // The pointer's place decides, even when no move came before the press.
        MSFlexGrid1->Segui(riga, colonna);
        if (!MSFlexGrid1->SuCellaAttiva() || !Clic().ClicAccettato(IntervalloClic)) return;
        CambiaPresenza();
    } else if (pulsante == Qt::RightButton) {
        if (riga < 1) {
            MSFlexGrid1->ImpostaPuntatore(QCursor(Qt::ArrowCursor));
            return;
        }
        if (colonna == ColonnaPresenze::Nome) OpzioniPresenza(riga);
    }
}

void FMP::DiventaAssente(int i) {
    Presente& p = g_.Presenti[i];
    p.DaAggiornare = 1;
    p.Presenza = Assente;
    p.DetieneDeleghe = 0;
    p.Voto = QString();
}

void FMP::CambiaPresenza() {
    const int i = MSFlexGrid1->RigaEvidenziata();
    if (i < 1 || i > g_.Presenti.n()) return;
    g_.PresenteCorrente = i;
    Presente& p = g_.Presenti[i];
    const int attuale = p.Presenza;
    const std::optional<int> richiesta =
        PresenzaRichiestaDalClic(attuale, MSFlexGrid1->ColonnaCorrente());
    if (!richiesta) return;
    g_.PresenzaRichiesta = *richiesta;
    MSFlexGrid1->ImpostaColonnaCorrente(ColonnaPresenze::Presenza);
    const Domanda chiedi = [this](const QString& t, int s, const QString& ti) {
        return Chiedi(t, s, ti);
    };

    if (*richiesta == Assente && attuale == PresenteDiPersona) {
        if (VerificaDelegheDelegato(g_, chiedi) == RispostaMsg::Si) DiventaAssente(i);
    } else if ((*richiesta == Assente || *richiesta == PresenteDiPersona) &&
               attuale == Rappresentato) {
        // Here the name stands after an empty line, unlike the roll call's question.
        if (Chiedi(QStringLiteral("ANNULLO LA DELEGA DI\r\n\r\n") + p.Nome.Pulito() +
                       QStringLiteral("\r\nA\r\n\r\n") + p.Delegato.Pulito() + QLatin1Char('?'),
                   StileMsg::SiNo | StileMsg::Domanda,
                   QLatin1String(TitoloAnnullaDelega)) == RispostaMsg::Si) {
            AnnullaDelega(g_, i);
            if (*richiesta == Assente) {
                DiventaAssente(i);
            } else {
                p.DaAggiornare = 1;
                p.Presenza = PresenteDiPersona;
            }
        }
    } else if (*richiesta == PresenteDiPersona) {
        p.DaAggiornare = 1;
        p.Presenza = PresenteDiPersona;
    } else if (*richiesta == Rappresentato) {
        if (attuale != PresenteDiPersona ||
            VerificaDelegheDelegato(g_, chiedi) == RispostaMsg::Si) {
            FSD scelta(g_, this);
            Apri(scelta);
        }
    }
    MSFlexGrid1->AggiornaGriglia(false);
}

void FMP::OpzioniPresenza(int riga) {
    if (riga < 1 || riga > g_.Presenti.n()) return;
    g_.PresenteCorrente = riga;
    MSFlexGrid1->ImpostaRigaCorrente(riga);
    // The registered name lists the joint owners; a resumed meeting has only the attendance.
    g_.NomePresente = riga <= g_.Proprietari.n() ? g_.Proprietari[riga].Nome.Pulito()
                                                 : g_.Presenti[riga].Nome.Pulito();
    FSV opzioni(g_, this);
    if (Apri(opzioni) == QDialog::Accepted) {
        Presente& p = g_.Presenti[riga];
        p.Nome = g_.NomePresente.Pulito();
        MSFlexGrid1->ImpostaTesto(riga, ColonnaPresenze::Nome, p.Nome.Pulito());
        if (p.Presenza != Rappresentato) p.Presenza = PresenteDiPersona;
        p.DaAggiornare = 1;
    }
    MSFlexGrid1->AggiornaGriglia(false);
}

void FMP::Conferma() {
    LeggiScriviPresenti(g_, ModoScrivi, g_.Presenti);
    g_.PresentiSalvati.Svuota();
    g_.DelegheSalvate.Svuota();
    g_.DelegatiEsterniSalvati.Svuota();
    Chiudi(QDialog::Accepted);
}

void FMP::Annulla() {
    g_.Presenti = g_.PresentiSalvati;
    g_.Deleghe = g_.DelegheSalvate;
    g_.DelegatiEsterni = g_.DelegatiEsterniSalvati;
    LeggiScriviDeleghe(g_, ModoScrivi);
    LeggiScriviDelegatiEsterni(g_, ModoScrivi);
    g_.PresentiSalvati.Svuota();
    g_.DelegheSalvate.Svuota();
    g_.DelegatiEsterniSalvati.Svuota();
    Chiudi(QDialog::Rejected);
}
