#include "DocumentoPdf.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

DocumentoPdf::DocumentoPdf(const QString& titolo, const QMarginsF& marginiMm, int risoluzione) {
    buffer_.open(QIODevice::WriteOnly);
    scrittore_ = std::make_unique<QPdfWriter>(&buffer_);
    // Archives ask for a format that still opens in twenty years.
    scrittore_->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    scrittore_->setResolution(risoluzione);
    scrittore_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          marginiMm, QPageLayout::Millimeter));
    scrittore_->setTitle(titolo);
    scrittore_->setCreator(QStringLiteral("Zelmora"));
}

DocumentoPdf::~DocumentoPdf() = default;

QByteArray DocumentoPdf::Contenuto() {
    // The writer completes the file when it goes.
    scrittore_.reset();
    return buffer_.data();
}
