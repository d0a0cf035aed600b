/*
 * Provides the program's file access: it maps system errors to the program's error numbers and
 * report texts, opens, closes and reads files by an int file number, and makes every durable
 * write. ScriviSicuro writes a temporary file beside the target, syncs it, renames it over the
 * target and syncs the folder; a PianoScrittura obtained from Disco's GuastiDisco can fail any of
 * those phases or end the process at set instants. PassoAtomico gathers the new contents of
 * several files; for more than one it writes them as a journal, Passo.giornale, in the working
 * folder, which CompletaPassoInterrotto replays and then removes. Working folders are built aside
 * under a hidden ".nuova" name and swapped in, and they are removed by first renaming them to a
 * hidden ".rimossa" name.
 */
#include "AccessoFile.h"

#include "MDQRV.h"
#include "Sistema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <cerrno>
#include <memory>

namespace {

using Fase = FaseScrittura;
using Istante = IstanteArresto;
using Piano = PianoScrittura;

// When the plan's fault phase is this one, sets errno to the planned number and returns true, so
// callers take errno in place of the real call's result. With no planned phase, errno is left
// untouched.
bool Guasto(const Piano& p, Fase fase) {
    if (p.fase && *p.fase == fase) {
        errno = p.errnoFase;
        return true;
    }
    return false;
}

// Ends the process with the plan's code only when the plan asks to terminate at exactly this
// instant; any other instant does nothing.
void TerminaSe(const Piano& p, Istante istante) {
    if (p.termina && p.istante == istante) Sistema::TerminaSubito(p.codice);
}

// The program's file numbers are ints; a Windows handle has 32 significant bits and is
// sign-extended back, as Windows itself documents.
Sistema::Maniglia Maniglia(int numeroFile) {
    return static_cast<Sistema::Maniglia>(numeroFile);
}

} // namespace

// The folder's sync makes the rename itself durable (where the system has one).
int SincronizzaCartella(const QString& cartella) {
    return Sistema::SincronizzaCartella(cartella);
}

bool FileTemporaneo(const QString& nome) {
    // ScriviSicuro's template: "." + the file's name + "." + six letters or digits.
    static const QRegularExpression modello(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
    // For example ".Passo.giornale.a1B2c3" matches, while "Passo.giornale" (no leading dot) and
    // ".x.abc" (only three trailing characters) do not.
    return modello.match(nome).hasMatch();
}

int NumeroErrore(int e, const QString& percorso) {
    // The disk-full test goes through Sistema and is checked before the switch, so a disk-full
    // code never falls to the generic number.
    if (Sistema::DiscoPieno(e)) return ErroreFile::DiscoPieno;
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        // A missing entry is split by whether the parent folder exists. For "/dati/x.txt" with
        // /dati present the result is FileNonTrovato (53); without /dati it is PercorsoNonTrovato
        // (76).
        return QFileInfo(QFileInfo(percorso).absolutePath()).isDir()
                   ? ErroreFile::FileNonTrovato
                   : ErroreFile::PercorsoNonTrovato;
    case EIO:
        return ErroreFile::ErroreIO;
    case EACCES:
    case EPERM:
        return ErroreFile::AutorizzazioneNegata;
    case EROFS:
        return ErroreFile::SolaLettura;
    default:
        return ErroreFile::ErroreAccesso;
    }
}

QString DescrizioneErrore(int numero) {
    // Numbers with no case of their own, ErroreAccesso included, get the generic text under
    // default.
    switch (numero) {
    case ErroreFile::FileNonTrovato:
        return QStringLiteral("File non trovato");
    case ErroreFile::ErroreIO:
        return QStringLiteral("Errore di I/O della periferica");
    case ErroreFile::DiscoPieno:
        return QStringLiteral("Disco pieno");
    case ErroreFile::FineFile:
        return QStringLiteral("Input oltre la fine del file");
    case ErroreFile::PerifericaNonDisponibile:
        return QStringLiteral("Periferica non disponibile");
    case ErroreFile::AutorizzazioneNegata:
        return QStringLiteral("Autorizzazione negata: accesso negato");
    case ErroreFile::SolaLettura:
        return QStringLiteral("Disco in sola lettura");
    case ErroreFile::PercorsoNonTrovato:
        return QStringLiteral("Impossibile trovare il percorso");
    case ErroreFile::ErroreStampante:
        return QStringLiteral("Errore della stampante");
    default:
        return QStringLiteral("Errore di accesso al percorso/file");
    }
}

