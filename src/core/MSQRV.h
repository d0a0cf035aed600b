#pragma once

#include "AccessoFile.h"
#include "Elenco.h"
#include "Record.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

class Messaggi;
struct ServiziProgramma;
struct Percorsi;
struct CondominioInMano;
struct StatoConversione;
struct AssembleaPreparata;
struct FileInCorso;

// The file store: one operation per data file. Mode 0 writes the memory state to the
// file, mode 1 reads the file into memory. A failure is shown in the program's message
// box; the operation then returns false and memory keeps what it then holds. Every write
// goes through the services' disk (ServiziProgramma::disco).
inline constexpr int ModoScrivi = 0;
inline constexpr int ModoLeggi = 1;

bool LeggiScriviRigheCondominio(ServiziProgramma& s, CondominioInMano& c, int modo,
                                const QString& percorso);
bool LeggiScriviProprietari(ServiziProgramma& s, CondominioInMano& c, int modo,
                            const QString& percorso);
// A condominium's owners and its name and address, from memory, as one journalled step of the
// data folder: a stop between the two files cannot pair new owners with the old address (the
// next start completes the step), and a failure leaves both files as they were. Whether it
// was saved.
bool ScriviCondominio(ServiziProgramma& s, const Percorsi& p, const CondominioInMano& c,
                      const QString& nome);
// Before a stored condominium's files are replaced by others (an import, or a condominium
// saved under a name already in use), its two files are copied, as they are, into
// Dati/Copie/<nome> copia del dd-MM-yyyy ore HH,mm,ss/: the owners file as "Proprietari", the
// name-and-address file as "Condominii", so that putting them back means moving each into the
// folder of the same name. The copy's folder; empty when the condominium had no files; nullopt
// when the copy failed (reported, and the caller must not replace the files).
std::optional<QString> ConservaCondominio(ServiziProgramma& s, const Percorsi& p,
                                          const QString& nome);
bool LeggiScriviODG(ServiziProgramma& s, int modo, const QString& percorso, Elenco<VoceODG>& voci);
bool LeggiScriviDatiAssemblea(ServiziProgramma& s, const Percorsi& p, AssembleaPreparata& a,
                              int modo, const QString& percorso);
bool LeggiScriviUltimoLuogo(ServiziProgramma& s, const Percorsi& p, AssembleaPreparata& a,
                            int modo);
// A prepared meeting saved: its agenda (the items with number, text and vote), its data and
// the last place used, as one step of the data folder's journal: all three, or none and the
// failure reported. Whether it was saved.
bool RegistraODGEDatiAssemblea(ServiziProgramma& s, const Percorsi& p, const AssembleaPreparata& a,
                               const QString& agenda, const QString& dati);
bool LeggiScriviImpostazioniConversione(ServiziProgramma& s, const Percorsi& p, StatoConversione& c,
                                        int modo);
bool LeggiScriviStato(ServiziProgramma& s, FileInCorso& f, int modo);
bool LeggiScriviPresenti(ServiziProgramma& s, const FileInCorso& f, int modo,
                         Elenco<Presente>& presenti);
bool LeggiScriviPresidenteSegretario(ServiziProgramma& s, FileInCorso& f, int modo);
bool LeggiScriviDeleghe(ServiziProgramma& s, FileInCorso& f, int modo);
bool LeggiScriviDelegatiEsterni(ServiziProgramma& s, FileInCorso& f, int modo);
bool LeggiScriviNoteTMP(ServiziProgramma& s, const FileInCorso& f, int modo, QString& testo);
bool LeggiScriviStringheGrassettoTMP(ServiziProgramma& s, FileInCorso& f, int modo);

// Writes lines (each ended by CR LF) to the minutes text: `nuovo` creates or empties it
// first, otherwise the lines are appended.
bool ScriviRigheVerbale(ServiziProgramma& s, const FileInCorso& f, const QStringList& righe,
                        bool nuovo = false);
// Appends the restart notice to the minutes text, if it exists; errors are ignored (the
// notice only advises), a folder not synced is told.
void ScriviAvvisoRiavvio(ServiziProgramma& s, const FileInCorso& f);
// The same into the minutes text `fileVerbaleTXT`, when it exists.
EsitoFile ScriviAvvisoRiavvio(Disco& disco, const QString& fileVerbaleTXT);

// The number of records in a file of `lunghezza` bytes: the length over the record size,
// rounded to the nearest whole number (half to even, as the system's conversion does).
template <class R> qsizetype ContaRecord(qsizetype lunghezza) {
    return static_cast<qsizetype>(std::nearbyint(static_cast<double>(lunghezza) / R::Dimensione));
}

// Record `indice` (from 0) of a file's bytes; what the bytes cannot fill reads as NULs.
template <class R> R RecordA(const QByteArray& c, qsizetype indice) {
    const qsizetype inizio = indice * R::Dimensione;
    R r;
    LettoreRecord l(c.constData() + std::min(inizio, c.size()),
                    std::max<qsizetype>(0, c.size() - inizio));
    r.Leggi(l);
    return r;
}

// Lines of a text file: split at CR LF (or a lone CR or LF), none after a final break.
QStringList RigheDiTesto(const QByteArray& contenuto);

// A condominium's name and address as the windows show it: the non-empty lines, each ending
// with a line break.
QString TestoIndirizzo(const Elenco<RigaDescrizione>& righe);

// The bytes of the working files, as the operations above write and read them, for the
// meeting in course, which gathers its writes into steps.
template <class R> QByteArray BytesElenco(const Elenco<R>& elenco) {
    QByteArray dati;
    dati.reserve(static_cast<qsizetype>(elenco.n()) * R::Dimensione);
    ScrittoreRecord s(dati);
    for (const R& r : elenco)
        r.Scrivi(s);
    return dati;
}
template <class R> void ElencoDaBytes(const QByteArray& c, Elenco<R>& elenco) {
    const qsizetype n = ContaRecord<R>(c.size());
    elenco.Svuota();
    elenco.Ridimensiona(static_cast<int>(n));
    for (qsizetype k = 1; k <= n; ++k)
        elenco[static_cast<int>(k)] = RecordA<R>(c, k - 1);
}
// A meeting's own data file; one of the earlier, shorter layout reads with no first
// convocation.
DatiAssemblea DatiAssembleaDaBytes(const QByteArray& contenuto);
QByteArray BytesNote(const QString& note);
// Leading empty lines are dropped, the others joined by CR LF.
QString NoteDaBytes(const QByteArray& contenuto);
QByteArray BytesStringheGrassetto(const Elenco<QString>& stringhe);
void StringheGrassettoDaBytes(const QByteArray& contenuto, Elenco<QString>& stringhe);
