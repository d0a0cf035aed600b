#include "FIMDA.h"

#include "Avvio.h"
#include "Caratteri.h"
#include "FDGAmod.h"
#include "FSFDA.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "Striscione.h"
#include "Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
// "Inserimento / modifica dati assemblea"
constexpr const char* kTitolo = "Xvl43_]V''$38~++7Fv44NH\\_22j3539+l,riRM42TQ!*";
} // namespace

FIMDA::FIMDA(Globali& g, QWidget* genitore)
    : FinestraZelmora(*g.messaggi, g.Clic(), genitore), g_(g) {
    setObjectName(QStringLiteral("FIMDA"));
    ImpostaDimensioniTwips(8280, 3840);
    setWindowTitle(DecodificaTesto(QLatin1String(kTitolo)));

    Picture1 = NuovaCorniceStriscione(this);
    PosizionaTwips(Picture1, 240, 240, 7800, 2160);
    Label1 = NuovoTitoloStriscione(Picture1, QStringLiteral("Label1"),
                                   QStringLiteral("Inserimento / modifica dati assemblea"), 28);
    PosizionaTwips(Label1, 60, 60, 7680, 2040);

    static const char* const comandi[] = {"Nuova Assemblea", "Modifica Dati Assemblea", "Annulla"};
    for (int i = 0; i < 3; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_%1").arg(i),
                               QString::fromUtf8(comandi[i]), true);
        PosizionaTwips(b, 240 + i * 2640, 2760, 2520, 615);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdAvantiAnnulla[i] = b;
    }
}

void FIMDA::Premi(int indice) {
    switch (indice) {
    case NuovaAssemblea: {
        g_.ModificaAssemblea = 0;
        FDGAmod convocazioni(g_, this);
        Apri(convocazioni);
        break;
    }
    case ModificaDatiAssemblea: {
        if (CartellaSenzaFile(g_.CartellaAssemblee)) {
            Messaggio(QStringLiteral("NON CI SONO FILE RELATIVI AD ASSEMBLEE"),
                      StileMsg::Esclamazione);
            break;
        }
        g_.AvvioAssemblea = 0;
        // A meeting chosen earlier in this run must not count as chosen now.
        g_.ChiudiCatena = 0;
        {
            FSFDA selezione(g_, this);
            Apri(selezione);
        }
        if (g_.ChiudiCatena == 0 && !g_.AssembleaCorrente.Condominio.Vuoto()) {
            g_.ModificaAssemblea = 1;
            FDGAmod convocazioni(g_, this);
            Apri(convocazioni);
        }
        break;
    }
    default:
        break;
    }
    Chiudi();
}

void ApriPreparazioneAssemblea(Globali& g, QWidget* genitore) {
    FIMDA menu(g, genitore);
    menu.exec();
}
