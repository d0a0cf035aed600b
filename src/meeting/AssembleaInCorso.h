#pragma once

#include "AccessoFile.h"
#include "Elenco.h"
#include "FigureLegali.h"
#include "Maggioranze.h"
#include "ModalitaAssemblea.h"
#include "Record.h"
#include "TestiVotazione.h"
#include "Totali.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <map>
#include <memory>
#include <optional>
#include <set>

class Messaggi;
struct FileInCorso;

// The seven working files of a meeting, and the minutes text its steps append to.
struct FileDiLavoro {
    QString Cartella;
    QString Stato;
    QString Presenti;
    QString Note;
    QString PresidenteSegretario;
    QString Deleghe;
    QString DelegatiEsterni;
    QString StringheGrassetto;
    QString VerbaleTXT;
};
// The paths of the meeting in course, as the store's operations name them.
FileDiLavoro FileDiLavoroDi(const FileInCorso& g);

// A delegate: the name shown and the code recorded (an attendee's index, 1000 + the position
// of an outside proxy holder, or 0 for an outside holder not yet known).
struct CandidatoDelegato {
    QString nome;
    int codice = 0;
};

// What the rules say of a proxy before it is given, for the window to turn into messages.
// Refusals come first: a proxy that is refused is never put to the secretary.
struct VerdettoDelega {
    enum class Rifiuto {
        Nessuno,
        NonValida, // no such attendee or holder, or no name
        SeStesso,  // to himself, by his number or by his name (or his owner's)
        InCerchio, // the chain of proxies from the delegate leads back to him
    };
    Rifiuto rifiuto = Rifiuto::Nessuno;
    // Art. 67 for the holder at the end of the chain, counting everyone he will represent.
    LimitiDelega limiti;
    int codiceFinale = 0; // that holder (an attendee, an outside holder, 0 a new one)
    QString nomeFinale;
    // The delegate's presence when the proxy is given (an attendee): absent or not called
    // asks to make him present, represented asks whether a chain is wanted. An outside
    // holder counts as present.
    int presenzaDelegato = 1;

    bool Ammessa() const { return rifiuto == Rifiuto::Nessuno; }
    bool OltreLimiti() const { return Ammessa() && limiti.Superati(); }
};

// Where an attendee present in person takes part from, in a meeting held by videoconference
// or mixed: the room, or the platform; one whose connection dropped is absent until it comes
// back. A meeting in the room knows only the room.
enum class Collegamento { InSala = 0, Collegato = 1, Scollegato = 2 };

// The `Stato` of a deserted meeting whose minutes are in the editor: below zero like every
// meeting whose minutes are being edited, and never -(m + 1), since an agenda has an item.
inline constexpr int16_t StatoDeserta = -1;

// The meeting in course: the attendance, the proxies, the outside proxy holders, the state,
// the officers, the notes of the item and the bold strings, and their saving in the working
// folder. Its operations are the secretary's acts; after each one:
// - nobody absent holds a vote or a proxy;
// - nobody is represented by someone absent, along any chain of proxies, and nobody
//   represents himself;
// - the step is on disk whole (the files it changes, together) or not taken: then memory is
//   as it was, the failure is reported naming the file, and the operation answers false;
// - only someone present in person is connected, and only someone absent is dropped; a meeting
//   held in the room has nobody connected;
// - reading the working folder back gives an equal meeting.
// Observers learn which attendees changed (RigaCambiata) or that all may have (ElencoCambiato).
class AssembleaInCorso : public QObject {
    Q_OBJECT

  public:
    // Every file of the meeting is written through `disco`.
    AssembleaInCorso(Messaggi& messaggi, Disco& disco, QString separatoreDecimale,
                     QObject* genitore = nullptr);
    ~AssembleaInCorso() override;

    void ImpostaFile(const FileDiLavoro& file);
    // How the meeting is held: given before Inizia, which keeps it in the working folder;
    // Ricarica reads it back from there.
    // A meeting in the room keeps nothing else of its mode.
    void ImpostaSvolgimento(const ModalitaAssemblea& m) {
        modalita_ = m.InPresenza() ? ModalitaAssemblea{} : m;
    }
    const ModalitaAssemblea& Svolgimento() const { return modalita_; }
    const FileDiLavoro& File() const { return file_; }
    // The disk the meeting's files are written through, for the files kept beside them.
    Disco& DiscoDiLavoro() const { return disco_; }
    const QString& SeparatoreDecimale() const { return separatore_; }

