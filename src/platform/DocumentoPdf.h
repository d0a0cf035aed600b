#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QMarginsF>
#include <QString>
#include <memory>

class QPdfWriter;

// A PDF painted in memory as PDF/A-1b: every font embedded whole, the title and the program
// in its XMP identification, A4 pages. The caller paints on Scrittore() with its own
// QPainter and takes the bytes afterwards, so that the file is written crash-safely in one go.
class DocumentoPdf {
  public:
    // risoluzione: the device units per inch (72 makes them points).
    DocumentoPdf(const QString& titolo, const QMarginsF& marginiMm, int risoluzione);
    ~DocumentoPdf();
    DocumentoPdf(const DocumentoPdf&) = delete;
    DocumentoPdf& operator=(const DocumentoPdf&) = delete;

    QPdfWriter& Scrittore() { return *scrittore_; }
    // The finished document, once the painter has ended; empty when nothing was painted.
    QByteArray Contenuto();

  private:
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> scrittore_;
};
