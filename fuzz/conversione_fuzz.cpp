// libFuzzer target for the reader of other programs' listings.
#include "conversione_caso.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    EseguiCasoConversione(dati, dimensione);
    return 0;
}
