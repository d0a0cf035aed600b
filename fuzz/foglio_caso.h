#pragma once

#include <cstddef>
#include <cstdint>

// One run of the owners' import on arbitrary input, as a CSV file: read, guessed, turned
// into owners, every column's role changed once and the owners built again.
void EseguiCasoCsv(const uint8_t* dati, size_t dimensione);

// The same for the zip sheets. The first byte chooses: 0 the rest is an XLSX file, 1 an ODS
// file, 2 the XML of an XLSX sheet, 3 the content of an ODS file (each put into a container
// of its own, so that the fuzzer works on the XML); the second byte, the sheet. What is read
// is also written back in the three formats and read again.
void EseguiCasoFoglio(const uint8_t* dati, size_t dimensione);
