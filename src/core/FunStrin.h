#pragma once

#include <QString>

// Replaces NULs and code-255 characters by blanks, then trims blanks at both ends
// (other white space, tabs and line breaks, stays).
QString PulisciStringa(const QString& testo);
// Every run of blanks, NULs and code-255 characters becomes one blank; then trimmed.
QString CompattaSpazi(const QString& testo);
// The person a name stands for: blanks compacted, case folded ("Rossi  MARIO " is "rossi
// mario"); joint owners' names as written ("Rossi Mario/Rossi Anna" is one person).
QString ChiavePersona(const QString& nome);
// Pads with blanks to `larghezza`; a longer text comes back unchanged.
QString AllineaSinistra(const QString& testo, int larghezza);
QString AllineaDestra(const QString& testo, int larghezza);

// Interface texts and some fixed names are kept encoded and decoded where used.
// A position-keyed exclusive-or: each byte is XORed with (17 + 7*i) mod 97; a stored
// value stands for itself when it is a printable character other than the blank, the
// double quote, 0-9 and A-F, and is otherwise written as two hexadecimal digits.
QString DecodificaTesto(const QString& codificato);
QString CodificaTesto(const QString& testo);
