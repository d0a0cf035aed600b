/*
 * Validates and adds up millesimi kept as text. A typed text is filtered one character at a time
 * into an EsitoMillesimi, and a refused text is answered with the example message. The owners'
 * texts are summed through one SommaEsattaMillesimi, and a double total goes through a fresh one
 * to get its display text. Every function takes the decimal separator as a string, so one path
 * serves both comma and point.
 */
#include "Millesimi.h"

#include "FunNum.h"
#include "FunStrin.h"

EsitoMillesimi ControllaTestoMillesimi(const QString& testo, const QString& separatoreDecimale) {
    EsitoMillesimi e;
    const QString t = PulisciStringa(testo);
    // Only the first character of the separator counts; an empty one falls back to a comma.
    const QChar sep = separatoreDecimale.isEmpty() ? QLatin1Char(',') : separatoreDecimale.at(0);
    int interi = 0, decimali = 0;
    bool separatoreVisto = false;
    for (QChar c : t) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // Worked: "1234,5" keeps 1, 2 and 3, drops the 4 and marks the text invalid, then
            // keeps ",5", giving testo "123,5".
            int& contate = separatoreVisto ? decimali : interi;
            if (contate < (separatoreVisto ? 4 : 3)) {
                ++contate;
                e.testo.append(c);
            } else {
                e.invalido = true;
            }
        } else if (c == sep && !separatoreVisto) {
            separatoreVisto = true;
            e.testo.append(c);
        } else {
            e.invalido = true;
        }
    }
    return e;
}

QString MessaggioEsempioMillesimi(const QString& separatoreDecimale) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("I MILLESIMI VANNO ESPRESSI COME NEL SEGUENTE ESEMPIO:") + crlf +
           QStringLiteral("             123") + separatoreDecimale + QStringLiteral("1234") + crlf +
           QStringLiteral("(MAX 3 CIFRE INTERE SEGUITE DA MAX 4 DECIMALI") + crlf +
           QStringLiteral("SEPARATE DA UN") +
           (separatoreDecimale != QLatin1String(".") ? QStringLiteral("A VIRGOLA")
                                                     : QStringLiteral(" PUNTO")) +
           QStringLiteral(")");
}

double SommaMillesimi(const Elenco<Proprietario>& proprietari, const QString& separatoreDecimale) {
    SommaEsattaMillesimi somma;
    for (const Proprietario& p : proprietari)
        somma.Aggiungi(p.Millesimi.Pulito(), separatoreDecimale);
    return somma.Valore();
}

QString TestoSommaMillesimi(double somma, const QString& separatoreDecimale) {
    return SommaEsattaMillesimi().Aggiungi(somma).Testo(separatoreDecimale);
}

QString TotaleEsatto(const QString& separatoreDecimale) {
    return QStringLiteral("1000") + separatoreDecimale + QStringLiteral("0000");
}
