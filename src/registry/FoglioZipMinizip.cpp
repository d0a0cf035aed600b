/*
 * Gives LettoreZip and ScriviZip a minizip implementation that works on a QByteArray in memory
 * instead of a file. The functions in the anonymous namespace are minizip's file callbacks. Each
 * one works on a Flusso, which is a byte array plus a cursor. Funzioni passes that Flusso as the
 * opaque pointer, and Apri hands it back as the stream, so no real file is ever opened. LettoreZip
 * copies the zip into its Dati, lists the entry names once when it opens, and later inflates one
 * named entry at a time under a byte ceiling. ScriviZip grows its result array through Scrivi as
 * entries are added.
 */
#include "FoglioZip.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace {

// A zip held in memory, as minizip's file functions see it.
struct Flusso {
    // The array being read or written; Scrivi enlarges it whenever a write goes past its end.
    QByteArray* byte = nullptr;
    // The cursor that Leggi, Scrivi, Dove and Vai share, in bytes from the start of the array.
    qint64 posizione = 0;
};

voidpf Apri(voidpf opaco, const void*, int) {
    return opaco;
}

// Copies at most n bytes from the cursor. Past the end it returns 0, and minizip takes that as the
// end of the data. Example: a 10-byte array, cursor 8, n 4 copies 2 bytes and leaves the cursor at
// 10.
uLong Leggi(voidpf, voidpf flusso, void* dati, uLong n) {
    auto* f = static_cast<Flusso*>(flusso);
    const qint64 resto = std::max<qint64>(0, f->byte->size() - f->posizione);
    const qint64 letti = std::min<qint64>(resto, static_cast<qint64>(n));
    if (letti > 0)
        std::memcpy(dati, f->byte->constData() + f->posizione, static_cast<size_t>(letti));
    f->posizione += letti;
    return static_cast<uLong>(letti);
}

uLong Scrivi(voidpf, voidpf flusso, const void* dati, uLong n) {
    auto* f = static_cast<Flusso*>(flusso);
    // Example: on an 8-byte array, a write of 4 bytes at cursor 6 resizes the array to 10 and
    // overwrites bytes 6 and 7.
    const qint64 fine = f->posizione + static_cast<qint64>(n);
    if (fine > f->byte->size()) f->byte->resize(fine);
    std::memcpy(f->byte->data() + f->posizione, dati, n);
    f->posizione = fine;
    return n;
}

ZPOS64_T Dove(voidpf, voidpf flusso) {
    return static_cast<ZPOS64_T>(static_cast<Flusso*>(flusso)->posizione);
}

// Any origin other than CUR and END, which is minizip's SEEK_SET, counts from 0.
long Vai(voidpf, voidpf flusso, ZPOS64_T scarto, int origine) {
    auto* f = static_cast<Flusso*>(flusso);
    qint64 base = 0;
    switch (origine) {
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = f->posizione;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = f->byte->size();
        break;
    default:
        break;
    }
    const qint64 nuova = base + static_cast<qint64>(scarto);
    // Only a position before the start is refused. A position past the end is accepted, and a
    // later Leggi there returns 0.
    if (nuova < 0) return -1;
    f->posizione = nuova;
    return 0;
}

// The array belongs to Dati or to ScriviZip's caller, so closing has nothing to release, and
// Errore has no stream error to report.
int Chiudi(voidpf, voidpf) {
    return 0;
}

int Errore(voidpf, voidpf) {
    return 0;
}

// The same table serves both the reader and the writer; only the Flusso it points to differs.
zlib_filefunc64_def Funzioni(Flusso* f) {
    zlib_filefunc64_def d{};
    d.zopen64_file = Apri;
    d.zread_file = Leggi;
    d.zwrite_file = Scrivi;
    d.ztell64_file = Dove;
    d.zseek64_file = Vai;
    d.zclose_file = Chiudi;
    d.zerror_file = Errore;
    d.opaque = f;
    return d;
}

} // namespace

// byte is Dati's own copy and flusso.byte points into it. Dati lives on the heap behind a
// unique_ptr, so that pointer stays valid for as long as the unzFile is open.
struct LettoreZip::Dati {
    QByteArray byte;
    Flusso flusso;
    unzFile zip = nullptr;
    QStringList nomi;
};

