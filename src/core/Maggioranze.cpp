/*
 * Names, describes and cites the legal article of each voting majority. It also suggests a
 * majority for an agenda item by matching the item's text against an ordered table of matters and
 * key words. Choices made for each item are recorded against a short SHA-1 fingerprint of the
 * item's text, as text lines of "position fingerprint code" plus an optional "verbale" flag.
 * MaggioranzeODG::Per looks a choice up by position and fingerprint, falling back to the
 * fingerprint alone, so an item that moves keeps its majority.
 */
#include "Maggioranze.h"

#include "FunStrin.h"

#include <QCryptographicHash>

std::optional<Maggioranza> MaggioranzaDaCodice(int codice) {
    // Codes from 0 to NumeroMaggioranze - 1 are cast straight to the enumeration, so the codes
    // depend on the enumerators' order.
    if (codice < 0 || codice >= NumeroMaggioranze) return std::nullopt;
    return static_cast<Maggioranza>(codice);
}

QString NomeMaggioranza(Maggioranza m) {
    switch (m) {
    case Maggioranza::Ordinaria:
        return QStringLiteral("Ordinaria (art. 1136 c. 3)");
    case Maggioranza::MetaDelValore:
        return QStringLiteral("Metà valore (art. 1136 c. 2, 4)");
    case Maggioranza::Innovazioni:
        return QStringLiteral("Innovazioni (art. 1120 c. 1)");
    case Maggioranza::DestinazioneUso:
        return QStringLiteral("Destinazione d'uso (1117-ter)");
    case Maggioranza::Unanimita:
        return QStringLiteral("Unanimità");
    }
    // A value that matches none of the cases gets an empty name.
    return QString();
}

QString DescrizioneMaggioranza(Maggioranza m) {
    switch (m) {
    case Maggioranza::Ordinaria:
        return QStringLiteral("La maggioranza degli intervenuti e almeno un terzo del valore "
                              "dell'edificio.");
    case Maggioranza::MetaDelValore:
        return QStringLiteral("La maggioranza degli intervenuti e almeno la metà del valore "
                              "dell'edificio: le delibere in prima convocazione e, in ogni "
                              "convocazione, nomina e revoca dell'amministratore, liti oltre le "
                              "sue attribuzioni, ricostruzione, riparazioni straordinarie di "
                              "notevole entità e le altre materie del 4° comma.");
    case Maggioranza::Innovazioni:
        return QStringLiteral("La maggioranza degli intervenuti e almeno due terzi del valore "
                              "dell'edificio.");
    case Maggioranza::DestinazioneUso:
        return QStringLiteral("Quattro quinti dei partecipanti al condominio e quattro quinti "
                              "del valore dell'edificio.");
    case Maggioranza::Unanimita:
        return QStringLiteral("Tutti i partecipanti al condominio.");
    }
    return QString();
}

QString ArticoloMaggioranza(Maggioranza m) {
    switch (m) {
    case Maggioranza::Ordinaria:
        return QStringLiteral("art. 1136, terzo comma, c.c.");
    case Maggioranza::MetaDelValore:
        return QStringLiteral("art. 1136, secondo comma, c.c.");
    case Maggioranza::Innovazioni:
        return QStringLiteral("art. 1136, quinto comma, c.c.");
    case Maggioranza::DestinazioneUso:
        return QStringLiteral("art. 1117-ter c.c.");
    case Maggioranza::Unanimita:
        // Unanimity cites no article and gets the empty string.
        break;
    }
    return QString();
}

