#pragma once

#include <QLocale>
#include <QLockFile>
#include <QString>
#include <memory>

struct Globali;

// The decimal separator of a locale: the second character of 0.5 in its number format.
QString SeparatoreDecimaleDi(const QLocale& locale);

// The start of the program, before the main window shows: decimal separator, working
// folders created in order, "Esempio" written again. Answers whether the folder of the
// meetings in course already existed (only then can a meeting be waiting to resume).
bool PreparaAvvio(Globali& g, const QLocale& locale);

// Removes the temporary files that writes stopped midway left in the data folders and in
// the working folders of meetings in course.
void RimuoviFileTemporanei(const Globali& g);

// Writes the example condominium over its two files.
void ScriviEsempio(Globali& g);

// A folder holds no file when a listing of it finds no file (sub-folders do not count).
bool CartellaSenzaFile(const QString& cartella);

// Creates a folder if it is missing; a failure is reported and answers false.
bool CreaCartella(Globali& g, const QString& cartella, bool conGenitori = false);

// One program per data folder: the lock taken on it (the folder is made if missing), or
// nothing when a program that is still running holds it. A lock left by a program that
// ended without giving it back (a crash, a power cut) is taken over.
std::unique_ptr<QLockFile> BloccaCartellaDati(const QString& cartella);
QString MessaggioCartellaInUso(const QString& cartella);