QString TestoErroreOpenBinary(const QString& percorso, int numero) {
    // The path as the system writes it: C:\... on Windows.
    return QStringLiteral("OpenBinary\r\nFile=") + QDir::toNativeSeparators(percorso) +
           QStringLiteral("\r\n\r\nErrore ") + QString::number(numero) +
           QStringLiteral("\r\n\r\n") + DescrizioneErrore(numero);
}

QString TestoErroreConNome(const QString& operazione, const QString& percorso, int numero) {
    // Unlike the OpenBinary form, the operation and the file share one line, joined by ": File=".
    return operazione + QStringLiteral(": File=") + QDir::toNativeSeparators(percorso) +
           QStringLiteral("\r\n\r\nErrore ") + QString::number(numero) +
           QStringLiteral("\r\n\r\n") + DescrizioneErrore(numero);
}

QString TestoErroreGenerico(int numero) {
    // Used where no path is known, as when closing a file: the heading is the program's fixed
    // name.
    return QLatin1String(NomiFissi::NomeProgramma) + QStringLiteral("\r\n\r\nErrore ") +
           QString::number(numero) + QStringLiteral("\r\n\r\n") + DescrizioneErrore(numero);
}

void MostraErroreFile(Messaggi& messaggi, const QString& testo) {
    messaggi.MostraMessaggio(testo, StileMsg::Ok, QStringLiteral("Errore "));
}

QString TestoAvvisoSincronizzazione(const QString& percorso, int numero) {
    return QStringLiteral("File=") + QDir::toNativeSeparators(percorso) +
           QStringLiteral("\r\n\r\nIL PASSO E' REGISTRATO, MA IL DISCO NON HA CONFERMATO DI "
                          "AVERLO CONSERVATO\r\n(Errore ") +
           QString::number(numero) + QStringLiteral(": ") + DescrizioneErrore(numero) +
           QStringLiteral(").\r\n\r\nSe il computer si spegnesse ora, l'ultimo passo potrebbe "
                          "andare perduto:\r\ncontrollare il disco prima di proseguire.");
}

void MostraAvvisoFile(Messaggi& messaggi, const EsitoFile& esito) {
    // Returning without showing anything when there is no warning lets callers call this after
    // every write.
    if (esito.avviso == 0) return;
    messaggi.MostraMessaggio(TestoAvvisoSincronizzazione(esito.percorso, esito.avviso),
                             StileMsg::Esclamazione, QString());
}

void TieniAvviso(EsitoFile& avviso, const EsitoFile& esito) {
    // Replaces only while the held warning is still 0 and the new outcome succeeded with a
    // warning, so a failure never becomes the kept warning.
    if (esito.ok() && esito.avviso && !avviso.avviso) avviso = esito;
}

int OpenBinary(Messaggi& messaggi, int& numeroFile, const QString& percorso) {
    // A positive number is taken as an already open file, and 0 is returned without opening
    // anything.
    if (numeroFile > 0) return 0;
    Sistema::Maniglia file = Sistema::Nessuna;
    int e = Sistema::Apri(percorso, Sistema::Apertura::LetturaScrittura, file);
    // A file on read-only media can still be read.
    if (e != 0 && (e == EACCES || e == EROFS) && QFileInfo::exists(percorso))
        e = Sistema::Apri(percorso, Sistema::Apertura::Lettura, file);
    if (e != 0) {
        const int numero = NumeroErrore(e, percorso);
        // 0 marks a failed open; ChiudiFile skips it, as it skips any number that is not positive.
        numeroFile = 0;
        MostraErroreFile(messaggi, TestoErroreOpenBinary(percorso, numero));
        return numero;
    }
    // The handle is narrowed to int here and widened back by Maniglia on every later call.
    numeroFile = static_cast<int>(file);
    return 0;
}

int ChiudiFile(Messaggi& messaggi, int& numeroFile) {
    int numero = 0;
    if (numeroFile > 0) {
        const int e = Sistema::Chiudi(Maniglia(numeroFile));
        if (e != 0) {
            // No path is known here, so NumeroErrore gets an empty one and the report is the
            // generic form.
            numero = NumeroErrore(e, QString());
            MostraErroreFile(messaggi, TestoErroreGenerico(numero));
        }
    }
    // Set after any outcome, so a failed close still leaves the number marked as closed.
    numeroFile = -1;
    return numero;
}

