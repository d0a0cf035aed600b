#include "AccessoFile.h"

#include "MDQRV.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ProvaGuasti::Fase;
using ProvaGuasti::Istante;

// What the test seam does to one write.
struct Piano {
    bool termina = false;
    Istante istante = Istante::PrimaDellaRinomina;
    int codice = 0;
    std::optional<Fase> fase;
    int errnoFase = 0;
};

struct Guasti {
    std::optional<Fase> fase; // every write
    int errnoFase = 0;
    bool conta = false;
    int scritture = 0;
    QStringList percorsi;
    int allaScrittura = 0; // the planned one, 1-based; 0 none
    bool termina = false;
    Istante istante = Istante::PrimaDellaRinomina;
    int codice = 0;
    Fase faseK = Fase::Scrittura;
    int errnoK = 0;
    std::function<void(int, const QString&)> osservatore;
} guasti;

// Counts the write of `percorso` and says what the seam does to it.
Piano PianoDellaScrittura(const QString& percorso) {
    Piano p{false, Istante::PrimaDellaRinomina, 0, guasti.fase, guasti.errnoFase};
    if (!guasti.conta) return p;
    ++guasti.scritture;
    guasti.percorsi << percorso;
    if (guasti.osservatore) guasti.osservatore(guasti.scritture, percorso);
    if (guasti.scritture != guasti.allaScrittura) return p;
    if (guasti.termina) {
        p.termina = true;
        p.istante = guasti.istante;
        p.codice = guasti.codice;
    } else {
        p.fase = guasti.faseK;
        p.errnoFase = guasti.errnoK;
    }
    return p;
}

bool Guasto(const Piano& p, Fase fase) {
    if (p.fase && *p.fase == fase) {
        errno = p.errnoFase;
        return true;
    }
    return false;
}

void TerminaSe(const Piano& p, Istante istante) {
    if (p.termina && p.istante == istante) ::_exit(p.codice);
}

QByteArray Nativo(const QString& percorso) {
    return QFile::encodeName(percorso);
}

