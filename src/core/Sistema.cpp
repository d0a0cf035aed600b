#include "Sistema.h"

#include "AccessoFile.h"
#include "Avvio.h"
#include "MDQRV.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Sistema {

#ifdef Q_OS_WIN

namespace {

HANDLE H(Maniglia m) {
    return reinterpret_cast<HANDLE>(m);
}

// Windows' error turned into the errno code the program's numbers are made from.
int DaWindows(DWORD e) {
    switch (e) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_DEV_NOT_EXIST:
        return EIO;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return EINVAL;
    default:
        return EIO;
    }
}

int UltimoErrore() {
    return DaWindows(::GetLastError());
}

} // namespace

std::wstring PercorsoNativo(const QString& percorso) {
    QString p = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(percorso).absoluteFilePath()));
    // The wide calls take paths past MAX_PATH only with the prefix, and only absolute ones.
    if (p.startsWith(QLatin1String("\\\\?\\"))) return p.toStdWString();
    if (p.startsWith(QLatin1String("\\\\")))
        p = QStringLiteral("\\\\?\\UNC\\") + p.mid(2);
    else if (p.size() >= 2 && p.at(1) == QLatin1Char(':'))
        p = QStringLiteral("\\\\?\\") + p;
    return p.toStdWString();
}

int Apri(const QString& percorso, Apertura modo, Maniglia& file) {
    file = Nessuna;
    const bool scrive = modo == Apertura::LetturaScrittura;
    // Shared like the runtime's open(): another reader, the editor or an antivirus, may hold it.
    const HANDLE h = ::CreateFileW(
        PercorsoNativo(percorso).c_str(), scrive ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        scrive ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return UltimoErrore();
    file = reinterpret_cast<Maniglia>(h);
    return 0;
}

int Chiudi(Maniglia file) {
    return ::CloseHandle(H(file)) ? 0 : UltimoErrore();
}

int Dimensione(Maniglia file, qint64& byte) {
    LARGE_INTEGER n{};
    if (!::GetFileSizeEx(H(file), &n)) return UltimoErrore();
    byte = n.QuadPart;
    return 0;
}

int LeggiDa(Maniglia file, qint64 posizione, char* dati, qint64 n, qint64& letti) {
    OVERLAPPED dove{};
    dove.Offset = static_cast<DWORD>(posizione & 0xFFFFFFFF);
    dove.OffsetHigh = static_cast<DWORD>(posizione >> 32);
    DWORD l = 0;
    const DWORD chiesti = static_cast<DWORD>(std::min<qint64>(n, 1 << 30));
    letti = 0;
    if (!::ReadFile(H(file), dati, chiesti, &l, &dove)) {
        if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
        return UltimoErrore();
    }
    letti = l;
    return 0;
}

int ScriviTutto(Maniglia file, const char* dati, qint64 n) {
    while (n > 0) {
        DWORD scritti = 0;
        const DWORD blocco = static_cast<DWORD>(std::min<qint64>(n, 1 << 30));
        if (!::WriteFile(H(file), dati, blocco, &scritti, nullptr)) return UltimoErrore();
        dati += scritti;
        n -= scritti;
    }
    return 0;
}

int Sincronizza(Maniglia file) {
    return ::FlushFileBuffers(H(file)) ? 0 : UltimoErrore();
}

int CreaTemporaneo(const QString& prefisso, QString& nome, Maniglia& file) {
    static const char lettere[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    file = Nessuna;
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        QString n = prefisso;
        for (int i = 0; i < 6; ++i)
            n += QLatin1Char(lettere[QRandomGenerator::global()->bounded(62)]);
        const HANDLE h = ::CreateFileW(PercorsoNativo(n).c_str(), GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            nome = n;
            file = reinterpret_cast<Maniglia>(h);
            return 0;
        }
        const DWORD e = ::GetLastError();
        if (e != ERROR_FILE_EXISTS && e != ERROR_ALREADY_EXISTS) return DaWindows(e);
    }
    return EEXIST;
}

void CopiaPermessi(const QString&, Maniglia) {}

int Sostituisci(const QString& da, const QString& a) {
    return ::MoveFileExW(PercorsoNativo(da).c_str(), PercorsoNativo(a).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : UltimoErrore();
}

int SincronizzaCartella(const QString& cartella) {
    return QFileInfo(cartella).isDir() ? 0 : ENOENT;
}

int RimuoviFile(const QString& percorso) {
    return ::DeleteFileW(PercorsoNativo(percorso).c_str()) ? 0 : UltimoErrore();
}

int CreaCartella(const QString& cartella) {
    return ::CreateDirectoryW(PercorsoNativo(cartella).c_str(), nullptr) ? 0 : UltimoErrore();
}

int RimuoviCartella(const QString& cartella) {
    return ::RemoveDirectoryW(PercorsoNativo(cartella).c_str()) ? 0 : UltimoErrore();
}

int Rinomina(const QString& da, const QString& a) {
    return ::MoveFileExW(PercorsoNativo(da).c_str(), PercorsoNativo(a).c_str(),
                         MOVEFILE_WRITE_THROUGH)
               ? 0
               : UltimoErrore();
}

bool DiscoPieno(int errore) {
    return errore == ENOSPC || errore == EFBIG;
}

void TerminaSubito(int codice) {
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(codice));
    ::_exit(codice);
}

void ScriviConsole(bool errore, const QString& testo) {
    FILE* flusso = errore ? stderr : stdout;
    HANDLE h = ::GetStdHandle(errore ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    // A windowed program started from a console has no output of its own: it writes to the
    // console of the one that started it.
    if ((h == nullptr || h == INVALID_HANDLE_VALUE) && ::AttachConsole(ATTACH_PARENT_PROCESS))
        h = ::GetStdHandle(errore ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD modo = 0;
    if (h != INVALID_HANDLE_VALUE && h != nullptr && ::GetConsoleMode(h, &modo)) {
        // A real console shows UTF-16 whatever its code page.
        std::fflush(flusso);
        const std::wstring w = testo.toStdWString();
        DWORD scritti = 0;
        ::WriteConsoleW(h, w.c_str(), static_cast<DWORD>(w.size()), &scritti, nullptr);
        return;
    }
    const QByteArray b = testo.toUtf8();
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), flusso);
    std::fflush(flusso);
}

#else

QByteArray PercorsoNativo(const QString& percorso) {
    return QFile::encodeName(percorso);
}

int Apri(const QString& percorso, Apertura modo, Maniglia& file) {
    const QByteArray nome = PercorsoNativo(percorso);
    const int fd = modo == Apertura::LetturaScrittura
                       ? ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)
                       : ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    file = fd;
    return fd < 0 ? errno : 0;
}

