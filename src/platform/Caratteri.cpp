/*
 * Maps the Windows font names the windows request to Linux fonts and builds QFont values from
 * family, size and style.
 */
#include "Caratteri.h"

#include <QStringList>

void ImpostaSostituzioniCaratteri() {
    // Substitutes are tried in list order, so the metric-compatible Liberation font wins when
    // installed, with Arial or DejaVu only otherwise.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"),
                                                               QStringLiteral("DejaVu Sans Mono")});
}

QFont Carattere(const QString& famiglia, double punti, bool grassetto, bool corsivo) {
    QFont f(famiglia);
    // setPointSizeF keeps fractional sizes such as 9.6.
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    f.setItalic(corsivo);
    return f;
}

QFont CarattereComandi() {
    return Carattere(QStringLiteral("MS Sans Serif"), 9.6, true);
}
