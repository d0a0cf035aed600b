/*
 * Provides a keyed list of icons, a flat toolbar, and the painted pictures of the minutes editor.
 * BarraStrumenti keeps one Voce per entry and gives every non-separator a QToolButton, placed left
 * to right in twips. The state shown is kept in the Voce and not in the button: a click puts the
 * stored state back on display and only emits the key. The owner then decides the new state
 * through ImpostaValore. That state reaches the screen through the checked flag and a "misto"
 * property that the style sheet reads. DisegnaIcona paints each 32×32 picture by key, so the icons
 * do not depend on the system theme.
 */
#include "BarraStrumenti.h"

#include "Twips.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

// A linear search: with duplicate keys the first one added wins, and an unknown key gives a null
// icon.
QIcon ElencoImmagini::Immagine(const QString& chiave) const {
    for (const auto& [k, icona] : immagini_)
        if (k == chiave) return icona;
    return {};
}

QStringList ElencoImmagini::Chiavi() const {
    QStringList chiavi;
    for (const auto& voce : immagini_)
        chiavi.append(voce.first);
    return chiavi;
}

namespace {

// Pressed buttons look sunk, mixed ones half-tinted with a dotted edge, as the common
// toolbar shows an indeterminate state.
constexpr const char* kStile =
    "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 1px;"
    " background: transparent; }"
    "QToolButton:hover:enabled { border-color: palette(highlight); background: palette(base); }"
    "QToolButton:checked { border-color: palette(dark); background: palette(midlight); }"
    "QToolButton[misto=\"true\"] { border: 1px dotted palette(dark);"
    " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 palette(midlight),"
    " stop:0.5 palette(midlight), stop:0.51 transparent, stop:1 transparent); }";

} // namespace

// The style sheet on the frame also reaches the child buttons, including the rule for the "misto"
// property.
BarraStrumenti::BarraStrumenti(QWidget* genitore) : QFrame(genitore) {
    setFrameStyle(QFrame::NoFrame);
    setAutoFillBackground(true);
    setStyleSheet(QString::fromLatin1(kStile));
}

// Relays out at once, so already added buttons take the new sizes.
void BarraStrumenti::ImpostaMisure(double larghezza, double altezza, double separatore) {
    larghezzaPulsante_ = larghezza;
    altezzaPulsante_ = altezza;
    larghezzaSeparatore_ = separatore;
    Disponi();
}

void BarraStrumenti::Aggiungi(Stile stile, const QString& chiave, const QString& immagine,
                              const QString& suggerimento) {
    // A separator gets no button. It only widens the gap in Disponi and is never found by key.
    Voce v{stile, chiave};
    if (stile != Stile::Separatore) {
        auto* b = new QToolButton(this);
        b->setObjectName(chiave);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        // Only check and group buttons are checkable. Normale buttons stay unchecked, so their
        // state is never shown as pressed.
        b->setCheckable(stile != Stile::Normale);
        b->setToolTip(suggerimento);
        // The icon is taken once, when the button is made. The image list has to be set before
        // Aggiungi, because a later ImpostaImmagini leaves existing buttons as they are.
        if (immagini_) b->setIcon(immagini_->Immagine(immagine));
        b->setIconSize(QSize(16, 16));
        // Qt has already toggled a checkable button by the time clicked fires. Mostra undoes that
        // from the stored state before the key is reported.
        connect(b, &QToolButton::clicked, this, [this, chiave] {
            // The state shown follows the document, not the click: put it back first.
            if (Voce* voce = Trova(chiave)) Mostra(*voce);
            Q_EMIT ButtonClick(chiave);
        });
        v.pulsante = b;
    }
    voci_.append(v);
    Disponi();
}

