// The zip layer's messages, shared by the reader of each system so that both say the same.
#include "FoglioZip.h"

QString MessaggioProtetto() {
    return QStringLiteral("Il file è protetto da password: salvarlo senza password e riprovare");
}

QString MessaggioZipTroppoGrande(qint64 limite) {
    return QStringLiteral("Il file, una volta decompresso, supera i %1 MB: è stato rifiutato.")
        .arg(limite >> 20);
}

QString MessaggioParteDanneggiata(const QString& nome) {
    return QStringLiteral("La parte %1 del file è danneggiata.")
        .arg(nome.size() <= 100 ? nome : nome.left(99) + QChar(0x2026));
}
