/*
 * Sets the Tab order by chaining each control to the next, and makes every push button under a
 * window respond to Return when it has the focus.
 */
#include "Tastiera.h"

#include <QPushButton>
#include <QWidget>

void OrdineTab(std::initializer_list<QWidget*> controlli) {
    QWidget* prima = nullptr;
    for (QWidget* w : controlli) {
        if (prima) QWidget::setTabOrder(prima, w);
        prima = w;
    }
}

void InvioAlComandoConFuoco(QWidget* finestra) {
    const auto bottoni = finestra->findChildren<QPushButton*>();
    for (QPushButton* b : bottoni)
        b->setAutoDefault(true);
}
