#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <string>

// The calls of the operating system that differ between Linux and Windows, here and nowhere
// else: the store's files opened, read, written, flushed and replaced, folders made, synced and
// removed. Every call answers 0 or an errno code (Windows' own errors turned into the nearest
// one), so that the program's error numbers come out the same on both systems.
namespace Sistema {

// A file open for the store: a descriptor on Linux, a handle on Windows.
using Maniglia = qintptr;
constexpr Maniglia Nessuna = -1;

enum class Apertura {
    Lettura,          // an existing file, read only
    LetturaScrittura, // read and write, created when missing
};
int Apri(const QString& percorso, Apertura modo, Maniglia& file);
// Closes; the handle is gone whatever the answer.
int Chiudi(Maniglia file);
int Dimensione(Maniglia file, qint64& byte);
// Reads up to n bytes at `posizione`; `letti` 0 at the end of the file.
int LeggiDa(Maniglia file, qint64 posizione, char* dati, qint64 n, qint64& letti);
// All the bytes, or the error.
int ScriviTutto(Maniglia file, const char* dati, qint64 n);
// The file's bytes reach the disk (fsync, FlushFileBuffers).
int Sincronizza(Maniglia file);

// A new file named `prefisso` followed by six letters or digits, made exclusively (never an
// existing file), open for writing; its name in `nome`.
int CreaTemporaneo(const QString& prefisso, QString& nome, Maniglia& file);
// The new file gets the permissions of the one it will replace, where the system has them.
void CopiaPermessi(const QString& daFile, Maniglia file);
// Moves `da` over `a`, replacing it in one step: rename on Linux; on Windows MoveFileExW
// with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which returns only once the move
// is on disk.
int Sostituisci(const QString& da, const QString& a);
// A rename or a new entry in a folder survives a power cut: fsync of the folder on Linux;
// on Windows nothing to do (a folder cannot be flushed, the write-through move covers it).
int SincronizzaCartella(const QString& cartella);
int RimuoviFile(const QString& percorso);
int CreaCartella(const QString& cartella);
int RimuoviCartella(const QString& cartella);
// A folder or file renamed (within the same folder: never over an existing one).
int Rinomina(const QString& da, const QString& a);

// The errors the program reports as a full disk.
bool DiscoPieno(int errore);

// Ends the process at once, with no cleanup: the way a crash or a power cut would leave
// things (the fault seam of the tests).
[[noreturn]] void TerminaSubito(int codice);

// The text written to the console as the console can show it: UTF-8 on Linux, UTF-16
// on a Windows console (UTF-8 when the output goes to a file or a pipe).
void ScriviConsole(bool errore, const QString& testo);

// The path as the system's own calls take it: the file name's encoding on Linux; on
// Windows backslashes, and the \\?\ prefix that lifts the 260-character limit.
#ifdef Q_OS_WIN
std::wstring PercorsoNativo(const QString& percorso);
#else
QByteArray PercorsoNativo(const QString& percorso);
#endif

} // namespace Sistema
