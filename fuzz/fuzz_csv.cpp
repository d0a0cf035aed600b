// libFuzzer target for the CSV reader of the owners' import.
#include "foglio_caso.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    EseguiCasoCsv(dati, dimensione);
    return 0;
}
