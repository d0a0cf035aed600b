#pragma once

struct Globali;

// Days of a month in the Gregorian calendar; 31 for months outside 1..12.
int GiorniDelMese(int mese, int anno);

// The click guard: true (too soon) when less than `secondi` have passed since the
// last activation or accepted click.
bool ControlloDoppioClic(const Globali& g, float secondi);
// A guarded handler's first line: false when the click must be ignored; otherwise
// records the click's time and answers true.
bool ClicAccettato(Globali& g, float secondi);
// A guarded window became active, or a guarded grid took the focus.
void SegnaAttivazione(Globali& g);

inline constexpr float IntervalloClic = 0.3f;
inline constexpr float IntervalloDoppioClicFile = 0.5f;
