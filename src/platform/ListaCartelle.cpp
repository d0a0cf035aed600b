/*
 * Shows a folder as a list: the chain of folders from a root down to it, with open icons and
 * indented by depth, then its subfolders, with closed icons, one level deeper. Each item keeps its
 * full path, in cleaned "/" form, in Qt::UserRole. A left double click or Enter opens an item: the
 * list is rebuilt around that path and the Cambiata callback, when set, receives it.
 */
#include "ListaCartelle.h"

#include "GrigliaFlex.h"
#include "ListaFile.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

namespace {
// Backslashes become "/", and "." and ".." are resolved: "C:\a\..\b" becomes "C:/b".
QString Pulito(const QString& cartella) {
    return QDir::cleanPath(QDir::fromNativeSeparators(cartella));
}

// The separator is added so that "/home/ab" is not taken as inside "/home/a".
bool Dentro(const QString& radice, const QString& percorso) {
    // A root ("/", "C:/") already ends with its separator.
    return percorso == radice ||
           percorso.startsWith(radice.endsWith(QLatin1Char('/')) ? radice
                                                                 : radice + QLatin1Char('/'));
}

// The root a path starts from: its drive ("C:/") on Windows, "/" on Linux.
QString RadiceDi(const QString& percorso) {
    // Only a letter, a colon and a slash count as a drive; every other path starts from "/".
    if (percorso.size() >= 3 && percorso.at(0).isLetter() && percorso.at(1) == QLatin1Char(':') &&
        percorso.at(2) == QLatin1Char('/'))
        return percorso.left(3);
    return QStringLiteral("/");
}

QString Sotto(const QString& cartella, const QString& nome) {
    // No second slash after a root: ("C:/", "a") gives "C:/a", while ("C:/a", "b") gives "C:/a/b".
    return cartella.endsWith(QLatin1Char('/')) ? QString(cartella + nome)
                                               : QString(cartella + QLatin1Char('/') + nome);
}

// Spaces of indent for each level of depth.
constexpr int kRientro = 3;
} // namespace

ListaCartelle::ListaCartelle(QWidget* genitore) : QListWidget(genitore) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    viewport()->setCursor(PuntatoreMano());
}

void ListaCartelle::ImpostaRadice(const QString& radice) {
    radice_ = Pulito(radice);
}

void ListaCartelle::ImpostaPercorso(const QString& cartella) {
    percorso_ = Pulito(cartella);
    // With root "/home/u" and path "/home/u/doc/x", the chain is "/home/u", "/home/u/doc",
    // "/home/u/doc/x".
    const QString radice = Dentro(radice_, percorso_) ? radice_ : RadiceDi(percorso_);

    QStringList catena{radice};
    const QStringList parti =
        percorso_.mid(radice.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString p = radice;
    for (const QString& parte : parti) {
        p = Sotto(p, parte);
        catena.append(p);
    }

    clear();
    const QIcon aperta = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon chiusa = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto aggiungi = [&](const QString& testo, const QString& percorso, int livello,
                        const QIcon& icona) {
        auto* v =
            new QListWidgetItem(icona, QString(livello * kRientro, QLatin1Char(' ')) + testo, this);
        v->setData(Qt::UserRole, percorso);
    };
    for (int i = 0; i < catena.size(); ++i)
        aggiungi(i == 0 ? catena.at(i) : parti.at(i - 1), catena.at(i), i, aperta);

    // A folder that cannot be read gives no entries, so only the chain is shown.
    QStringList sotto = QDir(percorso_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(sotto.begin(), sotto.end(), ListaFile::PrimaDi);
    const int livello = static_cast<int>(catena.size());
    for (const QString& s : sotto)
        aggiungi(s, Sotto(percorso_, s), livello, chiusa);
    // The last chain item is the folder itself.
    setCurrentRow(static_cast<int>(catena.size()) - 1);
}

QString ListaCartelle::Voce(int indice) const {
    const QListWidgetItem* v = item(indice);
    return v ? v->data(Qt::UserRole).toString() : QString();
}

int ListaCartelle::IndiceDi(const QString& cartella) const {
    // The argument is cleaned so that it compares equal to the stored paths.
    const QString p = Pulito(cartella);
    for (int i = 0; i < count(); ++i)
        if (Voce(i) == p) return i;
    return -1;
}

void ListaCartelle::Apri(int indice) {
    const QString p = Voce(indice);
    // An index with no item gives an empty path and does nothing.
    if (p.isEmpty()) return;
    ImpostaPercorso(p);
    if (Cambiata) Cambiata(percorso_);
}

void ListaCartelle::mouseDoubleClickEvent(QMouseEvent* e) {
    // Other buttons are consumed here and never reach the base class.
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    const QListWidgetItem* v = itemAt(e->position().toPoint());
    if (v) Apri(row(v));
}

void ListaCartelle::keyPressEvent(QKeyEvent* e) {
    // Enter is consumed; other keys keep the list's own navigation.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Apri(currentRow());
        return;
    }
    QListWidget::keyPressEvent(e);
}
