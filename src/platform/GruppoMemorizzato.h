#pragma once

#include <QGroupBox>
#include <QPixmap>

// A group box whose frame and title are drawn by the style once for each size and look, into
// a picture kept with it, and then copied. A value that changes inside it (a total, a count at
// every click of a 5,000-row list) repaints its own small rectangle of the frame: the copy of
// that rectangle, not the style's drawing of the whole frame, title and all.
class GruppoMemorizzato : public QGroupBox {
    Q_OBJECT
  public:
    explicit GruppoMemorizzato(const QString& titolo, QWidget* genitore = nullptr);
    explicit GruppoMemorizzato(QWidget* genitore = nullptr) : GruppoMemorizzato({}, genitore) {}

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    // Everything the style's drawing depends on.
    struct Aspetto {
        QSize dimensione;
        qreal scala = 0;
        int stato = 0, parti = 0, partiAttive = 0;
        qint64 tavolozza = 0;
        QString carattere, titolo;
        bool operator==(const Aspetto&) const = default;
    };
    QPixmap disegno_;
    Aspetto aspetto_;
};

// A named group box of that kind.
GruppoMemorizzato* NuovaCornice(QWidget* genitore, const char* nome, const QString& titolo);
