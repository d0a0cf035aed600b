#include "FMMC.h"

#include "Caratteri.h"
#include "ComandiSospesi.h"
#include "FIMC.h"
#include "FSF.h"
#include "FunStrin.h"
#include "MDQRV.h"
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

FMMC::FMMC(Globali& g, QWidget* genitore)
    : FinestraZelmora(*g.messaggi, g.Clic(), genitore), g_(g) {
    setObjectName(QStringLiteral("FMMC"));
    setWindowTitle(Titolo());

    static const char* const didascalie[] = {"Inserimento Dati Nuovo Condominio",
                                             "Modifica dati condominio",
                                             "Conversione dati da altro programma", "Fine"};
    const QFontMetrics fm(CarattereComandi());
    const int margine = Px(360), spazio = Px(180), altezza = Px(660);
    int x = margine;
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(didascalie[i]), this);
        b->setObjectName(QStringLiteral("cmdModDatiCond_%1").arg(i));
        b->setFont(CarattereComandi());
        b->setAutoDefault(false);
        const int l = std::max(Px(1200), fm.horizontalAdvance(b->text()) + Px(400));
        b->setGeometry(x, Px(2580), l, altezza);
        x += l + spazio;
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdModDatiCond[i] = b;
    }
    const int larghezza = x - spazio + margine;
    setFixedSize(larghezza, Px(2580) + altezza + Px(300));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setGeometry(margine, Px(180), larghezza - 2 * margine, Px(2220));
    Label1 = new QLabel(QStringLiteral("Inserimento modifica dati condominii"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Carattere(QStringLiteral("Times New Roman"), 48, true, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label1->setPalette(p);
    Label1->setGeometry(Picture1->contentsRect());

    RegistraComandi({cmdModDatiCond[0], cmdModDatiCond[1], cmdModDatiCond[2], cmdModDatiCond[3]});
    ApriConversione = [this](QWidget* genitore) { ApriSelezioneFile(g_, genitore); };
}

void FMMC::Premi(int indice) {
    switch (indice) {
    case NuovoCondominio:
    case ModificaCondominio: {
        g_.ModificaCondominio = indice == ModificaCondominio ? 1 : 0;
        FIMC finestra(g_, this);
        Apri(finestra);
        break;
    }
    case Conversione:
        if (!ApriConversione) return; // arrives with the import
        {
            ComandiSospesi sospesi(cmdModDatiCond);
            ApriConversione(this);
        }
        Chiudi();
        break;
    default:
        Chiudi();
        break;
    }
}
