#pragma once

#include "Anagrafe.h"
#include "ModalitaAssemblea.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ServiziProgramma;
struct Percorsi;

// What the meeting's papers print, read from a prepared meeting's files.
struct Convocazione {
    QString data;  // "22-12-2001" as stored; "00-00-" or blank when not set
    QString ora;   // "21,00"
    QString luogo; // blank when not set

    // The date, when the stored text is a real one.
    std::optional<QDate> Data() const;
};

struct CondominoDocumento {
    int numero = 0;    // position in the owners list, as the roll call numbers him
    QString nome;      // trimmed
    QString millesimi; // as every window shows them (system separator, four decimals)
    double valore = 0;
    // Where the notice goes, from the owners' register: one for the whole ownership, or one
    // per joint owner; empty when the register has nothing for him.
    QList<Recapito> destinatari;
    // The holder of his proxy, when the meeting in course recorded it beyond the limits of
    // art. 67 (the secretary confirmed it); empty otherwise.
    QString delegaOltreLimiti;

    // The postal address the notice's window shows: the first addressee's that has one.
    const Recapito* IndirizzoPostale() const;
};

struct VoceDocumento {
    QString numero; // "1)", "1.1)", "-": as the agenda editor numbered it
    QString testo;
};

struct DatiDocumenti {
    QString condominio;       // the condominium's file name
    QStringList intestazione; // its name and address, the non-blank lines
    bool straordinaria = false;
    // How the meeting is held (in the room when its data have no file of the mode).
    ModalitaAssemblea modalita;
    Convocazione prima;
    Convocazione seconda;
    QList<VoceDocumento> ordineDelGiorno;
    QList<CondominoDocumento> condomini; // owners with a name, in the list's order
    QString separatoreDecimale = QStringLiteral(",");
    // The owners' register could not be read: the message to show; the papers go on without it.
    QString erroreAnagrafe;

    // "ordinaria" or "straordinaria".
    QString Tipo() const;
    // The sum of every owner's millesimi, as the totals show it.
    QString TotaleMillesimi() const;
};

// Reads the papers' data of the meeting named `nomeAssemblea` ("22-12-2001 ore 21,00 Esempio")
// from its agenda and meeting-data files and its condominium's files, leaving every file as it
// is. The first convocation's place is the one stored with the meeting. On failure the text of
// the report to show is in `errore` and nothing is returned.
std::optional<DatiDocumenti> LeggiDatiDocumenti(const ServiziProgramma& servizi,
                                                const Percorsi& percorsi,
                                                const QString& nomeAssemblea, QString& errore);

// "sabato 22 dicembre 2001".
QString DataEstesa(const QDate& data);
// "sabato 22 dicembre 2001 alle ore 21,00 presso <luogo>", with lines to fill in by hand for
// what the meeting does not hold.
QString DescriviConvocazione(const Convocazione& c);
// The same for a meeting held by videoconference ("... alle ore 21,00 in videoconferenza sulla
// piattaforma Jitsi Meet", no place) or mixed (the place, "e in videoconferenza ...").
QString DescriviConvocazione(const Convocazione& c, const ModalitaAssemblea& m);
