/*
 * Gives 30 days for months 4, 6, 9 and 11, 28 or 29 for February by the Gregorian leap rule, and
 * 31 for everything else.
 */
#include "FunCalen.h"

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
