#include "Stampa.h"

#include "AccessoFile.h"
#include "Twips.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

std::unique_ptr<QPrinter> NuovaStampante() {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageMargins(MarginiPaginaMm(), QPageLayout::Millimeter);
    return p;
}

} // namespace

QString NumeroDiPagina(int pagina, int pagine) {
    return QStringLiteral("pagina %1 di %2").arg(pagina).arg(pagine);
}

QMarginsF MarginiPaginaMm() {
    // A4, with margins that leave a 75-column line of the minutes room on the page.
    return QMarginsF(15, 20, 15, 20);
}

StampanteDiSistema::StampanteDiSistema() = default;
StampanteDiSistema::~StampanteDiSistema() = default;

QPrinter* StampanteDiSistema::Scegli(QWidget* genitore, bool conSelezione) {
    // Whatever was pending on the previous printer goes with it.
    stampante_ = NuovaStampante();
    stampante_->setPrintRange(conSelezione ? QPrinter::Selection : QPrinter::AllPages);
    QPrintDialog dialogo(stampante_.get(), genitore);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, conSelezione);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialogo.exec() != QDialog::Accepted) return nullptr;
    return stampante_.get();
}

StampanteSuPdf::StampanteSuPdf(QString p) : percorso(std::move(p)) {}
StampanteSuPdf::~StampanteSuPdf() = default;

QPrinter* StampanteSuPdf::Scegli(QWidget*, bool conSelezione) {
    ++richieste;
    stampante_ = NuovaStampante();
    stampante_->setPrintRange(conSelezione ? QPrinter::Selection : QPrinter::AllPages);
    stampante_->setOutputFormat(QPrinter::PdfFormat);
    stampante_->setOutputFileName(percorso);
    return annulla ? nullptr : stampante_.get();
}

int StampaDocumento(const QTextDocument& documento, const QTextCursor& selezione,
                    QPrinter& stampante) {
    std::unique_ptr<QTextDocument> copia;
    if (stampante.printRange() == QPrinter::Selection && selezione.hasSelection()) {
        copia = std::make_unique<QTextDocument>();
        copia->setDefaultFont(documento.defaultFont());
        QTextCursor(copia.get()).insertFragment(selezione.selection());
    } else {
        copia.reset(documento.clone());
    }
    return DisegnaDocumentoPaginato(*copia, stampante) != 0 ||
                   stampante.printerState() == QPrinter::Error
               ? ErroreFile::ErroreStampante
               : 0;
}

int DisegnaDocumentoPaginato(QTextDocument& copia, QPagedPaintDevice& dispositivo) {
    copia.setDocumentMargin(0);

    // Laid out in screen units, as on screen, then scaled to the device's resolution. The foot
    // of the printable area keeps a band for the page number: devices clip what is painted
    // outside it.
    const double dpiSchermo = PixelPerTwip() * 1440;
    const QRectF area = dispositivo.pageLayout().paintRect(QPageLayout::Point);
    // 9 points, in the painter's screen units (a size in points would be taken at the
    // device's resolution, and scaled once more).
    QFont piede = copia.defaultFont();
    piede.setPixelSize(std::max(1, qRound(9 * dpiSchermo / 72)));
    const double fascia = QFontMetricsF(piede).height() * 2;
    const QSizeF pagina(area.width() * dpiSchermo / 72, area.height() * dpiSchermo / 72 - fascia);
    if (pagina.isEmpty() || pagina.height() <= fascia) return ErroreFile::ErroreStampante;
    copia.setPageSize(pagina);

    QPainter p;
    if (!p.begin(&dispositivo)) return ErroreFile::ErroreStampante;
    p.scale(dispositivo.logicalDpiX() / dpiSchermo, dispositivo.logicalDpiY() / dpiSchermo);
    const int pagine = copia.pageCount();
    for (int k = 0; k < pagine; ++k) {
        if (k > 0 && !dispositivo.newPage()) {
            p.end();
            return ErroreFile::ErroreStampante;
        }
        const QRectF foglio(QPointF(0, k * pagina.height()), pagina);
        p.save();
        p.translate(0, -k * pagina.height());
        p.setClipRect(foglio);
        // The layout moves a line that would cross the foot to the top of the next page, so
        // each page's lines lie wholly inside it; a line starting exactly at the edge belongs
        // to the next page. The layout paints every line that touches its clip, the edges
        // included: a hair inside them, it paints this page's lines only, and no line is
        // written twice (clipped, but still in the PDF's text) at a page break.
        QAbstractTextDocumentLayout::PaintContext contesto;
        contesto.clip = foglio.adjusted(0, 0.5, 0, -0.5);
        copia.documentLayout()->draw(&p, contesto);
        p.restore();
        // "pagina 2 di 5", centred in the band under the text.
        p.save();
        p.setFont(piede);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, pagina.height(), pagina.width(), fascia),
                   Qt::AlignHCenter | Qt::AlignBottom, NumeroDiPagina(k + 1, pagine));
        p.restore();
    }
    return p.end() ? 0 : ErroreFile::ErroreStampante;
}
