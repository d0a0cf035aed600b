/*
 * Lists the files of the meetings folder, keeps only names AnalizzaNomeAssemblea accepts, and lets
 * the user pick one. Premi validates the name in the read-only field and stores it as the choice.
 * Each static entry point runs the window with exec(), takes Scelta() before the window is
 * destroyed, and passes the name to CaricaScelta. CaricaScelta loads the meeting and, only for the
 * run's entry, also marks it as in progress and prepares its management. Clicks that come too soon
 * after the window opens clear the current row instead of acting.
 */
#include "FSFDA.h"

#include "Assemblee.h"
#include "Caratteri.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "ListaFile.h"
#include "MDQRV.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
// "Selezione assemblea"
constexpr const char* kTitolo = "42}s43W]T,,p36-wn7F{L42O";
} // namespace

FSFDA::FSFDA(Messaggi& messaggi, OrologioClic clic, const QString& cartellaAssemblee,
             QWidget* genitore)
    : FinestraZelmora(messaggi, clic, genitore, true) {
    setObjectName(QStringLiteral("FSFDA"));
    ImpostaDimensioniTwips(6360, 5700);
    setWindowTitle(DecodificaTesto(QLatin1String(kTitolo)));
    const QFont carattere = CarattereComandi();

    File1 = new ListaFile(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Assemblee"));
    File1->setFont(carattere);
    PosizionaTwips(File1, 240, 240, 5880, 3255);
    File1->ImpostaPercorso(cartellaAssemblee);
    // Only the meetings: any other file in the folder would be taken apart into garbage.
    for (int i = File1->Conteggio() - 1; i >= 0; --i)
        if (!AnalizzaNomeAssemblea(File1->Voce(i))) delete File1->takeItem(i);
    File1->ImpostaIndiceCorrente(-1);

    Label1 = new QLabel(QStringLiteral("File selezionato:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(carattere);
    PosizionaTwips(Label1, 240, 3660, 5880, 330);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFont(carattere);
    PosizionaTwips(Text1, 240, 3990, 5880, 375);
    // The field starts with the first name listed, so "Avanti ..." pressed without a click takes
    // that meeting.
    Text1->setText(File1->Voce(0));

    static const char* const comandi[] = {"Avanti ...", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        // The loop index is both the slot in cmdSelezioneFile and the command Premi receives, so
        // comandi must keep the order Avanti = 0, Annulla = 1.
        auto* b = NuovoComando(this, QStringLiteral("cmdSelezioneFile_%1").arg(i),
                               QString::fromUtf8(comandi[i]), true);
        PosizionaTwips(b, 1200 + i * 2160, 4680, 1800, 555);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdSelezioneFile[i] = b;
    }

    // Too soon after the window came up, the click belongs to the window that closed.
    connect(File1, &ListaFile::Premuto, this, [this](int indice, Qt::MouseButton pulsante) {
        // Only the left button changes the choice; a press too soon after opening just drops the
        // row highlight, and the field keeps its name.
        if (pulsante != Qt::LeftButton) return;
        if (Clic().ControlloDoppioClic(IntervalloClic)) {
            File1->ImpostaIndiceCorrente(-1);
            return;
        }
        // A negative index leaves the field as it was.
        if (indice >= 0) Text1->setText(File1->Voce(indice));
    });
    connect(File1, &ListaFile::Clic, this, [this](int) {
        if (Clic().ControlloDoppioClic(IntervalloClic)) File1->ImpostaIndiceCorrente(-1);
    });
    connect(File1, &ListaFile::DoppioClic, this, [this](int) {
        if (!Clic().ClicAccettato(IntervalloClic)) {
            File1->ImpostaIndiceCorrente(-1);
            return;
        }
        // Premi(Avanti) reads the name from Text1, not from the row that was double-clicked.
        Premi(Avanti);
    });
}

void FSFDA::Premi(int indice) {
    if (indice == Annulla) {
        // An empty choice is what tells CaricaScelta that nothing was picked.
        scelta_.clear();
        Chiudi();
        return;
    }
    // The field is cleaned and checked with the same rule as the list, so an empty or foreign name
    // keeps the window open with a message.
    const QString nome = PulisciStringa(Text1->text());
    if (nome.isEmpty() || !AnalizzaNomeAssemblea(nome)) {
        Messaggio(QStringLiteral("SELEZIONARE IL FILE DATI ASSEMBLEA"), StileMsg::Esclamazione);
        return;
    }
    scelta_ = nome;
    Chiudi(QDialog::Accepted);
}

namespace {

// Loads the meeting chosen in the window, and prepares its run when one starts (`avvio`);
// "Annulla" (nothing chosen) answers false.
bool CaricaScelta(ServiziProgramma& servizi, const Percorsi& percorsi,
                  AssembleaPreparata& preparata, FileInCorso& inCorso, SegnaliCatena& segnali,
                  const QString& scelta, bool avvio) {
    // An empty name means "Annulla": nothing is loaded and no state changes.
    if (scelta.isEmpty()) return false;
    CaricaAssemblea(servizi, percorsi, preparata, inCorso, scelta);
    // Only the run's entry marks the meeting as in progress and then prepares its management, both
    // after the meeting is loaded.
    if (avvio) {
        ImpostaAssembleaInCorso(percorsi, inCorso);
        PreparaGestione(servizi, inCorso, segnali);
    }
    // The result depends on what was loaded: a chosen file whose condominium comes back empty
    // still answers false.
    return !preparata.AssembleaCorrente.Condominio.Vuoto();
}

} // namespace

bool FSFDA::ScegliAssembleaPreparata(ServiziProgramma& servizi, const Percorsi& percorsi,
                                     AssembleaPreparata& preparata, FileInCorso& inCorso,
                                     SegnaliCatena& segnali, QWidget* genitore) {
    QString scelta;
    {
        // The window lives in its own block, so it is destroyed before loading begins; only the
        // chosen name leaves the block.
        FSFDA selezione(servizi, servizi.Clic(), percorsi.CartellaAssemblee, genitore);
        selezione.exec();
        scelta = selezione.Scelta();
    }
    return CaricaScelta(servizi, percorsi, preparata, inCorso, segnali, scelta, false);
}

bool FSFDA::ScegliAssembleaDaAvviare(ServiziProgramma& servizi, const Percorsi& percorsi,
                                     AssembleaPreparata& preparata, FileInCorso& inCorso,
                                     SegnaliCatena& segnali, QWidget* genitore) {
    QString scelta;
    {
        FSFDA f(servizi, servizi.Clic(), percorsi.CartellaAssemblee, genitore);
        QPoint origine;
        // The window is placed at an offset of Px(360), Px(240) from the top-left of the parent's
        // screen, or of the primary screen when there is no parent; when no screen is found, the
        // offset is taken from (0, 0).
        if (const QScreen* s = genitore ? genitore->screen() : QGuiApplication::primaryScreen())
            origine = s->geometry().topLeft();
        f.move(origine + QPoint(Px(360), Px(240)));
        f.exec();
        scelta = f.Scelta();
    }
    return CaricaScelta(servizi, percorsi, preparata, inCorso, segnali, scelta, true);
}
