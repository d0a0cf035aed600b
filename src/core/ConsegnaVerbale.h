#pragma once

#include "Elenco.h"

#include <QString>

// What the minutes editor is handed, by the meeting's chain or by a resumption: the minutes'
// files and name, the working folder of the meeting they close (empty when none), and their
// bold strings; on a resumption the bold strings are read from their working file instead, and
// the restart is recorded in the minutes.
struct ConsegnaVerbale {
    QString FileTXT;
    QString FileRTF;
    QString NomeVerbale;
    QString CartellaDiLavoro;
    QString FileStringheGrassetto;
    Elenco<QString> StringheGrassetto;
    bool Ripresa = false;
};
