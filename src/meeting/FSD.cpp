#include "FSD.h"

#include "Caratteri.h"
#include "ComboSemplice.h"
#include "Deleghe.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "GrigliaFlex.h"
#include "MDQRV.h"
#include "Twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

FSD::FSD(Globali& g, QWidget* genitore)
    : FinestraZelmora(*g.messaggi, g.Clic(), genitore, true), g_(g) {
    setObjectName(QStringLiteral("FSD"));
    setWindowTitle(QStringLiteral("Scelta del delegato"));
    ImpostaDimensioniTwips(6000, 5100);

    const int i = g_.PresenteCorrente;
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Proprietario che delega"));
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setStyleSheet(QStringLiteral("background: transparent;"));
    Text1->setFont(CarattereComandi());
    Text1->setText(QLatin1Char(' ') + QString::number(i) + QStringLiteral(") ") +
                   (i >= 1 && i <= g_.Presenti.n() ? g_.Presenti[i].Nome.Pulito() : QString()));
    PosizionaTwips(Text1, 240, 120, 5520, 315);

    Frame1 = new QGroupBox(QStringLiteral("  Delega: "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PosizionaTwips(Frame1, 240, 500, 5520, 3700);
    Combo1 = new ComboSemplice(QStringLiteral("Combo1"), Frame1);
    PosizionaTwips(Combo1, 120, 300, 5280, 3280);
    for (const CandidatoDelegato& c : CandidatiDelegato(g_, i))
        Combo1->AggiungiVoce(c.nome, c.codice);
    Combo1->Ordina();
    Combo1->Casella()->setMaxLength(64);
    connect(Combo1, &ComboSemplice::DoppioClic, this, [this] {
        if (Clic().ControlloDoppioClic(IntervalloClic)) return;
        Conferma();
    });

    static const char* const didascalie[] = {"Conferma", "Annulla"};
    for (int k = 0; k < 2; ++k) {
        auto* b = NuovoComando(this, QStringLiteral("cmdImpostaDelegato_%1").arg(k),
                               QString::fromUtf8(didascalie[k]), true);
        PosizionaTwips(b, 240 + k * 1700, 4350, 1540, 500);
        cmdImpostaDelegato[static_cast<size_t>(k)] = b;
    }
    cmdImpostaDelegato[0]->setDefault(true);
    connect(cmdImpostaDelegato[0], &QPushButton::clicked, this, &FSD::Conferma);
    connect(cmdImpostaDelegato[1], &QPushButton::clicked, this, [this] { Chiudi(); });
    Combo1->setFocus();
}

void FSD::Conferma() {
    if (PulisciStringa(Combo1->Testo()).isEmpty()) {
        Messaggio(QStringLiteral("NON E' STATO IMPOSTATO IL DELEGATO"), StileMsg::Esclamazione);
        return;
    }
    const int presente = g_.PresenteCorrente;
    const int indice = Combo1->IndiceSelezionato();
    CandidatoDelegato scelto;
    if (indice >= 0) scelto = {Combo1->TestoVoce(indice), Combo1->DatoVoce(indice).toInt()};
    const CandidatoDelegato delegato =
        IdentificaDelegato(g_, presente, Combo1->Testo(), indice >= 0 ? &scelto : nullptr);
    AssegnaDelega(g_, presente, delegato,
                  [this](const QString& testo, int stile, const QString& titolo) {
                      return Messaggio(testo, stile, titolo);
                  });
    Chiudi(QDialog::Accepted);
}