// Reads at explicit offsets from 0 in 64 KiB blocks until a read returns 0 bytes. The size only
// sizes the reservation, so bytes added while reading are still read. A 150000-byte file takes
// reads of 65536, 65536 and 18928 bytes, then one of 0.
int LeggiContenuto(int numeroFile, QByteArray& contenuto) {
    contenuto.clear();
    qint64 dimensione = 0;
    if (const int e = Sistema::Dimensione(Maniglia(numeroFile), dimensione); e != 0)
        return NumeroErrore(e, QString());
    contenuto.reserve(static_cast<qsizetype>(dimensione));
    char blocco[65536];
    qint64 pos = 0;
    for (;;) {
        qint64 letti = 0;
        if (const int e = Sistema::LeggiDa(Maniglia(numeroFile), pos, blocco, sizeof blocco, letti);
            e != 0)
            return NumeroErrore(e, QString());
        if (letti == 0) break;
        contenuto.append(blocco, letti);
        pos += letti;
    }
    return 0;
}

namespace {

// Creation failures come back with inApertura true, since nothing was written. Every later failure
// comes back with it false and removes the temporary file, so the target keeps its old bytes.
EsitoFile ScriviSicuro(const QString& percorso, const QByteArray& dati, const Piano& piano) {
    const QFileInfo info(percorso);
    const QString cartella = info.absolutePath();
    QString modello;
    Sistema::Maniglia fd = Sistema::Nessuna;
    if (const int e = Guasto(piano, Fase::Creazione)
                          ? errno
                          : Sistema::CreaTemporaneo(cartella + QStringLiteral("/.") +
                                                        info.fileName() + QLatin1Char('.'),
                                                    modello, fd);
        e != 0)
        return {NumeroErrore(e, percorso), true, percorso};

    // Used while the temporary file is still open: it closes it and deletes it. After a failed
    // close only the deletion is left to do.
    auto fallisci = [&](int e) {
        Sistema::Chiudi(fd);
        Sistema::RimuoviFile(modello);
        return EsitoFile{NumeroErrore(e, percorso), false, percorso};
    };

    // Gives the temporary file the old file's permissions so the rename keeps them; the result is
    // ignored.
    Sistema::CopiaPermessi(percorso, fd);

    // A planned stop midway writes half the bytes (5 of 10), syncs them and ends, leaving a
    // partial temporary file and the target untouched.
    if (piano.termina && piano.istante == Istante::AMetaDeiDati) {
        Sistema::ScriviTutto(fd, dati.constData(), dati.size() / 2);
        Sistema::Sincronizza(fd);
        Sistema::TerminaSubito(piano.codice);
    }
    if (const int e = Guasto(piano, Fase::Scrittura)
                          ? errno
                          : Sistema::ScriviTutto(fd, dati.constData(), dati.size());
        e != 0)
        return fallisci(e);
    if (const int e = Guasto(piano, Fase::Sincronizzazione) ? errno : Sistema::Sincronizza(fd);
        e != 0)
        return fallisci(e);
    // Closing is checked before the rename, because a close error can mean the bytes never reached
    // the file.
    if (const int e = Sistema::Chiudi(fd); e != 0) {
        Sistema::RimuoviFile(modello);
        return {NumeroErrore(e, percorso), false, percorso};
    }
    // A stop here leaves a complete temporary file and the target still holding its old bytes.
    TerminaSe(piano, Istante::PrimaDellaRinomina);
    if (const int e =
            Guasto(piano, Fase::Rinomina) ? errno : Sistema::Sostituisci(modello, percorso);
        e != 0) {
        Sistema::RimuoviFile(modello);
        return {NumeroErrore(e, percorso), false, percorso};
    }
    // The sync error is only kept here, so a planned stop after the rename still happens before it
    // is reported.
    const int e =
        Guasto(piano, Fase::SincronizzazioneCartella) ? errno : SincronizzaCartella(cartella);
    TerminaSe(piano, Istante::DopoLaRinomina);
    // Renamed: the new content is the file's, whatever the sync says. Calling it failed
    // would have the caller undo a step that stands (and do it again on top of itself).
    if (e != 0) {
        // errore stays 0, so ok() is true and the warning rides alongside the success.
        EsitoFile fatto;
        fatto.avviso = NumeroErrore(e, percorso);
        fatto.percorso = percorso;
        return fatto;
    }
    return {};
}

QString FileDelPasso(const QString& cartella) {
    return cartella + QStringLiteral("/Passo.giornale");
}

// Lengths go as 8 little-endian bytes, so a journal reads the same on any byte order.
void AccodaNumero(QByteArray& b, qint64 n) {
    char d[8];
    qToLittleEndian(n, d);
    b.append(d, 8);
}

} // namespace

