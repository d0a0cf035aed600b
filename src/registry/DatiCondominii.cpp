#include "DatiCondominii.h"

#include "FMMC.h"

void ApriDatiCondominii(Globali& g, QWidget* genitore) {
    FMMC menu(g, genitore);
    menu.exec();
}
