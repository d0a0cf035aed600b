#pragma once

#include <QString>

// The rules of a condominium's file name, which names its two files inside their folders.

// The seven characters never allowed: " ' . / : \ |
bool CarattereVietato(QChar c);
// A name starts with an ASCII letter or a digit.
bool InizialeValida(QChar c);
// CON, AUX, COM1-COM4, LPT1-LPT3, PRN, NUL, in any case.
bool NomeRiservato(const QString& nome);

QString MessaggioCarattereNonAmmesso(QChar c);
// The typing rule's message has three spaces after CARATTERE, the save rule's two.
QString MessaggioIniziale(bool digitando);
QString MessaggioNomiRiservati();
QString MessaggioNomeMancante();

// The message that refuses a (trimmed) name at saving, or the empty text when it is
// good. Besides the typing rules, a name pasted with a forbidden or a control character
// is refused too, so no name can leave its folder.
QString ControllaNomeFile(const QString& nome);
