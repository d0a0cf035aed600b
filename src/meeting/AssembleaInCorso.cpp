/*
 * Keeps a meeting in progress in memory and mirrors it in a working folder: attendance rows,
 * proxies, outside holders, over-limit marks, connections, officers, bold strings, notes and the
 * agenda state. Every change runs inside a step. Passo opens it through Apri, which snapshots
 * everything except the attendance rows; Modifica saves each row the first time it is touched.
 * Steps nest through a level counter. Only the outermost Chiudi writes the changed files and the
 * minutes through the journal, and it either keeps the step or restores the snapshot. Inizia and
 * Ricarica build or read the folder, Avanti walks the agenda, and the read-only methods check
 * proxy chains and rules.
 */
#include "AssembleaInCorso.h"

#include "FunNum.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "RiepilogoVoti.h"
#include "Servizi.h"
#include "TestiVideoconferenza.h"
#include "Testo1252.h"
#include "VariazioniPresenze.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <map>

// Brace-initialises the FileDiLavoro by position, so the order of these paths must match the order
// of its members. The notes and bold strings take the TMP paths and the minutes take the TXT one.
FileDiLavoro FileDiLavoroDi(const FileInCorso& g) {
    return {g.CartellaAssembleaInCorso,
            g.FileStato,
            g.FilePresenti,
            g.FileNoteTMP,
            g.FilePresidenteSegretario,
            g.FileDeleghe,
            g.FileDelegatiEsterni,
            g.FileStringheGrassettoTMP,
            g.FileVerbaleTXT};
}

// What a step may have to give back: the rows it changed, as they were, and the rest whole.
struct AssembleaInCorso::Memoria {
    // Attendance rows as they were before the step, keyed by their 1-based number. Modifica adds a
    // row only on its first change in the step, so each entry holds the value from before the
    // step.
    std::map<int, ::Presente> righe;
    Elenco<Delega> deleghe;
    Elenco<DelegatoEsterno> esterni;
    std::set<int> oltreLimiti;
    std::map<int, ::Collegamento> collegamenti;
    StatoAssemblea stato;
    PresidenteSegretario ufficiali;
    Elenco<QString> grassetto;
    // The notes as edited and the notes as last written, so a step that is not taken can put back
    // both.
    QString note, noteSalvate;
    bool forzaNote = false;
    // Cleaned length of the notes last written; ImpostaNote measures its 20-character threshold
    // from it.
    int lunghezzaNoteSalvate = 0;
};

namespace {

bool StessoNome(const QString& a, const QString& b) {
    // Both names are cleaned before the case-insensitive comparison, so differences in spacing do
    // not count, as far as PulisciStringa removes them.
    return PulisciStringa(a).compare(PulisciStringa(b), Qt::CaseInsensitive) == 0;
}

bool Mancante(int presenza) {
    // An owner never called at the roll and one marked absent both count as not there.
    return presenza == Assente || presenza == NonChiamato;
}

QByteArray BytesRighe(const QStringList& righe) {
    QByteArray dati;
    // Each line is converted to code page 1252 and ended with CRLF; an empty list gives empty
    // bytes.
    for (const QString& r : righe)
        dati += ACp1252(r) + "\r\n";
    return dati;
}

// BytesCollegamenti indexes this array by the enum's integer value, and Ricarica reads entries 1
// and 2 back as Collegato and Scollegato, so its order must follow the enum's.
const char* const kCollegamenti[] = {"in sala", "collegato", "scollegato"};

// One attendee a line: his number and "collegato" or "scollegato".
QByteArray BytesCollegamenti(const std::map<int, Collegamento>& collegamenti) {
    QByteArray dati;
    // Map order gives ascending numbers, e.g. {3: Collegato, 7: Scollegato} becomes "3
    // collegato\r\n7 scollegato\r\n".
    for (const auto& [i, c] : collegamenti)
        dati += QByteArray::number(i) + ' ' + kCollegamenti[static_cast<int>(c)] + "\r\n";
    return dati;
}

// One giver's number a line.
QByteArray BytesOltreLimiti(const std::set<int>& givers) {
    QByteArray dati;
    // The set is ordered, so the numbers come out ascending, one per line.
    for (int i : givers)
        dati += QByteArray::number(i) + "\r\n";
    return dati;
}

} // namespace

AssembleaInCorso::AssembleaInCorso(Messaggi& messaggi, Disco& disco, QString separatoreDecimale,
                                   QObject* genitore)
    : QObject(genitore), messaggi_(messaggi), disco_(disco),
      separatore_(std::move(separatoreDecimale)), giornale_(disco) {}

AssembleaInCorso::~AssembleaInCorso() = default;

void AssembleaInCorso::ImpostaFile(const FileDiLavoro& file) {
    file_ = file;
    // The journal keeps its files in the working folder, so it has to follow each change of files.
    giornale_.ImpostaCartella(file.Cartella);
}

void AssembleaInCorso::Segnala(const EsitoFile& esito) {
    // A successful result still goes to MostraAvvisoFile, which reports any warning it carries,
    // such as a journal that could not be applied.
    if (esito.ok()) {
        MostraAvvisoFile(messaggi_, esito);
        return;
    }
    // An error in opening a file gets the open-binary text; any other error gets the text with the
    // program's name.
    const QString testo = esito.inApertura
                              ? TestoErroreOpenBinary(esito.percorso, esito.errore)
                              : TestoErroreConNome(QLatin1String(NomiFissi::NomeProgramma),
                                                   esito.percorso, esito.errore);
    messaggi_.MostraMessaggio(testo, StileMsg::Ok, QStringLiteral("Errore "));
}

void AssembleaInCorso::Annuncia() {
    // The set is moved out before emitting, so rows that handlers change during the signals go
    // into the next announcement and are not added to the set being walked.
    const std::set<int> righe = std::move(righeCambiate_);
    // A moved-from set is valid but unspecified, so it is emptied explicitly.
    righeCambiate_.clear();
    for (int i : righe)
        Q_EMIT RigaCambiata(i);
}

// ---------------------------------------------------------------------------------------
// Steps.

void AssembleaInCorso::Apri() {
    // Only the outermost Apri takes the snapshot; nested calls just raise the level that Chiudi
    // lowers.
    if (livello_++ > 0) return;
    // Attendance rows are not copied here: Modifica saves them one at a time, so a click on one
    // row does not copy thousands.
    memoria_ = std::make_unique<Memoria>();
    memoria_->deleghe = deleghe_;
    memoria_->esterni = esterni_;
    memoria_->oltreLimiti = oltreLimiti_;
    memoria_->collegamenti = collegamenti_;
    memoria_->stato = stato_;
    memoria_->ufficiali = ufficiali_;
    memoria_->grassetto = grassetto_;
    memoria_->note = note_;
    memoria_->noteSalvate = noteSalvate_;
    memoria_->forzaNote = forzaNote_;
    memoria_->lunghezzaNoteSalvate = lunghezzaNoteSalvate_;
    // Pending writes are cleared so that nothing from a previous outermost step leaks into this
    // one.
    sporchi_.clear();
    verbaleNuovo_.reset();
    verbaleAggiunto_.reset();
    votazioniAggiunte_.clear();
    votazioniDaAzzerare_ = false;
}

