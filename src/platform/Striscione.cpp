/*
 * Builds the banner's two widgets: an empty sunken panel frame, and a centred, wrapping label in
 * bold italic Times New Roman at the given size. The label is coloured dark red through its
 * palette's window-text role.
 */
#include "Striscione.h"

#include "Caratteri.h"

#include <QFrame>
#include <QLabel>

QFrame* NuovaCorniceStriscione(QWidget* genitore) {
    auto* cornice = new QFrame(genitore);
    cornice->setObjectName(QStringLiteral("Picture1"));
    cornice->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return cornice;
}

QLabel* NuovoTitoloStriscione(QWidget* cornice, const QString& nome, const QString& testo,
                              double punti) {
    auto* titolo = new QLabel(testo, cornice);
    titolo->setObjectName(nome);
    titolo->setFont(Carattere(QStringLiteral("Times New Roman"), punti, true, true));
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setWordWrap(true);
    QPalette p = titolo->palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    titolo->setPalette(p);
    return titolo;
}
