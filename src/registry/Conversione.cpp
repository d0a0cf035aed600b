/*
 * Turns another program's fixed-column listing of owners into the condominium's owners and address
 * lines. SorgenteRighe reads the file in blocks and hands out lines decoded from code page 1252;
 * FileDaConvertire numbers those lines, passes over blank ones and reports errors. The column
 * settings in StatoConversione are first set by the marking (MarcaNumero, MarcaMillesimi).
 * RigaProprietario, EstraiMillesimi and ConvertiProprietari then read them and move them line by
 * line, and ConversioneAutomatica and ProponiConversioneAutomatica reuse the stored ones. Each
 * reading calls FileDaConvertire::Apri, then alternates Riga and LeggiRigaSuccessiva until
 * UltimaRiga; a rich-text source is first rewritten as a plain copy by ConvertiRtfInTesto.
 */
#include "Conversione.h"

#include "AccessoFile.h"
#include "Avvio.h"
#include "FunNum.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "RtfLettore.h"
#include "Testo1252.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>

namespace {

// Bytes asked of the file by each Riempi: the buffer holds at most the unread rest of a line plus
// one block.
constexpr qint64 kBlocco = 64 * 1024;

bool Cifra(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The settings are 16-bit: a column moved past their range stops at its end instead of
// wrapping round to a column somewhere else.
int16_t Limita(long long v) {
    return static_cast<int16_t>(std::clamp<long long>(v, INT16_MIN, INT16_MAX));
}
// Moves a column field by delta, stopping at the 16-bit limits: 32760 moved by +10 gives 32767,
// not a negative column.
void Sposta(int16_t& campo, int delta) {
    campo = Limita(static_cast<long long>(campo) + delta);
}

QChar CarattereSeparatore(const ImpostazioniConversione& imp) {
    return imp.SeparatoreMillesimi.Grezzo().at(0);
}

// Columns are 1-based. Outside 1..size a null QChar comes back, which is neither a digit nor a
// separator, so the scans that use it stop there. Example: "abc" at column 4 gives QChar().
QChar CarattereAllaColonna(const QString& riga, long long colonna) {
    return colonna >= 1 && colonna <= riga.size() ? riga.at(colonna - 1) : QChar();
}

// Line numbers start at 1, so a slot holding 0 never matches: an unused or unstorable slot
// excludes nothing.
bool RigaEsclusa(const ImpostazioniConversione& imp, int numero) {
    return numero == imp.RigaEsclusa1 || numero == imp.RigaEsclusa2 || numero == imp.RigaEsclusa3;
}

// Every converted owner gets ";" as separator and CR LF as line end; the name goes through
// PulisciStringa.
Proprietario NuovoProprietario(const QString& nome, const QString& millesimi) {
    Proprietario p;
    p.Nome = PulisciStringa(nome);
    p.Separatore = ";";
    p.Millesimi = millesimi;
    p.FineRiga = "\r\n";
    return p;
}

// The name of the automatic reading, once EstraiMillesimi has found this line's
// millesimi: the stored width comes from the last line of the listing taught, and a wider
// value on another line must not end up in the name.
QString NomeAutomatico(const QString& riga, const ImpostazioniConversione& imp) {
    // Example: InizioNome 1, stored LunghezzaNome 30, and InizioMillesimi 25 as found on this
    // line: the width becomes min(30, 24) = 24. When the separator is not at its column, the
    // stored width is used as it is.
    long long lunghezza = imp.LunghezzaNome;
    const QChar sep = CarattereSeparatore(imp);
    if (CarattereAllaColonna(riga, imp.PosizioneSeparatore) == sep && imp.PosizioneSeparatore >= 1)
        lunghezza = std::min<long long>(lunghezza, static_cast<long long>(imp.InizioMillesimi) -
                                                       imp.InizioNome);
    return TestoColonne(riga, imp.InizioNome, static_cast<int>(lunghezza));
}

} // namespace

// --- SorgenteRighe ---------------------------------------------------------------------

int SorgenteRighe::Apri(const QString& percorso) {
    // Closing first drops the previous file's block, position and flags, so reopening always
    // starts from byte 0.
    Chiudi();
    const QFileInfo info(percorso);
    // Only a regular file: a folder, a device or a pipe is no listing.
    if (!info.exists() || !info.isFile()) return NumeroErrore(ENOENT, percorso);
    file_.setFileName(percorso);
    // Only a permission failure is told apart; any other failure to open is ErroreAccesso.
    if (!file_.open(QIODevice::ReadOnly)) {
        return file_.error() == QFileDevice::PermissionsError ? ErroreFile::AutorizzazioneNegata
                                                              : ErroreFile::ErroreAccesso;
    }
    return 0;
}

void SorgenteRighe::Chiudi() {
    if (file_.isOpen()) file_.close();
    blocco_.clear();
    pos_ = 0;
    fineDati_ = false;
    erroreLettura_ = false;
}

// Drops the bytes already handed out, then appends up to kBlocco more. A read of -1 marks an I/O
// error, and a read of 0 or less marks the end. Answers whether any byte arrived.
bool SorgenteRighe::Riempi() {
    if (fineDati_) return false;
    if (pos_ > 0) {
        blocco_.remove(0, pos_);
        pos_ = 0;
    }
    const qsizetype prima = blocco_.size();
    blocco_.resize(prima + kBlocco);
    const qint64 letti = file_.read(blocco_.data() + prima, kBlocco);
    // Trims the buffer to the bytes really read; a failed read adds none.
    blocco_.resize(prima + std::max<qint64>(letti, 0));
    if (letti < 0) erroreLettura_ = true;
    if (letti <= 0) fineDati_ = true;
    return letti > 0;
}

int SorgenteRighe::Leggi(QString& riga, bool& ultima) {
    ultima = false;
    if (!file_.isOpen()) return ErroreFile::FineFile;
    qsizetype cerca = pos_;
    for (;;) {
        const qsizetype n = blocco_.size();
        const char* d = blocco_.constData();
        qsizetype i = cerca;
        // Looks for the first CR or LF from cerca; pos_ stays at the start of the line being
        // built.
        while (i < n && d[i] != '\r' && d[i] != '\n')
            ++i;
        // A CR that is the buffer's last byte, with more data possibly to come, does not end the
        // line yet: the next block may start with its LF. The buffer is refilled and the CR is
        // scanned again.
        if (i < n && !(d[i] == '\r' && i + 1 == n && !fineDati_)) {
            riga = DaCp1252(d + pos_, i - pos_);
            qsizetype dopo = i + 1;
            // CR LF is consumed as one line end; a lone CR or LF is one end each.
            if (d[i] == '\r' && dopo < n && d[dopo] == '\n') ++dopo;
            pos_ = dopo;
            break;
        }
        // At the end of the data, unterminated bytes are the final line; with nothing left,
        // FineFile.
        if (fineDati_) {
            if (erroreLettura_) return ErroreFile::ErroreIO;
            if (pos_ >= n) return ErroreFile::FineFile;
            riga = DaCp1252(d + pos_, n - pos_);
            pos_ = n;
            break;
        }
        // Search on from where this block stopped (a CR that may pair with the next LF
        // is looked at again).
        const qsizetype visti = i - pos_;
        Riempi();
        // Riempi moved the unread bytes to offset 0, so the scan resumes visti bytes after the new
        // pos_.
        cerca = pos_ + visti;
    }
    // Refilling when the buffer is exhausted decides whether this line is the last. For "a\r\n"
    // the refill finds nothing, so "a" is the last line and no empty line follows. For "a\r\nb",
    // "a" is not last and "b" is.
    if (pos_ >= blocco_.size()) Riempi();
    if (erroreLettura_) return ErroreFile::ErroreIO;
    ultima = pos_ >= blocco_.size() && fineDati_;
    return 0;
}

// --- FileDaConvertire ------------------------------------------------------------------

int FileDaConvertire::Apri() {
    sorgente_.Chiudi();
    numero_ = 0;
    ultima_ = false;
    riga_.clear();
    // The folder is joined to the name as it stands, so it must end with a separator;
    // ConvertiRtfInTesto sets it that way.
    const QString percorso = stato_.CartellaFileDaConvertire + stato_.NomeFileDaConvertire;
    if (const int e = sorgente_.Apri(percorso)) {
        MostraErroreFile(messaggi_, TestoErroreGenerico(e));
        return e;
    }
    // An empty file makes the first read give ErroreFile::FineFile, which is reported and returned
    // here.
    if (const int e = LeggiRigaSuccessiva()) return e;
    // Blank lines before the first non-blank one were counted while skipping them; the count is
    // reset so that this line is 1 whatever came before.
    numero_ = 1;
    return 0;
}

int FileDaConvertire::LeggiRigaSuccessiva() {
    for (;;) {
        bool ultima = false;
        if (const int e = sorgente_.Leggi(riga_, ultima)) {
            MostraErroreFile(messaggi_, TestoErroreGenerico(e));
            return e;
        }
        if (numero_ < INT_MAX) ++numero_;
        // The file's last line is returned even when blank, so the readings can see the end.
        if (ultima) {
            ultima_ = true;
            return 0;
        }
        if (!PulisciStringa(riga_).isEmpty()) return 0;
    }
}

// --- Rich text -------------------------------------------------------------------------

bool FileRtf(const QString& nome) {
    return nome.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive);
}