EsitoFile Disco::ScriviFileSicuro(const QString& percorso, const QByteArray& dati) {
    // The plan is asked once for each write, before anything is touched.
    return ScriviSicuro(percorso, dati, PianoDi(percorso));
}

// With no journal this succeeds doing nothing. A record is an 8-byte path length, the UTF-8 path,
// an 8-byte content length and the content. For path "a" with content "xy": 14 header bytes + 8 +
// 1 + 8 + 2 = 33, which equals the size and ends the loop.
EsitoFile Disco::CompletaPassoInterrotto(const QString& cartella) {
    const QString giornale = FileDelPasso(cartella);
    if (!QFileInfo::exists(giornale)) return {};
    QByteArray b;
    if (EsitoFile e = LeggiFile(giornale, b); !e.ok()) return e;
    // The journal is written crash-safely, so it is whole; anything else is not ours.
    std::vector<std::pair<QString, QByteArray>> file;
    qsizetype pos = 0;
    auto numero = [&](qint64& n) {
        if (b.size() - pos < 8) return false;
        n = qFromLittleEndian<qint64>(b.constData() + pos);
        pos += 8;
        // A negative length, or one longer than the bytes left after it, makes the journal
        // invalid.
        return n >= 0 && n <= b.size() - pos;
    };
    bool valido = b.startsWith("ZELMORA-PASSO\n");
    // 14 is the length of the header line, newline included.
    if (valido) pos = 14;
    while (valido && pos < b.size()) {
        qint64 lp = 0, lc = 0;
        if (!numero(lp)) {
            valido = false;
            break;
        }
        const QString percorso = QString::fromUtf8(b.constData() + pos, lp);
        pos += lp;
        if (!numero(lc)) {
            valido = false;
            break;
        }
        file.emplace_back(percorso, b.mid(pos, lc));
        pos += lc;
    }
    EsitoFile avviso;
    if (valido) {
        // Files are written in journal order. On a failure the return comes before the journal is
        // removed, so the next call rewrites every file from the first, the already written ones
        // with the same bytes.
        for (const auto& [percorso, contenuto] : file) {
            EsitoFile e = ScriviFileSicuro(percorso, contenuto);
            if (!e.ok()) return e;
            if (e.avviso && !avviso.avviso) avviso = e;
        }
    }
    // Reached both after a full replay and for an invalid journal, which is dropped unapplied. The
    // removal and sync results are ignored.
    Sistema::RimuoviFile(giornale);
    SincronizzaCartella(cartella);
    return avviso;
}

bool PassoInSospeso(const QString& cartella) {
    return QFileInfo::exists(FileDelPasso(cartella));
}

void PassoAtomico::Scrivi(const QString& percorso, const QByteArray& dati) {
    // A later Scrivi for the same path replaces the content but keeps its first position, and the
    // journal and the writes follow that order.
    for (auto& [p, contenuto] : file_)
        if (p == percorso) {
            contenuto = dati;
            return;
        }
    file_.emplace_back(percorso, dati);
}

EsitoFile PassoAtomico::Aggiungi(const QString& percorso, const QByteArray& dati) {
    // What the file holds now includes a step still in its journal.
    if (EsitoFile e = disco_->CompletaPassoInterrotto(cartella_); !e.ok()) return e;
    for (auto& [p, contenuto] : file_)
        if (p == percorso) {
            // Appends to the content already gathered, so Scrivi followed by Aggiungi builds on
            // the gathered bytes, not on the disk.
            contenuto += dati;
            return {};
        }
    QByteArray contenuto;
    if (QFileInfo::exists(percorso))
        if (EsitoFile e = LeggiFile(percorso, contenuto); !e.ok()) return e;
    // A missing file counts as empty. A file holding "ab", given "c" and then "d", ends up
    // gathered as "abcd".
    file_.emplace_back(percorso, contenuto + dati);
    return {};
}

