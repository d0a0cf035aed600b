/*
 * Keeps two files in the meeting's working folder: the table's majority choices, and a copy of the
 * agenda's majorities. MaggioranzaScelta trusts a table choice only while its stored fingerprint
 * still matches the item's text. Otherwise it falls back to the agenda copy, then to Ordinaria.
 * The choices file is always read whole and rewritten whole on each choice. Both writers report
 * through Segnala and answer its result.
 */
#include "MaggioranzeScelte.h"

#include "AccessoFile.h"
#include "MDQRV.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace {

// Beside the meeting's working files, and removed with them.
constexpr const char* kNomeFile = "Maggioranze.txt";

// One line of the choices file: the fingerprint of the item's text when chosen, and the majority
// chosen.
struct Scelta {
    QByteArray impronta;
    Maggioranza maggioranza = Maggioranza::Ordinaria;
};

// Built from the cleaned text, so any change to an item's text makes its stored choice stale.
QByteArray Impronta(const VoceODG& v) {
    return ImprontaVoce(v.Testo.Pulito());
}

// The agenda's copy beside the choices made at the table.
constexpr const char* kNomeFileODG = "MaggioranzeODG.txt";

// A success is still passed to MostraAvvisoFile and answers true. A failure shows an error box
// naming the operation and the file, and answers false.
bool Segnala(Messaggi& messaggi, const QString& operazione, const QString& file,
             const EsitoFile& esito) {
    if (esito.ok()) {
        MostraAvvisoFile(messaggi, esito);
        return true;
    }
    messaggi.MostraMessaggio(TestoErroreConNome(operazione, file, esito.errore), StileMsg::Ok,
                             QStringLiteral("Errore "));
    return false;
}

// The choices of a file; empty when it is missing or any line is not as written.
QMap<int, Scelta> LeggiScelte(const QString& file) {
    QMap<int, Scelta> scelte;
    if (!QFileInfo(file).isFile()) return scelte;
    QByteArray contenuto;
    if (!LeggiFile(file, contenuto).ok()) return scelte;
    for (const QByteArray& riga : contenuto.split('\n')) {
        const QByteArray r = riga.trimmed();
        if (r.isEmpty()) continue;
        const QList<QByteArray> campi = r.split(' ');
        bool voceOk = false;
        bool codiceOk = false;
        // A valid line has exactly three space-separated fields: a positive item number, a 16-byte
        // fingerprint and a code MaggioranzaDaCodice accepts. Other field counts fail the checks
        // below.
        const int voce = campi.size() == 3 ? campi[0].toInt(&voceOk) : 0;
        const int codice = campi.size() == 3 ? campi[2].toInt(&codiceOk) : -1;
        const std::optional<Maggioranza> m = MaggioranzaDaCodice(codice);
        // One bad line discards the whole file, so every item goes back to its default rather than
        // keeping a partial set.
        if (!voceOk || voce < 1 || !codiceOk || !m || campi[1].size() != 16) return {};
        // A repeated item number keeps the later line, since QMap::insert replaces.
        scelte.insert(voce, {campi[1], *m});
    }
    return scelte;
}

} // namespace

QString FileMaggioranze(const QString& cartellaDiLavoro) {
    return QDir(cartellaDiLavoro).filePath(QLatin1String(kNomeFile));
}

Maggioranza MaggioranzaScelta(const QString& cartellaDiLavoro, int voce, const VoceODG& v) {
    const QMap<int, Scelta> scelte = LeggiScelte(FileMaggioranze(cartellaDiLavoro));
    const auto s = scelte.constFind(voce);
    // A stale fingerprint falls through to the agenda, exactly as a missing choice does.
    if (s != scelte.cend() && s->impronta == Impronta(v)) return s->maggioranza;
    return MaggioranzeDellAgenda(cartellaDiLavoro)
        .Per(voce, v.Testo.Pulito())
        .value_or(Maggioranza::Ordinaria);
}

QString FileMaggioranzeODG(const QString& cartellaDiLavoro) {
    return QDir(cartellaDiLavoro).filePath(QLatin1String(kNomeFileODG));
}

MaggioranzeODG MaggioranzeDellAgenda(const QString& cartellaDiLavoro) {
    const QString file = FileMaggioranzeODG(cartellaDiLavoro);
    QByteArray contenuto;
    // A missing or unreadable copy gives a default-constructed MaggioranzeODG.
    if (!QFileInfo(file).isFile() || !LeggiFile(file, contenuto).ok()) return {};
    return MaggioranzeODGDaBytes(contenuto);
}

bool MaggioranzaNelVerbale(const QString& cartellaDiLavoro) {
    return MaggioranzeDellAgenda(cartellaDiLavoro).nelVerbale;
}

bool PortaMaggioranzeNellAssemblea(const QString& origine, const QString& cartellaDiLavoro,
                                   Messaggi& messaggi, Disco& disco) {
    const QString copia = FileMaggioranzeODG(cartellaDiLavoro);
    QByteArray dati;
    // If the agenda has no file but the folder has an old copy, dati stays empty. The copy is then
    // rewritten empty, unless it already is.
    if (QFileInfo(origine).isFile()) {
        if (!Segnala(messaggi, QStringLiteral("PortaMaggioranzeNellAssemblea"), origine,
                     LeggiFile(origine, dati)))
            return false;
    } else if (!QFileInfo(copia).isFile()) {
        return true;
    }
    QByteArray attuale;
    // Identical content is not written again.
    if (QFileInfo(copia).isFile() && LeggiFile(copia, attuale).ok() && attuale == dati) return true;
    return Segnala(messaggi, QStringLiteral("PortaMaggioranzeNellAssemblea"), copia,
                   disco.ScriviFileSicuro(copia, dati));
}

bool RicordaMaggioranza(const QString& cartellaDiLavoro, Messaggi& messaggi, Disco& disco, int voce,
                        const VoceODG& v, Maggioranza m) {
    const QString file = FileMaggioranze(cartellaDiLavoro);
    QMap<int, Scelta> scelte = LeggiScelte(file);
    // Ordinaria is the default, so it is removed rather than stored; the file holds only
    // non-default choices.
    if (m == Maggioranza::Ordinaria)
        scelte.remove(voce);
    else
        scelte.insert(voce, {Impronta(v), m});
    QByteArray dati;
    // QMap iterates by key, so lines come out in item order. The reader trims each line, which
    // drops the "\r" written here.
    for (auto s = scelte.cbegin(); s != scelte.cend(); ++s)
        dati += QByteArray::number(s.key()) + ' ' + s->impronta + ' ' +
                QByteArray::number(static_cast<int>(s->maggioranza)) + "\r\n";
    return Segnala(messaggi, QStringLiteral("RicordaMaggioranza"), file,
                   disco.ScriviFileSicuro(file, dati));
}