LettoreZip::LettoreZip(const QByteArray& dati) : d_(std::make_unique<Dati>()) {
    d_->byte = dati;
    d_->flusso.byte = &d_->byte;
    zlib_filefunc64_def funzioni = Funzioni(&d_->flusso);
    // Apri ignores the empty path and returns the Flusso from the table.
    d_->zip = unzOpen2_64("", &funzioni);
    if (!d_->zip) return;
    // The walk stops at the first entry whose info cannot be read. Later entries are then not
    // listed, and Leggi refuses any name that is not listed.
    for (int r = unzGoToFirstFile(d_->zip); r == UNZ_OK; r = unzGoToNextFile(d_->zip)) {
        char nome[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(d_->zip, &info, nome, sizeof nome, nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            break;
        d_->nomi << QString::fromUtf8(nome);
    }
}

LettoreZip::~LettoreZip() {
    if (d_->zip) unzClose(d_->zip);
}

bool LettoreZip::Aperto() const {
    return d_->zip != nullptr;
}

bool LettoreZip::Contiene(const QString& nome) const {
    return d_->nomi.contains(nome);
}

QString LettoreZip::Leggi(const QString& nome, qint64 limite, QByteArray& dati) {
    dati.clear();
    const QString troppo = MessaggioZipTroppoGrande(limite);
    const QString guasto = MessaggioParteDanneggiata(nome);
    // The last argument, 1, makes the lookup case-sensitive, matching the exact comparison in
    // nomi.
    if (!d_->zip || !d_->nomi.contains(nome) ||
        unzLocateFile(d_->zip, nome.toUtf8().constData(), 1) != UNZ_OK)
        return guasto;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(d_->zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return guasto;
    // Bit 0 of the general-purpose flags marks an encrypted entry.
    if (info.flag & 1) return MessaggioProtetto();
    // What the directory claims is checked first; what inflates is counted all the same,
    // since the directory may lie.
    if (info.uncompressed_size > quint64(limite)) return troppo;
    if (unzOpenCurrentFile(d_->zip) != UNZ_OK) return guasto;
    char blocco[1 << 16];
    for (;;) {
        const int letti = unzReadCurrentFile(d_->zip, blocco, sizeof blocco);
        if (letti < 0) {
            // Every exit after unzOpenCurrentFile closes the entry, so the next Leggi can open
            // another one.
            unzCloseCurrentFile(d_->zip);
            dati.clear();
            return guasto;
        }
        if (letti == 0) break;
        if (dati.size() + letti > limite) {
            unzCloseCurrentFile(d_->zip);
            dati.clear();
            return troppo;
        }
        dati.append(blocco, letti);
    }
    // A wrong checksum shows a part altered or cut.
    if (unzCloseCurrentFile(d_->zip) != UNZ_OK) {
        dati.clear();
        return guasto;
    }
    return {};
}

QByteArray ScriviZip(const std::vector<std::pair<QString, QByteArray>>& parti,
                     bool primaNonCompressa) {
    QByteArray risultato;
    Flusso flusso{&risultato, 0};
    zlib_filefunc64_def funzioni = Funzioni(&flusso);
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &funzioni);
    if (!zip) return {};
    // Every entry gets the same timestamp, taken once.
    const QDateTime ora = QDateTime::currentDateTime();
    bool prima = true;
    bool riuscito = true;
    for (const auto& [nome, contenuto] : parti) {
        const bool compressa = !(prima && primaNonCompressa);
        prima = false;
        // Method 0 with level 0 stores an entry as is. Deflated entries use raw deflate
        // (-MAX_WBITS), without the zlib header.
        zip_fileinfo info{};
        info.tmz_date.tm_sec = static_cast<uInt>(ora.time().second());
        info.tmz_date.tm_min = static_cast<uInt>(ora.time().minute());
        info.tmz_date.tm_hour = static_cast<uInt>(ora.time().hour());
        info.tmz_date.tm_mday = static_cast<uInt>(ora.date().day());
        // tm_mon counts months from 0, while QDate counts them from 1.
        info.tmz_date.tm_mon = static_cast<uInt>(ora.date().month() - 1);
        info.tmz_date.tm_year = static_cast<uInt>(ora.date().year());
        // Names in UTF-8, said so in the entry's flags.
        if (zipOpenNewFileInZip4_64(
                zip, nome.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                compressa ? Z_DEFLATED : 0, compressa ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS,
                DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1 << 11, 0) != ZIP_OK) {
            riuscito = false;
            break;
        }
        if (zipWriteInFileInZip(zip, contenuto.constData(),
                                static_cast<unsigned>(contenuto.size())) != ZIP_OK)
            riuscito = false;
        // The entry is closed even when the write failed, so zipClose below never finds an entry
        // left open.
        if (zipCloseFileInZip(zip) != ZIP_OK) riuscito = false;
        if (!riuscito) break;
    }
    // zipClose writes the central directory. If it fails, the whole result is discarded, even
    // though every entry succeeded.
    if (zipClose(zip, nullptr) != ZIP_OK) riuscito = false;
    return riuscito ? risultato : QByteArray();
}
