/*
 * Builds and colours the labels the legal-figure panels share: a label carrying its object and
 * accessible name, and a bold verdict in green or red.
 */
#include "PannelliLegali.h"

#include "NomiAccessibili.h"

#include <QLabel>

QLabel* EtichettaLegale(QWidget* genitore, const QString& nome, const QString& nomeAccessibile) {
    auto* l = new QLabel(genitore);
    l->setObjectName(nome);
    EtichettaLetta(l, nomeAccessibile);
    return l;
}

void MostraEsito(QLabel* etichetta, bool raggiunta, const QString& testo) {
    MostraTestoLetto(etichetta, testo);
    QFont f = etichetta->font();
    f.setBold(true);
    etichetta->setFont(f);
    QPalette p = etichetta->palette();
    p.setColor(QPalette::WindowText, raggiunta ? QColor(0, 128, 0) : QColor(192, 0, 0));
    etichetta->setPalette(p);
}

void MostraNeutro(QLabel* etichetta, const QString& testo, bool grassetto) {
    MostraTestoLetto(etichetta, testo);
    QFont f = etichetta->font();
    f.setBold(grassetto);
    etichetta->setFont(f);
    // A default palette drops the green or red that MostraEsito set, so a verdict reset to neutral
    // loses its colour.
    etichetta->setPalette(QPalette());
}