// Reads the whole rich-text file into memory, unlike SorgenteRighe.
bool ConvertiRtfInTesto(ServiziProgramma& servizi, const Percorsi& percorsi,
                        StatoConversione& stato) {
    const QString sorgente = stato.CartellaFileDaConvertire + stato.NomeFileDaConvertire;
    QByteArray rtf;
    if (const EsitoFile e = LeggiFile(sorgente, rtf); !e.ok()) {
        MostraErroreFile(servizi, TestoErroreGenerico(e.errore));
        return false;
    }
    const TestoRtf testo = TestoDaRtf(rtf);
    if (!testo.ok) {
        MostraErroreFile(servizi, QStringLiteral("ConvertiRtfInTesto: File=") +
                                      QDir::toNativeSeparators(sorgente) +
                                      QStringLiteral("\r\n\r\n") + testo.errore);
        return false;
    }
    if (!CreaCartella(servizi, percorsi.CartellaTmp)) return false;
    // The copy stays inside tmp whatever the name holds.
    QString copia = QFileInfo(stato.NomeFileDaConvertire).fileName();
    // Replaces the last three characters: "Elenco.rtf" becomes "Elenco.TXT". This relies on
    // FileRtf having checked the ".rtf" ending.
    copia = copia.left(copia.size() - 3) + QStringLiteral("TXT");
    const QString percorso = percorsi.CartellaTmp + QLatin1Char('/') + copia;
    // Written in code page 1252, the page SorgenteRighe decodes when it reads the copy back.
    const EsitoFile e = servizi.disco.ScriviFileSicuro(percorso, ACp1252(testo.testo));
    if (!e.ok()) {
        MostraErroreFile(
            servizi, TestoErroreConNome(QStringLiteral("ConvertiRtfInTesto"), percorso, e.errore));
        return false;
    }
    MostraAvvisoFile(servizi, e);
    // The source is pointed at the copy only after a successful write; the trailing '/' is the
    // separator Apri needs.
    stato.CartellaFileDaConvertire = percorsi.CartellaTmp + QLatin1Char('/');
    stato.NomeFileDaConvertire = copia;
    return true;
}