int Chiudi(Maniglia file) {
    // Linux closes the descriptor even when close() reports EINTR: never retry.
    return ::close(static_cast<int>(file)) == 0 || errno == EINTR ? 0 : errno;
}

int Dimensione(Maniglia file, qint64& byte) {
    struct stat st {};
    if (::fstat(static_cast<int>(file), &st) != 0) return errno;
    byte = st.st_size;
    return 0;
}

int LeggiDa(Maniglia file, qint64 posizione, char* dati, qint64 n, qint64& letti) {
    for (;;) {
        const ssize_t l = ::pread(static_cast<int>(file), dati, static_cast<size_t>(n),
                                  static_cast<off_t>(posizione));
        if (l >= 0) {
            letti = l;
            return 0;
        }
        if (errno != EINTR) return errno;
    }
}

int ScriviTutto(Maniglia file, const char* dati, qint64 n) {
    while (n > 0) {
        const ssize_t scritti = ::write(static_cast<int>(file), dati, static_cast<size_t>(n));
        if (scritti < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        dati += scritti;
        n -= scritti;
    }
    return 0;
}

int Sincronizza(Maniglia file) {
    return ::fsync(static_cast<int>(file)) == 0 ? 0 : errno;
}

int CreaTemporaneo(const QString& prefisso, QString& nome, Maniglia& file) {
    QByteArray modello = PercorsoNativo(prefisso + QStringLiteral("XXXXXX"));
    const int fd = ::mkostemp(modello.data(), O_CLOEXEC);
    file = fd;
    if (fd < 0) return errno;
    nome = QFile::decodeName(modello);
    return 0;
}

void CopiaPermessi(const QString& daFile, Maniglia file) {
    // The new file keeps the old one's permissions; a new one gets the usual 0644.
    struct stat st {};
    const mode_t modo =
        ::stat(PercorsoNativo(daFile).constData(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(static_cast<int>(file), modo);
}

int Sostituisci(const QString& da, const QString& a) {
    return ::rename(PercorsoNativo(da).constData(), PercorsoNativo(a).constData()) == 0 ? 0 : errno;
}

int SincronizzaCartella(const QString& cartella) {
    const int fd = ::open(PercorsoNativo(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int errore = ::fsync(fd) == 0 ? 0 : errno;
    // Some file systems cannot sync a folder; that is not a failed save.
    if (errore == EINVAL || errore == EROFS) errore = 0;
    ::close(fd);
    return errore;
}

int RimuoviFile(const QString& percorso) {
    return ::unlink(PercorsoNativo(percorso).constData()) == 0 ? 0 : errno;
}

int CreaCartella(const QString& cartella) {
    return ::mkdir(PercorsoNativo(cartella).constData(), 0755) == 0 ? 0 : errno;
}

int RimuoviCartella(const QString& cartella) {
    return ::rmdir(PercorsoNativo(cartella).constData()) == 0 ? 0 : errno;
}

int Rinomina(const QString& da, const QString& a) {
    return ::rename(PercorsoNativo(da).constData(), PercorsoNativo(a).constData()) == 0 ? 0 : errno;
}

bool DiscoPieno(int errore) {
    return errore == ENOSPC || errore == EDQUOT || errore == EFBIG;
}

void TerminaSubito(int codice) {
    ::_exit(codice);
}

void ScriviConsole(bool errore, const QString& testo) {
    FILE* flusso = errore ? stderr : stdout;
    std::fputs(testo.toLocal8Bit().constData(), flusso);
    std::fflush(flusso);
}

#endif

} // namespace Sistema

// The one-program lock of the data folder (BloccoCartella, core/Avvio.h): its system half,
// for each system.
#ifdef Q_OS_WIN
struct BloccoCartella::Maniglie {
    HANDLE mutex = nullptr;
    HANDLE file = INVALID_HANDLE_VALUE;
    ~Maniglie() {
        if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
        if (mutex != nullptr) ::CloseHandle(mutex);
    }
};

namespace {

// The name of the machine-wide mutex of a data folder: its full path, in one case (Windows'
// names ignore it), hashed, since a kernel object's name holds no backslash.
std::wstring NomeMutex(const QString& cartella) {
    QFileInfo info(cartella);
    QString percorso = info.canonicalFilePath();
    if (percorso.isEmpty()) percorso = info.absoluteFilePath();
    const QByteArray impronta =
        QCryptographicHash::hash(QDir::toNativeSeparators(percorso).toLower().toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex();
    const QString nome = QStringLiteral("Global\\Zelmora-") + QString::fromLatin1(impronta);
    return nome.toStdWString();
}

} // namespace

// Two locks: a named mutex, which needs no disk and goes with a dead program, for the
// programs of this machine (a full disk changes nothing), and LockFileEx on a file of the
// folder for those of other machines sharing it, where the file can be made.
BloccoCartella::BloccoCartella(const QString& cartella, const Disco& disco)
    : maniglie_(std::make_unique<Maniglie>()) {
    QDir().mkpath(cartella);
    const std::wstring nomeMutex = NomeMutex(cartella);
    HANDLE m = ::CreateMutexW(nullptr, FALSE, nomeMutex.c_str());
    const DWORD eMutex = ::GetLastError();
    if (m != nullptr && eMutex == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(m);
        esito_ = Esito::InUso;
        return;
    }
    // Made by another user's program: it exists, and this user may not open it.
    if (m == nullptr && eMutex == ERROR_ACCESS_DENIED) {
        esito_ = Esito::InUso;
        return;
    }
    maniglie_->mutex = m;

    const std::wstring nome =
        Sistema::PercorsoNativo(cartella + QLatin1Char('/') + QLatin1String(NomiFissi::FileBlocco));
    // Shared opening: a second program opens the file too, and LockFileEx tells it apart.
    const DWORD condivisione = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = INVALID_HANDLE_VALUE;
    if (const int e = disco.GuastoPrevisto(FaseScrittura::Creazione);
        e != 0 &&
        !QFileInfo::exists(cartella + QLatin1Char('/') + QLatin1String(NomiFissi::FileBlocco))) {
        ::SetLastError(ERROR_DISK_FULL);
    } else {
        h = ::CreateFileW(nome.c_str(), GENERIC_READ | GENERIC_WRITE, condivisione, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    }
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = ::GetLastError();
        if (e == ERROR_WRITE_PROTECT) {
            esito_ = Esito::SolaLettura;
            errore_ = EROFS;
            return;
        }
        // A folder the user may only read: an existing file is locked all the same.
        h = ::CreateFileW(nome.c_str(), GENERIC_READ, condivisione, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            errore_ = e == ERROR_DISK_FULL || e == ERROR_HANDLE_DISK_FULL ? ENOSPC : EACCES;
            esito_ = maniglie_->mutex != nullptr ? Esito::Preso : Esito::NonPossibile;
            return;
        }
    }
    OVERLAPPED dove{};
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &dove)) {
        const DWORD e = ::GetLastError();
        ::CloseHandle(h);
        if (e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING) {
            esito_ = Esito::InUso;
            return;
        }
        errore_ = EACCES;
        esito_ = maniglie_->mutex != nullptr ? Esito::Preso : Esito::NonPossibile;
        return;
    }
    maniglie_->file = h;
    esito_ = Esito::Preso;
}
#else
struct BloccoCartella::Maniglie {
    int cartella = -1;
    int file = -1;
    ~Maniglie() {
        if (file >= 0) ::close(file);
        if (cartella >= 0) ::close(cartella);
    }
};

namespace {

// 0, or why not: EWOULDBLOCK when another program holds it.
int BloccaDescrittore(int fd) {
    int r = 0;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
}

} // namespace

// flock, not fcntl: an fcntl lock would go as soon as any other descriptor of the same file
// closes (the folder is opened and closed at every durable write, to sync it).
BloccoCartella::BloccoCartella(const QString& cartella, const Disco& disco)
    : maniglie_(std::make_unique<Maniglie>()) {
    QDir().mkpath(cartella);
    const QString file = cartella + QLatin1Char('/') + QLatin1String(NomiFissi::FileBlocco);
    // The folder itself first: locking it needs no file and no space, so a program that
    // started on a full disk, where the lock file could not be made, still holds it.
    const int fdCartella =
        ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdCartella < 0) {
        errore_ = errno;
        esito_ = errore_ == EROFS ? Esito::SolaLettura : Esito::NonPossibile;
        return;
    }
    const int e = BloccaDescrittore(fdCartella);
    if (e == EWOULDBLOCK) {
        ::close(fdCartella);
        esito_ = Esito::InUso;
        return;
    }
    // Some shared file systems lock no folder: there the file alone does.
    if (e == 0)
        maniglie_->cartella = fdCartella;
    else
        ::close(fdCartella);

    const QByteArray nome = QFile::encodeName(file);
    int fd = -1;
    if (const int guasto = disco.GuastoPrevisto(FaseScrittura::Creazione);
        guasto != 0 && !QFileInfo::exists(file))
        errno = guasto;
    else
        fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EROFS) {
        errore_ = EROFS;
        esito_ = Esito::SolaLettura;
        return;
    }
    // A folder the user may only read: an existing file is locked all the same.
    if (fd < 0) fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const int ef = BloccaDescrittore(fd);
        if (ef == EWOULDBLOCK) {
            ::close(fd);
            esito_ = Esito::InUso;
            return;
        }
        if (ef == 0)
            maniglie_->file = fd;
        else {
            errore_ = ef;
            ::close(fd);
        }
    } else {
        errore_ = errno;
    }
    esito_ = maniglie_->cartella >= 0 || maniglie_->file >= 0 ? Esito::Preso : Esito::NonPossibile;
}
#endif

BloccoCartella::~BloccoCartella() = default;
