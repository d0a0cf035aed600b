#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct FileInCorso;
class Messaggi;

// Error numbers of the program's file reports, in the classic runtime numbering.
namespace ErroreFile {
constexpr int FileNonTrovato = 53;
constexpr int ErroreIO = 57;
constexpr int DiscoPieno = 61;
constexpr int FineFile = 62;
constexpr int PerifericaNonDisponibile = 68;
constexpr int AutorizzazioneNegata = 70;
constexpr int ErroreAccesso = 75;
// Beyond the classic numbers, which call a write-protected disk "permission denied" like a
// folder the user may not write: the user is told which of the two it is.
constexpr int SolaLettura = 3070;
constexpr int PercorsoNonTrovato = 76;
constexpr int ErroreStampante = 482;
} // namespace ErroreFile

// Maps an operating-system error met on `percorso` to the program's number.
int NumeroErrore(int errnoSistema, const QString& percorso);
QString DescrizioneErrore(int numero);

// The report forms, to the character.
QString TestoErroreOpenBinary(const QString& percorso, int numero);
QString TestoErroreConNome(const QString& operazione, const QString& percorso, int numero);
QString TestoErroreGenerico(int numero);
// Shows a file error (style 0, title "Errore ").
void MostraErroreFile(Messaggi& messaggi, const QString& testo);
struct EsitoFile;
// The warning of a write done whose folder could not be synced, when `esito` carries one
// (style 48, the exclamation's own title). Every writer tells it this way, whatever else it
// says of the write.
void MostraAvvisoFile(Messaggi& messaggi, const EsitoFile& esito);
// Keeps in `avviso` the first warning among the writes of one action.
void TieniAvviso(EsitoFile& avviso, const EsitoFile& esito);

// Opens (creating it when missing) a file for binary reading and writing.
// Returns 0, or the error number after showing the "OpenBinary" report.
int OpenBinary(Messaggi& messaggi, int& numeroFile, const QString& percorso);
// Closes the file if open; always leaves -1 in numeroFile.
int ChiudiFile(Messaggi& messaggi, int& numeroFile);
// Whole content of an open file; 0 or the error number (no report).
int LeggiContenuto(int numeroFile, QByteArray& contenuto);

// The outcome of a low-level file operation that reports nothing itself.
struct EsitoFile {
    int errore = 0;          // 0 when it worked, else the program's error number
    bool inApertura = false; // the failure came before anything was written
    QString percorso;        // the file (or folder) the failure concerns
    // Done, but the folder's sync after the rename failed (the program's error number): the
    // new content is the file's and the step that wrote it is taken; only whether the disk
    // keeps it through a power cut is in doubt. Said to the user, never undone.
    int avviso = 0;
    bool ok() const { return errore == 0; }
};

// The warning of a write done whose folder could not be synced: names the file and says
// that the disk may not have kept the last step.
QString TestoAvvisoSincronizzazione(const QString& percorso, int numero);

// The steps of a durable write, in order; SincronizzazioneCartella is the fsync of the folder
// once the rename is done.
enum class FaseScrittura {
    Creazione,
    Scrittura,
    Sincronizzazione,
    Rinomina,
    SincronizzazioneCartella
};
// Where a process is stopped during a write: with half of the new bytes in the temporary file,
// with the whole temporary file ready but not yet renamed, or once the rename is durable.
enum class IstanteArresto { AMetaDeiDati, PrimaDellaRinomina, DopoLaRinomina };

// What a planned fault does to one durable write.
struct PianoScrittura {
    std::optional<FaseScrittura> fase; // the write fails at this step, with errnoFase
    int errnoFase = 0;
    bool termina = false; // the process ends at `istante` with _exit(codice), as a crash would
    IstanteArresto istante = IstanteArresto::PrimaDellaRinomina;
    int codice = 0;
};

// Faults planned for the disk: a test gives one to the program's Disco to see how every
// writer answers a full disk, a failed rename or a stop midway. The program has none.
class GuastiDisco {
  public:
    virtual ~GuastiDisco() = default;
    // Called once for every durable write, before it touches anything.
    virtual PianoScrittura Piano(const QString& percorso) = 0;
    // The errno planned for every write at `fase`, 0 when none: the lock of the data folder
    // makes its file as a write would, and a full disk refuses it alike.
    virtual int GuastoPrevisto(FaseScrittura fase) const = 0;
};

// The program's durable writes. The wiring owns one and hands it, through the services, to
// every writer; a test builds it with faults of its own.
class Disco {
  public:
    explicit Disco(GuastiDisco* guasti = nullptr) : guasti_(guasti) {}