    // A new run of the meeting (`stato` names its agenda): one attendee per owner, in the
    // owners' order, nobody called yet. The working folder is made anew in one step, empty of
    // anything an earlier run left, with the state (the roll call), the attendance and the
    // other working files blank.
    bool Inizia(const Elenco<Proprietario>& proprietari, const StatoAssemblea& stato);
    // Everything read back from the working folder (a step left in its journal completed
    // first). False, reported, when a file could not be read.
    bool Ricarica();
    // A roll call stopped before its folder was whole (by an earlier version, which made the
    // files one at a time): the working files missing are written blank, as a new run has
    // them. False (reported) when one could not be written.
    bool CompletaFileMancanti();
    // The owners' names as registered (joint owners included), for "Ripristina"; where they are
    // not known, the attendee's own name serves.
    void ImpostaNomiRegistrati(const QStringList& nomi);
    QString NomeRegistrato(int i) const;
    // All of them, one per attendee when known (the persons the figures count as heads).
    const QStringList& NomiRegistrati() const { return nomiRegistrati_; }

    // Reading.
    int n() const { return presenti_.n(); }
    const ::Presente& Presente(int i) const { return presenti_[i]; }
    const Elenco<::Presente>& Presenti() const { return presenti_; }
    const Elenco<Delega>& Deleghe() const { return deleghe_; }
    const Elenco<DelegatoEsterno>& DelegatiEsterni() const { return esterni_; }
    const StatoAssemblea& Stato() const { return stato_; }
    const PresidenteSegretario& Ufficiali() const { return ufficiali_; }
    const Elenco<QString>& StringheGrassetto() const { return grassetto_; }
    // The notes of the item as last handed in, and as last written.
    const QString& Note() const { return note_; }
    const QString& NoteSalvate() const { return noteSalvate_; }
    ::Totali TotaliCorrenti() const { return CalcolaTotali(presenti_); }
    bool Partecipa(int i) const;
    // Where attendee `i` takes part from (the room for anyone not connected or dropped).
    ::Collegamento CollegamentoDi(int i) const;
    // Whom the vote by name of those connected calls: each attendee connected and, after him,
    // the owners he represents, in the order of the attendance and of the proxies.
    QList<int> AppelloNominale() const;
    // The owners who lose their representation when attendee `i` stops attending: those who
    // gave him their proxy and, after them, those who gave it to them, in the order of the
    // proxies.
    QList<int> Rappresentati(int i) const;
    // Where the chain of proxies from owner `codice` leads back to `i` (a proxy of `i` to him
    // would go round in a circle).
    bool RappresentaIndirettamente(int i, int codice) const;
    // The presence delegate `codice` (an attendee) will have when `i` hands him his proxy: one
    // whom `i` represents loses that representation first when `i` attends in person, and so
    // counts as absent (he must be asked into the room, not taken as present).
    int PresenzaAllaDelega(int i, int codice) const;
    // Whether a name (typed, or an outside holder's) is attendee `i` himself: his name or his
    // owner's, in any case.
    bool NomeDelPresente(int i, const QString& nome) const;
    // The rules on a proxy of `i` to `delegato` (as DaiDelega takes it), as things stand.
    VerdettoDelega VerificaDelega(int i, const CandidatoDelegato& delegato) const;
    // The proxy of `i` was recorded beyond the limits of art. 67 (the secretary said so).
    bool OltreLimiti(int i) const { return oltreLimiti_.count(i) != 0; }
    const std::set<int>& DelegheOltreLimiti() const { return oltreLimiti_; }
    // The first broken rule, described; empty when all hold.
    QString ControllaRegole() const;
    // What differs from `altra` in what the working folder holds (attendance, proxies, outside
    // holders, state, officers, bold strings, notes as written); empty when nothing does.
    QString DifferenzaDa(const AssembleaInCorso& altra) const;