bool AssembleaInCorso::Chiudi() {
    // Runs at every level, while memoria_ still lists the touched rows, so a connection that
    // contradicts the new attendance is reset before anything is written.
    AllineaCollegamenti();
    // An inner close only announces its rows and returns true; writing and keeping or undoing
    // happen once, at the outermost close.
    if (--livello_ > 0) {
        Annuncia();
        return true;
    }
    std::unique_ptr<Memoria> memoria = std::move(memoria_);
    const std::set<FileMemoria> sporchi = std::move(sporchi_);
    sporchi_.clear();
    // Moving out of a std::optional leaves it engaged, hence the explicit resets below. After them
    // the next step starts with nothing pending, whatever this one's outcome.
    const auto nuovo = std::move(verbaleNuovo_);
    const auto aggiunto = std::move(verbaleAggiunto_);
    const QByteArray votazioni = std::move(votazioniAggiunte_);
    const bool azzera = votazioniDaAzzerare_;
    votazioniDaAzzerare_ = false;
    verbaleNuovo_.reset();
    verbaleAggiunto_.reset();
    votazioniAggiunte_.clear();

    // The attendance file's bytes are patched in place, row by row (no copy of a file of
    // thousands of rows at every click), and patched back if the step is not taken.
    const qsizetype dimensionePresenti = bytesPresenti_.size();
    // Row i occupies the bytes from (i - 1) * Dimensione on; row 3, for instance, starts at 2 *
    // Dimensione. The buffer grows when a row reaches past its end.
    const auto scriviRiga = [this](int i, const ::Presente& p) {
        const QByteArray r = BytesRecord(p);
        const qsizetype da = static_cast<qsizetype>(i - 1) * ::Presente::Dimensione;
        if (bytesPresenti_.size() < da + r.size()) bytesPresenti_.resize(da + r.size());
        std::copy(r.begin(), r.end(), bytesPresenti_.begin() + da);
    };
    // Only the appends below replace this result. If it is not ok, the whole journal is discarded
    // instead of registered.
    EsitoFile lettura;
    // New minutes replace the file, and an addition is appended after them, so an opening and the
    // first item in one step land in that order.
    if (nuovo) giornale_.Scrivi(file_.VerbaleTXT, BytesRighe(nuovo->record));
    if (aggiunto) lettura = giornale_.Aggiungi(file_.VerbaleTXT, BytesRighe(aggiunto->record));
    // New minutes start the votes' summary again; an item's votes go with its minutes.
    const QString fileVotazioni = FileVotazioni(file_.VerbaleTXT);
    if (azzera && QFileInfo::exists(fileVotazioni)) giornale_.Scrivi(fileVotazioni, {});
    // The votes are appended only if appending the minutes did not fail, so the summary never
    // holds an item the minutes lack.
    if (!votazioni.isEmpty() && lettura.ok())
        lettura = giornale_.Aggiungi(fileVotazioni, votazioni);
    // Each flagged file is rewritten whole from the current state, all into the same journal, so
    // they reach the disk together or not at all.
    for (FileMemoria f : sporchi) {
        switch (f) {
        case FStato:
            giornale_.Scrivi(file_.Stato, BytesRecord(stato_));
            break;
        case FPresenti:
            // Only rows saved in the snapshot are patched into the buffer; any row Modifica
            // returned is among them.
            for (const auto& riga : memoria->righe)
                scriviRiga(riga.first, presenti_[riga.first]);
            giornale_.Scrivi(file_.Presenti, bytesPresenti_);
            break;
        case FNote:
            giornale_.Scrivi(file_.Note, BytesNote(note_));
            break;
        case FUfficiali:
            giornale_.Scrivi(file_.PresidenteSegretario, BytesRecord(ufficiali_));
            break;
        case FDeleghe:
            giornale_.Scrivi(file_.Deleghe, BytesElenco(deleghe_));
            break;
        case FOltreLimiti:
            giornale_.Scrivi(FileOltreLimiti(), BytesOltreLimiti(oltreLimiti_));
            break;
        case FEsterni:
            giornale_.Scrivi(file_.DelegatiEsterni, BytesElenco(esterni_));
            break;
        case FCollegamenti:
            giornale_.Scrivi(FileCollegamenti(), BytesCollegamenti(collegamenti_));
            break;
        case FGrassetto:
            giornale_.Scrivi(file_.StringheGrassetto, BytesStringheGrassetto(grassetto_));
            break;
        // Not a file: the count of the enumeration, listed so that the switch covers every value.
        case NFile:
            break;
        }
    }
    PassoAtomico::Esito esito;
    if (lettura.ok()) {
        esito = giornale_.Registra();
    } else {
        giornale_.Scarta();
        esito.esito = lettura;
    }
    // The step is on disk: the saved notes become the baseline. The round trip through bytes makes
    // noteSalvate_ equal to what the file holds, which DifferenzaDa compares.
    if (esito.preso) {
        if (sporchi.count(FNote)) {
            noteSalvate_ = NoteDaBytes(BytesNote(note_));
            lunghezzaNoteSalvate_ = static_cast<int>(PulisciStringa(note_).size());
            forzaNote_ = false;
        }
        // Taken, but its journal could not be applied: it will be at the next step.
        Segnala(esito.esito);
        Annuncia();
        return true;
    }
    // Not taken: everything as it was before the step.
    const bool presentiScritti = sporchi.count(FPresenti) > 0;
    for (const auto& [i, originale] : memoria->righe) {
        presenti_[i] = originale;
        if (presentiScritti) scriviRiga(i, originale);
        righeCambiate_.insert(i);
    }
    // Removes any growth made by patching rows past the old end of the buffer.
    bytesPresenti_.truncate(dimensionePresenti);
    deleghe_ = std::move(memoria->deleghe);
    esterni_ = std::move(memoria->esterni);
    oltreLimiti_ = std::move(memoria->oltreLimiti);
    collegamenti_ = std::move(memoria->collegamenti);
    stato_ = memoria->stato;
    ufficiali_ = memoria->ufficiali;
    grassetto_ = std::move(memoria->grassetto);
    note_ = memoria->note;
    noteSalvate_ = memoria->noteSalvate;
    lunghezzaNoteSalvate_ = memoria->lunghezzaNoteSalvate;
    // The notes still differ from the file: the next change writes them.
    forzaNote_ = memoria->forzaNote || sporchi.count(FNote) > 0;
    Segnala(esito.esito);
    Annuncia();
    return false;
}

AssembleaInCorso::Passo::Passo(AssembleaInCorso& a) : a_(a) {
    // Each Passo opens a step at construction; the destructor closes it if Chiudi was not called,
    // so an early return still ends it.
    a_.Apri();
}

AssembleaInCorso::Passo::~Passo() {
    if (!chiuso_) a_.Chiudi();
}

bool AssembleaInCorso::Passo::Chiudi() {
    // Closing twice closes once; the second call returns true without touching the meeting.
    if (chiuso_) return true;
    chiuso_ = true;
    return a_.Chiudi();
}

::Presente& AssembleaInCorso::Modifica(int i) {
    // The original row is saved only on its first change within an open step. Outside a step there
    // is no snapshot, but the row is still announced and its file flagged.
    if (memoria_ && !memoria_->righe.count(i)) memoria_->righe.emplace(i, presenti_[i]);
    righeCambiate_.insert(i);
    Cambiato(FPresenti);
    return presenti_[i];
}

// ---------------------------------------------------------------------------------------
// The run.

