/*
 * Menu that either starts the window for a new meeting or for the modification of one, and
 * produces the meeting's PDF papers. Premi runs ApriAssemblea with this window's commands
 * suspended, then closes for every command. The five document buttons call ProduciDocumento with a
 * Scrivania. That Scrivania is the one passed in, or else a desktop one that the window creates
 * and owns, and the menu stays open afterwards.
 */
#include "FIMDA.h"

#include "Caratteri.h"
#include "CatenaPreparazione.h"
#include "ComandiDocumenti.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "Scrivania.h"
#include "Striscione.h"
#include "Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
// "Inserimento / modifica dati assemblea"
constexpr const char* kTitolo = "Xvl43_]V''$38~++7Fv44NH\\_22j3539+l,riRM42TQ!*";
} // namespace

FIMDA::FIMDA(ServiziProgramma& servizi, const Percorsi& percorsi, AssembleaPreparata& preparata,
             FileInCorso& inCorso, SegnaliCatena& segnali, QWidget* genitore, Scrivania* scrivania)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore), servizi_(servizi),
      percorsi_(percorsi), preparata_(preparata), inCorso_(inCorso), segnali_(segnali),
      scrivania_(scrivania) {
    // The default forwards to the chain's ApriAssemblea with this window's references; the lambda
    // captures this.
    ApriAssemblea = [this](bool modifica, QWidget* genitore) {
        ::ApriAssemblea(servizi_, percorsi_, preparata_, inCorso_, segnali_, modifica, genitore);
    };
    setObjectName(QStringLiteral("FIMDA"));
    // This size is provisional: AggiungiDocumenti sets it again, taller, to make room for the row
    // of papers.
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
    AggiungiDocumenti();
}

// Defined here, where Scrivania is complete, because the unique_ptr member's destructor needs the
// full type.
FIMDA::~FIMDA() = default;

// The meeting's papers, in a row of their own under the menu's commands.
void FIMDA::AggiungiDocumenti() {
    // With no Scrivania given, the window creates a desktop one and owns it, so scrivania_ is
    // never null after this.
    if (!scrivania_) {
        scrivaniaPropria_ = std::make_unique<ScrivaniaDiSistema>();
        scrivania_ = scrivaniaPropria_.get();
    }
    ImpostaDimensioniTwips(8280, 5640);
    lblDocumenti = new QLabel(QStringLiteral("Documenti dell'assemblea (PDF):"), this);
    lblDocumenti->setObjectName(QStringLiteral("lblDocumenti"));
    lblDocumenti->setFont(CarattereComandi());
    PosizionaTwips(lblDocumenti, 240, 3540, 7800, 300);
    static const char* const documenti[] = {"Avvisi di convocazione", "Avviso a un condomino",
                                            "Foglio presenze", "Un file per condomino e posta",
                                            "Riepilogo delle votazioni"};
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = NuovoComando(this, QStringLiteral("cmdDocumenti_%1").arg(i),
                                      QString::fromUtf8(documenti[i]), true);
        // The notices one owner at a time go under the notices of all.
        PosizionaTwips(b, 240 + (i % 3) * 2640, 3900 + (i / 3) * 720, 2520, 615);
        connect(b, &QPushButton::clicked, this, [this, i] { PremiDocumento(i); });
        cmdDocumenti[static_cast<size_t>(i)] = b;
    }
}

void FIMDA::PremiDocumento(int indice) {
    static const DocumentoAssemblea tipi[] = {
        DocumentoAssemblea::Avvisi, DocumentoAssemblea::AvvisoSingolo,
        DocumentoAssemblea::FoglioPresenze, DocumentoAssemblea::AvvisiSeparati,
        DocumentoAssemblea::RiepilogoVotazioni};
    // An index outside 0..4 does nothing. Otherwise the index picks from tipi, whose order matches
    // the button labels.
    if (indice < 0 || indice > 4) return;
    ProduciDocumento(*this, servizi_, percorsi_, preparata_, inCorso_, segnali_, *scrivania_,
                     tipi[indice]);
}

void FIMDA::Premi(int indice) {
    switch (indice) {
    case NuovaAssemblea:
    case ModificaDatiAssemblea:
        if (ApriAssemblea)
            ConComandiSospesi([&] { ApriAssemblea(indice == ModificaDatiAssemblea, this); });
        break;
    default:
        break;
    }
    // The menu closes after every command, including Annulla, once any window it opened has
    // returned.
    Chiudi();
}
