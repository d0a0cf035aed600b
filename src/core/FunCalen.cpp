#include "FunCalen.h"

#include "MDQRV.h"

#include <cmath>

int GiorniDelMese(int mese, int anno) {
    switch (mese) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2: {
        const bool bisestile = (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
        return bisestile ? 29 : 28;
    }
    default:
        return 31;
    }
}

bool ControlloDoppioClic(const Globali& g, float secondi) {
    const float adesso = static_cast<float>(g.orologio->SecondiDelGiorno());
    return std::fabs(adesso - g.UltimaAttivazione) < secondi;
}

bool ClicAccettato(Globali& g, float secondi) {
    if (ControlloDoppioClic(g, secondi)) return false;
    SegnaAttivazione(g);
    return true;
}

void SegnaAttivazione(Globali& g) {
    g.UltimaAttivazione = static_cast<float>(g.orologio->SecondiDelGiorno());
}
