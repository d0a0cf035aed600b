/*
 * Fills a single-selection list with the names of a folder's files, filtered by name patterns and
 * sorted by PrimaDi, and turns mouse buttons into the Premuto, Clic and DoppioClic signals.
 * ImpostaPercorso stores its folder and calls Aggiorna; ImpostaModello does the same once a folder
 * is set. Aggiorna re-reads the folder and leaves no entry current. Press and release share
 * premuto_, the row under the pointer at the left-button press, so Clic fires only when the
 * release lands on that same row.
 */
#include "ListaFile.h"

#include "GrigliaFlex.h"

#include <QDir>
#include <QMouseEvent>
#include <algorithm>

ListaFile::ListaFile(QWidget* genitore) : QListWidget(genitore) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The widget's own sorting stays off because Aggiorna orders the names with PrimaDi before
    // adding them.
    setSortingEnabled(false);
    viewport()->setCursor(PuntatoreMano());
}

void ListaFile::ImpostaPercorso(const QString& cartella) {
    QString p = cartella;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trailing separators are chopped, but a lone "/" is kept: "C:/temp//" becomes "C:/temp", and
    // "/" stays "/".
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    percorso_ = p;
    Aggiorna();
}

void ListaFile::ImpostaModello(const QString& modello) {
    filtri_.clear();
    for (const QString& f : modello.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = f.trimmed();
        // "*.*" and "*" are dropped, so a model made only of them leaves filtri_ empty, which QDir
        // takes as no filter at all.
        if (t != QLatin1String("*.*") && t != QLatin1String("*")) filtri_.append(t);
    }
    if (!percorso_.isEmpty()) Aggiorna();
}

bool ListaFile::PrimaDi(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Names equal without case fall back to a case-sensitive compare, so "a.txt" and "A.txt" still
    // get a fixed order, "A.txt" first.
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

void ListaFile::Aggiorna() {
    QStringList nomi;
    if (!percorso_.isEmpty()) {
        QDir d(percorso_);
        d.setNameFilters(filtri_);
        // Without QDir::Hidden, hidden files are left out; QDir::Files leaves folders out.
        nomi = d.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    }
    std::sort(nomi.begin(), nomi.end(), PrimaDi);
    clear();
    addItems(nomi);
    setCurrentRow(-1);
}

QString ListaFile::Voce(int indice) const {
    const QListWidgetItem* v = item(indice);
    return v ? v->text() : QString();
}

void ListaFile::ImpostaIndiceCorrente(int indice) {
    if (indice < 0 || indice >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(indice);
}

void ListaFile::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        QListWidget::mousePressEvent(e);
        const QListWidgetItem* v = itemAt(e->position().toPoint());
        premuto_ = v ? row(v) : -1;
    } else {
        // Other buttons skip the base handler, so the current entry and selection stay as they
        // are, but the list still takes focus.
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        e->accept();
    }
    // For the left button this runs after the base handler, so the index is the entry just made
    // current.
    Q_EMIT Premuto(IndiceCorrente(), e->button());
}

void ListaFile::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    QListWidget::mouseReleaseEvent(e);
    const QListWidgetItem* v = itemAt(e->position().toPoint());
    const int r = v ? row(v) : -1;
    // A release off any entry, or on another entry than the pressed one, gives no Clic; premuto_
    // is reset either way.
    const bool clic = r >= 0 && r == premuto_;
    premuto_ = -1;
    if (clic) Q_EMIT Clic(r);
}

void ListaFile::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    QListWidget::mouseDoubleClickEvent(e);
    const QListWidgetItem* v = itemAt(e->position().toPoint());
    if (v) Q_EMIT DoppioClic(row(v));
}