// --- Columns ---------------------------------------------------------------------------

QString TestoColonne(const QString& riga, int inizio, int lunghezza) {
    // Computed in long long so that inizio + lunghezza cannot overflow. Example: "Rossi" with
    // inizio 4 and lunghezza 10 gives da 4, a min(13, 5) = 5, so "si". Inizio 0 with lunghezza 3
    // gives the first two characters.
    const long long da = std::max<long long>(inizio, 1);
    const long long a =
        std::min<long long>(static_cast<long long>(inizio) + lunghezza - 1, riga.size());
    if (a < da) return {};
    return riga.mid(static_cast<qsizetype>(da - 1), static_cast<qsizetype>(a - da + 1));
}

bool CifraAllaColonna(const QString& riga, int colonna) {
    return Cifra(CarattereAllaColonna(riga, colonna));
}

bool RigaProprietario(const QString& riga, ImpostazioniConversione& imp) {
    // Only the separator's first occurrence counts: a name holding the separator character before
    // its column makes the line no owner.
    const qsizetype p = riga.indexOf(CarattereSeparatore(imp));
    if (p < 0 || p + 1 != imp.PosizioneSeparatore) return false;
    if (PulisciStringa(TestoColonne(riga, imp.InizioNome, 1)).isEmpty()) return false;
    // InizioNumero 0 means the listing has no number column.
    if (imp.InizioNumero == 0) return true;
    const QString numero =
        PulisciStringa(TestoColonne(riga, imp.InizioNumero, imp.LunghezzaNumero));
    if (numero.isEmpty() || !Cifra(numero.at(0))) return false;
    // A right-aligned number that gains a digit widens the column for the lines after.
    int spostamento = 0;
    // Walks left from the number column, counting digits and passing over blanks, until another
    // character. Example: marked "9" at column 5 with width 1, and a line with "10" at columns
    // 4-5: shift 1, so InizioNumero becomes 4 and LunghezzaNumero 2, for this line and the
    // following ones.
    for (int c = imp.InizioNumero - 1; c >= 1; --c) {
        const QChar ch = CarattereAllaColonna(riga, c);
        if (Cifra(ch))
            ++spostamento;
        else if (ch != QLatin1Char(' '))
            break;
    }
    Sposta(imp.InizioNumero, -spostamento);
    Sposta(imp.LunghezzaNumero, spostamento);
    return true;
}

