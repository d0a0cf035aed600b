/*
 * Keeps the address registry of one condominium's owners and stores it as a JSON file under the
 * data folder, one file per condominium. Each SchedaAnagrafe is found by its owner string with the
 * blanks simplified, and holds one Recapito per person named in it, the names split on '/'. The
 * kCampi table of member pointers lists the contact fields once, so that writing, reading and the
 * emptiness test all go through the same fields in the same order. Reading accepts only files of
 * its own format and of a version no newer than its own. Fiscal codes and e-mail addresses are
 * checked here too.
 */
#include "Anagrafe.h"

#include "MDQRV.h"

#include <QFileInfo>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

constexpr const char* CartellaAnagrafe = "Anagrafe"; // under the data folder
constexpr const char* Formato = "zelmora-anagrafe";
// Files with a higher version are refused on reading; lower or missing versions are read.
constexpr int Versione = 1;

struct CampoRecapito {
    const char* chiave;
    QString Recapito::*campo;
};
// The JSON key of each field and the member it maps to; a field left out here is neither written
// nor read.
const CampoRecapito kCampi[] = {
    {"nome", &Recapito::nome},
    {"indirizzo", &Recapito::indirizzo},
    {"cap", &Recapito::cap},
    {"citta", &Recapito::citta},
    {"provincia", &Recapito::provincia},
    {"email", &Recapito::email},
    {"pec", &Recapito::pec},
    {"codiceFiscale", &Recapito::codiceFiscale},
};

// The name is not counted: a person with only a name counts as empty.
bool RecapitoVuoto(const Recapito& r) {
    for (const CampoRecapito& c : kCampi)
        if (c.campo != &Recapito::nome && !(r.*(c.campo)).isEmpty()) return false;
    return true;
}

} // namespace

QStringList Recapito::RighePostali() const {
    // Two lines: the street, then the postcode, a space, the town and the province in brackets,
    // each part only when present.
    if (!HaIndirizzoPostale()) return {};
    QString citta = (cap.isEmpty() ? QString() : cap + QLatin1Char(' ')) + this->citta;
    if (!provincia.isEmpty()) citta += QStringLiteral(" (") + provincia + QLatin1Char(')');
    return {indirizzo, citta};
}

QList<Recapito> SchedaAnagrafe::Destinatari() const {
    if (persone.isEmpty()) return {};
    // Each person separately, unless one address serves all.
    if (!unoPerTutti) return persone;
    // One for all: the first person's address, in the name of the whole ownership.
    Recapito r = persone.first();
    r.nome = proprietario;
    return {r};
}

QStringList PersoneDi(const QString& proprietario) {
    QStringList persone;
    // Parts are simplified and empty ones dropped: 'A / B' gives 'A' and 'B', 'A//' gives 'A'; a
    // string with no non-empty part, such as '/', gives its own simplified form instead.
    for (const QString& p : proprietario.split(QLatin1Char('/')))
        if (const QString t = p.simplified(); !t.isEmpty()) persone.append(t);
    if (persone.isEmpty()) persone.append(proprietario.simplified());
    return persone;
}

const SchedaAnagrafe* Anagrafe::Di(const QString& proprietario) const {
    // Both lookups use the simplified owner and return the first scheda that matches; Di returns
    // null when none does, where Scheda creates one.
    const QString chiave = proprietario.simplified();
    for (const SchedaAnagrafe& s : schede)
        if (s.proprietario == chiave) return &s;
    return nullptr;
}

SchedaAnagrafe& Anagrafe::Scheda(const QString& proprietario) {
    const QString chiave = proprietario.simplified();
    for (SchedaAnagrafe& s : schede)
        if (s.proprietario == chiave) return s;
    SchedaAnagrafe nuova;
    nuova.proprietario = chiave;
    // A new scheda gets one person per name in the owner string, with every contact field empty,
    // and is appended before its reference is returned.
    for (const QString& p : PersoneDi(chiave))
        nuova.persone.append(Recapito{p, {}, {}, {}, {}, {}, {}, {}});
    schede.append(nuova);
    return schede.last();
}

QString PercorsoAnagrafe(const Percorsi& percorsi, const QString& condominio) {
    return percorsi.CartellaDati + QLatin1Char('/') + QLatin1String(CartellaAnagrafe) +
           QLatin1Char('/') + condominio + QStringLiteral(".json");
}

