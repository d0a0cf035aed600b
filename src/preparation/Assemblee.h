#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Messaggi;
struct ServiziProgramma;
struct Percorsi;
struct AssembleaPreparata;
struct FileInCorso;
struct SegnaliCatena;

// A meeting is known by the name of its files: "22-12-2001 ore 21,00 Esempio", i.e. the
// second convocation's date (characters 1-10), " ore ", its time (16-20), a blank and
// the condominium's file name (22 on).
struct NomeAssemblea {
    QString data;
    QString ora;
    QString condominio;
};

// The parts of a meeting file name; nothing for a name this program did not write
// (too short, no valid date or time at their places, no condominium).
std::optional<NomeAssemblea> AnalizzaNomeAssemblea(const QString& nome);
// The current meeting's file name, from AssembleaCorrente.
QString NomeAssembleaCorrente(const AssembleaPreparata& preparata);
// The paths of the meeting named `nome`: its agenda, and its own DatiAssemblea ("_LS").
QString PercorsoAgenda(const Percorsi& percorsi, const QString& nome);
QString PercorsoDati(const Percorsi& percorsi, const QString& nome);
// The majority of each item and the minutes' option, beside its DatiAssemblea: a file of its
// own, which a meeting without them never has.
QString PercorsoMaggioranze(const Percorsi& percorsi, const QString& nome);

// Loads the chosen meeting: AssembleaCorrente from its name, the agenda (VociODG and
// StatoAssemblea.PercorsoODG), its own DatiAssemblea, the minutes' names. False (nothing loaded)
// for a name that is not a meeting's.
bool CaricaAssemblea(ServiziProgramma& servizi, const Percorsi& percorsi,
                     AssembleaPreparata& preparata, FileInCorso& inCorso, const QString& nome);

// Writes the current meeting: the agenda in CartellaAssemblee and its DatiAssemblea
// ("_LS") with the remembered place. False when a write failed (already reported).
bool RegistraAssemblea(ServiziProgramma& servizi, const Percorsi& percorsi,
                       const AssembleaPreparata& preparata);

// The working folder of the current meeting (named as its minutes) and its seven paths.
void ImpostaAssembleaInCorso(const Percorsi& percorsi, FileInCorso& inCorso);
// Prepares the run of the current meeting: for a new run the question about minutes already
// written (MantieniVerbale); for a resumed one MantieniVerbale = VerbalePrecedente::Mantieni.
// The working folder is the meeting's own: it makes it when the run starts.
void PreparaGestione(Messaggi& messaggi, const FileInCorso& inCorso, SegnaliCatena& segnali);
