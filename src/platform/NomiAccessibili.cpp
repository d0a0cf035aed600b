/*
 * Derives the names a screen reader speaks for a window's controls from what is shown around them.
 * ControlliAccessibili collects the outermost controls in reading order. DaiNomiAccessibili
 * proposes a name for each from its caption, a nearby label, its frame's title or its tooltip. It
 * then tells repeated names apart and sets names only on controls that had none. EtichettaLetta
 * stores a prefix in a dynamic property that MostraTestoLetto reads back, so a label's name
 * follows its text. NomeFissoAlCombo marks a combo box with another property; a process-wide
 * accessibility factory checks that property and gives the box an interface that reads its
 * accessible name, with its current text as value.
 */
#include "NomiAccessibili.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <limits>

namespace {

// Labels, group boxes and plain containers do not count as controls.
bool EControllo(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// The inner parts of a composite control (a combo box's line edit, a grid's corner button)
// are read as part of it.
bool DentroUnControllo(const QWidget* w, const QWidget* finestra) {
    // The walk stops before finestra, so only controls nested inside another control below the
    // window count as inner parts.
    for (const QWidget* p = w->parentWidget(); p && p != finestra; p = p->parentWidget())
        if (EControllo(p)) return true;
    return false;
}

QString Pulisci(QString t) {
    // Mnemonic '&' signs go, spaces collapse, and trailing ':' and '.' are stripped one by one:
    // "&Nome file: " becomes "Nome file".
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('.')))
        t = t.left(t.size() - 1).trimmed();
    return t;
}

QRect Posto(const QWidget* w, const QWidget* finestra) {
    // Window coordinates let widgets in different containers be compared by position.
    return QRect(w->mapTo(finestra, QPoint(0, 0)), w->size());
}

QString TitoloCornice(const QWidget* w) {
    // The nearest enclosing group box wins; the walk does not stop at the window.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (const auto* g = qobject_cast<const QGroupBox*>(p)) return Pulisci(g->title());
    return {};
}

// The label whose buddy is `w`, else the nearest label in front of it on its line, else the
// nearest just above it.
QString EtichettaDavanti(const QWidget* w, const QWidget* finestra) {
    const QRect r = Posto(w, finestra);
    QString scelta;
    int migliore = std::numeric_limits<int>::max();
    const auto etichette = finestra->findChildren<QLabel*>();
    for (const QLabel* l : etichette) {
        const QString t = Pulisci(l->text());
        // Only labels with the same parent widget as the control are considered, and only those
        // with text left after Pulisci.
        if (t.isEmpty() || l->parentWidget() != w->parentWidget()) continue;
        if (l->buddy() == w) return t;
        const QRect e = Posto(l, finestra);
        int distanza = std::numeric_limits<int>::max();
        // In front means the label ends at most 2 pixels past the control's left edge and overlaps
        // it vertically; the gap is horizontal. A label ending at x 98 before a control at x 100
        // scores 2.
        if (e.right() <= r.left() + 2 && e.top() < r.bottom() && e.bottom() > r.top())
            distanza = r.left() - e.right();
        else if (e.bottom() <= r.top() + 2 && e.left() < r.right() && e.right() > r.left() &&
                 r.top() - e.bottom() < 2 * r.height())
            distanza = r.top() - e.bottom();
        // The smallest gap wins, and ties keep the label found first. Labels in neither position
        // keep the maximum and are never chosen.
        if (distanza < migliore) {
            migliore = distanza;
            scelta = t;
        }
    }
    return scelta;
}

QString NomeProposto(QWidget* w, const QWidget* finestra) {
    // A button never takes a label's text: only its caption, or its tooltip when the caption is
    // empty.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QString t = Pulisci(b->text());
        return t.isEmpty() ? Pulisci(b->toolTip()) : t;
    }
    QString t = EtichettaDavanti(w, finestra);
    if (t.isEmpty()) t = TitoloCornice(w);
    if (t.isEmpty()) t = Pulisci(w->toolTip());
    return t;
}

} // namespace

