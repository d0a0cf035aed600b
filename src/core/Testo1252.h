#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every text the program stores on disk is Windows-1252, one byte per character.
// Qt 6 has no converter for it without ICU, so the table lives here.

// A character that Windows-1252 cannot hold becomes "?".
QByteArray ACp1252(const QString& testo);
QString DaCp1252(const QByteArray& byte);
QString DaCp1252(const char* dati, qsizetype lunghezza);

// The byte of one character, or '?' when it has none.
char CarattereCp1252(QChar c);

// Text typed or pasted into a box whose field is stored in Windows-1252.
struct TestoPer1252 {
    QString adattato;      // the text with each character the code page cannot hold replaced
                           // by its nearest letters ("Ł" -> "L", "ř" -> "r", "≥" -> ">="),
                           // or left out when it has none
    QStringList rifiutati; // those characters, each once, in order (a surrogate pair is one)
    bool Accettabile() const { return rifiutati.isEmpty(); }
};
TestoPer1252 AdattaA1252(const QString& testo);
// The nearest letters Windows-1252 holds for one character it does not; empty when none.
QString Sostituto1252(char32_t carattere);
// The message that refuses those characters: a question offering the adapted text when there
// is one (Si takes it), else a plain notice.
QString MessaggioCaratteriNon1252(const TestoPer1252& t);