bool AssembleaInCorso::Inizia(const Elenco<Proprietario>& proprietari,
                              const StatoAssemblea& stato) {
    Elenco<::Presente> presenti;
    // Owner k becomes row k, so the row numbers match the owners' list; everyone starts as not yet
    // called, with no vote and no holder.
    for (int i = 1; i <= proprietari.n(); ++i) {
        const Proprietario& p = proprietari[i];
        ::Presente& r = presenti.Aggiungi();
        r.Numero = static_cast<int16_t>(i);
        r.Nome = p.Nome.Grezzo();
        // Each row's millesimi are parsed from the owner's raw text using the decimal separator
        // given at construction.
        r.Millesimi = ValoreMillesimi(p.Millesimi.Grezzo(), separatore_);
        r.Presenza = NonChiamato;
        r.Voto = QString();
        r.Delegato = QString();
    }
    StatoAssemblea nuovo = stato;
    // State 0 is the roll call: no item is under discussion yet.
    nuovo.Stato = 0;
    const QByteArray bytes = BytesElenco(presenti);
    // Blank officers, as a new working folder has them.
    PresidenteSegretario ufficiali;
    ufficiali.Presidente = QString();
    ufficiali.Segretario = QString();
    // The working folder made anew, from nothing: whatever an earlier run left in it (the
    // archive mark, a step's journal, the majorities chosen, any other file) must not reach
    // this run. The seven files, in one step.
    auto nome = [](const QString& percorso) { return QFileInfo(percorso).fileName(); };
    // The folder holds exactly these files, plus the mode file when the meeting is not held in the
    // room.
    std::vector<std::pair<QString, QByteArray>> file = {
        {nome(file_.Stato), BytesRecord(nuovo)},
        {nome(file_.Presenti), bytes},
        {nome(file_.PresidenteSegretario), BytesRecord(ufficiali)},
        {nome(file_.Deleghe), QByteArray()},
        {nome(file_.DelegatiEsterni), QByteArray()},
        {nome(file_.Note), BytesNote(QString())},
        {nome(file_.StringheGrassetto), BytesStringheGrassetto({})}};
    // How the meeting is held goes with its folder; a meeting in the room leaves no trace.
    if (!modalita_.InPresenza())
        file.push_back({nome(FileModalitaInCorso(file_.Cartella)), BytesModalita(modalita_)});
    // Memory is replaced only after the folder was made, so a failure leaves the previous run's
    // state as it was.
    const EsitoFile esito = disco_.CreaCartellaDiLavoro(file_.Cartella, file);
    Segnala(esito);
    if (!esito.ok()) return false;
    presenti_ = std::move(presenti);
    bytesPresenti_ = bytes;
    stato_ = nuovo;
    deleghe_.Svuota();
    esterni_.Svuota();
    ufficiali_ = ufficiali;
    oltreLimiti_.clear();
    collegamenti_.clear();
    grassetto_.Svuota();
    note_.clear();
    noteSalvate_.clear();
    lunghezzaNoteSalvate_ = 0;
    forzaNote_ = false;
    // Registered names in owner order, so name k - 1 belongs to row k, as NomeRegistrato expects.
    QStringList nomi;
    for (const Proprietario& p : proprietari)
        nomi << p.Nome.Pulito();
    nomiRegistrati_ = nomi;
    Q_EMIT ElencoCambiato();
    return true;
}

bool AssembleaInCorso::CompletaFileMancanti() {
    // Only the five files below are written, each only when absent, and the first failure stops
    // the rest. The state and attendance files are not among them.
    PresidenteSegretario ufficiali;
    ufficiali.Presidente = QString();
    ufficiali.Segretario = QString();
    const std::pair<const QString&, QByteArray> vuoti[] = {
        {file_.PresidenteSegretario, BytesRecord(ufficiali)},
        {file_.Deleghe, QByteArray()},
        {file_.DelegatiEsterni, QByteArray()},
        {file_.Note, BytesNote(QString())},
        {file_.StringheGrassetto, BytesStringheGrassetto({})}};
    for (const auto& [percorso, dati] : vuoti) {
        if (QFileInfo(percorso).isFile()) continue;
        const EsitoFile esito = disco_.ScriviFileSicuro(percorso, dati);
        Segnala(esito);
        if (!esito.ok()) return false;
    }
    return true;
}

bool AssembleaInCorso::Ricarica() {
    // A journal left behind is completed first; its failure or its warning is told.
    if (!CompletaPasso()) return false;
    // A file not yet written (a roll call stopped while its folder was being made) reads as
    // empty, as a new run makes it.
    auto leggi = [this](const QString& percorso, QByteArray& c) {
        // Only missing files count as empty; any file that exists but cannot be read fails the
        // whole reload.
        c.clear();
        if (!QFileInfo::exists(percorso)) return true;
        const EsitoFile e = LeggiFile(percorso, c);
        Segnala(e);
        return e.ok();
    };
    QByteArray stato, presenti, deleghe, esterni, ufficiali, grassetto, note, oltre, modalita,
        collegamenti;
    // Every file is read before any member is assigned, so a failed read leaves the meeting as it
    // was in memory.
    if (!leggi(file_.Stato, stato) || !leggi(file_.Presenti, presenti) ||
        !leggi(file_.Deleghe, deleghe) || !leggi(file_.DelegatiEsterni, esterni) ||
        !leggi(file_.PresidenteSegretario, ufficiali) ||
        !leggi(file_.StringheGrassetto, grassetto) || !leggi(file_.Note, note) ||
        !leggi(FileOltreLimiti(), oltre) || !leggi(FileModalitaInCorso(file_.Cartella), modalita) ||
        !leggi(FileCollegamenti(), collegamenti))
        return false;
    stato_ = RecordA<StatoAssemblea>(stato, 0);
    ElencoDaBytes(presenti, presenti_);
    // Redrawing is the observers' business, never a mark in the records.
    for (::Presente& p : presenti_)
        p.DaAggiornare = 0;
    // The byte image is rebuilt from the cleared rows, so the patching in Chiudi starts from what
    // memory holds.
    bytesPresenti_ = BytesElenco(presenti_);
    ElencoDaBytes(deleghe, deleghe_);
    ElencoDaBytes(esterni, esterni_);
    // A mark is kept only for a proxy that stands; a damaged line is no mark.
    oltreLimiti_.clear();
    // trimmed removes the CR of CRLF lines. A line reading "12" is kept only if row 12 is
    // represented and a proxy from 12 exists; a line "12x" fails toInt and is skipped.
    for (const QByteArray& riga : oltre.split('\n')) {
        bool ok = false;
        const int i = riga.trimmed().toInt(&ok);
        if (!ok || !Valido(i) || presenti_[i].Presenza != Rappresentato) continue;
        for (const Delega& d : deleghe_)
            if (d.NumeroDelegante == i) oltreLimiti_.insert(i);
    }
    // The mode is read before the connections, because a meeting held in the room drops every
    // connection line.
    modalita_ = ModalitaDaBytes(modalita);
    // A connection is kept only where it fits the attendance; a damaged line is none.
    collegamenti_.clear();
    for (const QByteArray& riga : collegamenti.split('\n')) {
        // simplified removes the CR and repeated spaces, so "5  collegato\r" splits into "5" and
        // "collegato". A connection is kept only for someone present in person, a disconnection
        // only for someone absent.
        const QList<QByteArray> parti = riga.simplified().split(' ');
        bool ok = false;
        const int i = parti.value(0).toInt(&ok);
        if (!ok || !Valido(i) || modalita_.InPresenza()) continue;
        const QByteArray c = parti.mid(1).join(' ');
        if (c == kCollegamenti[1] && presenti_[i].Presenza == PresenteDiPersona)
            collegamenti_[i] = Collegamento::Collegato;
        else if (c == kCollegamenti[2] && presenti_[i].Presenza == Assente)
            collegamenti_[i] = Collegamento::Scollegato;
    }
    ufficiali_ = RecordA<PresidenteSegretario>(ufficiali, 0);
    // An empty or missing officers file gives blank names, whatever RecordA yields for no bytes.
    if (ufficiali.isEmpty()) {
        ufficiali_.Presidente = QString();
        ufficiali_.Segretario = QString();
    }
    StringheGrassettoDaBytes(grassetto, grassetto_);
    // The file begins with the empty line of the list's unused element.
    if (!grassetto_.Vuoto() && grassetto_[1].isEmpty()) grassetto_.Rimuovi(1);
    note_ = NoteDaBytes(note);
    noteSalvate_ = note_;
    // The baseline length for ImpostaNote's threshold starts from the notes just read.
    lunghezzaNoteSalvate_ = static_cast<int>(note_.size());
    forzaNote_ = false;
    Q_EMIT ElencoCambiato();
    return true;
}

