#pragma once

#include <QLocale>
#include <QString>

struct Globali;

// The decimal separator of a locale: the second character of 0.5 in its number format.
QString SeparatoreDecimaleDi(const QLocale& locale);

// The start of the program, before the main window shows: decimal separator, working
// folders created in order, "Esempio" written again. Answers whether the folder of the
// meetings in course already existed (only then can a meeting be waiting to resume).
bool PreparaAvvio(Globali& g, const QLocale& locale);

// Writes the example condominium over its two files.
void ScriviEsempio(Globali& g);

// A folder holds no file when a listing of it finds no file (sub-folders do not count).
bool CartellaSenzaFile(const QString& cartella);

// Creates a folder if it is missing; a failure is reported and answers false.
bool CreaCartella(Globali& g, const QString& cartella, bool conGenitori = false);
