/*
 * Builds the fixed-size main window and dispatches its commands. Four buttons are stacked on the
 * right, and a banner on the left holds the three-part name and the version label. Premi turns a
 * button index into one of the chains it was handed: it disables all four buttons while the chain
 * runs and enables them again when the chain returns. Carica performs the start-up preparation. It
 * looks for a meeting to resume only when a meeting in course already existed, and only after
 * marking that the previous minutes are to be replaced.
 */
#include "FQRV.h"

#include "Avvio.h"
#include "Caratteri.h"
#include "FunStrin.h"
#include "Globali.h"
#include "Striscione.h"
#include "Twips.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>

namespace {
// "Zelmora - Gestione delle assemblee condominiali", kept encoded like every title.
constexpr const char* kTitolo = "K}sK4246Zbdp10;w7F{vN420EQY/&34x>v7Fvw4344JS1D'$<=0Fkdzr4345Y";
} // namespace

QString FQRV::Titolo() {
    return DecodificaTesto(QLatin1String(kTitolo));
}

// The flags leave only a title bar and a close button, and together with the fixed size the window
// cannot be resized.
FQRV::FQRV(Globali& g, CateneFQRV catene, QWidget* genitore)
    : QWidget(genitore, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      g_(g), catene_(std::move(catene)) {
    setObjectName(QStringLiteral("FQRV"));
    setFixedSize(Px(10080), Px(5808));

    static const char* const didascalie[] = {"Gestione Assemblea", "Preparazione Assemblea",
                                             "Inserimento/modifica dati condominii ", "Fine"};
    // Buttons sit 960 twips apart from a top of 240, so the Fine button (i = 3) starts at 240 + 3
    // × 960 = 3120.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(didascalie[i]), this);
        b->setObjectName(QStringLiteral("btnComandiPrincipali_%1").arg(i));
        b->setFont(CarattereComandi());
        b->setCursor(Qt::PointingHandCursor);
        PosizionaTwips(b, 7080, 240 + i * 960, 2535, 615);
        // The index is captured by value, so each button reports its own position in the array.
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        btnComandiPrincipali[i] = b;
    }
    btnComandiPrincipali[GestioneAssemblea]->setIcon(
        style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    Picture1 = NuovaCorniceStriscione(this);
    PosizionaTwips(Picture1, 360, 240, 6375, 5295);
    // The name in three large lines, one above the other.
    static const char* const parti[] = {"Zel", "mo", "ra"};
    // Each line is 1300 twips tall from a top of 240, so the third line starts at 240 + 2 × 1300 =
    // 2840.
    for (int i = 0; i < 3; ++i) {
        auto* l = NuovoTitoloStriscione(Picture1, QStringLiteral("Label1_%1").arg(i),
                                        QString::fromUtf8(parti[i]), 48);
        PosizionaTwips(l, 0, 240 + i * 1300, 6375, 1300);
        Label1[i] = l;
    }
    LblVer = new QLabel(QStringLiteral("Versione " ZELMORA_VERSIONE), Picture1);
    LblVer->setObjectName(QStringLiteral("LblVer"));
    LblVer->setFont(Carattere(QStringLiteral("MS Sans Serif"), 12, true));
    LblVer->setAlignment(Qt::AlignCenter);
    PosizionaTwips(LblVer, 0, 4440, 6375, 480);

    setWindowTitle(Titolo());
}

void FQRV::Carica(const QLocale& locale) {
    // Cleared before the start-up work, so a resumption left over from an earlier load does not
    // carry into this one.
    g_.RipresaInCorso = StatoRipresa::Nessuna;
    const bool inCorsoEsisteva = PreparaAvvio(g_, g_, locale);
    // Without a meeting in course there is nothing to resume, and the minutes setting is left as
    // it was.
    if (!inCorsoEsisteva) return;
    g_.MantieniVerbale = VerbalePrecedente::Sostituisci;
    if (catene_.CercaRipresa) catene_.CercaRipresa(*this);
}

void FQRV::AbilitaComandiPrincipali(bool abilitati) {
    for (QPushButton* b : btnComandiPrincipali)
        b->setEnabled(abilitati);
}

void FQRV::Premi(int indice) {
    // Closing needs no disabling, so this returns before the buttons are touched.
    if (indice == Fine) {
        close();
        return;
    }
    // All four buttons stay disabled until the chain returns, so a second command cannot start
    // while a chain is open.
    AbilitaComandiPrincipali(false);
    switch (indice) {
    case GestioneAssemblea:
        // With no files in the meetings folder, the user gets the message and the chain is not
        // started.
        if (CartellaSenzaFile(g_.CartellaAssemblee)) {
            g_.MostraMessaggio(QStringLiteral("NON CI SONO FILE RELATIVI AD ASSEMBLEE"),
                               StileMsg::Esclamazione, QString());
        } else {
            if (catene_.GestioneAssemblea) catene_.GestioneAssemblea(this);
        }
        break;
    case PreparazioneAssemblea:
        if (CartellaSenzaFile(g_.CartellaCondominii)) {
            g_.MostraMessaggio(QStringLiteral("NON CI SONO CONDOMINII CONFIGURATI"),
                               StileMsg::Esclamazione, QString());
        } else {
            if (catene_.PreparazioneAssemblea) catene_.PreparazioneAssemblea(this);
        }
        break;
    case DatiCondominii:
        if (catene_.DatiCondominii) catene_.DatiCondominii(this);
        break;
    // An unknown index starts nothing, but the buttons are still disabled and enabled again.
    default:
        break;
    }
    AbilitaComandiPrincipali(true);
}