namespace {

// The journal of a step: every file's path and bytes, each preceded by its length.
QByteArray GiornaleDelPasso(const std::vector<std::pair<QString, QByteArray>>& file) {
    // The layout CompletaPassoInterrotto parses: the header line, then for each file its path
    // length, path, content length and content.
    QByteArray giornale("ZELMORA-PASSO\n");
    for (const auto& [percorso, contenuto] : file) {
        const QByteArray p = percorso.toUtf8();
        AccodaNumero(giornale, p.size());
        giornale += p;
        AccodaNumero(giornale, contenuto.size());
        giornale += contenuto;
    }
    return giornale;
}

} // namespace

PassoAtomico::Esito PassoAtomico::Registra() {
    // Moving out first means the gathered contents are forgotten whatever the outcome; clear puts
    // the moved-from vector back into a known empty state.
    const auto file = std::move(file_);
    file_.clear();
    // An empty step counts as taken with a blank outcome.
    if (file.empty()) return {true, {}};
    // A journal still there from a step that could not be applied goes first: a later step
    // must never be overwritten by an earlier one.
    if (EsitoFile e = disco_->CompletaPassoInterrotto(cartella_); !e.ok()) return {false, e};
    if (file.size() == 1) {
        const EsitoFile e = disco_->ScriviFileSicuro(file.front().first, file.front().second);
        // A single file is written without a journal, so the step is taken only when that write
        // succeeded.
        return {e.ok(), e};
    }
    const QByteArray giornale = GiornaleDelPasso(file);
    const QString nome = FileDelPasso(cartella_);
    const EsitoFile scritto = disco_->ScriviFileSicuro(nome, giornale);
    // The journal goes through the crash-safe writer, so it is either whole or absent.
    if (!scritto.ok()) return {false, scritto};
    // Once the journal is in place the step is taken: what is not applied now is at the next
    // step or at the resumption.
    const EsitoFile applicato = disco_->CompletaPassoInterrotto(cartella_);
    // Taken even when applying failed. The outcome reported is the application's failure or
    // warning, or else the journal write's own outcome, which may carry its warning.
    return {true, !applicato.ok() || applicato.avviso ? applicato : scritto};
}

PassoAtomico::Esito PassoAtomico::RegistraOAnnulla() {
    const auto file = std::move(file_);
    file_.clear();
    if (file.empty()) return {true, {}};
    if (EsitoFile e = disco_->CompletaPassoInterrotto(cartella_); !e.ok()) return {false, e};
    if (file.size() == 1) {
        const EsitoFile e = disco_->ScriviFileSicuro(file.front().first, file.front().second);
        return {e.ok(), e};
    }
    // What each file holds now, to give it back.
    std::vector<std::optional<QByteArray>> prima;
    // Old contents are read before anything is written; a read failure returns "not taken" with
    // every file untouched. A missing file is kept as an empty optional, to be deleted when
    // undoing.
    for (const auto& [percorso, contenuto] : file) {
        if (!QFileInfo::exists(percorso)) {
            prima.emplace_back();
            continue;
        }
        QByteArray vecchio;
        if (EsitoFile e = LeggiFile(percorso, vecchio); !e.ok()) return {false, e};
        prima.emplace_back(std::move(vecchio));
    }
    const QByteArray giornale = GiornaleDelPasso(file);
    const QString nome = FileDelPasso(cartella_);
    const EsitoFile scritto = disco_->ScriviFileSicuro(nome, giornale);
    if (!scritto.ok()) return {false, scritto};
    // The first warning is tracked starting from the journal write's outcome.
    EsitoFile avviso = scritto;
    for (size_t i = 0; i < file.size(); ++i) {
        const EsitoFile e = disco_->ScriviFileSicuro(file[i].first, file[i].second);
        if (e.ok()) {
            if (e.avviso && !avviso.avviso) avviso = e;
            continue;
        }
        // Undone from the last written back; the journal goes only once all are back.
        for (size_t j = i; j-- > 0;) {
            EsitoFile indietro;
            if (prima[j])
                indietro = disco_->ScriviFileSicuro(file[j].first, *prima[j]);
            else if (const int r = Sistema::RimuoviFile(file[j].first); r != 0 && r != ENOENT)
                indietro = {NumeroErrore(r, file[j].first), false, file[j].first};
            // Neither forward nor back: the journal stands, and the next start completes it.
            if (!indietro.ok()) return {true, e};
        }
        // Everything is back, so the journal goes; otherwise the next start would apply a step
        // reported as not saved.
        Sistema::RimuoviFile(nome);
        SincronizzaCartella(cartella_);
        return {false, e};
    }
    Sistema::RimuoviFile(nome);
    SincronizzaCartella(cartella_);
    // Success is returned blank unless some write carried a warning.
    return {true, avviso.avviso ? avviso : EsitoFile{}};
}

