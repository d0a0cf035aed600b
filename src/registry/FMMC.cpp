/*
 * Builds the condominium data menu: a row of five commands under a banner, each sized to its
 * caption, with the window sized to fit the row. Premi sends new and modify to ApriCondominio, and
 * the menu stays open; conversion and import go to ApriConversione or ApriImportazione, and the
 * menu then closes. Fine closes the menu. The three callbacks are set in the constructor to the
 * program's own dialogs, and they are public members that can be replaced.
 */
#include "FMMC.h"

#include "Caratteri.h"
#include "ComandiSospesi.h"
#include "DatiCondominii.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "Striscione.h"
#include "Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {
// "Dati dei condominii"
constexpr const char* kTitolo = "UykO0DP^+i333830`d7FpNNG";
} // namespace

QString FMMC::Titolo() {
    return DecodificaTesto(QLatin1String(kTitolo));
}

FMMC::FMMC(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
           StatoConversione& conversione, QWidget* genitore)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore), servizi_(servizi),
      percorsi_(percorsi), condominio_(condominio), conversione_(conversione) {
    setObjectName(QStringLiteral("FMMC"));
    setWindowTitle(Titolo());

    static const char* const didascalie[] = {
        "Inserimento Dati Nuovo Condominio", "Modifica dati condominio",
        "Conversione dati da altro programma", "Fine", "Importazione da foglio elettronico"};
    const QFontMetrics fm(CarattereComandi());
    const int margine = Px(360), spazio = Px(180), altezza = Px(660);
    int x = margine;
    // The order of the loop is the order on screen, so the import (4) sits between the conversion
    // and Fine, while each button keeps its index in cmdModDatiCond and in Premi.
    for (int i : {0, 1, 2, 4, 3}) {
        auto* b = NuovoComando(this, QStringLiteral("cmdModDatiCond_%1").arg(i),
                               QString::fromUtf8(didascalie[i]));
        // Each button is at least Px(1200) wide, or its caption plus Px(400) if that is wider. A
        // caption Px(1000) wide gives Px(1400).
        const int l = std::max(Px(1200), fm.horizontalAdvance(b->text()) + Px(400));
        b->setGeometry(x, Px(2580), l, altezza);
        x += l + spazio;
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdModDatiCond[i] = b;
    }
    // x has run one spacing past the last button, so that spacing is taken back and the right
    // margin added to make the width.
    const int larghezza = x - spazio + margine;
    setFixedSize(larghezza, Px(2580) + altezza + Px(300));

    Picture1 = NuovaCorniceStriscione(this);
    Picture1->setGeometry(margine, Px(180), larghezza - 2 * margine, Px(2220));
    Label1 = NuovoTitoloStriscione(Picture1, QStringLiteral("Label1"),
                                   QStringLiteral("Inserimento modifica dati condominii"), 48);
    Label1->setGeometry(Picture1->contentsRect());

    ApriCondominio = [this](bool modifica, QWidget* genitore) {
        ::ApriCondominio(servizi_, percorsi_, condominio_, modifica, genitore);
    };
    ApriConversione = [this](QWidget* genitore) {
        ApriSelezioneFile(servizi_, percorsi_, condominio_, conversione_, genitore);
    };
    ApriImportazione = [this](QWidget* genitore) {
        ApriImportazioneFoglio(servizi_, percorsi_, condominio_, genitore);
    };
}

void FMMC::Premi(int indice) {
    switch (indice) {
    case NuovoCondominio:
    case ModificaCondominio: {
        if (ApriCondominio)
            ConComandiSospesi([&] { ApriCondominio(indice == ModificaCondominio, this); });
        break;
    }
    case Conversione:
    case Importazione: {
        // A missing callback does nothing, and the menu stays open.
        const auto& apri = indice == Conversione ? ApriConversione : ApriImportazione;
        if (!apri) return;
        {
            // The inner block ends the ComandiSospesi on the buttons before Chiudi runs.
            ComandiSospesi sospesi(cmdModDatiCond);
            apri(this);
        }
        Chiudi();
        break;
    }
    default:
        Chiudi();
        break;
    }
}
