#pragma once

#include <QList>
#include <QString>

class QWidget;

// Gives every control of `finestra` (button, box, list, grid, arrow) that has no accessible
// name of its own the one a screen reader should read: a button its caption (or its tooltip),
// a box or a list the label in front of it or just above it, else the title of its frame.
// Controls that would share a name are told apart by their frame's title, then by their
// order. Run once the window is built; the window base does it when a window first shows.
void DaiNomiAccessibili(QWidget* finestra);

// The controls of `finestra` that a screen reader reaches, in reading order (the inner parts of
// a combo box, a list or a grid left out).
QList<QWidget*> ControlliAccessibili(QWidget* finestra);