void AssembleaInCorso::ImpostaNomiRegistrati(const QStringList& nomi) {
    nomiRegistrati_ = nomi;
}

QString AssembleaInCorso::NomeRegistrato(int i) const {
    // Names that do not match the attendance, one by one, are not the same owners.
    if (nomiRegistrati_.size() == presenti_.n() && i >= 1 && i <= nomiRegistrati_.size())
        return nomiRegistrati_[i - 1];
    return Valido(i) ? presenti_[i].Nome.Pulito() : QString();
}

// ---------------------------------------------------------------------------------------
// The voting.

void AssembleaInCorso::ImpostaODG(const Elenco<VoceODG>& voci) {
    voci_ = voci;
    // Opened on item k, the item before it is the one voted last: after the roll call there is
    // none, and a resumed meeting goes on as if it had just left item k - 1 (the agenda editor
    // then offers to insert before the item shown, as it does in a run never interrupted).
    voceVotataPrima_ = std::max(0, VoceInVotazione() - 1);
    // Whether the item is put to the vote depends on the agenda, so it is worked out again here.
    ImpostaStatoVoce();
}

int AssembleaInCorso::VoceInVotazione() const {
    // Stato >= 0 is the item number, with 0 for the roll call. A deserted meeting reads as 0, and
    // any other negative value as its opposite; for example, with 5 items the closing is stored as
    // -6 and reads as 6.
    if (stato_.Stato >= 0) return stato_.Stato;
    return stato_.Stato == StatoDeserta ? 0 : -stato_.Stato;
}

void AssembleaInCorso::ImpostaStatoVoce() {
    const int voce = VoceInVotazione();
    // Only an item whose Votazione field is "S" is voted on; the roll call, the closing and every
    // other item are not.
    statoVoce_ =
        voce >= 1 && voce <= voci_.n() && voci_[voce].Votazione.Pulito() == QLatin1String("S")
            ? StatoVotazione
            : StatoNonSoggetta;
}

void AssembleaInCorso::CambiaQuorum() {
    // Toggles only between voting and missing quorum; an item not put to the vote stays as it is.
    if (statoVoce_ == StatoVotazione)
        statoVoce_ = StatoQuorumMancante;
    else if (statoVoce_ == StatoQuorumMancante)
        statoVoce_ = StatoVotazione;
}

AssembleaInCorso::EsitoAvanti AssembleaInCorso::Avanti(const QString& note, const QTime& ora,
                                                       Maggioranza maggioranza,
                                                       bool maggioranzaNelVerbale) {
    const int voce = VoceInVotazione();
    const int n = voci_.n();
    // The closing taken but not yet all on disk: "Fine" tries again to hand it to the editor.
    if (voce > n && n > 0 && stato_.Stato < 0) return EsitoAvanti::Chiusa;
    // Nothing happens at the roll call, in a deserted meeting or past the last item.
    if (stato_.Stato < 1 || voce > n) return EsitoAvanti::Nulla;
    // Every participant must vote before a voted item can be left; items not put to the vote, or
    // lacking quorum, pass at once.
    if (statoVoce_ == StatoVotazione && !TuttiHannoVotato(presenti_))
        return EsitoAvanti::VotiMancanti;
    const VoceODG& v = voci_[voce];
    AggiuntaVerbale a = TestoVoceVerbale(v, note);
    // The vote summary keeps every item put to the vote, with its votes.
    QByteArray votazione;
    if (statoVoce_ != StatoNonSoggetta)
        votazione = BytesVotazione(RiepilogoVoce(
            v, maggioranza, presenti_, NomiRegistrati(),
            statoVoce_ == StatoVotazione ? VotazioneVoce::Votata : VotazioneVoce::QuorumMancante));
    if (statoVoce_ == StatoVotazione) {
        a.Accoda(TestoRisultatoVotazione(v, presenti_, TotaliCorrenti(), separatore_));
        // The majority stated only when the meeting asks for it: without, the minutes as ever.
        if (maggioranzaNelVerbale)
            a.Accoda(
                TestoMaggioranzaVerbale(v, maggioranza, presenti_, NomiRegistrati(), separatore_));
    } else if (statoVoce_ == StatoQuorumMancante) {
        a.Accoda(TestoRinvio());
    }
    // With 3 items, leaving item 3 closes the meeting and stores -4, while leaving item 2 stores
    // 3.
    const bool fine = voce + 1 > n;
    if (fine)
        a.Accoda(TestoChiusuraVerbale(ora, ufficiali_.Presidente.Pulito(),
                                      ufficiali_.Segretario.Pulito(),
                                      TestoInvioVerbale(modalita_)));
    // The item in the minutes, the new state, the emptied notes and votes: one step, on disk
    // whole or not at all. Not taken, the meeting stays on the item with its notes and votes.
    if (!Avanza(a, static_cast<int16_t>(fine ? -(n + 1) : voce + 1), votazione))
        return EsitoAvanti::NonPreso;
    // The item voted last and the item's voting state change only once the step is on disk.
    voceVotataPrima_ = voce;
    ImpostaStatoVoce();
    return fine ? EsitoAvanti::Chiusa : EsitoAvanti::ProssimaVoce;
}

bool AssembleaInCorso::ModificaODG(const Elenco<VoceODG>& voci) {
    const int voce = VoceInVotazione();
    // The new agenda must still reach the current item, and the items before it must be unchanged.
    // With item 3 under discussion, items 1 and 2 must be equal, while item 3 itself may change.
    if (voci.n() < voce) return false;
    for (int k = 1; k < voce && k <= voci_.n(); ++k)
        if (!(voci[k] == voci_[k])) return false;
    voci_ = voci;
    ImpostaStatoVoce();
    return true;
}

bool AssembleaInCorso::CompletaPasso() {
    // The disk finishes or drops a step interrupted in this folder; its result is reported.
    const EsitoFile e = disco_.CompletaPassoInterrotto(file_.Cartella);
    Segnala(e);
    return e.ok();
}

void AssembleaInCorso::Abbandona() {
    // With no folder set, nothing is removed.
    if (!file_.Cartella.isEmpty()) RimuoviCartellaDiLavoro(file_.Cartella);
}

// ---------------------------------------------------------------------------------------
// Reading.

bool AssembleaInCorso::Partecipa(int i) const {
    // Only those present in person or represented take part; invalid numbers never do.
    return Valido(i) &&
           (presenti_[i].Presenza == PresenteDiPersona || presenti_[i].Presenza == Rappresentato);
}

QList<int> AssembleaInCorso::Rappresentati(int i) const {
    QList<int> r;
    QList<int> daVedere{i};
    // Breadth-first over the proxies: all whose proxy leads to i, directly or through others. With
    // 4 giving to 2 and 7 giving to 4, Rappresentati(2) is [4, 7]. Skipping i and those already
    // found ends the walk even on a circle.
    for (qsizetype k = 0; k < daVedere.size(); ++k) {
        const int delegato = daVedere[k];
        for (const Delega& d : deleghe_) {
            const int j = d.NumeroDelegante;
            if (d.NumeroDelegato != delegato || j == i || r.contains(j)) continue;
            r << j;
            daVedere << j;
        }
    }
    return r;
}

