#pragma once

#include <cstddef>
#include <cstdint>

// One run of the listing reader on arbitrary input: the first 24 bytes are the
// conversion settings as stored, the next byte answers the questions (bit 0: the column
// separator), the rest is the listing. Every line goes through the owner-line test and
// the millesimi extraction, then the file through both readings.
void EseguiCasoConversione(const uint8_t* dati, size_t dimensione);