EsitoFile LeggiFile(const QString& percorso, QByteArray& contenuto) {
    contenuto.clear();
    Sistema::Maniglia file = Sistema::Nessuna;
    if (const int e = Sistema::Apri(percorso, Sistema::Apertura::Lettura, file); e != 0)
        return {NumeroErrore(e, percorso), true, percorso};
    const int e = LeggiContenuto(static_cast<int>(file), contenuto);
    // Closed after any read outcome; the close result is ignored.
    Sistema::Chiudi(file);
    return {e, false, e ? percorso : QString()};
}

EsitoFile ContenutoSopraInizio(const QString& percorso, const QByteArray& dati,
                               QByteArray& contenuto) {
    contenuto.clear();
    if (QFileInfo::exists(percorso))
        if (EsitoFile esito = LeggiFile(percorso, contenuto); !esito.ok()) return esito;
    // The file grows only when it is shorter than the data. "abcdef" with "XY" gives "XYcdef"; "a"
    // with "XYZ" gives "XYZ".
    if (contenuto.size() < dati.size()) contenuto.resize(dati.size());
    std::copy(dati.begin(), dati.end(), contenuto.begin());
    return {};
}

EsitoFile Disco::ScriviSopraInizio(const QString& percorso, const QByteArray& dati) {
    QByteArray contenuto;
    if (EsitoFile esito = ContenutoSopraInizio(percorso, dati, contenuto); !esito.ok())
        return esito;
    return ScriviFileSicuro(percorso, contenuto);
}

EsitoFile Disco::AggiungiAFile(const QString& percorso, const QByteArray& dati) {
    // An append in place would leave half a block of minutes after a stop; the whole text
    // is small enough to be rewritten each time.
    QByteArray contenuto;
    // A missing file starts empty, so the first append creates it.
    if (QFileInfo::exists(percorso))
        if (EsitoFile esito = LeggiFile(percorso, contenuto); !esito.ok()) return esito;
    return ScriviFileSicuro(percorso, contenuto + dati);
}

void CancellaAssembleaInCorso(const FileInCorso& f) {
    if (f.CartellaAssembleaInCorso.isEmpty()) return;
    QDir cartella(f.CartellaAssembleaInCorso);
    if (!cartella.exists()) return;
    // Stops at the first file that cannot go: the folder is then offered again at the next start.
    const QStringList file = cartella.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : file)
        if (!cartella.remove(nome)) return;
    // The result is ignored, keeping the deletion silent.
    QDir().rmdir(f.CartellaAssembleaInCorso);
}

bool CartellaRimossa(const QString& nome) {
    // This covers both the ".rimossa" and the ".nuova" hidden folders made below.
    return nome.startsWith(QLatin1Char('.'));
}

namespace {

// Empties and removes a folder; the first failure, naming what could not go.
EsitoFile Svuota(const QString& cartella) {
    QDir d(cartella);
    // Stops at the first file that cannot be deleted. Subfolders are not listed, so a folder
    // holding one fails at RimuoviCartella.
    for (const QString& nome : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString percorso = d.filePath(nome);
        if (const int e = Sistema::RimuoviFile(percorso); e != 0)
            return {NumeroErrore(e, percorso), false, percorso};
    }
    if (const int e = Sistema::RimuoviCartella(cartella); e != 0)
        return {NumeroErrore(e, cartella), false, cartella};
    return {};
}

} // namespace

