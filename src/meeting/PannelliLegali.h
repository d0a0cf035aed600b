#pragma once

#include <QString>

class QLabel;
class QWidget;

// What the panels of the legal figures share: a label read as its name and its figure (change
// its text with MostraTestoLetto) and a verdict in green or red.
QLabel* EtichettaLegale(QWidget* genitore, const QString& nome, const QString& nomeAccessibile);
void MostraEsito(QLabel* etichetta, bool raggiunta, const QString& testo);
// A verdict not yet given (or a plain line): the text in the label's ordinary colour.
void MostraNeutro(QLabel* etichetta, const QString& testo, bool grassetto = false);
