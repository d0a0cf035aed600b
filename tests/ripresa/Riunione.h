#pragma once

#include "ModalitaAssemblea.h"
#include "Ripresa.h"
#include "Supporto.h"

struct ConsegnaVerbale;

#include <QMap>
#include <functional>
#include <optional>
#include <vector>

class AssembleaInCorso;
class FAA;
class FMP;
class FVA;
class FVODG;

// The window a step of the script acts in.
enum class Finestra { Appello, Votazione, Variazioni, Editor };

class Corsa;
struct Passo {
    const char* nome;
    Finestra finestra;
    std::function<void(Corsa&)> fai;
};

// A program folder with "Esempio" and a meeting of 22-12-2001 at 21,00 prepared (agenda of
// `voci` items, all put to the vote), nothing of it in memory; returns the meeting's name.
// `modalita`, when not in the room, is kept beside the meeting's data as the convocations
// window keeps it.
QString PreparaRiunione(AmbienteProva& a, int voci = 3, const ModalitaAssemblea& modalita = {});

// A mixed meeting on a platform, with the owners' consent of 15-11-2001.
ModalitaAssemblea RiunioneMista();

// What the secretary types into the minutes in the editor before "FINE": kept in the archive
// only, never in the minutes text.
inline constexpr const char* CorrezioneDelSegretario = "CORREZIONE DEL SEGRETARIO";

// The whole meeting as the secretary runs it: the roll call (four present, one proxy, the
// officers), then for each item votes, notes and "Avanti ..." (a presence change in item 2),
// the closing and the editor's "FINE".
// `mista`: Neri Piero (who holds a proxy) and Sempronio Guido take part connected, and in
// item 2 Neri Piero's connection drops and comes back; in item 3 the connected are called by
// name ("Appello nominale") after the grid's votes, and Sempronio Guido abstains.
// After "FINE" a mixed meeting offers the files that send its minutes: declined, or
// (`inviaVerbale`) accepted.
std::vector<Passo> CopioneRiunione(int voci = 3, bool mista = false, bool inviaVerbale = false);

// The working folder's files by name, temporary files left out; empty once it is gone.
using Istantanea = QMap<QString, QByteArray>;
Istantanea FotografaCartella(const QString& cartella, const QString& programma);

// One run of the script with the program's real windows, driven through their public
// methods; nested windows open inside the step that opens them, as in the program.
class Corsa {
  public:
    Corsa(Globali& g, MessaggiScriptati& messaggi, OrologioFisso& orologio,
          const std::vector<Passo>& passi, QString nomeAssemblea);

    // The run from the first step, as "Gestione Assemblea" starts it.
    void Esegui();
    // The services the start-up scan reopens a meeting with; once reopened, DopoLaRipresa
    // says from which step the script goes on (nothing: the run stops there).
    ServiziRipresa ServiziDiRipresa();
    std::function<std::optional<size_t>(Corsa&, Finestra)> DopoLaRipresa;
    // Called before each step with its index.
    std::function<void(size_t)> AllInizioDelPasso;

    void ApriAppello();

    Globali& g;
    MessaggiScriptati& messaggi;
    OrologioFisso& orologio;
    const std::vector<Passo>& passi;
    QString nomeAssemblea;
    size_t prossimo = 0;
    bool fermata = false;
    // A step whose window is not open (a failed write kept it closed) makes the run do the
    // step before it again, once; otherwise the run stops there.
    bool RiprovaUnaVolta = false;
    // A step during which a file error was reported is done again, once, as the secretary
    // would after the message (a step not taken leaves everything as it was).
    bool RipetiDopoErrore = false;
    QStringList riaperte; // the windows the scan reopened
    AssembleaInCorso* assemblea = nullptr;
    FAA* appello = nullptr;
    FVODG* votazione = nullptr;
    FMP* variazioni = nullptr;
    FVA* editor = nullptr;

  private:
    void Prosegui(Finestra contesto);
    bool Ripresa(Finestra f, const char* nome);
    void ApriVotazione(QWidget* genitore);
    // Handed over by the chain, or (none) reopened by a resumption as the program does.
    void ApriEditor(QWidget* genitore, const ConsegnaVerbale* consegna = nullptr);
    bool ripresa_ = false;
    bool ripetuto_ = false;
    // The steps running, outermost first, with what was shown during each.
    struct DelPasso {
        size_t passo;
        bool errore = false;
        bool sospeso = false;
    };
    std::vector<DelPasso> inCorso_;
};
