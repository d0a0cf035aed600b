#pragma once

#include <QByteArray>
#include <QString>

// Every text the program stores on disk is Windows-1252, one byte per character.
// Qt 6 has no converter for it without ICU, so the table lives here.

// A character that Windows-1252 cannot hold becomes "?".
QByteArray ACp1252(const QString& testo);
QString DaCp1252(const QByteArray& byte);
QString DaCp1252(const char* dati, qsizetype lunghezza);

// The byte of one character, or '?' when it has none.
char CarattereCp1252(QChar c);
