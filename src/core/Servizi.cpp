#include "Servizi.h"

#include <QTime>

double OrologioDiSistema::SecondiDelGiorno() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QDateTime OrologioDiSistema::Adesso() const { return QDateTime::currentDateTime(); }
