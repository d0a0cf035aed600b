#pragma once

#include "Record.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

class Messaggi;
struct ServiziProgramma;
struct Percorsi;
struct CondominioInMano;
struct StatoConversione;

// Reading another program's listing of owners: a text file laid out in fixed columns,
// one owner per line. Columns are 1-based, as the settings store them.

// The widest column the settings can hold (16-bit fields).
inline constexpr int ColonnaMassima = 32767;

// The lines of a text file in the system's code page, one at a time: a line ends at
// CR LF, CR or LF. Memory holds one line and a block of the file, whatever its size.
class SorgenteRighe {
  public:
    // 0 or the program's error number; reports nothing.
    int Apri(const QString& percorso);
    void Chiudi();
    bool Aperta() const { return file_.isOpen(); }
    // Reads the next line and tells whether it is the file's last one; 0 or the error
    // number (ErroreFile::FineFile past the end).
    int Leggi(QString& riga, bool& ultima);

  private:
    bool Riempi();
    QFile file_;
    QByteArray blocco_;
    qsizetype pos_ = 0;
    bool fineDati_ = false;
    bool erroreLettura_ = false;
};

// The source as the conversion window walks it (CartellaFileDaConvertire +
// NomeFileDaConvertire). The first non-blank line is line 1; after it every line read
// counts, but blank lines are passed over, except the file's last line.
class FileDaConvertire {
  public:
    FileDaConvertire(Messaggi& messaggi, const StatoConversione& stato)
        : messaggi_(messaggi), stato_(stato) {}

    // Opens the source again and reads line 1: 0 or the error number, already reported.
    int Apri();
    // The next non-blank line (or the last): 0 or the error number, already reported.
    int LeggiRigaSuccessiva();
    void Chiudi() { sorgente_.Chiudi(); }

    const QString& Riga() const { return riga_; }
    int NumeroRiga() const { return numero_; }
    bool UltimaRiga() const { return ultima_; }

  private:
    Messaggi& messaggi_;
    const StatoConversione& stato_;
    SorgenteRighe sorgente_;
    QString riga_;
    int numero_ = 0;
    bool ultima_ = false;
};

// Whether the chosen file is a rich-text listing (its name ends in ".RTF", any case).
bool FileRtf(const QString& nome);
// Writes the plain text of the rich-text source into the tmp folder, under its name with
// "TXT" for the last three characters, and points the source at that copy. Failures are
// reported and answer false.
bool ConvertiRtfInTesto(ServiziProgramma& servizi, const Percorsi& percorsi,
                        StatoConversione& stato);

// Text helpers on 1-based columns that never fail: outside the line they give nothing.
QString TestoColonne(const QString& riga, int inizio, int lunghezza);
bool CifraAllaColonna(const QString& riga, int colonna);

// Whether the line holds an owner: the separator's first occurrence at its column, a
// non-blank name start and, with a number column, a number (the column widens to the
// left as numbers grow).
bool RigaProprietario(const QString& riga, ImpostazioniConversione& imp);
// The millesimi around the separator's column, normalised; "????????" when the
// separator is not there. Sets InizioMillesimi and LunghezzaMillesimi.
QString EstraiMillesimi(const QString& riga, ImpostazioniConversione& imp,
                        const QString& separatoreDecimale);

// Shows the line being converted.
using MostraRigaConversione = std::function<void(const QString& riga)>;
// The column-separator question for the character found in the first owner's name.
using DomandaSeparatore = std::function<bool(QChar carattere)>;

// The reading with stored settings: address lines by their numbers, owners from
// PrimaRigaDati on. 0, or the read error that ends the window.
int ConversioneAutomatica(ServiziProgramma& servizi, CondominioInMano& condominio,
                          StatoConversione& stato, FileDaConvertire& file,
                          const MostraRigaConversione& mostra);
// The full reading after the marking: every owner line of the file, columns adjusted
// from line to line. 0, or the read error that ends the window.
int ConvertiProprietari(ServiziProgramma& servizi, CondominioInMano& condominio,
                        StatoConversione& stato, FileDaConvertire& file,
                        const DomandaSeparatore& chiedi, const MostraRigaConversione& mostra);

// The offer of an automatic conversion with the stored settings.
enum class EsitoOfferta { Accettata, Rifiutata, ErroreLettura };
using DomandaOfferta = std::function<int(const QString& testo)>;
EsitoOfferta ProponiConversioneAutomatica(ServiziProgramma& servizi, CondominioInMano& condominio,
                                          StatoConversione& stato, FileDaConvertire& file,
                                          const DomandaOfferta& chiedi);

// "Riga successiva" on an address line: the first three are kept, with their numbers.
void RegistraRigaIndirizzo(CondominioInMano& condominio, StatoConversione& stato,
                           const QString& riga, int numero);

// Before the converted or imported owners go to the editor: a condominium without address
// lines gets "Condominio non definito", and its name is the source file's up to the first
// point.
void PreparaCondominioConvertito(CondominioInMano& condominio, const QString& nomeFile);

// The marking of the owner's number: from the selection (start counted from 0, length,
// trimmed text) to the column of its first digit, its width and its value.
struct NumeroMarcato {
    int inizio = 0;
    int lunghezza = 0;
    double valore = 0;
};
NumeroMarcato MarcaNumero(int inizioSelezione, int lunghezzaSelezione, const QString& testo);
// The value of the leading number of a text, as the system's Val reads it.
double ValoreIniziale(const QString& testo);

// The marking of the millesimi; false when the value is not above zero. Sets the
// separator and its column (when the text has one), the millesimi field and the name's
// width.
bool MarcaMillesimi(const QString& riga, int inizioSelezione, int lunghezzaSelezione,
                    const QString& testo, ImpostazioniConversione& imp,
                    const QString& separatoreDecimale);

// The texts of the window, to the character.
namespace TestiConversione {
QString CampoVuoto(int passo); // passo: 2 number, 3 name, 4 millesimi
QString NumeroMancante();
QString NonPrimoCondomino();
QString MillesimiNonValidi();
QString DomandaSeparatore(QChar carattere);
QString TitoloSeparatore();
QString TitoloAutomatica();
QString ColonnaTroppoLontana();
} // namespace TestiConversione
