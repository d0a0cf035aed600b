/*
 * Reads the system clock's time of day and date. The click guard compares the injected clock's
 * time with a last-activation time shared through a pointer.
 */
#include "Servizi.h"

#include <cmath>

#include <QTime>

double OrologioDiSistema::SecondiDelGiorno() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QDateTime OrologioDiSistema::Adesso() const {
    return QDateTime::currentDateTime();
}

bool OrologioClic::ControlloDoppioClic(float secondi) const {
    const float adesso = static_cast<float>(orologio_->SecondiDelGiorno());
    // The distance is absolute: a stored 86399.5 with now 0.2 differs by 86399.3, so that click is
    // not too soon.
    return std::fabs(adesso - *ultima_) < secondi;
}

bool OrologioClic::ClicAccettato(float secondi) {
    if (ControlloDoppioClic(secondi)) return false;
    SegnaAttivazione();
    return true;
}

void OrologioClic::SegnaAttivazione() {
    *ultima_ = static_cast<float>(orologio_->SecondiDelGiorno());
}
