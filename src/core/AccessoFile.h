#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct Globali;

// Error numbers of the program's file reports, in the classic runtime numbering.
namespace ErroreFile {
constexpr int FileNonTrovato = 53;
constexpr int ErroreIO = 57;
constexpr int DiscoPieno = 61;
constexpr int FineFile = 62;
constexpr int PerifericaNonDisponibile = 68;
constexpr int AutorizzazioneNegata = 70;
constexpr int ErroreAccesso = 75;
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
// Composes MessaggioErrore and shows it (style 0, title "Errore ").
void MostraErroreFile(Globali& g, const QString& testo);

// Opens (creating it when missing) a file for binary reading and writing.
// Returns 0, or the error number after showing the "OpenBinary" report.
int OpenBinary(Globali& g, int& numeroFile, const QString& percorso);
// Closes the file if open; always leaves -1 in numeroFile.
int ChiudiFile(Globali& g, int& numeroFile);
// Whole content of an open file; 0 or the error number (no report).
int LeggiContenuto(int numeroFile, QByteArray& contenuto);

// The outcome of a low-level file operation that reports nothing itself.
struct EsitoFile {
    int errore = 0;          // 0 when it worked, else the program's error number
    bool inApertura = false; // the failure came before anything was written
    bool ok() const { return errore == 0; }
};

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
// Reads a whole file that must exist.
EsitoFile LeggiFile(const QString& percorso, QByteArray& contenuto);

// A step of a meeting that changes several files (an item written into the minutes with
// the new state, a presence change with its sentence, a proxy): while one of these lives,
// the writes above only remember the new contents; at its end they are written together
// into a journal in the working folder (crash-safely), applied, and the journal removed. A
// journal left by a stop is applied again by CompletaPassoInterrotto, so a step is on disk
// whole or not at all. Steps opened inside a step join it.
class PassoAtomico {
  public:
    PassoAtomico(Globali& g, const QString& cartellaDiLavoro);
    ~PassoAtomico();
    PassoAtomico(const PassoAtomico&) = delete;
    PassoAtomico& operator=(const PassoAtomico&) = delete;

  private:
    Globali& g_;
    bool esterno_;
};
// Applies the journal of a step interrupted after it was written; false (and the journal
// left in place) when a file could not be written.
EsitoFile CompletaPassoInterrotto(const QString& cartellaDiLavoro);

// Deletes the working folder of the meeting in course, silently.
void CancellaAssembleaInCorso(Globali& g);

// Test seam: makes the next crash-safe writes fail at a chosen step with a chosen error.
namespace ProvaGuasti {
enum class Fase { Creazione, Scrittura, Sincronizzazione, Rinomina };
void Imposta(std::optional<Fase> fase, int errnoSistema = 0);

// Counts the writes from now on (ScriviFileSicuro, ScriviSopraInizio and AggiungiAFile are
// one write each) and keeps the path of each; switches off any planned stop or failure.
void AvviaConteggio();
int Scritture();
QStringList PercorsiScritti();
// Called with the number and path of each write counted, before it touches anything.
void PrimaDellaScrittura(std::function<void(int, const QString&)> osservatore);

// Where the process ends during a write: with half of the new bytes in the temporary file,
// with the whole temporary file ready but not yet renamed, or once the rename is durable.
enum class Istante { AMetaDeiDati, PrimaDellaRinomina, DopoLaRinomina };
// The k-th write counted ends the process there with _exit(codice): no cleanup, as a
// crash or a power cut would leave things (for a forked child).
void TerminaAllaScrittura(int k, Istante istante, int codice);
// The k-th write counted alone fails at `fase` with `errnoSistema`; the others work.
void FallisciAllaScrittura(int k, Fase fase, int errnoSistema);
// Back to normal: no counting, no stop, no failure.
void Spegni();
} // namespace ProvaGuasti
