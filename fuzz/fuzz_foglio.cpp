// libFuzzer target for the XLSX and ODS readers of the owners' import.
#include "foglio_caso.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    EseguiCasoFoglio(dati, dimensione);
    return 0;
}