QString EstraiMillesimi(const QString& riga, ImpostazioniConversione& imp,
                        const QString& separatoreDecimale) {
    const QChar sep = CarattereSeparatore(imp);
    const int p = imp.PosizioneSeparatore;
    // Without the separator at its column the millesimi fields are left as they were.
    if (p < 1 || p > riga.size() || riga.at(p - 1) != sep) return QStringLiteral("????????");
    // A column belongs to the value when it holds a digit or the separator.
    auto delNumero = [&](long long c) {
        if (c < 1 || c > riga.size()) return false;
        const QChar ch = riga.at(static_cast<qsizetype>(c - 1));
        return Cifra(ch) || ch == sep;
    };
    // Example: ',' at column 30 and "12,5000" at columns 28-34: inizio walks back to 28 and fine
    // runs to 35, so InizioMillesimi is 28 and LunghezzaMillesimi is 7.
    long long inizio = p;
    while (delNumero(inizio - 1))
        --inizio;
    long long fine = inizio;
    while (delNumero(fine))
        ++fine;
    imp.InizioMillesimi = Limita(inizio);
    imp.LunghezzaMillesimi = Limita(fine - inizio);
    return FormattaMillesimi(PulisciStringa(riga.mid(static_cast<qsizetype>(inizio - 1),
                                                     static_cast<qsizetype>(fine - inizio))),
                             separatoreDecimale);
}

// --- The readings ----------------------------------------------------------------------

int ConversioneAutomatica(ServiziProgramma& servizi, CondominioInMano& condominio,
                          StatoConversione& stato, FileDaConvertire& file,
                          const MostraRigaConversione& mostra) {
    // Both lists are emptied before opening, so a failed open leaves them empty.
    condominio.Proprietari.Svuota();
    condominio.RigheCondominio.Svuota();
    if (const int e = file.Apri()) return e;
    ImpostazioniConversione& imp = stato.ImpostazioniConversione;
    for (;;) {
        const QString& riga = file.Riga();
        // Excluded lines become address lines whatever PrimaRigaDati says and are never read as
        // owners.
        if (RigaEsclusa(imp, file.NumeroRiga())) {
            RigaDescrizione r;
            r.Testo = PulisciStringa(riga);
            r.FineRiga = "\r\n";
            condominio.RigheCondominio.Aggiungi(r);
        } else if (file.NumeroRiga() >= imp.PrimaRigaDati && RigaProprietario(riga, imp)) {
            // EstraiMillesimi must run before NomeAutomatico, which clips the name with the
            // InizioMillesimi it has just set.
            const QString millesimi = EstraiMillesimi(riga, imp, servizi.SeparatoreDecimale);
            condominio.Proprietari.Aggiungi(
                NuovoProprietario(NomeAutomatico(riga, imp), millesimi));
            if (mostra) mostra(riga);
        }
        // The last line is handled before the loop ends, so it can hold an owner too.
        if (file.UltimaRiga()) return 0;
        if (const int e = file.LeggiRigaSuccessiva()) return e;
    }
}

