/*
 * Builds a combo box from a QLineEdit laid over a QListWidget that stays visible. A click on an
 * entry copies its text into the edit box, and a double click copies it and emits DoppioClic. The
 * arrow and page keys in the edit box move the list's current row and copy that entry as well. An
 * entry counts as chosen only while the list's current item is selected and its text equals the
 * box's text, so typing anything else drops the choice. resizeEvent gives the edit box its natural
 * height at the top and the list the rest.
 */
#include "ComboSemplice.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

ComboSemplice::ComboSemplice(const QString& nome, QWidget* genitore)
    : QWidget(genitore), testo_(new QLineEdit(this)), lista_(new QListWidget(this)) {
    setObjectName(nome);
    testo_->setObjectName(nome + QStringLiteral("_testo"));
    lista_->setObjectName(nome + QStringLiteral("_lista"));
    setFocusProxy(testo_);
    connect(lista_, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) {
        testo_->setText(voce->text());
        testo_->setFocus();
        testo_->end(false);
    });
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* voce) {
        testo_->setText(voce->text());
        Q_EMIT DoppioClic();
    });
    // A name typed that differs from the entry chosen is no longer that entry.
    connect(testo_, &QLineEdit::textEdited, this, [this] {
        if (IndiceSelezionato() < 0) lista_->setCurrentRow(-1);
    });
    testo_->installEventFilter(this);
}

bool ComboSemplice::eventFilter(QObject* o, QEvent* e) {
    if (o != testo_ || e->type() != QEvent::KeyPress || lista_->count() == 0)
        return QWidget::eventFilter(o, e);
    // The arrows in the box go through the list, as in the combo boxes of this style: each
    // entry copied into the box as a click on it does.
    const auto* t = static_cast<QKeyEvent*>(e);
    const int ultima = lista_->count() - 1;
    const int ora = lista_->currentRow();
    // Rows that fit in the list's height, less one, and at least 1. For example, a list 200 px
    // high with 20 px rows gives 200/20 - 1 = 9. The inner max keeps a zero row height from
    // dividing by zero.
    const int pagina = std::max(1, lista_->height() / std::max(1, lista_->sizeHintForRow(0)) - 1);
    int nuova;
    switch (t->key()) {
    case Qt::Key_Down:
        // With no current row, both Down and Up start at the first entry.
        nuova = ora < 0 ? 0 : ora + 1;
        break;
    case Qt::Key_Up:
        nuova = ora < 0 ? 0 : ora - 1;
        break;
    case Qt::Key_PageDown:
        nuova = ora + pagina;
        break;
    case Qt::Key_PageUp:
        nuova = ora - pagina;
        break;
    default:
        return QWidget::eventFilter(o, e);
    }
    // The clamp keeps the row within the list: from row 3, PageUp with a page of 9 gives -6, which
    // becomes 0. Returning true consumes the key, so the edit box does not also move its cursor.
    Seleziona(std::clamp(nuova, 0, ultima));
    lista_->scrollToItem(lista_->currentItem());
    testo_->end(false);
    return true;
}

void ComboSemplice::AggiungiVoce(const QString& testo, const QVariant& dato) {
    auto* voce = new QListWidgetItem(testo, lista_);
    voce->setData(Qt::UserRole, dato);
}

void ComboSemplice::Ordina() {
    // Case-insensitive, as the list of a combo box sorts.
    QList<QListWidgetItem*> voci;
    // takeItem detaches the items without deleting them, so the same items are added back after
    // sorting. The stable sort keeps names that differ only in case in the order they were added.
    while (lista_->count() > 0)
        voci.append(lista_->takeItem(0));
    std::stable_sort(voci.begin(), voci.end(), [](QListWidgetItem* a, QListWidgetItem* b) {
        return a->text().compare(b->text(), Qt::CaseInsensitive) < 0;
    });
    for (QListWidgetItem* v : voci)
        lista_->addItem(v);
    // After reordering, no entry is chosen.
    lista_->setCurrentRow(-1);
}

int ComboSemplice::Voci() const {
    return lista_->count();
}
QString ComboSemplice::TestoVoce(int indice) const {
    // indice must be within 0..Voci()-1, because the item is used without a check; DatoVoce has
    // the same requirement.
    return lista_->item(indice)->text();
}
QVariant ComboSemplice::DatoVoce(int indice) const {
    return lista_->item(indice)->data(Qt::UserRole);
}

QString ComboSemplice::Testo() const {
    return testo_->text();
}
void ComboSemplice::ImpostaTesto(const QString& testo) {
    testo_->setText(testo);
}

int ComboSemplice::IndiceSelezionato() const {
    const int r = lista_->currentRow();
    // A current row alone is not enough: the row must also be selected, and its text must still
    // equal the box's text.
    if (r < 0 || !lista_->item(r)->isSelected() || lista_->item(r)->text() != testo_->text())
        return -1;
    return r;
}

void ComboSemplice::Seleziona(int indice) {
    lista_->setCurrentRow(indice);
    // Seleziona(-1) clears the current row but leaves the box's text as it is.
    if (indice >= 0) testo_->setText(lista_->item(indice)->text());
}

void ComboSemplice::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int h = testo_->sizeHint().height();
    testo_->setGeometry(0, 0, width(), h);
    // The max keeps the list's height at zero when the widget is shorter than the edit box.
    lista_->setGeometry(0, h, width(), std::max(height() - h, 0));
}
