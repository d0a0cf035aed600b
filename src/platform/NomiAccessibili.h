#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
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

// A label that shows a figure or a verdict is read as "`nome`: its text", and keeps being read so
// as its text changes: EtichettaLetta names it, MostraTestoLetto changes its text.
void EtichettaLetta(QLabel* etichetta, const QString& nome);
void MostraTestoLetto(QLabel* etichetta, const QString& testo);

// A chooser read by the name it was given (its accessible name), its choice as its value: by
// default a combo box on this system is read by its current entry alone.
void NomeFissoAlCombo(QComboBox* combo);