bool AssembleaInCorso::RappresentaIndirettamente(int i, int codice) const {
    // Along the chain of holders from `codice`: a circle through `i`, or any circle at all.
    QList<int> visti;
    // Follows each represented owner to the holder of his proxy, with the last matching proxy
    // winning. It stops with false at someone not represented, or at an outside holder or 0, which
    // fall outside the rows.
    for (int c = codice; c >= 1 && c <= presenti_.n();) {
        // With i = 2 and codice 5, where 5 gave his proxy to 2, the walk reaches 2 and returns
        // true. A number met twice is a circle and also returns true.
        if (c == i || visti.contains(c)) return true;
        visti << c;
        if (presenti_[c].Presenza != Rappresentato) return false;
        int prossimo = 0;
        for (const Delega& d : deleghe_)
            if (d.NumeroDelegante == c) prossimo = d.NumeroDelegato;
        c = prossimo;
    }
    return false;
}

int AssembleaInCorso::PresenzaAllaDelega(int i, int codice) const {
    if (!Valido(codice)) return Assente;
    // If i is present and the holder is one he represents, the holder will be made absent when i
    // gives his proxy (see DaiDelega), so the check sees him as absent.
    if (Valido(i) && presenti_[i].Presenza == PresenteDiPersona &&
        Rappresentati(i).contains(codice))
        return Assente;
    return presenti_[codice].Presenza;
}

bool AssembleaInCorso::NomeDelPresente(int i, const QString& nome) const {
    // A blank name never matches; otherwise both the row's name and the registered name count.
    if (!Valido(i) || PulisciStringa(nome).isEmpty()) return false;
    return StessoNome(nome, presenti_[i].Nome.Pulito()) || StessoNome(nome, NomeRegistrato(i));
}

VerdettoDelega AssembleaInCorso::VerificaDelega(int i, const CandidatoDelegato& delegato) const {
    using Rifiuto = VerdettoDelega::Rifiuto;
    VerdettoDelega v;
    const QString nome = PulisciStringa(delegato.nome);
    int codice = delegato.codice;
    const auto rifiuta = [&v](Rifiuto r) {
        v.rifiuto = r;
        return v;
    };
    if (!Valido(i)) return rifiuta(Rifiuto::NonValida);
    // Code 0 means a typed name. A name already used by an outside holder takes his code, and the
    // last match wins.
    if (codice == 0) {
        if (nome.isEmpty()) return rifiuta(Rifiuto::NonValida);
        // A name typed again is the outside holder it names.
        for (const DelegatoEsterno& e : esterni_)
            if (StessoNome(e.Nome.Pulito(), nome)) codice = e.Numero;
    }
    // Outside holder k has code BaseCodiceDelegatoEsterno + k, so codes above the last one, and
    // codes between the rows and the base, are refused.
    const bool esterno = codice > BaseCodiceDelegatoEsterno;
    if (esterno && codice > BaseCodiceDelegatoEsterno + esterni_.n())
        return rifiuta(Rifiuto::NonValida);
    if (codice != 0 && !esterno && !Valido(codice)) return rifiuta(Rifiuto::NonValida);
    // An owner is not his own proxy holder, under his number, his name or his owner's.
    if (codice == i) return rifiuta(Rifiuto::SeStesso);
    if (codice == 0 && NomeDelPresente(i, nome)) return rifiuta(Rifiuto::SeStesso);
    if (esterno && NomeDelPresente(i, esterni_[codice - BaseCodiceDelegatoEsterno].Nome.Pulito()))
        return rifiuta(Rifiuto::SeStesso);
    // Those he represents lose him first when he is present; a represented one must not be
    // handed a proxy that leads back to him.
    if (Valido(codice) && presenti_[i].Presenza != PresenteDiPersona &&
        RappresentaIndirettamente(i, codice))
        return rifiuta(Rifiuto::InCerchio);
    // Outside holders and new typed names count as present in person.
    v.presenzaDelegato = Valido(codice) ? PresenzaAllaDelega(i, codice) : PresenteDiPersona;

    // The proxies as they will be: giver -> holder. One who gives his proxy while present
    // leaves those he represented without one.
    QHash<int, int> titolare;
    for (const Delega& d : deleghe_)
        titolare.insert(d.NumeroDelegante, d.NumeroDelegato);
    // Mirrors DaiDelega, where a present giver first makes those he represents absent, dropping
    // their proxies.
    if (presenti_[i].Presenza == PresenteDiPersona)
        for (int j : Rappresentati(i))
            titolare.remove(j);
    // The giver's new proxy replaces any proxy he held before.
    titolare.insert(i, codice);
    // The holder at the end of the chain; those who represent no one else hold the votes.
    int finale = codice;
    for (int passi = 0; Valido(finale) && titolare.contains(finale) && passi <= presenti_.n();
         ++passi)
        finale = titolare.value(finale);
    // Everyone whose chain ends with him, however long.
    QHash<int, QList<int>> datori;
    // Reverse map, from each holder to the owners who gave him their proxy.
    for (auto t = titolare.cbegin(); t != titolare.cend(); ++t)
        datori[t.value()] << t.key();
    int teste = 0;
    Decimillesimi valore = 0, totale = 0;
    // Counts the heads and millesimi of everyone whose chain ends at the final holder. The holder
    // is marked seen from the start, so his own share and any circle back to him are not counted.
    QList<int> daVedere{finale};
    std::set<int> visti{finale};
    for (qsizetype k = 0; k < daVedere.size(); ++k)
        for (int j : datori.value(daVedere[k])) {
            if (!visti.insert(j).second || !Valido(j)) continue;
            daVedere << j;
            ++teste;
            valore += InDecimillesimi(presenti_[j].Millesimi);
        }
    // The building's total is summed over all rows, present or not.
    for (const ::Presente& p : presenti_)
        totale += InDecimillesimi(p.Millesimi);
    // The limits are judged on the number of owners, that total, and the heads and share the final
    // holder would gather.
    v.limiti = VerificaLimitiDelega(presenti_.n(), totale, teste, valore);
    v.codiceFinale = finale;
    // The final name is a row's name, an outside holder's name, or the typed name when the chain
    // ends at a new holder.
    if (Valido(finale))
        v.nomeFinale = presenti_[finale].Nome.Pulito();
    else if (finale > BaseCodiceDelegatoEsterno)
        v.nomeFinale = esterni_[finale - BaseCodiceDelegatoEsterno].Nome.Pulito();
    else
        v.nomeFinale = nome;
    return v;
}

