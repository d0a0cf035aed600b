#pragma once

#include "AccessoFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Percorsi;

// The owners' register (anagrafe condominiale): for each owner, optionally, where and how he
// is reached. It lives in a file of the condominium's own, Dati/Anagrafe/<condominium>.json,
// beside the owners file, which stays as it is; a condominium without it works as before.
// Owners are found by their name as the owners file holds it, so that sorting the list keeps
// their details.

// One person's details.
struct Recapito {
    QString nome; // the person: the owner's name, or one of the joint owners' ("Rossi Anna")
    QString indirizzo, cap, citta, provincia;
    QString email, pec, codiceFiscale;

    bool HaIndirizzoPostale() const { return !indirizzo.isEmpty() && !citta.isEmpty(); }
    // "Via Roma 1", "20121 Milano (MI)": the lines of the postal address.
    QStringList RighePostali() const;
    bool operator==(const Recapito&) const = default;
};

// One owner's entry: a person for each name of a joint ownership ("Rossi Mario/Rossi Anna").
struct SchedaAnagrafe {
    QString proprietario; // the name in the owners file, trimmed
    // Joint owners: one address (postal, e-mail, PEC) for all, the first person's; or one each.
    bool unoPerTutti = true;
    QList<Recapito> persone;

    // Where the notice goes: the first person's details, or each person's.
    QList<Recapito> Destinatari() const;
    bool operator==(const SchedaAnagrafe&) const = default;
};

// The persons of an ownership: "Rossi Mario/Rossi Anna" gives both; a name alone, itself.
QStringList PersoneDi(const QString& proprietario);

struct Anagrafe {
    QList<SchedaAnagrafe> schede;

    const SchedaAnagrafe* Di(const QString& proprietario) const;
    // The owner's entry, made (with a person for each name) when missing.
    SchedaAnagrafe& Scheda(const QString& proprietario);
    bool operator==(const Anagrafe&) const = default;
};

QString PercorsoAnagrafe(const Percorsi& percorsi, const QString& condominio);
QByteArray AnagrafeInBytes(const Anagrafe& a);
// Nothing when the text is not an owners' register (`errore` says why).
std::optional<Anagrafe> AnagrafeDaBytes(const QByteArray& dati, QString& errore);
// A missing file is an empty register. An unreadable or damaged one leaves `a` empty and puts
// the message to show in `errore`; the file is left as it is.
bool LeggiAnagrafe(const Percorsi& percorsi, const QString& condominio, Anagrafe& a,
                   QString& errore);
// Written crash-safely; entries with no detail at all are left out.
EsitoFile ScriviAnagrafe(Disco& disco, const Percorsi& percorsi, const QString& condominio,
                         const Anagrafe& a);

// The Italian fiscal code: 16 characters for a person (omocodia letters included), 11 digits
// for a company or a condominium, each with its check character.
enum class EsitoCodiceFiscale { Valido, Vuoto, Lunghezza, Forma, Controllo };
EsitoCodiceFiscale ControllaCodiceFiscale(const QString& codice);
// The message for a code that is not valid; empty for a valid or blank one.
QString MessaggioCodiceFiscale(EsitoCodiceFiscale esito, const QString& codice);
// A plausible e-mail address: one "@", something before it, a dotted domain after, no blanks.
bool EmailPlausibile(const QString& indirizzo);