bool ScriviTutto(int fd, const char* dati, qsizetype n) {
    while (n > 0) {
        const ssize_t scritti = ::write(fd, dati, static_cast<size_t>(n));
        if (scritti < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        dati += scritti;
        n -= scritti;
    }
    return true;
}

int Chiudi(int fd) {
    // Linux closes the descriptor even when close() reports EINTR: never retry.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

} // namespace

// fsync of the folder makes the rename itself durable.
int SincronizzaCartella(const QString& cartella) {
    const int fd = ::open(Nativo(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int errore = ::fsync(fd) == 0 ? 0 : errno;
    // Some file systems cannot sync a folder; that is not a failed save.
    if (errore == EINVAL || errore == EROFS) errore = 0;
    ::close(fd);
    return errore;
}

bool FileTemporaneo(const QString& nome) {
    // ScriviSicuro's template: "." + the file's name + "." + six letters or digits.
    static const QRegularExpression modello(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
    return modello.match(nome).hasMatch();
}

void ProvaGuasti::Imposta(std::optional<Fase> fase, int errnoSistema) {
    guasti.fase = fase;
    guasti.errnoFase = errnoSistema;
}

int ProvaGuasti::GuastoPrevisto(Fase fase) {
    return guasti.fase && *guasti.fase == fase ? guasti.errnoFase : 0;
}

void ProvaGuasti::AvviaConteggio() {
    guasti.conta = true;
    guasti.scritture = 0;
    guasti.percorsi.clear();
    guasti.allaScrittura = 0;
    guasti.osservatore = nullptr;
}

int ProvaGuasti::Scritture() {
    return guasti.scritture;
}

QStringList ProvaGuasti::PercorsiScritti() {
    return guasti.percorsi;
}

void ProvaGuasti::PrimaDellaScrittura(std::function<void(int, const QString&)> osservatore) {
    guasti.osservatore = std::move(osservatore);
}

void ProvaGuasti::TerminaAllaScrittura(int k, Istante istante, int codice) {
    guasti.allaScrittura = k;
    guasti.termina = true;
    guasti.istante = istante;
    guasti.codice = codice;
}

void ProvaGuasti::FallisciAllaScrittura(int k, Fase fase, int errnoSistema) {
    guasti.allaScrittura = k;
    guasti.termina = false;
    guasti.faseK = fase;
    guasti.errnoK = errnoSistema;
}

void ProvaGuasti::Spegni() {
    guasti = Guasti{};
}

int NumeroErrore(int e, const QString& percorso) {
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return QFileInfo(QFileInfo(percorso).absolutePath()).isDir()
                   ? ErroreFile::FileNonTrovato
                   : ErroreFile::PercorsoNonTrovato;
    case EIO:
        return ErroreFile::ErroreIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErroreFile::DiscoPieno;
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
    return QStringLiteral("OpenBinary\r\nFile=") + percorso + QStringLiteral("\r\n\r\nErrore ") +
           QString::number(numero) + QStringLiteral("\r\n\r\n") + DescrizioneErrore(numero);
}

QString TestoErroreConNome(const QString& operazione, const QString& percorso, int numero) {
    return operazione + QStringLiteral(": File=") + percorso + QStringLiteral("\r\n\r\nErrore ") +
           QString::number(numero) + QStringLiteral("\r\n\r\n") + DescrizioneErrore(numero);
}

QString TestoErroreGenerico(int numero) {
    return QLatin1String(NomiFissi::NomeProgramma) + QStringLiteral("\r\n\r\nErrore ") +
           QString::number(numero) + QStringLiteral("\r\n\r\n") + DescrizioneErrore(numero);
}

void MostraErroreFile(Globali& g, const QString& testo) {
    g.MessaggioErrore = testo;
    g.MostraMessaggio(testo, StileMsg::Ok, QStringLiteral("Errore "));
}

QString TestoAvvisoSincronizzazione(const QString& percorso, int numero) {
    return QStringLiteral("File=") + percorso +
           QStringLiteral("\r\n\r\nIL PASSO E' REGISTRATO, MA IL DISCO NON HA CONFERMATO DI "
                          "AVERLO CONSERVATO\r\n(Errore ") +
           QString::number(numero) + QStringLiteral(": ") + DescrizioneErrore(numero) +
           QStringLiteral(").\r\n\r\nSe il computer si spegnesse ora, l'ultimo passo potrebbe "
                          "andare perduto:\r\ncontrollare il disco prima di proseguire.");
}

void MostraAvvisoFile(Globali& g, const EsitoFile& esito) {
    if (esito.avviso == 0) return;
    g.MostraMessaggio(TestoAvvisoSincronizzazione(esito.percorso, esito.avviso),
                      StileMsg::Esclamazione, QString());
}

int OpenBinary(Globali& g, int& numeroFile, const QString& percorso) {
    if (numeroFile > 0) return 0;
    const QByteArray nome = Nativo(percorso);
    int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A file on read-only media can still be read.
    if (fd < 0 && (errno == EACCES || errno == EROFS) && QFileInfo::exists(percorso))
        fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int numero = NumeroErrore(errno, percorso);
        numeroFile = 0;
        MostraErroreFile(g, TestoErroreOpenBinary(percorso, numero));
        return numero;
    }
    numeroFile = fd;
    return 0;
}

int ChiudiFile(Globali& g, int& numeroFile) {
    int numero = 0;
    if (numeroFile > 0) {
        const int e = Chiudi(numeroFile);
        if (e != 0) {
            numero = NumeroErrore(e, QString());
            MostraErroreFile(g, TestoErroreGenerico(numero));
        }
    }
    numeroFile = -1;
    return numero;
}

int LeggiContenuto(int numeroFile, QByteArray& contenuto) {
    contenuto.clear();
    struct stat st {};
    if (::fstat(numeroFile, &st) != 0) return NumeroErrore(errno, QString());
    contenuto.reserve(static_cast<qsizetype>(st.st_size));
    char blocco[65536];
    off_t pos = 0;
    for (;;) {
        const ssize_t letti = ::pread(numeroFile, blocco, sizeof blocco, pos);
        if (letti < 0) {
            if (errno == EINTR) continue;
            return NumeroErrore(errno, QString());
        }
        if (letti == 0) break;
        contenuto.append(blocco, letti);
        pos += letti;
    }
    return 0;
}

namespace {

EsitoFile ScriviSicuro(const QString& percorso, const QByteArray& dati, const Piano& piano) {
    const QFileInfo info(percorso);
    const QString cartella = info.absolutePath();
    QByteArray modello =
        Nativo(cartella + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));

    const int fd = Guasto(piano, Fase::Creazione) ? -1 : ::mkostemp(modello.data(), O_CLOEXEC);
    if (fd < 0) return {NumeroErrore(errno, percorso), true, percorso};

    auto fallisci = [&](int e) {
        ::close(fd);
        ::unlink(modello.constData());
        return EsitoFile{NumeroErrore(e, percorso), false, percorso};
    };

    // The new file keeps the old one's permissions; a new one gets the usual 0644.
    struct stat st {};
    const mode_t modo =
        ::stat(Nativo(percorso).constData(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, modo);

    if (piano.termina && piano.istante == Istante::AMetaDeiDati) {
        ScriviTutto(fd, dati.constData(), dati.size() / 2);
        ::fsync(fd);
        ::_exit(piano.codice);
    }
    if (Guasto(piano, Fase::Scrittura) || !ScriviTutto(fd, dati.constData(), dati.size()))
        return fallisci(errno);
    if (Guasto(piano, Fase::Sincronizzazione) || ::fsync(fd) != 0) return fallisci(errno);
    if (const int e = Chiudi(fd); e != 0) {
        ::unlink(modello.constData());
        return {NumeroErrore(e, percorso), false, percorso};
    }
    TerminaSe(piano, Istante::PrimaDellaRinomina);
    if (Guasto(piano, Fase::Rinomina) ||
        ::rename(modello.constData(), Nativo(percorso).constData()) != 0) {
        const int e = errno;
        ::unlink(modello.constData());
        return {NumeroErrore(e, percorso), false, percorso};
    }
    const int e =
        Guasto(piano, Fase::SincronizzazioneCartella) ? errno : SincronizzaCartella(cartella);
    TerminaSe(piano, Istante::DopoLaRinomina);
    // Renamed: the new content is the file's, whatever the sync says. Calling it failed
    // would have the caller undo a step that stands (and do it again on top of itself).
    if (e != 0) {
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

void AccodaNumero(QByteArray& b, qint64 n) {
    char d[8];
    qToLittleEndian(n, d);
    b.append(d, 8);
}

} // namespace

EsitoFile ScriviFileSicuro(const QString& percorso, const QByteArray& dati) {
    return ScriviSicuro(percorso, dati, PianoDellaScrittura(percorso));
}

EsitoFile CompletaPassoInterrotto(const QString& cartella) {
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
        return n >= 0 && n <= b.size() - pos;
    };
    bool valido = b.startsWith("ZELMORA-PASSO\n");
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
        for (const auto& [percorso, contenuto] : file) {
            EsitoFile e = ScriviSicuro(percorso, contenuto, PianoDellaScrittura(percorso));
            if (!e.ok()) return e;
            if (e.avviso && !avviso.avviso) avviso = e;
        }
    }
    ::unlink(Nativo(giornale).constData());
    SincronizzaCartella(cartella);
    return avviso;
}

bool PassoInSospeso(const QString& cartella) {
    return QFileInfo::exists(FileDelPasso(cartella));
}

void PassoAtomico::Scrivi(const QString& percorso, const QByteArray& dati) {
    for (auto& [p, contenuto] : file_)
        if (p == percorso) {
            contenuto = dati;
            return;
        }
    file_.emplace_back(percorso, dati);
}

EsitoFile PassoAtomico::Aggiungi(const QString& percorso, const QByteArray& dati) {
    // What the file holds now includes a step still in its journal.
    if (EsitoFile e = CompletaPassoInterrotto(cartella_); !e.ok()) return e;
    for (auto& [p, contenuto] : file_)
        if (p == percorso) {
            contenuto += dati;
            return {};
        }
    QByteArray contenuto;
    if (QFileInfo::exists(percorso))
        if (EsitoFile e = LeggiFile(percorso, contenuto); !e.ok()) return e;
    file_.emplace_back(percorso, contenuto + dati);
    return {};
}

PassoAtomico::Esito PassoAtomico::Registra() {
    const auto file = std::move(file_);
    file_.clear();
    if (file.empty()) return {true, {}};
    // A journal still there from a step that could not be applied goes first: a later step
    // must never be overwritten by an earlier one.
    if (EsitoFile e = CompletaPassoInterrotto(cartella_); !e.ok()) return {false, e};
    if (file.size() == 1) {
        const EsitoFile e = ScriviFileSicuro(file.front().first, file.front().second);
        return {e.ok(), e};
    }
    QByteArray giornale("ZELMORA-PASSO\n");
    for (const auto& [percorso, contenuto] : file) {
        const QByteArray p = percorso.toUtf8();
        AccodaNumero(giornale, p.size());
        giornale += p;
        AccodaNumero(giornale, contenuto.size());
        giornale += contenuto;
    }
    const QString nome = FileDelPasso(cartella_);
    const EsitoFile scritto = ScriviSicuro(nome, giornale, PianoDellaScrittura(nome));
    if (!scritto.ok()) return {false, scritto};
    // Once the journal is in place the step is taken: what is not applied now is at the next
    // step or at the resumption.
    const EsitoFile applicato = CompletaPassoInterrotto(cartella_);
    return {true, !applicato.ok() || applicato.avviso ? applicato : scritto};
}

PassoAtomico::Esito PassoAtomico::RegistraOAnnulla() {
    const auto file = std::move(file_);
    file_.clear();
    if (file.empty()) return {true, {}};
    if (EsitoFile e = CompletaPassoInterrotto(cartella_); !e.ok()) return {false, e};
    if (file.size() == 1) {
        const EsitoFile e = ScriviFileSicuro(file.front().first, file.front().second);
        return {e.ok(), e};
    }
    // What each file holds now, to give it back.
    std::vector<std::optional<QByteArray>> prima;
    for (const auto& [percorso, contenuto] : file) {
        if (!QFileInfo::exists(percorso)) {
            prima.emplace_back();
            continue;
        }
        QByteArray vecchio;
        if (EsitoFile e = LeggiFile(percorso, vecchio); !e.ok()) return {false, e};
        prima.emplace_back(std::move(vecchio));
    }
    QByteArray giornale("ZELMORA-PASSO\n");
    for (const auto& [percorso, contenuto] : file) {
        const QByteArray p = percorso.toUtf8();
        AccodaNumero(giornale, p.size());
        giornale += p;
        AccodaNumero(giornale, contenuto.size());
        giornale += contenuto;
    }
    const QString nome = FileDelPasso(cartella_);
    const EsitoFile scritto = ScriviSicuro(nome, giornale, PianoDellaScrittura(nome));
    if (!scritto.ok()) return {false, scritto};
    EsitoFile avviso = scritto;
    for (size_t i = 0; i < file.size(); ++i) {
        const EsitoFile e =
            ScriviSicuro(file[i].first, file[i].second, PianoDellaScrittura(file[i].first));
        if (e.ok()) {
            if (e.avviso && !avviso.avviso) avviso = e;
            continue;
        }
        // Undone from the last written back; the journal goes only once all are back.
        for (size_t j = i; j-- > 0;) {
            EsitoFile indietro;
            if (prima[j])
                indietro =
                    ScriviSicuro(file[j].first, *prima[j], PianoDellaScrittura(file[j].first));
            else if (::unlink(Nativo(file[j].first).constData()) != 0 && errno != ENOENT)
                indietro = {NumeroErrore(errno, file[j].first), false, file[j].first};
            // Neither forward nor back: the journal stands, and the next start completes it.
            if (!indietro.ok()) return {true, e};
        }
        ::unlink(Nativo(nome).constData());
        SincronizzaCartella(cartella_);
        return {false, e};
    }
    ::unlink(Nativo(nome).constData());
    SincronizzaCartella(cartella_);
    return {true, avviso.avviso ? avviso : EsitoFile{}};
}

EsitoFile LeggiFile(const QString& percorso, QByteArray& contenuto) {
    contenuto.clear();
    const int fd = ::open(Nativo(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {NumeroErrore(errno, percorso), true, percorso};
    const int e = LeggiContenuto(fd, contenuto);
    ::close(fd);
    return {e, false, e ? percorso : QString()};
}

EsitoFile ContenutoSopraInizio(const QString& percorso, const QByteArray& dati,
                               QByteArray& contenuto) {
    contenuto.clear();
    if (QFileInfo::exists(percorso))
        if (EsitoFile esito = LeggiFile(percorso, contenuto); !esito.ok()) return esito;
    if (contenuto.size() < dati.size()) contenuto.resize(dati.size());
    std::copy(dati.begin(), dati.end(), contenuto.begin());
    return {};
}

EsitoFile ScriviSopraInizio(const QString& percorso, const QByteArray& dati) {
    QByteArray contenuto;
    if (EsitoFile esito = ContenutoSopraInizio(percorso, dati, contenuto); !esito.ok())
        return esito;
    return ScriviFileSicuro(percorso, contenuto);
}

EsitoFile AggiungiAFile(const QString& percorso, const QByteArray& dati) {
    // An append in place would leave half a block of minutes after a stop; the whole text
    // is small enough to be rewritten each time.
    QByteArray contenuto;
    if (QFileInfo::exists(percorso))
        if (EsitoFile esito = LeggiFile(percorso, contenuto); !esito.ok()) return esito;
    return ScriviFileSicuro(percorso, contenuto + dati);
}

void CancellaAssembleaInCorso(Globali& g) {
    if (g.CartellaAssembleaInCorso.isEmpty()) return;
    QDir cartella(g.CartellaAssembleaInCorso);
    if (!cartella.exists()) return;
    // Stops at the first file that cannot go: the folder is then offered again at the next start.
    const QStringList file = cartella.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : file)
        if (!cartella.remove(nome)) return;
    QDir().rmdir(g.CartellaAssembleaInCorso);
}

bool CartellaRimossa(const QString& nome) {
    return nome.startsWith(QLatin1Char('.'));
}

namespace {

// Empties and removes a folder; the first failure, naming what could not go.
EsitoFile Svuota(const QString& cartella) {
    QDir d(cartella);
    for (const QString& nome : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString percorso = d.filePath(nome);
        if (::unlink(Nativo(percorso).constData()) != 0)
            return {NumeroErrore(errno, percorso), false, percorso};
    }
    if (::rmdir(Nativo(cartella).constData()) != 0)
        return {NumeroErrore(errno, cartella), false, cartella};
    return {};
}

} // namespace

EsitoFile RimuoviCartellaDiLavoro(const QString& cartella) {
    const QFileInfo info(cartella);
    if (!info.isDir()) return {};
    const QString padre = info.absolutePath();
    QString nascosta = padre + QStringLiteral("/.") + info.fileName() + QStringLiteral(".rimossa");
    for (int i = 2; QFileInfo::exists(nascosta); ++i)
        nascosta = padre + QStringLiteral("/.") + info.fileName() + QStringLiteral(".rimossa") +
                   QString::number(i);
    if (::rename(Nativo(cartella).constData(), Nativo(nascosta).constData()) != 0)
        return {NumeroErrore(errno, cartella), false, cartella};
    SincronizzaCartella(padre);
    return Svuota(nascosta);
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
    return QByteArrayLiteral("ZELMORA-ARCHIVIATO\n") +
           QCryptographicHash::hash(rtf, QCryptographicHash::Sha256).toHex() + '\n';
}

} // namespace

EsitoFile SegnaVerbaleArchiviato(const QString& cartella, const QByteArray& rtf) {
    return ScriviFileSicuro(FileArchiviato(cartella), MarcaArchivio(rtf));
}

bool VerbaleGiaArchiviato(const QString& cartella, const QByteArray& rtf) {
    QByteArray marca;
    return QFileInfo::exists(FileArchiviato(cartella)) &&
           LeggiFile(FileArchiviato(cartella), marca).ok() && marca == MarcaArchivio(rtf);
}