QString AssembleaInCorso::ControllaRegole() const {
    const int n = presenti_.n();
    auto dove = [](int i) { return QStringLiteral("presente %1: ").arg(i); };
    // Returns the first broken rule as text, or an empty string when all hold. The first check is
    // that outside holders are numbered in sequence from the base.
    for (int k = 1; k <= esterni_.n(); ++k)
        if (esterni_[k].Numero != BaseCodiceDelegatoEsterno + k)
            return QStringLiteral("delegato esterno %1: codice %2").arg(k).arg(esterni_[k].Numero);
    for (int k = 1; k <= deleghe_.n(); ++k) {
        const Delega& d = deleghe_[k];
        const int j = d.NumeroDelegante, c = d.NumeroDelegato;
        if (!Valido(j) || presenti_[j].Presenza != Rappresentato)
            return QStringLiteral("delega %1: il delegante %2 non è rappresentato").arg(k).arg(j);
        if (c == j) return QStringLiteral("delega %1: %2 delega se stesso").arg(k).arg(j);
        const bool esterno =
            c > BaseCodiceDelegatoEsterno && c <= BaseCodiceDelegatoEsterno + esterni_.n();
        if (esterno && NomeDelPresente(j, esterni_[c - BaseCodiceDelegatoEsterno].Nome.Pulito()))
            return QStringLiteral("delega %1: %2 delega se stesso per nome").arg(k).arg(j);
        if (!esterno && !Valido(c))
            return QStringLiteral("delega %1: delegato %2 inesistente").arg(k).arg(c);
        if (Valido(c) && Mancante(presenti_[c].Presenza))
            return QStringLiteral("delega %1: il delegato %2 è assente").arg(k).arg(c);
        // Each giver may appear in only one proxy; the later duplicate is reported against the
        // earlier one.
        for (int h = k + 1; h <= deleghe_.n(); ++h)
            if (deleghe_[h].NumeroDelegante == j)
                return QStringLiteral("delega %1: %2 ha due deleghe").arg(k).arg(j);
    }
    for (int i = 1; i <= n; ++i) {
        const ::Presente& p = presenti_[i];
        if (p.Numero != i) return dove(i) + QStringLiteral("numero %1").arg(p.Numero);
        if (p.Presenza < NonChiamato || p.Presenza > Rappresentato)
            return dove(i) + QStringLiteral("presenza %1").arg(p.Presenza);
        const QString voto = p.Voto.Pulito();
        if (!voto.isEmpty() && BitDelVoto(voto) == 0)
            return dove(i) + QStringLiteral("voto ") + voto;
        int delega = 0;
        // The last proxy from the owner, if any, is the one checked.
        for (int k = 1; k <= deleghe_.n(); ++k)
            if (deleghe_[k].NumeroDelegante == i) delega = k;
        if (p.Presenza == Rappresentato) {
            if (!delega) return dove(i) + QStringLiteral("rappresentato senza delega");
            // The name on the row and the name on the proxy must agree, once cleaned.
            if (deleghe_[delega].Delegato.Pulito() != p.Delegato.Pulito())
                return dove(i) + QStringLiteral("delegato diverso dalla delega");
            if (RappresentaIndirettamente(i, deleghe_[delega].NumeroDelegato))
                return dove(i) + QStringLiteral("deleghe in cerchio");
        } else {
            if (!p.Delegato.Vuoto()) return dove(i) + QStringLiteral("delegato senza delega");
        }
        if (Mancante(p.Presenza) && !voto.isEmpty())
            return dove(i) + QStringLiteral("assente con voto");
        if (OltreLimiti(i) && !delega)
            return dove(i) + QStringLiteral("segnato oltre i limiti senza delega");
    }
    for (int i : oltreLimiti_)
        if (!Valido(i)) return dove(i) + QStringLiteral("segnato oltre i limiti");
    for (const auto& [i, c] : collegamenti_) {
        if (!Valido(i)) return dove(i) + QStringLiteral("collegamento di nessuno");
        if (modalita_.InPresenza()) return dove(i) + QStringLiteral("collegato in presenza");
        if (c == Collegamento::Collegato && presenti_[i].Presenza != PresenteDiPersona)
            return dove(i) + QStringLiteral("collegato senza essere presente");
        if (c == Collegamento::Scollegato && presenti_[i].Presenza != Assente)
            return dove(i) + QStringLiteral("scollegato senza essere assente");
        // Room attendance is never stored; an InSala entry means the map was filled some other
        // way.
        if (c == Collegamento::InSala) return dove(i) + QStringLiteral("in sala tra i collegati");
    }
    return QString();
}

QString AssembleaInCorso::DifferenzaDa(const AssembleaInCorso& o) const {
    // Returns the first difference from another instance as a label, or an empty string. Rows are
    // compared one by one only to name the first differing row, with any difference in count
    // reported after.
    if (!(presenti_ == o.presenti_)) {
        for (int i = 1; i <= std::min(presenti_.n(), o.presenti_.n()); ++i)
            if (!(presenti_[i] == o.presenti_[i])) return QStringLiteral("presente %1").arg(i);
        return QStringLiteral("presenti");
    }
    if (!(deleghe_ == o.deleghe_)) return QStringLiteral("deleghe");
    if (!(esterni_ == o.esterni_)) return QStringLiteral("delegati esterni");
    if (oltreLimiti_ != o.oltreLimiti_) return QStringLiteral("deleghe oltre i limiti");
    if (!(modalita_ == o.modalita_)) return QStringLiteral("modalità");
    if (collegamenti_ != o.collegamenti_) return QStringLiteral("collegamenti");
    if (!(stato_ == o.stato_)) return QStringLiteral("stato");
    if (!(ufficiali_ == o.ufficiali_)) return QStringLiteral("presidente e segretario");
    // As the file holds them: each string trimmed (the texts of an item carry their spaces).
    if (BytesStringheGrassetto(grassetto_) != BytesStringheGrassetto(o.grassetto_))
        return QStringLiteral("grassetto");
    // Notes are compared as last saved, because the live text may not have been written yet under
    // the 20-character threshold.
    if (noteSalvate_ != o.noteSalvate_) return QStringLiteral("note");
    return QString();
}

// ---------------------------------------------------------------------------------------
// Acts.

QString AssembleaInCorso::FileOltreLimiti() const {
    // Beside the working files, and gone with them: the meeting's own files stay as they are.
    // The papers read it by this name too (DatiDocumenti).
    return QDir(file_.Cartella).filePath(QStringLiteral("DelegheOltreLimiti.txt"));
}

QString AssembleaInCorso::FileCollegamenti() const {
    // Lives in the working folder, beside DelegheOltreLimiti.txt.
    return QDir(file_.Cartella).filePath(QStringLiteral("Collegamenti.txt"));
}

::Collegamento AssembleaInCorso::CollegamentoDi(int i) const {
    const auto c = collegamenti_.find(i);
    // A number missing from the map is in the room.
    return c == collegamenti_.end() ? Collegamento::InSala : c->second;
}

QList<int> AssembleaInCorso::AppelloNominale() const {
    QList<int> chiamati;
    // In ascending order, each connected owner present in person is followed by those who gave him
    // a direct proxy and are represented: with 3 connected and 9 giving to 3, the list is [3, 9].
    for (const auto& [i, c] : collegamenti_) {
        if (c != Collegamento::Collegato || presenti_[i].Presenza != PresenteDiPersona) continue;
        chiamati << i;
        for (const Delega& d : deleghe_)
            if (d.NumeroDelegato == i && Valido(d.NumeroDelegante) &&
                presenti_[d.NumeroDelegante].Presenza == Rappresentato)
                chiamati << d.NumeroDelegante;
    }
    return chiamati;
}

void AssembleaInCorso::ImpostaStatoCollegamento(int i, ::Collegamento c) {
    // No change, no flag, so an unchanged connection causes no write.
    if (CollegamentoDi(i) == c) return;
    // Room attendance is stored as the entry's absence, which keeps the file to connected and
    // disconnected owners.
    if (c == Collegamento::InSala)
        collegamenti_.erase(i);
    else
        collegamenti_[i] = c;
    Cambiato(FCollegamenti);
    righeCambiate_.insert(i);
}

void AssembleaInCorso::CollegamentoAllArrivo(int i) {
    // Only a videoconference connects an arrival; any other mode puts him in the room.
    ImpostaStatoCollegamento(i, modalita_.modalita == Modalita::Videoconferenza
                                    ? Collegamento::Collegato
                                    : Collegamento::InSala);
}

void AssembleaInCorso::AllineaCollegamenti() {
    // Outside a step there are no touched rows to check. Only rows changed in this step are
    // checked: connected but not present, or disconnected but not absent, goes back to the room.
    if (!memoria_) return;
    for (const auto& riga : memoria_->righe) {
        const int i = riga.first;
        const ::Collegamento c = CollegamentoDi(i);
        const int presenza = presenti_[i].Presenza;
        if ((c == Collegamento::Collegato && presenza != PresenteDiPersona) ||
            (c == Collegamento::Scollegato && presenza != Assente))
            ImpostaStatoCollegamento(i, Collegamento::InSala);
    }
}

