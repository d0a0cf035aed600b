#pragma once

#include <QProxyStyle>

// The program's look on top of the platform style. Command buttons wrap a caption
// that does not fit on one line, as the captions were laid out for.
class StileZelmora : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                     const QWidget* widget = nullptr) const override;
};
