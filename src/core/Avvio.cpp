#include "Avvio.h"

#include "AccessoFile.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "Sistema.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

QString SeparatoreDecimaleDi(const QLocale& locale) {
    const QString mezzo = locale.toString(0.5);
    return mezzo.size() >= 2 ? mezzo.mid(1, 1) : QStringLiteral(".");
}

bool CreaCartella(Globali& g, const QString& cartella, bool conGenitori) {
    if (QFileInfo(cartella).isDir()) return true;
    if (conGenitori) {
        const QString genitore = QFileInfo(cartella).absolutePath();
        if (genitore != cartella && !CreaCartella(g, genitore, true)) return false;
    }
    if (::mkdir(QFile::encodeName(cartella).constData(), 0755) == 0) {
        // The new entry in its parent survives a power cut, as the files written into it do.
        SincronizzaCartella(QFileInfo(cartella).absolutePath());
        return true;
    }
    if (errno == EEXIST) return true;
    MostraErroreFile(g, TestoErroreGenerico(NumeroErrore(errno, cartella)));
    return false;
}

void RimuoviFileTemporanei(const Globali& g) {
    QStringList cartelle = {g.CartellaDati,    g.CartellaProprietari, g.CartellaCondominii,
                            g.CartellaVerbali, g.CartellaAssemblee,   g.CartellaDatiAssemblee,
                            g.CartellaInCorso};
    for (const QString& c : QDir(g.CartellaInCorso).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        cartelle << g.CartellaInCorso + QLatin1Char('/') + c;
    for (const QString& c : cartelle) {
        bool tolti = false;
        // The crash-safe writer's temporary names begin with a dot: only those are listed.
        for (const QString& f : QDir(c).entryList(
                 {QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
            if (FileTemporaneo(f)) tolti = QFile::remove(c + QLatin1Char('/') + f) || tolti;
        if (tolti) SincronizzaCartella(c);
    }
}

void ScriviEsempio(Globali& g) {
    static const char* const righe[] = {"Condominio 'ESEMPIO'", "Via degli esempi 3",
                                        "90124 ESEMPIONIA (ES)"};
    static const struct {
        const char* nome;
        const char* millesimi;
    } proprietari[] = {
        {"Bianchi Sofonisba/Neri Ugo", "50,2000"},
        {"Blu Celeste", "93,4440"},
        {"Caio Antonina", "48,5670"},
        {"Caio Giuseppe / Sempronio Antonina", "50,3000"},
        {"Neri Piero", "143,5000"},
        {"Rossi Giuseppina/Bianchi Onofrio", "150,1360"},
        {"Sempronio Guido", "123,9640"},
        {"Tizio Giuseppe", "23,6789"},
        {"Verdi Giangiacomo", "150,8980"},
        {"Viola Giacinto", "165,3121"},
    };
    g.RigheCondominio.Svuota();
    for (const char* r : righe) {
        RigaDescrizione riga;
        riga.Testo = QString::fromUtf8(r);
        riga.FineRiga = QStringLiteral("\r\n");
        g.RigheCondominio.Aggiungi(riga);
    }
    g.Proprietari.Svuota();
    for (const auto& p : proprietari) {
        Proprietario pr;
        pr.Nome = QString::fromUtf8(p.nome);
        pr.Separatore = QStringLiteral(";");
        // Always with a comma, whatever the system's separator.
        pr.Millesimi = QString::fromUtf8(p.millesimi);
        pr.FineRiga = QStringLiteral("\r\n");
        g.Proprietari.Aggiungi(pr);
    }
    // Two plain writes, without the journal of ScriviCondominio: every start writes the example
    // again, so a stop between its two files is mended by the next one. A file that already
    // holds the example is left alone: a full or read-only disk then says nothing at start.
    const QString nome = QLatin1String(NomiFissi::NomeEsempio);
    const auto giaScritto = [](const QString& percorso, const QByteArray& dati) {
        QByteArray c;
        return QFileInfo(percorso).size() == dati.size() && LeggiFile(percorso, c).ok() &&
               c == dati;
    };
    const QString proprietariEsempio = g.CartellaProprietari + QLatin1Char('/') + nome;
    const QString righeEsempio = g.CartellaCondominii + QLatin1Char('/') + nome;
    if (!giaScritto(proprietariEsempio, BytesElenco(g.Proprietari)))
        LeggiScriviProprietari(g, ModoScrivi, proprietariEsempio);
    QByteArray bytesRighe;
    ScrittoreRecord s(bytesRighe);
    for (const RigaDescrizione& r : g.RigheCondominio)
        r.Scrivi(s);
    if (!giaScritto(righeEsempio, bytesRighe))
        LeggiScriviRigheCondominio(g, ModoScrivi, righeEsempio);
}

bool PreparaAvvio(Globali& g, const QLocale& locale) {
    g.SeparatoreDecimale = SeparatoreDecimaleDi(locale);
    CreaCartella(g, g.PercorsoProgramma, true);
    for (const QString& c : {g.CartellaDati, g.CartellaProprietari, g.CartellaCondominii})
        CreaCartella(g, c);
    // A condominium saved while the program stopped: both of its files, or neither.
    CompletaPassoInterrotto(g.CartellaDati);
    ScriviEsempio(g);
    const bool inCorsoEsisteva = QFileInfo(g.CartellaInCorso).isDir();
    for (const QString& c :
         {g.CartellaVerbali, g.CartellaAssemblee, g.CartellaDatiAssemblee, g.CartellaInCorso})
        CreaCartella(g, c);
    RimuoviFileTemporanei(g);
    g.RipresaInCorso = StatoRipresa::Nessuna;
    if (inCorsoEsisteva) g.MantieniVerbale = VerbalePrecedente::Sostituisci;
    return inCorsoEsisteva;
}

bool CartellaSenzaFile(const QString& cartella) {
    const QStringList file = QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::all_of(file.begin(), file.end(), FileTemporaneo);
}

// The system's calls of the lock, for each system, here and nowhere else.
#ifdef Q_OS_WIN
struct BloccoCartella::Maniglie {
    HANDLE file = INVALID_HANDLE_VALUE;
    ~Maniglie() {
        if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    }
};

BloccoCartella::BloccoCartella(const QString& cartella) : maniglie_(std::make_unique<Maniglie>()) {
    QDir().mkpath(cartella);
    const std::wstring nome =
        Sistema::PercorsoNativo(cartella + QLatin1Char('/') + QLatin1String(NomiFissi::FileBlocco));
    // Shared opening: a second program opens the file too, and LockFileEx tells it apart.
    const DWORD condivisione = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = INVALID_HANDLE_VALUE;
    if (const int e = ProvaGuasti::GuastoPrevisto(ProvaGuasti::Fase::Creazione);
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
            esito_ = Esito::NonPossibile;
            errore_ = e == ERROR_DISK_FULL || e == ERROR_HANDLE_DISK_FULL ? ENOSPC : EACCES;
            return;
        }
    }
    OVERLAPPED dove{};
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &dove)) {
        const DWORD e = ::GetLastError();
        ::CloseHandle(h);
        esito_ =
            e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING ? Esito::InUso : Esito::NonPossibile;
        errore_ = EACCES;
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
BloccoCartella::BloccoCartella(const QString& cartella) : maniglie_(std::make_unique<Maniglie>()) {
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
    if (const int guasto = ProvaGuasti::GuastoPrevisto(ProvaGuasti::Fase::Creazione);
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

std::unique_ptr<BloccoCartella> BloccaCartellaDati(const QString& cartella, QString* rifiuto) {
    auto blocco = std::make_unique<BloccoCartella>(cartella);
    if (blocco->Preso()) return blocco;
    if (rifiuto) {
        switch (blocco->Stato()) {
        case BloccoCartella::Esito::InUso:
            *rifiuto = MessaggioCartellaInUso(cartella);
            break;
        case BloccoCartella::Esito::SolaLettura:
            *rifiuto = QStringLiteral("IMPOSSIBILE LAVORARE SULLA CARTELLA DEI DATI\r\n") +
                       cartella +
                       QStringLiteral("\r\n\r\nIl disco è in sola lettura: Zelmora non potrebbe "
                                      "registrare nulla.\r\nCopiare la cartella su un disco "
                                      "scrivibile e avviare Zelmora da lì.");
            break;
        case BloccoCartella::Esito::Preso:
        case BloccoCartella::Esito::NonPossibile:
            *rifiuto = QStringLiteral("IMPOSSIBILE RISERVARE LA CARTELLA DEI DATI\r\n") + cartella +
                       QStringLiteral("\r\n\r\n") +
                       DescrizioneErrore(NumeroErrore(blocco->Errore(), cartella)) +
                       QStringLiteral("\r\n\r\nSenza la riserva un secondo programma potrebbe "
                                      "scrivere gli stessi file: Zelmora non parte.");
            break;
        }
    }
    return nullptr;
}

QString MessaggioCartellaInUso(const QString& cartella) {
    return QStringLiteral("ZELMORA E' GIA' APERTO SULLA CARTELLA DEI DATI\r\n") + cartella +
           QStringLiteral("\r\n\r\nSI PUO' USARE UN SOLO PROGRAMMA ALLA VOLTA SU UNA CARTELLA.");
}
