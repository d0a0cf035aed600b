// The RTF reader on arbitrary bytes: it must return, bounded, and never crash.
#include "RtfLettore.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t lunghezza) {
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char*>(dati),
                                                   static_cast<qsizetype>(lunghezza));
    const TestoRtf t = TestoDaRtf(rtf);
    // Every output character comes from at least half an input byte.
    if (t.testo.size() > 2 * rtf.size() + 2) std::abort();
    if (!t.ok && t.errore.isEmpty()) std::abort();
    return 0;
}