void BarraStrumenti::Disponi() {
    // Buttons sit at y 30 and advance by the button width, separators by their own width. With the
    // defaults the first button is at x 30, the second at 375, and after a separator the next one
    // is at 840.
    double x = 30; // a little air before the first button, as the common toolbar has
    for (Voce& v : voci_) {
        if (v.stile == Stile::Separatore) {
            x += larghezzaSeparatore_;
            continue;
        }
        PosizionaTwips(v.pulsante, x, 30, larghezzaPulsante_, altezzaPulsante_);
        x += larghezzaPulsante_;
    }
}

// Entries without a button (separators) are skipped. With repeated keys the first button wins.
const BarraStrumenti::Voce* BarraStrumenti::Trova(const QString& chiave) const {
    for (const Voce& v : voci_)
        if (v.pulsante && v.chiave == chiave) return &v;
    return nullptr;
}

BarraStrumenti::Voce* BarraStrumenti::Trova(const QString& chiave) {
    for (Voce& v : voci_)
        if (v.pulsante && v.chiave == chiave) return &v;
    return nullptr;
}

QToolButton* BarraStrumenti::Pulsante(const QString& chiave) const {
    const Voce* v = Trova(chiave);
    return v ? v->pulsante : nullptr;
}

// An unknown key reads as released.
StatoPulsante BarraStrumenti::Valore(const QString& chiave) const {
    const Voce* v = Trova(chiave);
    return v ? v->stato : StatoPulsante::Rilasciato;
}

// Mixed is shown as unchecked plus the property. A style sheet selector on a dynamic property is
// only read again on repolish, hence unpolish and polish, and only when the value really changes.
void BarraStrumenti::Mostra(Voce& v) {
    QToolButton* b = v.pulsante;
    const bool misto = v.stato == StatoPulsante::Misto;
    b->setChecked(v.stato == StatoPulsante::Premuto);
    if (b->property("misto").toBool() != misto) {
        b->setProperty("misto", misto);
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
}

void BarraStrumenti::ImpostaValore(const QString& chiave, StatoPulsante stato) {
    Voce* v = Trova(chiave);
    if (!v) return;
    // Only pressing a group button affects its neighbours. Releasing one, or setting one to mixed,
    // leaves the others alone.
    if (v->stile == Stile::Gruppo && stato == StatoPulsante::Premuto) {
        // The group is the run of group buttons between separators.
        const int i = static_cast<int>(v - voci_.data());
        // The scans stop at the first entry that is not a group button in each direction, so a
        // separator ends the group.
        for (int k = i - 1; k >= 0 && voci_[k].stile == Stile::Gruppo; --k) {
            voci_[k].stato = StatoPulsante::Rilasciato;
            Mostra(voci_[k]);
        }
        for (int k = i + 1; k < voci_.size() && voci_[k].stile == Stile::Gruppo; ++k) {
            voci_[k].stato = StatoPulsante::Rilasciato;
            Mostra(voci_[k]);
        }
    }
    v->stato = stato;
    Mostra(*v);
}

// An unknown key is ignored here and reads as disabled in Abilitato.
void BarraStrumenti::Abilita(const QString& chiave, bool abilitato) {
    if (Voce* v = Trova(chiave)) v->pulsante->setEnabled(abilitato);
}

bool BarraStrumenti::Abilitato(const QString& chiave) const {
    const Voce* v = Trova(chiave);
    return v && v->pulsante->isEnabled();
}

namespace {

// One 26-pixel serif letter, centred in the 32-pixel square raised by 2 pixels, with the
// attributes its button toggles.
void Lettera(QPainter& p, const QString& lettera, bool grassetto, bool corsivo, bool sottolineato) {
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(26);
    f.setBold(grassetto);
    f.setItalic(corsivo);
    f.setUnderline(sottolineato);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(0, -2, 32, 32), Qt::AlignCenter, lettera);
}

// Five strokes at y 6, 11, 16, 21, 26. Left-aligned ones start at x 4 and right-aligned ones end
// at 28. Centred ones start at 16 minus half their length, so a 16-pixel stroke runs from 8 to 24.
void Righe(QPainter& p, Qt::Alignment allineamento) {
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2.4, Qt::SolidLine, Qt::FlatCap));
    const int lunghezze[] = {24, 16, 24, 12, 20};
    for (int k = 0; k < 5; ++k) {
        const int l = lunghezze[k];
        const int y = 6 + k * 5;
        int x = 4;
        if (allineamento == Qt::AlignHCenter) x = 16 - l / 2;
        if (allineamento == Qt::AlignRight) x = 28 - l;
        p.drawLine(x, y, x + l, y);
    }
}

