#pragma once

#include "AssembleaInCorso.h"

#include <QDir>
#include <QString>

// The template of a fresh working folder for a test meeting, on a memory file system where
// there is one: every act of the meeting is a durable write.
inline QString ModelloCartellaVeloce(const QString& nome) {
    return (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/")
                                                      : QDir::tempPath() + QLatin1Char('/')) +
           nome + QStringLiteral("-XXXXXX");
}

// The meeting's working files in the folder `c`, under the names the program gives them.
inline FileDiLavoro FileDiLavoroIn(const QString& c) {
    return {c,
            c + QStringLiteral("/Stato.dat"),
            c + QStringLiteral("/Presenti.dat"),
            c + QStringLiteral("/Note.tmp"),
            c + QStringLiteral("/PresSegr.dat"),
            c + QStringLiteral("/Deleghe.dat"),
            c + QStringLiteral("/DelegEst.dat"),
            c + QStringLiteral("/Grassetto.tmp"),
            c + QStringLiteral("/Verbale.TXT")};
}
