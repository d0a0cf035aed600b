// Prints the encoded form of each argument, ready to paste into the source as a
// C string; the program decodes it with DecodificaTesto.
#include "FunStrin.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments().mid(1);
    if (argomenti.isEmpty()) {
        std::fputs("uso: zelmora_codifica \"testo\" ...\n", stderr);
        return 2;
    }
    for (const QString& a : argomenti) {
        QString c = CodificaTesto(a);
        c.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        std::printf("\"%s\"\n", c.toUtf8().constData());
    }
    return 0;
}