    // The secretary's acts. Each is a step; false when it was not taken.
    // Present in person; from represented, his proxy withdrawn.
    bool Arriva(int i);
    // Absent: his vote and his proxy go; those he represented, along the chains, become absent.
    bool Esce(int i);
    // The proxy of `i` to a delegate: an attendee (1..n), an outside holder already known
    // (1001...), or a new one (`codice` 0, named `nome`). An absent delegate is made present;
    // when `i` was present, those he represented become absent. Refused (false, nothing
    // reported) for himself and for a circle; recorded beyond the limits of art. 67, it is marked.
    bool DaiDelega(int i, const CandidatoDelegato& delegato);
    // Who attends for the owner (one of joint owners, or another person); he becomes present
    // unless he is represented.
    bool RinominaPresente(int i, const QString& nome);
    bool Vota(int i, int bit);
    // The roll call's column: attendee `i` in the room or connected. One not yet present comes
    // in that way; refused (false) for one represented and in a meeting held in the room.
    bool ImpostaCollegamento(int i, bool collegato);
    // A connected attendee's connection drops: he leaves at `orario` (his vote and the
    // proxies he held go, as for any departure), and the sentence that records it is added to
    // the notes of the item; he connects again: he arrives, connected. One step each; false
    // when `i` is not connected (or not dropped).
    bool Scollega(int i, const QString& orario);
    bool Ricollega(int i, const QString& orario);
    // The same vote for every attendee, or for those without one.
    bool VotaTutti(int bit, bool soloSenzaVoto);
    // The window of an officer was opened for `presidente` (or the secretary); `nome` when a
    // name was confirmed.
    bool NominaUfficiale(bool presidente, const std::optional<QString>& nome);
    // The notes as typed: written when `forza` (or a forced save is pending) or when their
    // trimmed length has moved by more than 20 characters since the last write.
    bool ImpostaNote(const QString& note, bool forza = false);
    // The holders of proxies marked, as the voting grid shows them ("X").
    bool AggiornaDetentori();
    // The opening of the minutes (replacing them) and the new state: the meeting constituted
    // (Stato 1, empty notes, holders marked) or deserted (StatoDeserta).
    bool ApriVerbale(const AggiuntaVerbale& apertura, bool costituita);
    // The minutes text written again from `apertura` (its text was lost), its bold strings
    // added where missing; nothing else changes.
    bool RiscriviVerbale(const AggiuntaVerbale& apertura);
    // The item written into the minutes and the meeting moved to `nuovoStato`: the next item
    // (notes emptied, votes cleared) or, negative, the minutes' editing. `votazione`, the
    // item's vote as the vote summary keeps it (BytesVotazione), is appended to its file in
    // the same step.
    bool Avanza(const AggiuntaVerbale& aggiunta, int16_t nuovoStato,
                const QByteArray& votazione = {});
    // The voting, item by item. The agenda as read from the state's path (the caller reads it):
    // the item being voted is the state's, the one voted before it the item before that.
    void ImpostaODG(const Elenco<VoceODG>& voci);
    const Elenco<VoceODG>& VociODG() const { return voci_; }
    // The item being voted (1..n), n + 1 once the minutes are closed, 0 at the roll call.
    int VoceInVotazione() const;
    int VoceVotataPrima() const { return voceVotataPrima_; }
    // The item's state: not put to the vote, being voted, or voted no further for want of the
    // quorum (it is then postponed).
    enum { StatoNonSoggetta = 0, StatoVotazione = 1, StatoQuorumMancante = 2 };
    int StatoVoce() const { return statoVoce_; }
    // "Manca" and "Sufficente": the quorum missing for an item put to the vote, or back.
    void CambiaQuorum();
    // "Avanti ..." (and "Fine" on the last item): the item written into the minutes with
    // `note` (the notes as the window shows them), its result or its postponement, and on the
    // last item the closing at `ora`; the meeting moved to the next item (its votes and notes
    // emptied) or to the minutes' editing. Refused while someone present has not voted an item
    // being voted.
    enum class EsitoAvanti { Nulla, VotiMancanti, NonPreso, ProssimaVoce, Chiusa };
    // `maggioranza`, the one the item is voted with, goes with the item's votes into the vote
    // summary; with `maggioranzaNelVerbale` (the meeting's option) the minutes also state it.
    EsitoAvanti Avanti(const QString& note, const QTime& ora,
                       Maggioranza maggioranza = Maggioranza::Ordinaria,
                       bool maggioranzaNelVerbale = false);
    // "Modifica" of the agenda during the voting: the items already voted stay as they are and
    // the agenda keeps the item being voted (the editor changes it, inserts before it, and
    // changes, inserts or removes those after it). False, nothing changed, for an agenda that
    // does not keep them. The item's state starts again from the item.
    bool ModificaODG(const Elenco<VoceODG>& voci);
    // A step taken whose journal could not yet be applied is applied now: false (reported)
    // while it still cannot. What follows a step (the editor) waits for it.
    bool CompletaPasso();
    // Deletes the working folder, silently (a roll call abandoned).
    void Abbandona();

