#pragma once

#include <QRect>

class QWidget;

// Window measures are given in twips (1440 per inch, 567 per cm) and turned into
// pixels through the screen's logical DPI, so that layouts scale with the screen.
inline constexpr double TwipsPerCm = 567.0;

double PixelPerTwip();
int Px(double twips);
double TwipsDaPx(int pixel);
QRect RettTwips(double sinistra, double alto, double larghezza, double altezza);
// Places a widget at a position and size given in twips.
void PosizionaTwips(QWidget* w, double sinistra, double alto, double larghezza, double altezza);