// A sheet outline with its top-right corner cut by 6 pixels, ruled every 4 pixels down to 3 pixels
// above its bottom edge.
void Foglio(QPainter& p, QRectF r) {
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.6));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.2));
    for (double y = r.top() + 8; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

} // namespace

// Each known key draws its own picture. Any other key, not only "lt", gets the left arrow.
QIcon DisegnaIcona(const QString& chiave) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blu(0x2a, 0x5d, 0xa8);
    if (chiave == QLatin1String("Bold")) {
        Lettera(p, QStringLiteral("G"), true, false, false);
    } else if (chiave == QLatin1String("Italic")) {
        Lettera(p, QStringLiteral("C"), false, true, false);
    } else if (chiave == QLatin1String("Underline")) {
        Lettera(p, QStringLiteral("S"), false, false, true);
    } else if (chiave == QLatin1String("Align Left")) {
        Righe(p, Qt::AlignLeft);
    } else if (chiave == QLatin1String("Center")) {
        Righe(p, Qt::AlignHCenter);
    } else if (chiave == QLatin1String("Align Right")) {
        Righe(p, Qt::AlignRight);
    } else if (chiave == QLatin1String("Cut")) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2.2));
        p.drawLine(QPointF(10, 4), QPointF(19, 20));
        p.drawLine(QPointF(22, 4), QPointF(13, 20));
        p.setPen(QPen(blu, 2.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(10, 24), 4.5, 4.5);
        p.drawEllipse(QPointF(22, 24), 4.5, 4.5);
    } else if (chiave == QLatin1String("Copy")) {
        Foglio(p, QRectF(3, 3, 17, 20));
        Foglio(p, QRectF(12, 9, 17, 20));
    } else if (chiave == QLatin1String("Paste")) {
        p.setPen(QPen(QColor(0x6b, 0x4a, 0x1e), 1.6));
        p.setBrush(QColor(0xc8, 0x96, 0x50));
        p.drawRoundedRect(QRectF(3, 5, 20, 24), 2, 2);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRoundedRect(QRectF(8, 2, 10, 6), 1.5, 1.5);
        Foglio(p, QRectF(13, 12, 16, 18));
    } else if (chiave == QLatin1String("New")) {
        Foglio(p, QRectF(7, 3, 18, 26));
    } else if (chiave == QLatin1String("Open")) {
        p.setPen(QPen(QColor(0x8a, 0x6a, 0x10), 1.6));
        p.setBrush(QColor(0xf2, 0xc8, 0x4b));
        p.drawRect(QRectF(3, 9, 26, 18));
        p.drawRect(QRectF(3, 6, 10, 4));
    } else if (chiave == QLatin1String("Save")) {
        p.setPen(QPen(QColor(0x1e, 0x3c, 0x6e), 1.6));
        p.setBrush(blu);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.drawRect(QRectF(8, 18, 16, 10));
    } else if (chiave == QLatin1String("Print")) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(0xb0, 0xb0, 0xb0));
        p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 20, 14, 9));
    } else {
        // "lt": an arrow to the left.
        p.setPen(QPen(blu, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(24, 16), QPointF(8, 16));
        p.drawLine(QPointF(14, 9), QPointF(8, 16));
        p.drawLine(QPointF(14, 23), QPointF(8, 16));
    }
    // The painter is ended before the pixmap becomes the icon, so the drawing is complete when the
    // icon copies it.
    p.end();
    return QIcon(pm);
}