QByteArray AnagrafeInBytes(const Anagrafe& a) {
    QJsonArray schede;
    for (const SchedaAnagrafe& s : a.schede) {
        QJsonArray persone;
        // A scheda is written only when at least one person has a field other than the name; an
        // unfilled scheda made by Scheda, or one with no persons, is left out of the file.
        bool vuota = true;
        for (const Recapito& r : s.persone) {
            QJsonObject o;
            for (const CampoRecapito& c : kCampi)
                if (!(r.*(c.campo)).isEmpty()) o.insert(QLatin1String(c.chiave), r.*(c.campo));
            vuota = vuota && RecapitoVuoto(r);
            persone.append(o);
        }
        if (vuota) continue;
        schede.append(QJsonObject{{QStringLiteral("proprietario"), s.proprietario},
                                  {QStringLiteral("unoPerTutti"), s.unoPerTutti},
                                  {QStringLiteral("persone"), persone}});
    }
    const QJsonObject radice{{QStringLiteral("formato"), QLatin1String(Formato)},
                             {QStringLiteral("versione"), Versione},
                             {QStringLiteral("schede"), schede}};
    return QJsonDocument(radice).toJson(QJsonDocument::Indented);
}

std::optional<Anagrafe> AnagrafeDaBytes(const QByteArray& dati, QString& errore) {
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(dati, &e);
    const QJsonObject radice = d.object();
    // A parse error, a root that is not an object and a different format name all give the same
    // message.
    if (e.error != QJsonParseError::NoError || !d.isObject() ||
        radice.value(QStringLiteral("formato")).toString() != QLatin1String(Formato)) {
        errore = QStringLiteral("il file non è un'anagrafe dei condomini");
        return std::nullopt;
    }
    // A missing version reads as 0 and is accepted.
    if (radice.value(QStringLiteral("versione")).toInt() > Versione) {
        errore =
            QStringLiteral("il file è stato scritto da una versione più recente del programma");
        return std::nullopt;
    }
    Anagrafe a;
    for (const QJsonValue& v : radice.value(QStringLiteral("schede")).toArray()) {
        const QJsonObject o = v.toObject();
        SchedaAnagrafe s;
        // Entries without an owner, or with no persons, are dropped; unoPerTutti defaults to true
        // when absent.
        s.proprietario = o.value(QStringLiteral("proprietario")).toString().simplified();
        if (s.proprietario.isEmpty()) continue;
        s.unoPerTutti = o.value(QStringLiteral("unoPerTutti")).toBool(true);
        for (const QJsonValue& p : o.value(QStringLiteral("persone")).toArray()) {
            Recapito r;
            for (const CampoRecapito& c : kCampi)
                r.*(c.campo) = p.toObject().value(QLatin1String(c.chiave)).toString();
            s.persone.append(r);
        }
        if (!s.persone.isEmpty()) a.schede.append(s);
    }
    return a;
}

bool LeggiAnagrafe(const Percorsi& percorsi, const QString& condominio, Anagrafe& a,
                   QString& errore) {
    a = Anagrafe{};
    const QString percorso = PercorsoAnagrafe(percorsi, condominio);
    // No file yet is not an error: the registry stays empty and the call succeeds. On any failure
    // `a` is left empty too, since it is cleared first.
    if (!QFileInfo::exists(percorso)) return true;
    QByteArray dati;
    const EsitoFile esito = LeggiFile(percorso, dati);
    if (!esito.ok()) {
        errore = TestoErroreConNome(QStringLiteral("LeggiAnagrafe"), percorso, esito.errore);
        return false;
    }
    QString motivo;
    const std::optional<Anagrafe> letta = AnagrafeDaBytes(dati, motivo);
    if (!letta) {
        errore =
            QStringLiteral("IMPOSSIBILE LEGGERE GLI INDIRIZZI DEI CONDOMINI DAL FILE:\r\n\r\n") +
            percorso + QStringLiteral("\r\n\r\n") + motivo +
            QStringLiteral(".\r\nIL FILE NON VIENE TOCCATO.");
        return false;
    }
    a = *letta;
    return true;
}

EsitoFile ScriviAnagrafe(Disco& disco, const Percorsi& percorsi, const QString& condominio,
                         const Anagrafe& a) {
    const QString percorso = PercorsoAnagrafe(percorsi, condominio);
    // The registry folder is created when missing; when that fails nothing is written and a
    // path-not-found result is returned.
    if (!QDir().mkpath(QFileInfo(percorso).path()))
        return EsitoFile{ErroreFile::PercorsoNonTrovato, true, percorso};
    return disco.ScriviFileSicuro(percorso, AnagrafeInBytes(a));
}

