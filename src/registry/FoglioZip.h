#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

// The zip container of XLSX and ODS files, over QuaZip, read with a ceiling on what each part
// may inflate to: a part that claims or turns out to be larger is refused before it can fill
// the memory (a zip bomb).
class LettoreZip {
  public:
    explicit LettoreZip(const QByteArray& dati);
    ~LettoreZip();
    LettoreZip(const LettoreZip&) = delete;
    LettoreZip& operator=(const LettoreZip&) = delete;

    bool Aperto() const;
    bool Contiene(const QString& nome) const;
    // The part named, inflated; on failure an Italian reason and `dati` empty (an encrypted
    // part gives MessaggioProtetto()).
    QString Leggi(const QString& nome, qint64 limite, QByteArray& dati);

  private:
    struct Dati;
    std::unique_ptr<Dati> d_;
};

// Why a file protected by a password cannot be read.
QString MessaggioProtetto();
// A part that inflates beyond `limite` bytes.
QString MessaggioZipTroppoGrande(qint64 limite);
// A part that cannot be read; a long name from the file is cut.
QString MessaggioParteDanneggiata(const QString& nome);

// A zip holding these parts in this order; the first is stored without compression when
// `primaNonCompressa` (the "mimetype" of an ODS file must be).
QByteArray ScriviZip(const std::vector<std::pair<QString, QByteArray>>& parti,
                     bool primaNonCompressa);