void AssembleaInCorso::AggiungiAlleNote(const QString& frase) {
    // A CRLF separates the new sentence only when the notes hold something beyond blanks.
    if (!PulisciStringa(note_).isEmpty()) note_ += QStringLiteral("\r\n");
    note_ += frase;
    Cambiato(FNote);
}

void AssembleaInCorso::SegnaOltreLimiti(int i, bool oltre) {
    // Nothing happens when the mark is already as asked, so the file is not rewritten for nothing.
    if (OltreLimiti(i) == oltre) return;
    if (oltre)
        oltreLimiti_.insert(i);
    else
        oltreLimiti_.erase(i);
    Cambiato(FOltreLimiti);
    righeCambiate_.insert(i);
}

void AssembleaInCorso::TogliDelega(int i) {
    // The mark goes first, since ControllaRegole refuses a mark without a proxy.
    SegnaOltreLimiti(i, false);
    // Walks backwards so that removing an entry does not shift the ones still to be checked.
    for (int k = deleghe_.n(); k >= 1; --k)
        if (deleghe_[k].NumeroDelegante == i) {
            deleghe_.Rimuovi(k);
            Cambiato(FDeleghe);
        }
    // The row is touched only if it names a holder, so untouched rows stay out of the snapshot and
    // out of the write. Presence is left to the caller.
    if (!(presenti_[i].Delegato == Campo<64>(QString()))) Modifica(i).Delegato = QString();
}

void AssembleaInCorso::DiventaAssente(int i) {
    const ::Presente& p = presenti_[i];
    // Already absent with no vote and no holder flag means nothing to change.
    if (p.Presenza == Assente && p.Voto == Campo<1>(QString()) && p.DetieneDeleghe == 0) return;
    ::Presente& m = Modifica(i);
    m.Presenza = Assente;
    m.Voto = QString();
    m.DetieneDeleghe = 0;
}

void AssembleaInCorso::RendiAssentiRappresentati(int i) {
    // The list is computed once, before any proxy is removed; everyone at any depth loses his
    // proxy and becomes absent.
    for (int j : Rappresentati(i)) {
        TogliDelega(j);
        DiventaAssente(j);
    }
}

bool AssembleaInCorso::Arriva(int i) {
    if (!Valido(i)) return false;
    // All changes below form one step, written whole or not at all when passo.Chiudi runs.
    Passo passo(*this);
    // A represented owner who arrives takes back his own proxy first.
    if (presenti_[i].Presenza == Rappresentato) TogliDelega(i);
    // The connection is set only when the presence changes, so arriving twice keeps the current
    // connection.
    if (presenti_[i].Presenza != PresenteDiPersona) {
        Modifica(i).Presenza = PresenteDiPersona;
        CollegamentoAllArrivo(i);
    }
    return passo.Chiudi();
}

bool AssembleaInCorso::Esce(int i) {
    if (!Valido(i)) return false;
    Passo passo(*this);
    // His own proxy goes first, then those he represented, then his own presence.
    TogliDelega(i);
    RendiAssentiRappresentati(i);
    DiventaAssente(i);
    return passo.Chiudi();
}

bool AssembleaInCorso::DaiDelega(int i, const CandidatoDelegato& delegato) {
    // The check runs before any step opens, so a refused proxy writes nothing.
    const VerdettoDelega verdetto = VerificaDelega(i, delegato);
    if (!verdetto.Ammessa()) return false;
    const QString nome = PulisciStringa(delegato.nome);
    int codice = delegato.codice;
    Passo passo(*this);
    if (codice == 0) {
        for (const DelegatoEsterno& e : esterni_)
            if (StessoNome(e.Nome.Pulito(), nome)) codice = e.Numero;
        // A new outside holder gets the next code: with two already listed,
        // BaseCodiceDelegatoEsterno + 3.
        if (codice == 0) {
            DelegatoEsterno& nuovo = esterni_.Aggiungi();
            nuovo.Nome = nome;
            nuovo.Numero = static_cast<int16_t>(BaseCodiceDelegatoEsterno + esterni_.n());
            codice = nuovo.Numero;
            Cambiato(FEsterni);
        }
    }
    // A present giver's represented owners become absent before he becomes represented himself.
    if (presenti_[i].Presenza == PresenteDiPersona) RendiAssentiRappresentati(i);
    // A holder who was absent or not called becomes present, with his connection set as at
    // arrival.
    if (Valido(codice) && Mancante(presenti_[codice].Presenza)) {
        Modifica(codice).Presenza = PresenteDiPersona;
        CollegamentoAllArrivo(codice);
    }
    // An existing proxy from the giver is overwritten, keeping one proxy per giver.
    int slot = 0;
    for (int k = 1; k <= deleghe_.n(); ++k)
        if (deleghe_[k].NumeroDelegante == i) slot = k;
    Delega& d = slot ? deleghe_[slot] : deleghe_.Aggiungi();
    d.Delegante = presenti_[i].Nome.Pulito();
    d.NumeroDelegante = static_cast<int16_t>(i);
    d.Delegato = nome;
    d.NumeroDelegato = static_cast<int16_t>(codice);
    Cambiato(FDeleghe);
    ::Presente& p = Modifica(i);
    p.Presenza = Rappresentato;
    p.Delegato = nome;
    // The over-limit mark follows the verdict computed before the step opened.
    SegnaOltreLimiti(i, verdetto.OltreLimiti());
    return passo.Chiudi();
}

bool AssembleaInCorso::RinominaPresente(int i, const QString& nome) {
    if (!Valido(i)) return false;
    Passo passo(*this);
    ::Presente& p = Modifica(i);
    p.Nome = nome;
    // Renaming someone who is not taking part also marks him present in person.
    if (p.Presenza != Rappresentato && p.Presenza != PresenteDiPersona) {
        p.Presenza = PresenteDiPersona;
        CollegamentoAllArrivo(i);
    }
    return passo.Chiudi();
}

bool AssembleaInCorso::Vota(int i, int bit) {
    if (!Partecipa(i)) return false;
    const QString voto = VotoDelBit(bit);
    // Both the cleaned and the raw field must match, so a padded field is rewritten even when its
    // text is the same; an unchanged vote opens no step.
    if (presenti_[i].Voto.Pulito() == voto && presenti_[i].Voto == Campo<1>(voto)) return true;
    Passo passo(*this);
    Modifica(i).Voto = voto;
    return passo.Chiudi();
}

bool AssembleaInCorso::ImpostaCollegamento(int i, bool collegato) {
    // Refused in a meeting held in the room and for represented owners.
    if (!Valido(i) || modalita_.InPresenza() || presenti_[i].Presenza == Rappresentato)
        return false;
    Passo passo(*this);
    if (presenti_[i].Presenza != PresenteDiPersona) Modifica(i).Presenza = PresenteDiPersona;
    // Unchecking a connection puts him in the room, not among the disconnected.
    ImpostaStatoCollegamento(i, collegato ? Collegamento::Collegato : Collegamento::InSala);
    return passo.Chiudi();
}

