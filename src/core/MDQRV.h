#pragma once

#include "AccessoFile.h"
#include "ConsegnaVerbale.h"
#include "Elenco.h"
#include "Record.h"
#include "Servizi.h"

#include <QString>

// Fixed names on disk. One name each; changing one orphans the data of earlier versions.
namespace NomiFissi {
inline constexpr const char* CartellaDati = "Dati";
inline constexpr const char* CartellaProprietari = "Proprietari"; // under CartellaDati
inline constexpr const char* CartellaCondominii = "Condominii";   // under CartellaDati
// Copies of a condominium's files taken before others replaced them; no window lists it.
inline constexpr const char* CartellaCopie = "Copie"; // under CartellaDati
inline constexpr const char* CartellaVerbali = "Verbali";
inline constexpr const char* CartellaAssemblee = "Assemblee";
inline constexpr const char* CartellaDatiAssemblee = "DatiAssemblee"; // under CartellaAssemblee
inline constexpr const char* CartellaInCorso = "InCorso";
inline constexpr const char* CartellaTmp = "tmp";
// The meeting's papers (notices, attendance sheet) proposed beside the minutes' folder.
inline constexpr const char* CartellaDocumenti = "Documenti";
inline constexpr const char* FileUltimoLuogo = "UltimoLuogo.dat";
inline constexpr const char* FileImpostazioniConversione = "Conversione.dat";
inline constexpr const char* FileStato = "Stato.dat";
inline constexpr const char* FilePresenti = "Presenti.dat";
inline constexpr const char* FileNoteTMP = "Note.tmp";
inline constexpr const char* FilePresidenteSegretario = "PresSegr.dat";
inline constexpr const char* FileDeleghe = "Deleghe.dat";
inline constexpr const char* FileDelegatiEsterni = "DelegEst.dat";
inline constexpr const char* FileStringheGrassettoTMP = "Grassetto.tmp";
// Beside the seven: the mark of minutes already archived as rich text.
inline constexpr const char* FileVerbaleArchiviato = "Archiviato.dat";
// Exactly eight characters: the working folders' names are taken apart by position.
inline constexpr const char* PrefissoVerbale = "Verbale_";
inline constexpr const char* SuffissoDatiAssemblea = "_LS";
inline constexpr const char* NomeEsempio = "Esempio";
// In the data folder while a program works on it.
inline constexpr const char* FileBlocco = ".zelmora.lock";
// Source of the program's own file errors.
inline constexpr const char* NomeProgramma = "Zelmora";
} // namespace NomiFissi

// RipresaInCorso: the window a resumption reopens reloads the meeting from its working folder
// (DaRicaricare), or nothing is being resumed (Nessuna).
namespace StatoRipresa {
inline constexpr int DaRicaricare = 6;
inline constexpr int Nessuna = 7;
} // namespace StatoRipresa
// MantieniVerbale: minutes already written under the same name are copied aside before a
// new opening replaces them (Mantieni), or simply replaced (Sostituisci).
namespace VerbalePrecedente {
inline constexpr int Mantieni = 6;
inline constexpr int Sostituisci = 7;
} // namespace VerbalePrecedente

// What the program's state is made of: a few objects with one owner each (the program's
// wiring builds them at start-up and hands every window and operation the ones it uses).

// The user's side of every operation: its messages (it is the program's Messaggi, passing
// each one on), its clock and the click guard over it, the disk every save goes through, the
// decimal separator read from the system at start-up. A test gives the disk faults of its own.
struct ServiziProgramma : Messaggi {
    ServiziProgramma(Messaggi& m, Orologio& o, GuastiDisco* guasti = nullptr)
        : messaggi(&m), orologio(&o), disco(guasti) {}

    Messaggi* messaggi;
    Orologio* orologio;
    Disco disco;

    int MostraMessaggio(const QString& testo, int stile, const QString& titolo,
                        std::optional<QPoint> posizione = std::nullopt) override {
        return messaggi->MostraMessaggio(testo, stile, titolo, posizione);
    }
    int MostraMessaggioInCarattere(const QString& testo, int stile, const QString& titolo,
                                   const QString& carattere) override {
        return messaggi->MostraMessaggioInCarattere(testo, stile, titolo, carattere);
    }

    // The click guard over the program's clock and UltimaAttivazione.
    OrologioClic Clic() { return OrologioClic(*orologio, UltimaAttivazione); }

    QString SeparatoreDecimale = QStringLiteral(",");
    float UltimaAttivazione = 0;
};

