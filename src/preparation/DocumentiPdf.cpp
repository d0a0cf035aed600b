/*
 * Turns laid-out pages into the PDF bytes of the meeting's papers. Each public function names the
 * document and hands PdfDaPagine a composer. PdfDaPagine opens the PDF, builds MetricaPdf on that
 * writer, and lets the composer lay out the pages with those measurements. Disegna then paints the
 * lines and texts with the same fonts, so what was measured is what gets drawn.
 */
#include "DocumentiPdf.h"

#include "RiepilogoVotazioni.h"

#include "AvvisiConvocazione.h"
#include "DocumentoPdf.h"
#include "FoglioPresenze.h"
#include "Impaginazione.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <optional>

namespace {

// A serif face for letters; the metric twin of the usual one where it is installed.
QFont CarattereStile(StileTesto c) {
    const DescrizioneStile d = Descrivi(c);
    // If this face is not installed, the serif style hint lets Qt choose another serif.
    QFont f(QStringLiteral("Liberation Serif"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(d.punti);
    f.setBold(d.grassetto);
    f.setItalic(d.corsivo);
    // The widths measured for the layout are the ones painted.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

// Metrics on the PDF itself, whose units are points.
class MetricaPdf final : public Metrica {
  public:
    explicit MetricaPdf(QPaintDevice* dispositivo) {
        for (int k = 0; k < NumeroStili; ++k) {
            caratteri_[static_cast<size_t>(k)] = CarattereStile(static_cast<StileTesto>(k));
            // QFontMetricsF has no default constructor, hence the optional; it is built here
            // against the PDF device, so widths come out in that device's units.
            metriche_[static_cast<size_t>(k)].emplace(caratteri_[static_cast<size_t>(k)],
                                                      dispositivo);
        }
    }
    // The same words come back in every notice: measured once.
    double Larghezza(const QString& testo, StileTesto c) const override {
        QHash<QString, double>& misure = misure_[static_cast<size_t>(c)];
        const auto trovata = misure.constFind(testo);
        if (trovata != misure.constEnd()) return *trovata;
        // The width is cached on first use; the cache is mutable so that this const override can
        // fill it.
        return *misure.insert(testo, Di(c).horizontalAdvance(testo));
    }
    double Interlinea(StileTesto c) const override { return Di(c).lineSpacing(); }
    // Ascent plus half the leading is the distance from a line's top to its baseline, and it is
    // used to place each text.
    double Ascendente(StileTesto c) const { return Di(c).ascent() + Di(c).leading() / 2; }
    const QFont& Font(StileTesto c) const { return caratteri_[static_cast<size_t>(c)]; }

  private:
    const QFontMetricsF& Di(StileTesto c) const { return *metriche_[static_cast<size_t>(c)]; }
    std::array<QFont, NumeroStili> caratteri_;
    std::array<std::optional<QFontMetricsF>, NumeroStili> metriche_;
    mutable std::array<QHash<QString, double>, NumeroStili> misure_;
};

bool Disegna(const QList<Pagina>& pagine, QPdfWriter& scrittore, const MetricaPdf& m) {
    QPainter p;
    if (!p.begin(&scrittore)) return false;
    QPen continua(Qt::black, 0.5);
    for (qsizetype k = 0; k < pagine.size(); ++k) {
        // Every page after the first needs its own newPage; if one fails, the painter is ended and
        // the whole PDF is given up.
        if (k > 0 && !scrittore.newPage()) {
            p.end();
            return false;
        }
        for (const Tratto& t : pagine[k].tratti) {
            QPen penna(Qt::black, t.spessore, t.tratteggiato ? Qt::DashLine : Qt::SolidLine);
            p.setPen(penna);
            p.drawLine(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2));
        }
        // Lines are drawn before texts, so the texts lie over them.
        p.setPen(continua);
        int corrente = -1;
        for (const Scritta& s : pagine[k].scritte) {
            // The font is switched only when the style differs from the previous text's.
            if (static_cast<int>(s.stile) != corrente) {
                corrente = static_cast<int>(s.stile);
                p.setFont(m.Font(s.stile));
            }
            // drawText takes the baseline, while the layout gives the top of each line.
            p.drawText(QPointF(s.x, s.y + m.Ascendente(s.stile)), s.testo);
        }
    }
    // Whether the painter ends cleanly decides the result.
    return p.end();
}

// Paints laid-out pages on a PDF/A document titled `titolo`.
QByteArray PdfDaPagine(const QString& titolo,
                       const std::function<QList<Pagina>(const Metrica&)>& componi) {
    // Device units in points, the margins drawn by the layout itself.
    DocumentoPdf pdf(titolo, QMarginsF(0, 0, 0, 0), 72);
    // The metric measures on the same writer that later paints.
    const MetricaPdf m(&pdf.Scrittore());
    // If painting fails, the caller gets an empty array.
    if (!Disegna(componi(m), pdf.Scrittore(), m)) return {};
    return pdf.Contenuto();
}

} // namespace

QByteArray PdfAvvisi(const DatiDocumenti& dati, const QList<qsizetype>& quali, const QDate& oggi) {
    // One owner's notice is titled as his.
    QString titolo = QStringLiteral("Avvisi di convocazione - ") + dati.condominio;
    // Exactly one valid index gives the title with the owner's name; an index out of range keeps
    // the general title.
    if (quali.size() == 1 && quali[0] >= 0 && quali[0] < dati.condomini.size())
        titolo = QStringLiteral("Avviso di convocazione - ") + dati.condominio +
                 QStringLiteral(" - ") + dati.condomini[quali[0]].nome;
    return PdfDaPagine(
        titolo, [&](const Metrica& m) { return ComponiAvvisi(dati, quali, oggi, m).pagine; });
}

QByteArray PdfRiepilogoVotazioni(const DatiDocumenti& dati, const QList<VotazioneVoce>& voci) {
    return PdfDaPagine(QStringLiteral("Riepilogo delle votazioni - ") + dati.condominio,
                       [&](const Metrica& m) { return ComponiRiepilogoVotazioni(dati, voci, m); });
}

QByteArray PdfFoglioPresenze(const DatiDocumenti& dati) {
    return PdfDaPagine(QStringLiteral("Foglio presenze - ") + dati.condominio,
                       [&](const Metrica& m) { return ComponiFoglioPresenze(dati, m); });
}