namespace {

// The matters, the more particular first: energy saving is an innovation too, but of the
// second paragraph of art. 1120, and the first match wins. Words are matched as written here
// (lower case, one blank between words, apostrophes as blanks) inside the item's text.
struct Materia {
    Maggioranza maggioranza;
    const char* materia;
    const char* articolo;
    std::initializer_list<const char*> parole;
};

// Example: "Innovazioni per il risparmio energetico" matches "risparmio energetico" in the third
// entry, giving half the value under art. 1120, second paragraph, before the final "innovazion"
// entry is reached. Stems such as "fotovoltaic", "straordinari" and "innovazion" match any longer
// word that contains them.
const Materia kMaterie[] = {
    {Maggioranza::DestinazioneUso,
     "modificazione della destinazione d'uso delle parti comuni",
     "art. 1117-ter c.c.",
     {"destinazione d uso", "1117-ter", "1117 ter", "cambio d uso", "mutamento d uso"}},
    {Maggioranza::Innovazioni,
     "modalità alternative o cautele per impianti di singole unità",
     "art. 1122-bis, terzo comma, c.c.",
     {"1122-bis", "1122 bis", "modalità alternative", "modalita alternative"}},
    {Maggioranza::MetaDelValore,
     "sicurezza, risparmio energetico, barriere architettoniche, parcheggi, fonti rinnovabili",
     "art. 1120, secondo comma, c.c.",
     {"sicurezza", "risparmio energetico", "contenimento energetico", "efficientamento energetico",
      "efficienza energetica", "consumo energetico", "riqualificazione energetica",
      "barriere architettoniche", "parcheggi", "fotovoltaic", "fonti rinnovabili", "cogenerazione",
      "superbonus", "ecobonus", "cappotto termico"}},
    {Maggioranza::MetaDelValore,
     "impianto di videosorveglianza sulle parti comuni",
     "art. 1122-ter c.c.",
     {"videosorveglianza", "video sorveglianza", "telecamere", "videocamere"}},
    {Maggioranza::MetaDelValore,
     "revisione o rettifica delle tabelle millesimali",
     "art. 69 disp. att. c.c.",
     {"tabelle millesimali", "tabella millesimale", "revisione dei millesimi",
      "rettifica dei millesimi"}},
    {Maggioranza::MetaDelValore, "regolamento di condominio", "art. 1138 c.c.", {"regolamento"}},
    {Maggioranza::MetaDelValore,
     "nomina o revoca dell'amministratore",
     "art. 1136, quarto comma, c.c.",
     {"nomina amministratore", "nomina dell amministratore", "nomina del nuovo amministratore",
      "revoca amministratore", "revoca dell amministratore", "conferma amministratore",
      "conferma dell amministratore", "rinnovo amministratore", "rinnovo dell amministratore",
      "elezione dell amministratore", "nomina e compenso dell amministratore"}},
    {Maggioranza::MetaDelValore,
     "liti oltre le attribuzioni dell'amministratore",
     "art. 1136, quarto comma, c.c.",
     {"lite", "liti", "azione legale", "azione giudiziaria", "azioni legali", "vertenza",
      "contenzioso", "causa civile", "costituzione in giudizio", "decreto ingiuntivo",
      "incarico all avvocato", "incarico al legale", "transazione"}},
    {Maggioranza::MetaDelValore,
     "ricostruzione o riparazioni straordinarie di notevole entità",
     "art. 1136, quarto comma, c.c.",
     {"straordinari", "ricostruzione", "rifacimento"}},
    {Maggioranza::Innovazioni, "innovazioni", "art. 1120, primo comma, c.c.", {"innovazion"}},
};

// Lower case, apostrophes and line breaks as blanks, one blank between words, with a blank
// at each end so that whole words can be asked for.
QString Normalizza(const QString& testo) {
    QString t = testo.toLower();
    for (QChar& c : t)
        if (c == QLatin1Char('\'') || c == QChar(0x2019) || c.isSpace() || c == QLatin1Char(','))
            c = QLatin1Char(' ');
    return QLatin1Char(' ') + CompattaSpazi(t) + QLatin1Char(' ');
}

bool Contiene(const QString& testo, const char* parola) {
    const QString p = QString::fromUtf8(parola);
    // Short words ("lite", "liti") only as words of their own.
    if (p.size() <= 4) return testo.contains(QLatin1Char(' ') + p + QLatin1Char(' '));
    return testo.contains(p);
}

} // namespace