bool AssembleaInCorso::Scollega(int i, const QString& orario) {
    if (!Valido(i) || CollegamentoDi(i) != Collegamento::Collegato) return false;
    Passo passo(*this);
    // Those he represented leave with him, as the minutes say.
    QStringList deleganti;
    // The names are gathered before the proxies are removed, for the sentence in the notes.
    for (int j : Rappresentati(i))
        deleganti << presenti_[j].Nome.Pulito();
    TogliDelega(i);
    RendiAssentiRappresentati(i);
    DiventaAssente(i);
    ImpostaStatoCollegamento(i, Collegamento::Scollegato);
    // The totals are taken after he and those he represented became absent.
    AggiungiAlleNote(FraseCollegamento(true, presenti_[i].Nome.Pulito(), deleganti, orario,
                                       TestoMillesimi(TotaliCorrenti().Totale, separatore_)));
    return passo.Chiudi();
}

bool AssembleaInCorso::Ricollega(int i, const QString& orario) {
    if (!Valido(i) || CollegamentoDi(i) != Collegamento::Scollegato) return false;
    Passo passo(*this);
    // Only he returns; the proxies he held are not restored.
    Modifica(i).Presenza = PresenteDiPersona;
    ImpostaStatoCollegamento(i, Collegamento::Collegato);
    AggiungiAlleNote(FraseCollegamento(false, presenti_[i].Nome.Pulito(), {}, orario,
                                       TestoMillesimi(TotaliCorrenti().Totale, separatore_)));
    return passo.Chiudi();
}

bool AssembleaInCorso::VotaTutti(int bit, bool soloSenzaVoto) {
    const QString voto = VotoDelBit(bit);
    Passo passo(*this);
    // One step for all votes. Non-participants are skipped, and so, when asked, are those whose
    // vote is already recognised.
    for (int i = 1; i <= presenti_.n(); ++i) {
        if (!Partecipa(i)) continue;
        const ::Presente& p = presenti_[i];
        if (soloSenzaVoto && BitDelVoto(p.Voto.Pulito()) != 0) continue;
        if (p.Voto == Campo<1>(voto)) continue;
        Modifica(i).Voto = voto;
    }
    return passo.Chiudi();
}

bool AssembleaInCorso::NominaUfficiale(bool presidente, const std::optional<QString>& nome) {
    PresidenteSegretario u = ufficiali_;
    // SceltaPresidente records which office was picked last; with no name given, only that choice
    // changes.
    u.SceltaPresidente = presidente ? 1 : 0;
    if (nome) (presidente ? u.Presidente : u.Segretario) = PulisciStringa(*nome);
    // An unchanged officers record opens no step.
    if (u == ufficiali_) return true;
    Passo passo(*this);
    ufficiali_ = u;
    Cambiato(FUfficiali);
    return passo.Chiudi();
}

bool AssembleaInCorso::ImpostaNote(const QString& note, bool forza) {
    // The text is always kept in memory, even when it is not written.
    note_ = note;
    const int lunghezza = static_cast<int>(PulisciStringa(note).size());
    // Written only when forced, when a failed step left a write pending, or when the cleaned
    // length moved more than 20 from the saved one: from 100, a length of 115 waits while 121 is
    // written.
    if (!forza && !forzaNote_ && std::abs(lunghezza - lunghezzaNoteSalvate_) <= 20) return true;
    Passo passo(*this);
    Cambiato(FNote);
    return passo.Chiudi();
}

bool AssembleaInCorso::AggiornaDetentori() {
    Passo passo(*this);
    std::set<int> detentori;
    for (const Delega& d : deleghe_)
        detentori.insert(d.NumeroDelegato);
    for (int i = 1; i <= presenti_.n(); ++i) {
        const uint8_t detiene = detentori.count(i) ? 1 : 0;
        // Only rows whose flag differs are touched.
        if (presenti_[i].DetieneDeleghe != detiene) Modifica(i).DetieneDeleghe = detiene;
    }
    return passo.Chiudi();
}

bool AssembleaInCorso::ApriVerbale(const AggiuntaVerbale& apertura, bool costituita) {
    Passo passo(*this);
    // New minutes clear the votes' summary, and the bold strings start again from the opening's.
    votazioniDaAzzerare_ = true;
    verbaleNuovo_ = apertura;
    verbaleAggiunto_.reset();
    grassetto_.Svuota();
    for (const QString& s : apertura.grassetto)
        grassetto_.Aggiungi(s);
    Cambiato(FGrassetto);
    // A constituted meeting moves to item 1; otherwise the state records it as deserted.
    stato_.Stato = costituita ? 1 : StatoDeserta;
    Cambiato(FStato);
    if (costituita) {
        note_.clear();
        Cambiato(FNote);
        // Opens a nested step: its writes join this one's and happen at the outer close.
        AggiornaDetentori();
    }
    return passo.Chiudi();
}

bool AssembleaInCorso::RiscriviVerbale(const AggiuntaVerbale& apertura) {
    Passo passo(*this);
    // Replaces the minutes text while keeping the state; bold strings are only added when missing.
    verbaleNuovo_ = apertura;
    verbaleAggiunto_.reset();
    for (const QString& s : apertura.grassetto) {
        if (std::find(grassetto_.begin(), grassetto_.end(), s) != grassetto_.end()) continue;
        grassetto_.Aggiungi(s);
        Cambiato(FGrassetto);
    }
    return passo.Chiudi();
}

bool AssembleaInCorso::Avanza(const AggiuntaVerbale& aggiunta, int16_t nuovoStato,
                              const QByteArray& votazione) {
    Passo passo(*this);
    // Within one outer step, votes and minutes additions pile up in order and are written once at
    // the close.
    votazioniAggiunte_ += votazione;
    if (!aggiunta.record.isEmpty()) {
        if (!verbaleAggiunto_) verbaleAggiunto_.emplace();
        verbaleAggiunto_->Accoda(aggiunta);
    }
    if (!aggiunta.grassetto.isEmpty()) {
        for (const QString& s : aggiunta.grassetto)
            grassetto_.Aggiungi(s);
        Cambiato(FGrassetto);
    }
    stato_.Stato = nuovoStato;
    Cambiato(FStato);
    // Moving to an item clears the notes and every vote. The closing, stored as a negative state,
    // keeps them.
    if (nuovoStato > 0) {
        note_.clear();
        Cambiato(FNote);
        for (int i = 1; i <= presenti_.n(); ++i)
            if (!(presenti_[i].Voto == Campo<1>(QString()))) Modifica(i).Voto = QString();
    }
    return passo.Chiudi();
}

bool AssembleaInCorso::Ripristina(const CopiaPresenze& copia) {
    // A copy with a different number of rows is refused.
    if (copia.presenti.n() != presenti_.n()) return false;
    Passo passo(*this);
    // Only rows that differ are touched, so only they are saved, patched and announced.
    for (int i = 1; i <= presenti_.n(); ++i)
        if (!(presenti_[i] == copia.presenti[i])) Modifica(i) = copia.presenti[i];
    if (!(deleghe_ == copia.deleghe)) {
        deleghe_ = copia.deleghe;
        Cambiato(FDeleghe);
    }
    if (!(esterni_ == copia.esterni)) {
        esterni_ = copia.esterni;
        Cambiato(FEsterni);
    }
    if (oltreLimiti_ != copia.oltreLimiti) {
        oltreLimiti_ = copia.oltreLimiti;
        Cambiato(FOltreLimiti);
    }
    if (collegamenti_ != copia.collegamenti) {
        // The rows connected before and after are both announced, so a row that loses its
        // connection is redrawn too.
        for (const auto& [i, c] : collegamenti_)
            righeCambiate_.insert(i);
        collegamenti_ = copia.collegamenti;
        for (const auto& [i, c] : collegamenti_)
            righeCambiate_.insert(i);
        Cambiato(FCollegamenti);
    }
    if (note_ != copia.note) {
        note_ = copia.note;
        Cambiato(FNote);
    }
    return passo.Chiudi();
}
