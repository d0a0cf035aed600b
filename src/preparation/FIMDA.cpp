#include "FIMDA.h"

#include "Avvio.h"
#include "Caratteri.h"
#include "FDGAmod.h"
#include "FSFDA.h"
#include "FunStrin.h"
#include "MDQRV.h"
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

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PosizionaTwips(Picture1, 240, 240, 7800, 2160);
    Label1 = new QLabel(QStringLiteral("Inserimento / modifica dati assemblea"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Carattere(QStringLiteral("Times New Roman"), 28, true, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label1->setPalette(p);
    PosizionaTwips(Label1, 60, 60, 7680, 2040);

    static const char* const comandi[] = {"Nuova Assemblea", "Modifica Dati Assemblea", "Annulla"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(comandi[i]), this);
        b->setObjectName(QStringLiteral("cmdAvantiAnnulla_%1").arg(i));
        b->setFont(CarattereComandi());
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        PosizionaTwips(b, 240 + i * 2640, 2760, 2520, 615);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdAvantiAnnulla[i] = b;
        RegistraComando(b);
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