std::optional<MateriaMaggioranza> MateriaDellaVoce(const QString& testo) {
    const QString t = Normalizza(testo);
    // Matters are tried in table order and, within a matter, its words in order; the first hit
    // returns.
    for (const Materia& m : kMaterie)
        for (const char* parola : m.parole)
            if (Contiene(t, parola))
                return MateriaMaggioranza{m.maggioranza, QString::fromUtf8(m.materia),
                                          QString::fromUtf8(m.articolo)};
    return std::nullopt;
}

Maggioranza MaggioranzaSuggerita(const QString& testo) {
    const std::optional<MateriaMaggioranza> m = MateriaDellaVoce(testo);
    // Text that matches no matter falls back to the ordinary majority.
    return m ? m->maggioranza : Maggioranza::Ordinaria;
}

QByteArray ImprontaVoce(const QString& testo) {
    // The text is cleaned before hashing, so changes that PulisciStringa removes keep the same
    // fingerprint. The first 16 hex characters are 8 bytes of the SHA-1, the length that
    // MaggioranzeODGDaBytes requires.
    return QCryptographicHash::hash(PulisciStringa(testo).toUtf8(), QCryptographicHash::Sha1)
        .toHex()
        .left(16);
}

std::optional<Maggioranza> MaggioranzeODG::Per(int posizione, const QString& testo) const {
    const QByteArray impronta = ImprontaVoce(testo);
    // An exact match on both position and fingerprint wins first. Otherwise the first entry with
    // the same fingerprint is used, wherever it stands.
    for (const Voce& v : voci)
        if (v.posizione == posizione && v.impronta == impronta) return v.maggioranza;
    for (const Voce& v : voci)
        if (v.impronta == impronta) return v.maggioranza;
    return std::nullopt;
}

MaggioranzeODG MaggioranzeODGDaBytes(const QByteArray& dati) {
    MaggioranzeODG m;
    for (const QByteArray& riga : dati.split('\n')) {
        // Trimming drops the CR of a CR LF ending, and blank lines are skipped.
        const QByteArray r = riga.trimmed();
        if (r.isEmpty()) continue;
        const QList<QByteArray> campi = r.split(' ');
        if (campi.size() == 2 && campi[0] == "verbale" && (campi[1] == "0" || campi[1] == "1")) {
            // A later "verbale" line overrides an earlier one.
            m.nelVerbale = campi[1] == "1";
            continue;
        }
        bool voceOk = false;
        bool codiceOk = false;
        // A line with other than three fields leaves voceOk false, so it is rejected.
        const int voce = campi.size() == 3 ? campi[0].toInt(&voceOk) : 0;
        const int codice = campi.size() == 3 ? campi[2].toInt(&codiceOk) : -1;
        const std::optional<Maggioranza> scelta = MaggioranzaDaCodice(codice);
        // Any one bad line discards the whole file's choices and returns an empty set. The
        // fingerprint is checked only for its length of 16.
        if (!voceOk || voce < 1 || !codiceOk || !scelta || campi[1].size() != 16) return {};
        m.voci.append({voce, campi[1], *scelta});
    }
    return m;
}

QByteArray BytesMaggioranzeODG(const MaggioranzeODG& m) {
    QByteArray dati;
    for (const MaggioranzeODG::Voce& v : m.voci)
        dati += QByteArray::number(v.posizione) + ' ' + v.impronta + ' ' +
                QByteArray::number(static_cast<int>(v.maggioranza)) + "\r\n";
    // The flag line is written only when it is set; a file without it leaves the flag as a freshly
    // built MaggioranzeODG has it.
    if (m.nelVerbale) dati += "verbale 1\r\n";
    return dati;
}
