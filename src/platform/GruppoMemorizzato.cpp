/*
 * Draws the group box's frame and title once into a picture, keyed by everything the style's
 * drawing depends on, and after that paints each exposed rectangle by copying from the picture;
 * the style draws again only when that key changes.
 */
#include "GruppoMemorizzato.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

GruppoMemorizzato::GruppoMemorizzato(const QString& titolo, QWidget* genitore)
    : QGroupBox(titolo, genitore) {}

void GruppoMemorizzato::paintEvent(QPaintEvent* e) {
    QStyleOptionGroupBox opzione;
    initStyleOption(&opzione);
    const qreal scala = devicePixelRatioF();
    const Aspetto aspetto{opzione.rect.size(),
                          scala,
                          static_cast<int>(opzione.state),
                          static_cast<int>(opzione.subControls),
                          static_cast<int>(opzione.activeSubControls),
                          palette().cacheKey(),
                          font().key(),
                          opzione.text};
    // The null check makes sure a picture is drawn when none exists yet, even if the key happens
    // to match.
    if (!(aspetto == aspetto_) || disegno_.isNull()) {
        // The picture is in device pixels: 200x100 at scale 1.5 gives 300x150, and setting the
        // ratio lets the painter keep working in widget coordinates.
        disegno_ = QPixmap(opzione.rect.size() * scala);
        disegno_.setDevicePixelRatio(scala);
        // A transparent start lets the parent's background show wherever the style paints nothing.
        disegno_.fill(Qt::transparent);
        QPainter p(&disegno_);
        p.setFont(font());
        style()->drawComplexControl(QStyle::CC_GroupBox, &opzione, &p, this);
        aspetto_ = aspetto;
    }
    // Only the rectangles to repaint, taken from the picture: a small value in a large frame
    // costs the copy of its own rectangle.
    QPainter p(this);
    for (const QRect& r : e->region())
        p.drawPixmap(r, disegno_, QRectF(QPointF(r.topLeft()) * scala, QSizeF(r.size()) * scala));
}

GruppoMemorizzato* NuovaCornice(QWidget* genitore, const char* nome, const QString& titolo) {
    auto* f = new GruppoMemorizzato(titolo, genitore);
    f->setObjectName(QLatin1String(nome));
    return f;
}