    // Replaces a file's whole content so that, whatever happens and whenever the machine
    // stops, the file holds either its old or its new bytes: a temporary file in the same
    // folder, fsync, rename over the old one, fsync of the folder. On failure the old file
    // is untouched and no temporary file is left.
    EsitoFile ScriviFileSicuro(const QString& percorso, const QByteArray& dati);
    // Writes `dati` over the start of a file, keeping any bytes beyond them, crash-safely.
    EsitoFile ScriviSopraInizio(const QString& percorso, const QByteArray& dati);
    // Appends to a file (created when missing): the minutes grow this way. The file is
    // rewritten through ScriviFileSicuro, so that a stop midway never leaves half an append.
    EsitoFile AggiungiAFile(const QString& percorso, const QByteArray& dati);
    // Applies the journal of a step interrupted after it was written (see PassoAtomico); the
    // failure (and the journal left in place) when a file could not be written.
    EsitoFile CompletaPassoInterrotto(const QString& cartellaDiLavoro);
    // Makes a working folder anew holding just `file` (names inside it, and contents), in the
    // order given: written aside in a hidden folder of the same parent, then put in the place
    // of whatever folder had the name (an earlier run's, with everything it left). A stop at
    // any point leaves the old folder, no folder (the hidden ones go at the next start), or
    // the new one whole. The first failure, naming its file or folder; the old folder is then
    // untouched.
    EsitoFile CreaCartellaDiLavoro(const QString& cartella,
                                   const std::vector<std::pair<QString, QByteArray>>& file);
    // The mark a working folder gets once its minutes are archived as rich text, with the
    // archive's fingerprint: a resumption then reopens that archive, not the plain text.
    EsitoFile SegnaVerbaleArchiviato(const QString& cartella, const QByteArray& rtf);
    // The errno planned for every write at `fase` (0 on the program's own disk).
    int GuastoPrevisto(FaseScrittura fase) const {
        return guasti_ ? guasti_->GuastoPrevisto(fase) : 0;
    }

  private:
    PianoScrittura PianoDi(const QString& percorso) {
        return guasti_ ? guasti_->Piano(percorso) : PianoScrittura{};
    }

    GuastiDisco* guasti_;
};

// Whether a file's name is that of ScriviFileSicuro's temporary file: one left by a write
// that was stopped is never data.
bool FileTemporaneo(const QString& nome);
// fsync of a folder: a rename or a new entry in it survives a power cut. 0 or errno.
int SincronizzaCartella(const QString& cartella);
// What ScriviSopraInizio would write, for a step of several files.
EsitoFile ContenutoSopraInizio(const QString& percorso, const QByteArray& dati,
                               QByteArray& contenuto);
// Reads a whole file that must exist.
EsitoFile LeggiFile(const QString& percorso, QByteArray& contenuto);

// A step of a meeting that changes several files (an item written into the minutes with
// the new state, a presence change with its sentence, a proxy): the new contents are
// gathered here, then written together into a journal in the working folder (crash-safely),
// applied, and the journal removed. A journal left by a stop is applied again by
// CompletaPassoInterrotto, so a step is on disk whole or not at all. The meeting in course
// owns one; nothing of it lives outside its owner.
class PassoAtomico {
  public:
    explicit PassoAtomico(Disco& disco, QString cartellaDiLavoro = {})
        : disco_(&disco), cartella_(std::move(cartellaDiLavoro)) {}

    void ImpostaCartella(const QString& cartellaDiLavoro) { cartella_ = cartellaDiLavoro; }
    const QString& Cartella() const { return cartella_; }

    // The new content of a file (a later one for the same file replaces it).
    void Scrivi(const QString& percorso, const QByteArray& dati);
    // An append: what the file holds now, counting this step, followed by `dati`.
    EsitoFile Aggiungi(const QString& percorso, const QByteArray& dati);
    bool Vuoto() const { return file_.empty(); }

    struct Esito {
        bool preso = false; // the step is on disk, or in a journal that will be applied
        EsitoFile esito;    // the first failure, naming its file
    };
    // Puts what was gathered on disk and forgets it. A journal left by an earlier step goes
    // first; a step of one file is written directly, the crash-safe writer making it whole.
    Esito Registra();
    // For a save the user is told about at once ("registrato" or not): the step is applied
    // now, and if a file of it cannot be written the files already written get their old
    // bytes back and the journal goes, so that "not saved" stays true at the next start too.
    // Taken only when every file is written (or, should even the undoing fail, when its
    // journal stands and the next start completes it).
    Esito RegistraOAnnulla();
    void Scarta() { file_.clear(); }

  private:
    Disco* disco_;
    QString cartella_;
    std::vector<std::pair<QString, QByteArray>> file_;
};
// The journal of a step not yet applied is there.
bool PassoInSospeso(const QString& cartellaDiLavoro);

// Deletes the working folder of the meeting in course, silently.
void CancellaAssembleaInCorso(const FileInCorso& f);
// Removes a working folder for good, once its minutes are archived: it is first renamed out
// of sight (a stop midway never leaves it to be resumed), then emptied and removed. The
// first failure, naming the file or the folder.
EsitoFile RimuoviCartellaDiLavoro(const QString& cartella);
// A folder of meetings in course holds, besides working folders, only what a removal
// stopped midway left (names beginning with a dot).
bool CartellaRimossa(const QString& nome);
// Those leftovers, removed quietly.
void PulisciCartelleRimosse(const QString& cartellaInCorso);

// The archive `rtf` is the one the folder's mark names.
bool VerbaleGiaArchiviato(const QString& cartella, const QByteArray& rtf);