int ConvertiProprietari(ServiziProgramma& servizi, CondominioInMano& condominio,
                        StatoConversione& stato, FileDaConvertire& file,
                        const DomandaSeparatore& chiedi, const MostraRigaConversione& mostra) {
    // Column separator: -1 not yet looked for, 0 none, else its place in the first name.
    int separatore = -1;
    if (const int e = file.Apri()) return e;
    ImpostazioniConversione& imp = stato.ImpostazioniConversione;
    for (;;) {
        const QString& riga = file.Riga();
        if (RigaProprietario(riga, imp)) {
            // When the marked start holds no digit, the field moves one column right; once no
            // column separator was found, the name widens by one.
            if (!CifraAllaColonna(riga, imp.InizioMillesimi)) {
                Sposta(imp.InizioMillesimi, 1);
                if (separatore == 0) Sposta(imp.LunghezzaNome, 1);
            }
            // Shrink from the right to the last digit. Columns past the line's end (or
            // before its start) hold no digit: they go in one step.
            const long long fine =
                static_cast<long long>(imp.InizioMillesimi) + imp.LunghezzaMillesimi - 1;
            // Example: InizioMillesimi 30, width 8, line of 34 characters: the end 37 lies past
            // the line, so the width becomes 5 (columns 30-34).
            if (imp.LunghezzaMillesimi > 0 && fine > riga.size())
                imp.LunghezzaMillesimi =
                    Limita(std::max<long long>(riga.size() - imp.InizioMillesimi + 1, 0));
            else if (imp.LunghezzaMillesimi > 0 && fine < 1)
                imp.LunghezzaMillesimi = 0;
            while (imp.LunghezzaMillesimi > 0 &&
                   !CifraAllaColonna(riga, imp.InizioMillesimi + imp.LunghezzaMillesimi - 1))
                --imp.LunghezzaMillesimi;
            // Widen to the left; the right end stays where it is, or a value with more
            // integer digits than the marked one would lose its last decimal.
            while (CifraAllaColonna(riga, imp.InizioMillesimi - 1)) {
                Sposta(imp.InizioMillesimi, -1);
                Sposta(imp.LunghezzaMillesimi, 1);
                if (separatore <= 0) Sposta(imp.LunghezzaNome, -1);
            }
            // The name must end before the millesimi. Example: InizioNome 1, width 40, millesimi
            // at 30: the width becomes 29.
            if (static_cast<long long>(imp.InizioNome) + imp.LunghezzaNome >= imp.InizioMillesimi)
                imp.LunghezzaNome =
                    Limita(static_cast<long long>(imp.InizioMillesimi) - imp.InizioNome);
            QString nome = PulisciStringa(TestoColonne(riga, imp.InizioNome, imp.LunghezzaNome));

            // Only the first owner line is searched for a column separator; the answer holds for
            // the whole reading.
            if (separatore == -1) {
                separatore = 0;
                // "!", "|" and the single and double vertical lines of the old PC
                // character set (bytes 179 and 186, read through the ANSI code page).
                for (const QChar c : {QChar(u'!'), QChar(u'|'), QChar(0xB3), QChar(0xBA)}) {
                    // The characters are tried in the listed order, and only the first one found
                    // after the name's first character is asked about.
                    const qsizetype q = nome.indexOf(c, 1);
                    if (q < 0) continue;
                    separatore = static_cast<int>(q) + 1;
                    // On a yes, the name is cut before the separator, a leading one is dropped
                    // (moving InizioNome right by one) and a trailing one is chopped; the width is
                    // what remains. A no, or no callback, means no separator.
                    if (chiedi && chiedi(c)) {
                        nome.truncate(q);
                        if (nome.startsWith(c)) {
                            nome.remove(0, 1);
                            Sposta(imp.InizioNome, 1);
                        }
                        if (nome.endsWith(c)) nome.chop(1);
                        imp.LunghezzaNome = Limita(nome.size());
                    } else {
                        separatore = 0;
                    }
                    break;
                }
            }
            // PrimaRigaDati 0 means not yet known: the first owner line's number is kept for later
            // automatic readings.
            if (imp.PrimaRigaDati == 0) imp.PrimaRigaDati = Limita(file.NumeroRiga());
            condominio.Proprietari.Aggiungi(NuovoProprietario(
                nome, FormattaMillesimi(PulisciStringa(TestoColonne(riga, imp.InizioMillesimi,
                                                                    imp.LunghezzaMillesimi)),
                                        servizi.SeparatoreDecimale)));
            if (mostra) mostra(riga);
        }
        if (file.UltimaRiga()) return 0;
        if (const int e = file.LeggiRigaSuccessiva()) return e;
    }
}