// The data folder's folders and fixed files, set once at start-up.
struct Percorsi {
    QString PercorsoProgramma;
    QString CartellaDati;
    QString CartellaProprietari;
    QString CartellaCondominii;
    QString CartellaVerbali;
    QString CartellaAssemblee;
    QString CartellaDatiAssemblee;
    QString CartellaInCorso;
    QString CartellaTmp;
    QString FileUltimoLuogo;             // full path
    QString FileImpostazioniConversione; // full path

    // Sets every folder and fixed file path under the program's folder.
    void ImpostaPercorsi(const QString& percorsoProgramma);
};

// The condominium in hand: its name, its address lines, its owners (element 0 unused).
struct CondominioInMano {
    QString NomeCondominio;
    Elenco<RigaDescrizione> RigheCondominio;
    Elenco<Proprietario> Proprietari;
};

// The owners' listing being converted and the layout of such listings.
struct StatoConversione {
    ::ImpostazioniConversione ImpostazioniConversione;
    QString NomeFileDaConvertire;
    QString CartellaFileDaConvertire;
};

// The meeting being prepared or about to start: its data, its agenda, the meeting chosen.
struct AssembleaPreparata {
    ::DatiAssemblea DatiAssemblea;
    Elenco<VoceODG> VociODG;
    VoceODG VoceTagliata;
    ::AssembleaCorrente AssembleaCorrente;
    ::StatoModificaODG StatoModificaODG;
};

// The meeting in course as the store's operations on its working folder see it: the folder,
// its seven files, the minutes' files, and the records read from or written to them. The
// meeting object keeps its own attendance, proxies and outside holders.
struct FileInCorso {
    QString CartellaAssembleaInCorso;
    QString FileStato;
    QString FilePresenti;
    QString FileNoteTMP;
    QString FilePresidenteSegretario;
    QString FileDeleghe;
    QString FileDelegatiEsterni;
    QString FileStringheGrassettoTMP;
    QString NomeVerbale;
    QString FileVerbaleTXT;
    QString FileVerbaleRTF;

    Elenco<Presente> Presenti;
    Elenco<Delega> Deleghe;
    Elenco<DelegatoEsterno> DelegatiEsterni;
    Elenco<QString> StringheGrassetto;
    // Named as their types, as everyone calls them: StatoAssemblea.Stato.
    ::StatoAssemblea StatoAssemblea;
    ::PresidenteSegretario PresidenteSegretario;

    // The seven working-file paths from CartellaAssembleaInCorso.
    void ImpostaFileAssembleaInCorso();
    // NomeVerbale, FileVerbaleTXT and FileVerbaleRTF from a minutes base name (a working
    // folder's name), in the minutes' folder.
    void ImpostaFileVerbale(const QString& cartellaVerbali, const QString& nomeVerbale);
    // The same from a meeting: "Verbale_<second call's date> <condominium>".
    void ImpostaNomeVerbale(const QString& cartellaVerbali, const ::AssembleaCorrente& a);
};

// What the start and the meeting's chains leave for each other: a meeting being resumed (the
// window it reopens reloads it), minutes already written to be kept aside before a new
// opening replaces them.
struct SegnaliCatena {
    int RipresaInCorso = StatoRipresa::Nessuna;
    int MantieniVerbale = VerbalePrecedente::Sostituisci;
};

// The name of a meeting's files: "22-12-2001 ore 21,00 Esempio".
QString NomeFileAssemblea(const QString& data, const QString& ora, const QString& condominio);

// StatoAssemblea.PercorsoODG keeps 128 characters. It holds the agenda's full path when that
// fits (as the state files written until now hold it), else the agenda's name inside
// CartellaAssemblee, cut when even that is longer. A cut name is completed from the working
// folder's name, which holds the whole condominium: a meeting's name is its date and time
// (21 characters) followed by the condominium.
void ImpostaPercorsoODG(FileInCorso& f, const QString& percorso);
// The agenda's full path that a state record names (the current one by default).
QString PercorsoODG(const Percorsi& p, const FileInCorso& f);
QString PercorsoODG(const Percorsi& p, const FileInCorso& f, const StatoAssemblea& stato);

// The minutes editor's hand-over for the meeting in course (a resumption when RipresaInCorso
// says so).
ConsegnaVerbale ConsegnaVerbaleDi(const FileInCorso& f, const SegnaliCatena& s);

// The archived minutes as PDF, beside their RTF: the same name with ".PDF".
QString PercorsoVerbalePdf(const QString& fileVerbaleRtf);

// The folder that holds the data: --cartella DIR, else ZELMORA_DIR, else the user's
// application data folder.
QString CartellaProgrammaDaArgomenti(const QStringList& argomenti);