QList<QWidget*> ControlliAccessibili(QWidget* finestra) {
    QList<QWidget*> controlli;
    const auto figli = finestra->findChildren<QWidget*>();
    for (QWidget* w : figli)
        if (EControllo(w) && !DentroUnControllo(w, finestra)) controlli << w;
    // A stable sort orders controls by top edge, then left edge; controls at the same spot keep
    // their findChildren order.
    std::stable_sort(controlli.begin(), controlli.end(), [finestra](QWidget* a, QWidget* b) {
        const QRect ra = Posto(a, finestra), rb = Posto(b, finestra);
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    return controlli;
}

void DaiNomiAccessibili(QWidget* finestra) {
    const QList<QWidget*> controlli = ControlliAccessibili(finestra);
    QList<QString> nomi;
    for (QWidget* w : controlli)
        nomi << (w->accessibleName().isEmpty() ? NomeProposto(w, finestra) : w->accessibleName());

    // Names given twice: first the frame's title in front, then the order.
    auto ripetuti = [&nomi] {
        QHash<QString, int> quanti;
        for (const QString& n : nomi)
            ++quanti[n];
        return quanti;
    };
    QHash<QString, int> quanti = ripetuti();
    for (int i = 0; i < controlli.size(); ++i) {
        // Only proposed names that repeat get the frame's title in front, and not when the title
        // equals the name.
        if (quanti.value(nomi[i]) < 2 || !controlli[i]->accessibleName().isEmpty()) continue;
        const QString cornice = TitoloCornice(controlli[i]);
        if (!cornice.isEmpty() && cornice != nomi[i])
            nomi[i] = cornice + QStringLiteral(", ") + nomi[i];
    }
    // Counts are redone after the prefixes. Names still repeated get ", 1", ", 2" in reading
    // order: two "Nome" fields in frames both titled "Cliente" end up as "Cliente, Nome, 1" and
    // "Cliente, Nome, 2".
    quanti = ripetuti();
    QHash<QString, int> visti;
    for (int i = 0; i < controlli.size(); ++i)
        if (quanti.value(nomi[i]) > 1 && controlli[i]->accessibleName().isEmpty())
            nomi[i] += QStringLiteral(", %1").arg(++visti[nomi[i]]);

    for (int i = 0; i < controlli.size(); ++i) {
        QWidget* w = controlli[i];
        if (!w->accessibleName().isEmpty()) continue;
        // A button whose caption is its name keeps following its caption.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && Pulisci(b->text()) == nomi[i])
            continue;
        // Set once; a later change of the control's surroundings does not update it.
        w->setAccessibleName(nomi[i]);
    }
}

namespace {
const char* const kNomeLetto = "zelmoraNomeLetto";
} // namespace

void EtichettaLetta(QLabel* etichetta, const QString& nome) {
    // The prefix lives on the label itself as a dynamic property.
    etichetta->setProperty(kNomeLetto, nome);
    MostraTestoLetto(etichetta, etichetta->text());
}

void MostraTestoLetto(QLabel* etichetta, const QString& testo) {
    etichetta->setText(testo);
    const QString nome = etichetta->property(kNomeLetto).toString();
    const QString letto = testo.simplified();
    // Without a prefix the label is read by its text alone; with one, "Totale" and "12" read as
    // "Totale: 12", and empty text reads as "Totale".
    if (nome.isEmpty()) {
        etichetta->setAccessibleName(letto);
        return;
    }
    etichetta->setAccessibleName(letto.isEmpty() ? nome : nome + QStringLiteral(": ") + letto);
}

namespace {

const char* const kNomeFisso = "zelmoraNomeFisso";

class ComboAccessibile final : public QAccessibleWidget {
  public:
    explicit ComboAccessibile(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        auto* c = static_cast<QComboBox*>(widget());
        // The name comes from the accessible name, so changing the choice does not change what the
        // box is called.
        if (t == QAccessible::Name) return c->accessibleName();
        if (t == QAccessible::Value) return c->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The box is announced as opening a popup.
        s.hasPopup = true;
        return s;
    }
};

QAccessibleInterface* FabbricaCombo(const QString& classe, QObject* o) {
    // Any other object gets nullptr, which leaves it to Qt's other factories and its default
    // interfaces.
    if (classe != QLatin1String("QComboBox") || !o || !o->property(kNomeFisso).toBool())
        return nullptr;
    return new ComboAccessibile(static_cast<QComboBox*>(o));
}

} // namespace

void NomeFissoAlCombo(QComboBox* combo) {
    // Qt keeps the factories for the whole process; installing ours once is enough.
    static const bool installata = [] {
        QAccessible::installFactory(FabbricaCombo);
        return true;
    }();
    (void)installata;
    // The property is set before the query below, so the factory already sees the mark.
    combo->setProperty(kNomeFisso, true);
    // An interface made before the mark (the box's own events make one) is replaced by ours.
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(combo);
    // A cached interface that is not ours is deleted and the query repeated, so the factory builds
    // a ComboAccessibile in its place.
    if (i && !dynamic_cast<ComboAccessibile*>(i)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
        QAccessible::queryAccessibleInterface(combo);
    }
}
