#pragma once

#include <QString>

class QLabel;
class QWidget;

// What the panels of the legal figures share: a named label and a verdict in green or red.
QLabel* EtichettaLegale(QWidget* genitore, const QString& nome, const QString& nomeAccessibile);
void MostraEsito(QLabel* etichetta, bool raggiunta, const QString& testo);
