/*
 * Builds the import's file picker: a drive list, a folder tree rooted at the drive, a file list of
 * the folder and a read-only box with the chosen file's name. Drive and folder changes come back
 * through the lists' Cambiata callbacks into CambiaUnita and CambiaCartella, which keep the lists
 * and the name box in step. Premi(Seleziona) stores folder and name in the StatoConversione, runs
 * ConvertiElenco with the dialog's commands suspended and closes as Accepted; by default
 * ConvertiElenco forwards to the free function with the same services, paths, condominium and
 * conversion state.
 */
#include "FSF.h"

#include "AccessoFile.h"
#include "Caratteri.h"
#include "DatiCondominii.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "ListaCartelle.h"
#include "ListaFile.h"
#include "ListaUnita.h"
#include "MDQRV.h"
#include "Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// "Scelta del file da convertire"
constexpr const char* kTitolo = "42{zJYU1B&,<w38mgw3944460EVS-<34*+l~v";

// A folder can be listed only when it is a directory the process may both read and enter (the
// executable permission).
bool Leggibile(const QString& cartella) {
    const QFileInfo i(cartella);
    return i.isDir() && i.isReadable() && i.isExecutable();
}

} // namespace

QString FSF::Titolo() {
    return DecodificaTesto(QLatin1String(kTitolo));
}

FSF::FSF(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
         StatoConversione& conversione, QWidget* genitore)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore, true), servizi_(servizi),
      percorsi_(percorsi), condominio_(condominio), conversione_(conversione) {
    setObjectName(QStringLiteral("FSF"));
    setWindowTitle(Titolo());
    // Stored as a member so that the conversion can be replaced; the default captures this
    // dialog's references, which must outlive it.
    ConvertiElenco = [this](QWidget* genitore) {
        ::ConvertiElenco(servizi_, percorsi_, condominio_, conversione_, genitore);
    };
    ImpostaDimensioniTwips(7080, 5700);

    auto etichetta = [this](const char* testo, const char* nome, double x, double y, double l) {
        auto* e = new QLabel(QString::fromUtf8(testo), this);
        e->setObjectName(QString::fromUtf8(nome));
        e->setFont(CarattereComandi());
        PosizionaTwips(e, x, y, l, 300);
        return e;
    };
    Label1 = etichetta("Disco :", "Label1", 240, 120, 3000);
    Drive1 = new ListaUnita(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    PosizionaTwips(Drive1, 240, 420, 3000, 360);
    Label2 = etichetta("Cerca in :", "Label2", 240, 900, 3000);
    Dir1 = new ListaCartelle(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    PosizionaTwips(Dir1, 240, 1200, 3000, 2940);
    File1 = new ListaFile(this);
    File1->setObjectName(QStringLiteral("File1"));
    PosizionaTwips(File1, 3480, 420, 3360, 3720);
    Label3 = etichetta("Nome File:", "Label3", 240, 4380, 1200);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(CarattereComandi());
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    PosizionaTwips(Text1, 1440, 4320, 5400, 400);

    static const char* const didascalie[] = {"Seleziona", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("cmdSelezioneFile_%1").arg(i),
                               QString::fromUtf8(didascalie[i]));
        PosizionaTwips(b, 240 + i * 2040, 4920, 1800, 540);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdSelezioneFile[i] = b;
    }

    // Starts where the last listing was chosen in this run, else in the home folder.
    QString inizio = conversione_.CartellaFileDaConvertire;
    // A start folder that is unset, no longer readable or the temporary folder is replaced by the
    // home folder.
    if (inizio.isEmpty() || !Leggibile(inizio) || QDir(inizio) == QDir(percorsi_.CartellaTmp))
        inizio = QDir::homePath();
    // Order matters: the drive list is refreshed and set to the start's drive before the tree
    // takes that drive as its root, and the file list then follows the path the tree actually
    // shows.
    Drive1->Aggiorna();
    Drive1->MostraUnitaDi(inizio);
    Dir1->ImpostaRadice(Drive1->Unita());
    Dir1->ImpostaPercorso(inizio);
    File1->ImpostaModello(QStringLiteral("*.*"));
    File1->ImpostaPercorso(Dir1->Percorso());

    // The lists report the user's changes of drive and folder through these callbacks.
    Drive1->Cambiata = [this](const QString& p) { CambiaUnita(p); };
    Dir1->Cambiata = [this](const QString& p) { CambiaCartella(p); };
    connect(File1, &ListaFile::Premuto, this, [this](int, Qt::MouseButton b) {
        // A press below the entries leaves the name box as it was.
        if (b == Qt::LeftButton && File1->IndiceCorrente() >= 0) Text1->setText(File1->NomeFile());
    });
    connect(File1, &ListaFile::DoppioClic, this, [this](int) {
        // A double click that the click clock does not accept for IntervalloDoppioClicFile does
        // nothing; an accepted one presses Seleziona, which still needs a name in Text1.
        if (!Clic().ClicAccettato(IntervalloDoppioClicFile)) return;
        Premi(Seleziona);
    });
}

void FSF::CambiaUnita(const QString& percorso) {
    // A drive that cannot be listed is reported, as permission denied when the path exists and as
    // device unavailable otherwise, and Ripristina puts the drive list back, leaving tree and
    // files as they were.
    if (!Leggibile(percorso)) {
        const int numero = QFileInfo::exists(percorso) ? ErroreFile::AutorizzazioneNegata
                                                       : ErroreFile::PerifericaNonDisponibile;
        ConComandiSospesi([&] { MostraErroreFile(servizi_, TestoErroreGenerico(numero)); });
        Drive1->Ripristina();
        return;
    }
    Dir1->ImpostaRadice(percorso);
    Dir1->ImpostaPercorso(percorso);
    // Going through CambiaCartella also clears the name chosen on the old drive.
    CambiaCartella(percorso);
}

void FSF::CambiaCartella(const QString& percorso) {
    File1->ImpostaPercorso(percorso);
    // The name shown belonged to the folder left behind.
    Text1->clear();
}

void FSF::Premi(int indice) {
    if (indice == Annulla) {
        // Closes with no result, as the window's own close does through RichiestaChiusura.
        Chiudi();
        return;
    }
    // The name is checked after PulisciStringa; with nothing left the user is asked to choose a
    // file and the dialog stays open.
    if (PulisciStringa(Text1->text()).isEmpty()) {
        Messaggio(QStringLiteral("SELEZIONARE IL FILE DA CONVERTIRE"), StileMsg::Esclamazione,
                  QString());
        return;
    }
    QString cartella = Dir1->Percorso();
    // The folder is stored with a trailing '/', so the name can be joined to it directly, and it
    // is the start folder of the next picker in this run.
    if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    conversione_.CartellaFileDaConvertire = cartella;
    conversione_.NomeFileDaConvertire = Text1->text();
    // The conversion runs while this dialog is still open with its commands suspended; the dialog
    // closes as Accepted after it returns, whatever it did.
    if (ConvertiElenco) ConComandiSospesi([this] { ConvertiElenco(this); });
    Chiudi(QDialog::Accepted);
}
