/*
 * Converts twips to pixels and back through the primary screen's logical horizontal DPI, which
 * each call reads again, and places widgets by rectangles given in twips.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

double PixelPerTwip() {
    const QScreen* schermo = QGuiApplication::primaryScreen();
    const double dpi = schermo ? schermo->logicalDotsPerInchX() : 96.0;
    // With no screen, or a DPI of zero or less, 96 is used, so 1440 twips become 96 pixels.
    return (dpi > 0 ? dpi : 96.0) / 1440.0;
}

int Px(double twips) {
    return static_cast<int>(std::lround(twips * PixelPerTwip()));
}

double TwipsDaPx(int pixel) {
    return pixel / PixelPerTwip();
}

QRect RettTwips(double sinistra, double alto, double larghezza, double altezza) {
    return QRect(Px(sinistra), Px(alto), Px(larghezza), Px(altezza));
}

void PosizionaTwips(QWidget* w, double sinistra, double alto, double larghezza, double altezza) {
    w->setGeometry(RettTwips(sinistra, alto, larghezza, altezza));
}
