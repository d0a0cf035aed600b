#pragma once

#include "AccessoFile.h"

#include <QLocale>
#include <QString>
#include <memory>

class Messaggi;
struct Percorsi;
struct ServiziProgramma;

// The decimal separator of a locale: the second character of 0.5 in its number format.
QString SeparatoreDecimaleDi(const QLocale& locale);

// The start of the program, before the main window shows: decimal separator, working
// folders created in order, "Esempio" written again. Answers whether the folder of the
// meetings in course already existed (only then can a meeting be waiting to resume).
bool PreparaAvvio(ServiziProgramma& s, const Percorsi& p, const QLocale& locale);

// Removes the temporary files that writes stopped midway left in the data folders and in
// the working folders of meetings in course.
void RimuoviFileTemporanei(const Percorsi& p);

// Writes the example condominium over its two files.
void ScriviEsempio(ServiziProgramma& s, const Percorsi& p);

// A folder holds no file when a listing of it finds no file (sub-folders do not count).
bool CartellaSenzaFile(const QString& cartella);

// Creates a folder if it is missing; a failure is reported and answers false.
bool CreaCartella(Messaggi& m, const QString& cartella, bool conGenitori = false);

// One program per data folder: a lock the system holds on the folder and on its lock file
// while the program lives, and drops when the program ends, however it ends (a crash, a
// kill, a power cut). Taking it writes nothing, so a full disk changes nothing.
class BloccoCartella {
  public:
    enum class Esito {
        Preso,
        InUso,       // another program holds it
        SolaLettura, // the folder is on read-only media
        NonPossibile // the system refused the lock itself (errno in Errore())
    };
    // The disk is asked only for a planned fault, a test's full disk refusing the lock's file.
    explicit BloccoCartella(const QString& cartella, const Disco& disco = Disco());
    ~BloccoCartella();
    BloccoCartella(const BloccoCartella&) = delete;
    BloccoCartella& operator=(const BloccoCartella&) = delete;

    Esito Stato() const { return esito_; }
    int Errore() const { return errore_; }
    bool Preso() const { return esito_ == Esito::Preso; }

  private:
    struct Maniglie;
    std::unique_ptr<Maniglie> maniglie_;
    Esito esito_ = Esito::NonPossibile;
    int errore_ = 0;
};

// The lock taken on the data folder (the folder is made if missing), or nothing, with the
// reason in `rifiuto` (the text the program shows before it stops): another program holds
// it, the folder is on read-only media (the program never starts where nothing can be
// kept), or the system refused the lock.
std::unique_ptr<BloccoCartella> BloccaCartellaDati(const QString& cartella,
                                                   QString* rifiuto = nullptr,
                                                   const Disco& disco = Disco());
QString MessaggioCartellaInUso(const QString& cartella);
