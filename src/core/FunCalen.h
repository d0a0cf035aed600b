#pragma once

// Days of a month in the Gregorian calendar; 31 for months outside 1..12.
int GiorniDelMese(int mese, int anno);

// The click guard's intervals (OrologioClic).
inline constexpr float IntervalloClic = 0.3f;
inline constexpr float IntervalloDoppioClicFile = 0.5f;
