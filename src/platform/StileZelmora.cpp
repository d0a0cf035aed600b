/*
 * Draws a push button's caption word-wrapped when it is too wide for one line. Every other
 * control, and any caption that fits, goes to the platform style underneath unchanged.
 */
#include "StileZelmora.h"

#include <QPainter>
#include <QStyleOptionButton>

void StileZelmora::drawControl(ControlElement elemento, const QStyleOption* opzione,
                               QPainter* pittore, const QWidget* widget) const {
    const auto* bottone = qstyleoption_cast<const QStyleOptionButton*>(opzione);
    if (elemento != CE_PushButtonLabel || !bottone || bottone->text.isEmpty()) {
        QProxyStyle::drawControl(elemento, opzione, pittore, widget);
        return;
    }
    // The caption box is the button less 4 pixels at each side and 2 above and below. An icon
    // takes its width plus a 4-pixel gap: a 100-pixel button with a 16-pixel icon leaves 92 - 20 =
    // 72 pixels for the text.
    QRect area = bottone->rect.adjusted(4, 2, -4, -2);
    int larghezzaIcona = 0;
    if (!bottone->icon.isNull()) larghezzaIcona = bottone->iconSize.width() + 4;
    const QFontMetrics metriche(bottone->fontMetrics);
    // A caption that fits keeps the platform's own drawing, icon placement included.
    if (metriche.horizontalAdvance(bottone->text) <= area.width() - larghezzaIcona) {
        QProxyStyle::drawControl(elemento, opzione, pittore, widget);
        return;
    }
    // Past this point the base style is bypassed, so the icon is painted by hand. It is greyed
    // when disabled and centred vertically at the left of the box.
    if (larghezzaIcona > 0) {
        const QIcon::Mode modo = bottone->state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = bottone->icon.pixmap(bottone->iconSize, modo);
        pittore->drawPixmap(area.left(), area.center().y() - bottone->iconSize.height() / 2,
                            pixmap);
        area.setLeft(area.left() + larghezzaIcona);
    }
    const QPalette::ColorRole ruolo = QPalette::ButtonText;
    drawItemText(pittore, area, Qt::AlignCenter | Qt::TextWordWrap, bottone->palette,
                 bottone->state & State_Enabled, bottone->text, ruolo);
}
