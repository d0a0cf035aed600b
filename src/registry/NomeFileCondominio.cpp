/*
 * Decides whether a condominium file name can be saved, and builds the uppercase, CRLF-separated
 * message for each refusal. ControllaNomeFile runs the checks in a fixed order: missing name,
 * first character, reserved name, then each character. It returns the message of the first check
 * that fails, so a name with several faults reports only one.
 */
#include "NomeFileCondominio.h"

#include <QStringList>

namespace {
// One list feeds both the check and the message, so the names shown always match the names
// refused.
const char* const kRiservati[] = {"CON",  "AUX",  "COM1", "COM2", "COM3", "COM4",
                                  "LPT1", "LPT2", "LPT3", "PRN",  "NUL"};
}

bool CarattereVietato(QChar c) {
    switch (c.unicode()) {
    case 34:
    case 39:
    case 46:
    case 47:
    case 58:
    case 92:
    case 124:
        return true;
    default:
        return false;
    }
}

bool InizialeValida(QChar c) {
    // Case is folded before the ASCII range test, so an accented letter such as à still fails.
    const char16_t u = c.toUpper().unicode();
    return (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool NomeRiservato(const QString& nome) {
    // Only whole names match: "con" is refused, "CON1" is not.
    const QString m = nome.toUpper();
    for (const char* r : kRiservati)
        if (m == QLatin1String(r)) return true;
    return false;
}

QString MessaggioCarattereNonAmmesso(QChar c) {
    return QStringLiteral("IL CARATTERE\r\n\r\n'") + c +
           QStringLiteral("'\r\n\r\nNON E' AMMESSO NEI NOMI DI FILE\r\n");
}

QString MessaggioIniziale(bool digitando) {
    return digitando ? QStringLiteral("I NOMI DI FILE DEBBONO INIZIARE CON UN \r\n"
                                      "CARATTERE   ALFABETICO O  CON UN NUMERO")
                     : QStringLiteral("I NOMI DI FILE DEBBONO INIZIARE CON UN \r\n"
                                      "CARATTERE  ALFABETICO O  CON UN NUMERO");
}

QString MessaggioNomiRiservati() {
    QStringList righe{QStringLiteral("I SEGUENTI NOMI SONO RISERVATI AL SISTEMA OPERATIVO:")};
    for (const char* r : kRiservati)
        righe << QLatin1String(r);
    righe << QStringLiteral("E NON POSSONO ESSERE UTILIZZATI COME NOMI DI FILE");
    return righe.join(QStringLiteral("\r\n"));
}

QString MessaggioNomeMancante() {
    return QStringLiteral("DEFINIRE IL NOME DEL FILE");
}

QString ControllaNomeFile(const QString& nome) {
    if (nome.isEmpty()) return MessaggioNomeMancante();
    if (!InizialeValida(nome.at(0))) return MessaggioIniziale(false);
    if (NomeRiservato(nome)) return MessaggioNomiRiservati();
    for (QChar c : nome)
        if (CarattereVietato(c) || c.category() == QChar::Other_Control)
            return MessaggioCarattereNonAmmesso(c);
    return {};
}