namespace {

// The value of a character at an odd place (1st, 3rd, ...) of a person's fiscal code.
int ValoreDispari(QChar c) {
    static const int valori[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                   20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    // Digits index the table by their value and letters by their place in the alphabet, both from
    // 0.
    const int i = c.isDigit() ? c.digitValue() : c.unicode() - 'A';
    return valori[i];
}

int ValorePari(QChar c) {
    return c.isDigit() ? c.digitValue() : c.unicode() - 'A';
}

} // namespace

EsitoCodiceFiscale ControllaCodiceFiscale(const QString& codice) {
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty()) return EsitoCodiceFiscale::Vuoto;
    // Eleven characters are taken as the numeric code, sixteen as a person's; any other length
    // gives Lunghezza.
    if (c.size() == 11) {
        // A company's or a condominium's: eleven digits, the last the check digit.
        static const QRegularExpression cifre(QStringLiteral("^\\d{11}$"));
        if (!cifre.match(c).hasMatch()) return EsitoCodiceFiscale::Forma;
        int somma = 0;
        for (int i = 0; i < 10; ++i) {
            int d = c[i].digitValue();
            // Digits at the 2nd, 4th, ... places are doubled, less 9 when over 9. For 1234567890
            // the sum is 47 and the check digit is (10 - 7) % 10 = 3, so 12345678903 is valid.
            if (i % 2 == 1) d = d * 2 > 9 ? d * 2 - 9 : d * 2;
            somma += d;
        }
        return (10 - somma % 10) % 10 == c[10].digitValue() ? EsitoCodiceFiscale::Valido
                                                            : EsitoCodiceFiscale::Controllo;
    }
    if (c.size() != 16) return EsitoCodiceFiscale::Lunghezza;
    // Six letters of surname and name, the year, the month's letter, the day (plus 40 for
    // women), the town's letter and number, the check letter. Where two persons would share
    // a code, its digits are replaced from the right by the letters LMNPQRSTUV (omocodia).
    static const QRegularExpression forma(
        QStringLiteral("^[A-Z]{6}[0-9LMNPQRSTUV]{2}[ABCDEHLMPRST][0-9LMNPQRSTUV]{2}[A-Z]"
                       "[0-9LMNPQRSTUV]{3}[A-Z]$"));
    if (!forma.match(c).hasMatch()) return EsitoCodiceFiscale::Forma;
    int somma = 0;
    // Characters at even indices, the 1st, 3rd, ... places, use the odd-place table, the others
    // their plain value; the sum modulo 26 picks the check letter, 0 giving 'A'.
    for (int i = 0; i < 15; ++i)
        somma += i % 2 == 0 ? ValoreDispari(c[i]) : ValorePari(c[i]);
    return QChar(u'A' + somma % 26) == c[15] ? EsitoCodiceFiscale::Valido
                                             : EsitoCodiceFiscale::Controllo;
}

QString MessaggioCodiceFiscale(EsitoCodiceFiscale esito, const QString& codice) {
    const QString c = codice.trimmed().toUpper();
    // Valid and empty codes need no message; the others show the code trimmed and upper-cased.
    switch (esito) {
    case EsitoCodiceFiscale::Valido:
    case EsitoCodiceFiscale::Vuoto:
        return {};
    case EsitoCodiceFiscale::Lunghezza:
        return QStringLiteral("IL CODICE FISCALE %1 HA %2 CARATTERI:\r\n"
                              "QUELLO DI UNA PERSONA NE HA 16, QUELLO DI UNA SOCIETA' O DI UN "
                              "CONDOMINIO 11 CIFRE")
            .arg(c)
            .arg(c.size());
    case EsitoCodiceFiscale::Forma:
        return QStringLiteral("IL CODICE FISCALE %1 NON E' SCRITTO COME UN CODICE FISCALE:\r\n"
                              "CONTROLLARE LETTERE E CIFRE")
            .arg(c);
    case EsitoCodiceFiscale::Controllo:
        return QStringLiteral("IL CODICE FISCALE %1 NON E' VALIDO:\r\n"
                              "IL CARATTERE DI CONTROLLO (L'ULTIMO) NON CORRISPONDE AGLI ALTRI.\r\n"
                              "CONTROLLARE DI AVERLO COPIATO BENE")
            .arg(c);
    }
    return {};
}

bool EmailPlausibile(const QString& indirizzo) {
    static const QRegularExpression forma(
        QStringLiteral("^[^@\\s<>(),;:\"]+@[^@\\s<>(),;:\"]+\\.[^@\\s<>(),;:\".]+$"));
    return forma.match(indirizzo.trimmed()).hasMatch();
}