EsitoFile RimuoviCartellaDiLavoro(const QString& cartella) {
    const QFileInfo info(cartella);
    // A missing path, or one that is not a folder, means there is nothing to remove and counts as
    // success.
    if (!info.isDir()) return {};
    const QString padre = info.absolutePath();
    QString nascosta = padre + QStringLiteral("/.") + info.fileName() + QStringLiteral(".rimossa");
    // "/p/A" goes to "/p/.A.rimossa"; if that name is taken, "/p/.A.rimossa2", then "3", and so
    // on.
    for (int i = 2; QFileInfo::exists(nascosta); ++i)
        nascosta = padre + QStringLiteral("/.") + info.fileName() + QStringLiteral(".rimossa") +
                   QString::number(i);
    if (const int e = Sistema::Rinomina(cartella, nascosta); e != 0)
        return {NumeroErrore(e, cartella), false, cartella};
    // The rename is synced before emptying so that after a stop the folder is no longer found
    // under its own name; the sync result is ignored.
    SincronizzaCartella(padre);
    return Svuota(nascosta);
}

EsitoFile Disco::CreaCartellaDiLavoro(const QString& cartella,
                                      const std::vector<std::pair<QString, QByteArray>>& file) {
    const QFileInfo info(cartella);
    const QString padre = info.absolutePath();
    if (!QFileInfo(padre).isDir()) {
        if (!QDir().mkpath(padre)) {
            // If mkpath left errno at 0, ENOENT stands in, so the report is "path not found".
            const int e = errno != 0 ? errno : ENOENT;
            return {NumeroErrore(e, padre), true, padre};
        }
        // The new parent's own entry lives in the grandparent, which is therefore the folder
        // synced.
        SincronizzaCartella(QFileInfo(padre).absolutePath());
    }
    QString nuova = padre + QStringLiteral("/.") + info.fileName() + QStringLiteral(".nuova");
    // Numbered like the ".rimossa" names, so a leftover from a stopped run is never reused.
    for (int i = 2; QFileInfo::exists(nuova); ++i)
        nuova = padre + QStringLiteral("/.") + info.fileName() + QStringLiteral(".nuova") +
                QString::number(i);
    if (const int e = Sistema::CreaCartella(nuova); e != 0)
        return {NumeroErrore(e, nuova), true, cartella};
    // A failure, or a warning, is named as the working file the user knows.
    EsitoFile avviso;
    for (const auto& [nome, dati] : file) {
        EsitoFile esito = ScriviFileSicuro(nuova + QLatin1Char('/') + nome, dati);
        esito.percorso = cartella + QLatin1Char('/') + nome;
        if (!esito.ok()) {
            // The partly written hidden folder is emptied and removed; the old folder has not been
            // touched yet.
            Svuota(nuova);
            return esito;
        }
        if (esito.avviso && !avviso.avviso) avviso = esito;
    }
    // The old folder is removed before the rename, since the rename needs the name to be free.
    if (EsitoFile esito = RimuoviCartellaDiLavoro(cartella); !esito.ok()) {
        Svuota(nuova);
        return esito;
    }
    if (const int e = Sistema::Rinomina(nuova, cartella); e != 0) {
        Svuota(nuova);
        return {NumeroErrore(e, cartella), false, cartella};
    }
    if (const int e = SincronizzaCartella(padre); e != 0)
        return {0, false, padre, NumeroErrore(e, padre)};
    return avviso;
}

void PulisciCartelleRimosse(const QString& cartellaInCorso) {
    const QDir d(cartellaInCorso);
    for (const QString& nome : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (CartellaRimossa(nome)) Svuota(d.filePath(nome));
}

namespace {

QString FileArchiviato(const QString& cartella) {
    return cartella + QLatin1Char('/') + QLatin1String(NomiFissi::FileVerbaleArchiviato);
}

QByteArray MarcaArchivio(const QByteArray& rtf) {
    // The mark is the header line, the 64 hex digits of the SHA-256 of the rich text, and a
    // newline.
    return QByteArrayLiteral("ZELMORA-ARCHIVIATO\n") +
           QCryptographicHash::hash(rtf, QCryptographicHash::Sha256).toHex() + '\n';
}

} // namespace

EsitoFile Disco::SegnaVerbaleArchiviato(const QString& cartella, const QByteArray& rtf) {
    return ScriviFileSicuro(FileArchiviato(cartella), MarcaArchivio(rtf));
}

bool VerbaleGiaArchiviato(const QString& cartella, const QByteArray& rtf) {
    QByteArray marca;
    // True only when the mark exists, reads without error and equals the mark recomputed from
    // `rtf`; any other case gives false.
    return QFileInfo::exists(FileArchiviato(cartella)) &&
           LeggiFile(FileArchiviato(cartella), marca).ok() && marca == MarcaArchivio(rtf);
}