EsitoOfferta ProponiConversioneAutomatica(ServiziProgramma& servizi, CondominioInMano& condominio,
                                          StatoConversione& stato, FileDaConvertire& file,
                                          const DomandaOfferta& chiedi) {
    QString testo = QStringLiteral("Indirizzo condominio:\r\n");
    if (file.Apri()) return EsitoOfferta::ErroreLettura;
    ImpostazioniConversione& imp = stato.ImpostazioniConversione;
    for (;;) {
        const QString& riga = file.Riga();
        if (RigaEsclusa(imp, file.NumeroRiga())) {
            testo += PulisciStringa(riga) + QStringLiteral("\r\n");
        } else if (file.NumeroRiga() >= imp.PrimaRigaDati) {
            const QString millesimi = EstraiMillesimi(riga, imp, servizi.SeparatoreDecimale);
            testo += QStringLiteral("\r\nNome      1° proprietario: \r\n\r\n") +
                     PulisciStringa(NomeAutomatico(riga, imp)) +
                     QStringLiteral("\r\n\r\nMillesimi 1° proprietario: \r\n\r\n") + millesimi +
                     QStringLiteral("\r\n\r\n\r\nVa bene ?");
            return chiedi(testo) == RispostaMsg::Si ? EsitoOfferta::Accettata
                                                    : EsitoOfferta::Rifiutata;
        }
        // A file with no line at or after PrimaRigaDati counts as a refusal.
        if (file.UltimaRiga()) return EsitoOfferta::Rifiutata;
        if (file.LeggiRigaSuccessiva()) return EsitoOfferta::ErroreLettura;
    }
}

void RegistraRigaIndirizzo(CondominioInMano& condominio, StatoConversione& stato,
                           const QString& riga, int numero) {
    const int gia = condominio.RigheCondominio.n();
    // Only three address lines are kept; a fourth is ignored and its number forgotten.
    if (gia >= 3) return;
    RigaDescrizione r;
    r.Testo = PulisciStringa(riga);
    r.FineRiga = "\r\n";
    condominio.RigheCondominio.Aggiungi(r);
    // A line number the settings cannot hold is not remembered: it would name another line.
    const int16_t n = numero <= INT16_MAX ? static_cast<int16_t>(numero) : 0;
    ImpostazioniConversione& imp = stato.ImpostazioniConversione;
    (gia == 0 ? imp.RigaEsclusa1 : gia == 1 ? imp.RigaEsclusa2 : imp.RigaEsclusa3) = n;
}

void PreparaCondominioConvertito(CondominioInMano& condominio, const QString& nomeFile) {
    if (condominio.RigheCondominio.Vuoto()) {
        RigaDescrizione r;
        r.Testo = QStringLiteral("Condominio non definito");
        r.FineRiga = "\r\n";
        condominio.RigheCondominio.Aggiungi(r);
    }
    // Everything up to the first point: "Elenco.TXT" gives "Elenco"; a name without a point stays
    // whole.
    condominio.NomeCondominio = nomeFile.section(QLatin1Char('.'), 0, 0);
}

// --- The marking -----------------------------------------------------------------------

double ValoreIniziale(const QString& testo) {
    QString cifre;
    bool punto = false;
    for (const QChar c : testo) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) continue;
        if (Cifra(c)) {
            cifre.append(c);
        } else if (c == QLatin1Char('.') && !punto) {
            punto = true;
            cifre.append(c);
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = cifre.toDouble(&ok);
    return ok ? v : 0.0;
}

