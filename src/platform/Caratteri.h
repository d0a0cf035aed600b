#pragma once

#include <QFont>
#include <QString>

// The windows ask for "MS Sans Serif" and "Times New Roman"; on Linux their metric
// twins (Liberation) stand in. Called once at start, before any window is built.
void ImpostaSostituzioniCaratteri();

QFont Carattere(const QString& famiglia, double punti, bool grassetto = false,
                bool corsivo = false);
// The programme's usual control font: "MS Sans Serif" 9.6 bold.
QFont CarattereComandi();