    // Several acts as one step (the presence-change window and its sentence): the acts inside
    // are saved with the outermost step, together, when it closes.
    class Passo {
      public:
        explicit Passo(AssembleaInCorso& a);
        ~Passo();
        Passo(const Passo&) = delete;
        Passo& operator=(const Passo&) = delete;
        // Saves (when outermost); false when the step was not taken and memory went back.
        bool Chiudi();

      private:
        AssembleaInCorso& a_;
        bool chiuso_ = false;
    };
    // What the presence-change window gives back on "Annulla".
    struct CopiaPresenze {
        Elenco<::Presente> presenti;
        Elenco<Delega> deleghe;
        Elenco<DelegatoEsterno> esterni;
        std::set<int> oltreLimiti;
        std::map<int, ::Collegamento> collegamenti;
        // The sentences of the connections dropped and back are in the notes: they go too.
        QString note;
    };
    CopiaPresenze Copia() const {
        return {presenti_, deleghe_, esterni_, oltreLimiti_, collegamenti_, note_};
    }
    bool Ripristina(const CopiaPresenze& copia);

  Q_SIGNALS:
    void RigaCambiata(int i);
    void ElencoCambiato();

  private:
    enum FileMemoria {
        FStato,
        FPresenti,
        FNote,
        FUfficiali,
        FDeleghe,
        FEsterni,
        FGrassetto,
        FOltreLimiti,
        FCollegamenti,
        NFile
    };
    struct Memoria;

    void Apri();
    bool Chiudi();
    void Cambiato(FileMemoria f) { sporchi_.insert(f); }
    ::Presente& Modifica(int i);
    void DiventaAssente(int i);
    void TogliDelega(int i);
    void RendiAssentiRappresentati(int i);
    bool Valido(int i) const { return i >= 1 && i <= presenti_.n(); }
    void Segnala(const EsitoFile& esito);
    void Annuncia();
    void SegnaOltreLimiti(int i, bool oltre);
    QString FileOltreLimiti() const;
    QString FileCollegamenti() const;
    void ImpostaStatoCollegamento(int i, ::Collegamento c);
    // One who comes in: connected when the whole meeting is held by videoconference.
    void CollegamentoAllArrivo(int i);
    // Connections that no longer fit the presences of the rows a step changed are dropped.
    void AllineaCollegamenti();
    void AggiungiAlleNote(const QString& frase);

    Messaggi& messaggi_;
    Disco& disco_;
    QString separatore_;
    FileDiLavoro file_;
    PassoAtomico giornale_;

    Elenco<::Presente> presenti_;
    Elenco<Delega> deleghe_;
    Elenco<DelegatoEsterno> esterni_;
    // The givers whose proxy was recorded beyond the limits of art. 67.
    std::set<int> oltreLimiti_;
    ModalitaAssemblea modalita_;
    // The attendees connected or dropped; everyone else is in the room.
    std::map<int, ::Collegamento> collegamenti_;
    StatoAssemblea stato_;
    PresidenteSegretario ufficiali_;
    Elenco<QString> grassetto_;
    QString note_;
    QString noteSalvate_;
    bool forzaNote_ = false;
    int lunghezzaNoteSalvate_ = 0;
    QStringList nomiRegistrati_;
    Elenco<VoceODG> voci_;
    int voceVotataPrima_ = 0;
    int statoVoce_ = StatoNonSoggetta;
    void ImpostaStatoVoce();
    // The attendance file as written: a change rewrites only its rows' bytes.
    QByteArray bytesPresenti_;

    // The step being gathered.
    int livello_ = 0;
    std::unique_ptr<Memoria> memoria_;
    std::set<int> righeCambiate_;
    std::set<FileMemoria> sporchi_;
    std::optional<AggiuntaVerbale> verbaleNuovo_, verbaleAggiunto_;
    QByteArray votazioniAggiunte_;
    bool votazioniDaAzzerare_ = false;
};