NumeroMarcato MarcaNumero(int inizioSelezione, int lunghezzaSelezione, const QString& testo) {
    NumeroMarcato m{inizioSelezione, lunghezzaSelezione, 0};
    QString resto = testo;
    bool tolto = false;
    for (;;) {
        // Each pass adds one to the 0-based start, so it ends as the 1-based column of the first
        // digit. Example: start 9, text "n.12": two characters removed, inizio 12, width 2, value
        // 12. A text of one character or none stops at start + 1.
        ++m.inizio;
        if (resto.size() <= 1 || Cifra(resto.at(0))) break;
        resto.remove(0, 1);
        tolto = true;
    }
    // The width changes only when leading characters were removed; otherwise the selection's width
    // stays.
    if (tolto) m.lunghezza = static_cast<int>(resto.size());
    m.valore = ValoreIniziale(resto);
    return m;
}

bool MarcaMillesimi(const QString& riga, int inizioSelezione, int lunghezzaSelezione,
                    const QString& testo, ImpostazioniConversione& imp,
                    const QString& separatoreDecimale) {
    if (ValoreMillesimi(FormattaMillesimi(testo, separatoreDecimale), separatoreDecimale) <= 0)
        return false;
    // '.' is tried before ','; its column is its first occurrence in the whole line. With neither
    // in the text, the separator settings are left as they were.
    for (const char s : {'.', ','}) {
        if (!testo.contains(QLatin1Char(s))) continue;
        imp.SeparatoreMillesimi = QString(QLatin1Char(s));
        imp.PosizioneSeparatore = Limita(riga.indexOf(QLatin1Char(s)) + 1);
        break;
    }
    // The 0-based selection start becomes a 1-based column, and the name is made to end just
    // before it.
    imp.InizioMillesimi = Limita(static_cast<long long>(inizioSelezione) + 1);
    imp.LunghezzaNome = Limita(static_cast<long long>(imp.InizioMillesimi) - imp.InizioNome);
    imp.LunghezzaMillesimi = Limita(lunghezzaSelezione);
    return true;
}

// --- Texts -----------------------------------------------------------------------------

namespace TestiConversione {

// Steps 2 and 3 have their own texts; any other step gets the millesimi text.
QString CampoVuoto(int passo) {
    QString dove, che;
    switch (passo) {
    case 2:
        dove = QStringLiteral("subito dopo il numero");
        che = QStringLiteral("del condomino ");
        break;
    case 3:
        dove = QStringLiteral("sul nome ");
        che = QStringLiteral("del condomino");
        break;
    default:
        dove = QStringLiteral("sul valore ");
        che = QStringLiteral("dei millesimi");
        break;
    }
    return QStringLiteral("Il campo selezionato non contiene nulla\r\nPosizionare il cursore ") +
           dove + QStringLiteral("\r\n") + che + QStringLiteral(" e fare doppio click.");
}

QString NumeroMancante() {
    return QStringLiteral("Il campo selezionato non contiene il numero\r\n"
                          "del condomino. Ricomincio dall' inizio ?");
}

QString NonPrimoCondomino() {
    return QStringLiteral("La riga non contiene il primo condomino\r\nva bene lo stesso ?");
}

QString MillesimiNonValidi() {
    return QStringLiteral("Per essere  valido  il numero  dei millesimi \r\n"
                          "deve  essere maggiore di  zero e  deve essere \r\n"
                          "costituito da una parte intera e da una parte \r\n"
                          "decimale separate da un punto o da una virgola.\r\n"
                          " Es: 25,4560\r\n"
                          "Ricomincio dall' inizio ?");
}

QString DomandaSeparatore(QChar carattere) {
    return QStringLiteral("Il campo relativo al nome proprietari\r\nè delimitato dal carattere '") +
           carattere + QStringLiteral("' ?");
}

QString TitoloSeparatore() {
    return QStringLiteral("Carattere separazione colonne");
}
QString TitoloAutomatica() {
    return QStringLiteral("Conversione dati automatica");
}

// 32767 is ColonnaMassima, the widest column the 16-bit settings hold.
QString ColonnaTroppoLontana() {
    return QStringLiteral("Il campo selezionato si trova oltre la colonna 32767 della riga\r\n"
                          "e non può essere usato per la conversione.");
}

} // namespace TestiConversione
