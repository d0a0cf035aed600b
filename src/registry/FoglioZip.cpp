#include "FoglioZip.h"

#include <QBuffer>
#include <QLocale>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>
#include <zlib.h>

#include <algorithm>

struct LettoreZip::Dati {
    QByteArray byte;
    QBuffer buffer;
    QuaZip zip;
    QStringList nomi;
    bool aperto = false;
    Dati(const QByteArray& b) : byte(b), buffer(&byte), zip(&buffer) {}
};

LettoreZip::LettoreZip(const QByteArray& dati) : d_(std::make_unique<Dati>(dati)) {
    d_->aperto = d_->zip.open(QuaZip::mdUnzip);
    if (d_->aperto) d_->nomi = d_->zip.getFileNameList();
}

LettoreZip::~LettoreZip() {
    if (d_->aperto) d_->zip.close();
}

bool LettoreZip::Aperto() const {
    return d_->aperto;
}

bool LettoreZip::Contiene(const QString& nome) const {
    return d_->nomi.contains(nome);
}

QString LettoreZip::Leggi(const QString& nome, qint64 limite, QByteArray& dati) {
    dati.clear();
    const QString troppo = MessaggioZipTroppoGrande(limite);
    const QString guasto = MessaggioParteDanneggiata(nome);
    if (!d_->aperto || !d_->zip.setCurrentFile(nome)) return guasto;
    QuaZipFileInfo64 info;
    if (!d_->zip.getCurrentFileInfo(&info)) return guasto;
    // Bit 0 of the flags: the part is encrypted, and would only read as garbage.
    if (info.flags & 1) return MessaggioProtetto();
    // What the directory claims is checked first; what inflates is counted all the same,
    // since the directory may lie.
    if (info.uncompressedSize > quint64(limite)) return troppo;
    QuaZipFile file(&d_->zip);
    if (!file.open(QIODevice::ReadOnly)) return guasto;
    // Room for what the directory claims, within the limit: no copies as the part grows.
    dati.reserve(qsizetype(std::min<quint64>(info.uncompressedSize, quint64(limite))));
    char blocco[1 << 16];
    for (;;) {
        const qint64 letti = file.read(blocco, sizeof blocco);
        if (letti < 0) {
            dati.clear();
            return guasto;
        }
        if (letti == 0) break;
        if (dati.size() + letti > limite) {
            dati.clear();
            return troppo;
        }
        dati.append(blocco, letti);
    }
    file.close();
    // A wrong checksum shows a part altered or cut.
    if (file.getZipError() != UNZ_OK) {
        dati.clear();
        return guasto;
    }
    return {};
}

QByteArray ScriviZip(const std::vector<std::pair<QString, QByteArray>>& parti,
                     bool primaNonCompressa) {
    QByteArray risultato;
    QBuffer buffer(&risultato);
    QuaZip zip(&buffer);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate)) return {};
    bool prima = true;
    for (const auto& [nome, contenuto] : parti) {
        QuaZipFile file(&zip);
        const bool compressa = !(prima && primaNonCompressa);
        prima = false;
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(nome), nullptr, 0,
                       compressa ? Z_DEFLATED : 0, compressa ? Z_DEFAULT_COMPRESSION : 0))
            return {};
        if (file.write(contenuto) != contenuto.size()) return {};
        file.close();
        if (file.getZipError() != ZIP_OK) return {};
    }
    zip.close();
    if (zip.getZipError() != ZIP_OK) return {};
    return risultato;
}
