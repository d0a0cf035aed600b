/*
 * Turns a meeting's mode, platform, link and consent into four "key: value" lines and back. It
 * also names the file beside the meeting's data, names its copy in the working folder, and phrases
 * the consent for the minutes. The reader takes the lines in any order and ignores unknown keys.
 * Any mode text other than the two remote names gives a meeting in the room.
 */
#include "ModalitaAssemblea.h"

#include "Testo1252.h"

#include <QDir>
#include <QList>

namespace {

// The writer uses this order. The reader matches each key by its exact text after trimming, so
// renaming one loses that value in existing files.
const char* const kChiavi[] = {"Modalita", "Piattaforma", "Collegamento", "Consenso"};
const QString kRegolamento = QStringLiteral("previsto dal regolamento");

// A line break inside a value would start another key.
QString UnaRiga(const QString& testo) {
    QString t = testo;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.trimmed();
}

} // namespace

QString NomeModalita(Modalita m) {
    switch (m) {
    case Modalita::Videoconferenza:
        return QStringLiteral("in videoconferenza");
    case Modalita::Mista:
        return QStringLiteral("mista");
    case Modalita::InPresenza:
        break;
    }
    return QStringLiteral("in presenza");
}

QByteArray BytesModalita(const ModalitaAssemblea& m) {
    const QString valori[] = {NomeModalita(m.modalita), m.piattaforma, m.collegamento,
                              m.previstoDalRegolamento ? kRegolamento : m.dataConsenso};
    QByteArray dati;
    for (int k = 0; k < 4; ++k)
        dati += QByteArray(kChiavi[k]) + ": " + ACp1252(UnaRiga(valori[k])) + "\r\n";
    return dati;
}

ModalitaAssemblea ModalitaDaBytes(const QByteArray& dati) {
    ModalitaAssemblea m;
    QString valori[4];
    for (const QByteArray& riga : dati.split('\n')) {
        // Splitting at the first colon keeps later colons, such as a link's, inside the value. A
        // key repeated further down overwrites the earlier one.
        const qsizetype due = riga.indexOf(':');
        if (due < 0) continue;
        const QByteArray chiave = riga.left(due).trimmed();
        for (int k = 0; k < 4; ++k)
            if (chiave == kChiavi[k]) valori[k] = DaCp1252(riga.mid(due + 1)).trimmed();
    }
    if (valori[0] == NomeModalita(Modalita::Videoconferenza))
        m.modalita = Modalita::Videoconferenza;
    else if (valori[0] == NomeModalita(Modalita::Mista))
        m.modalita = Modalita::Mista;
    else
        return {};
    m.piattaforma = valori[1];
    m.collegamento = valori[2];
    // On reading, the flag and the date exclude each other: with the flag set, dataConsenso stays
    // empty.
    m.previstoDalRegolamento = valori[3] == kRegolamento;
    if (!m.previstoDalRegolamento) m.dataConsenso = valori[3];
    return m;
}

QString FileModalitaAssemblea(const QString& cartellaDatiAssemblee, const QString& nome) {
    return cartellaDatiAssemblee + QLatin1Char('/') + nome + QStringLiteral("_Modalita.txt");
}

QString FileModalitaInCorso(const QString& cartellaDiLavoro) {
    return QDir(cartellaDiLavoro).filePath(QStringLiteral("Modalita.txt"));
}

QString TestoConsenso(const ModalitaAssemblea& m) {
    if (m.previstoDalRegolamento)
        return QStringLiteral("come previsto dal regolamento di condominio");
    return QStringLiteral("con il consenso della maggioranza dei condomini espresso in data ") +
           m.dataConsenso.trimmed();
}
