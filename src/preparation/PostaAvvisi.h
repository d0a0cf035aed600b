#pragma once

#include "DatiDocumenti.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The notices one owner at a time: a PDF per owner, and for those with a PEC or an e-mail a
// message file (.eml, RFC 5322 with the PDF attached as MIME) that any mail program opens
// and sends. The program sends nothing itself.

// "007 Rossi Mario.pdf": the owner's position (three digits, so that the files sort as the
// list) and name, with what no file system takes (\ / : * ? " < > |, control characters,
// trailing dots and blanks) turned into "-", and the length kept short.
QString NomeFileCondomino(int numero, const QString& nome, const QString& estensione);

enum class Consegna { Pec, Email, Carta };

// How one owner's notice goes: by PEC when any addressee has one (preferred), else by e-mail,
// else on paper; the addresses it goes to.
struct InvioAvviso {
    Consegna consegna = Consegna::Carta;
    QStringList indirizzi; // "Nome <indirizzo>"-free: the bare addresses
    QStringList nomi;      // the matching display names
};
InvioAvviso ComeInviare(const CondominoDocumento& condomino);

// One message with the owner's PDF attached; CRLF lines of at most 78 characters, UTF-8
// subject and names encoded as RFC 2047 words, the attachment's name as RFC 2231.
struct MessaggioAvviso {
    QStringList destinatari; // addresses
    QStringList nomi;        // their display names
    QString oggetto;
    QString testo;
    QString nomeAllegato;
    QByteArray pdf;
    QDateTime data;
};
QByteArray ScriviEml(const MessaggioAvviso& m);

// The subject and the text of the mail for one owner.
QString OggettoAvviso(const DatiDocumenti& dati);
QString TestoAvviso(const DatiDocumenti& dati, const CondominoDocumento& condomino);
// The same for the minutes of a meeting held by videoconference or mixed, sent after it as
// the notice was.
QString OggettoVerbale(const DatiDocumenti& dati);
QString TestoVerbale(const DatiDocumenti& dati, const CondominoDocumento& condomino);

// What was written, for the summary.
struct RiepilogoInvio {
    int pec = 0, email = 0, carta = 0;
    QStringList senzaIndirizzo; // owners with neither a postal address nor a mail address
    QString cosa = QStringLiteral("AVVISI"); // what was written, as the summary names it
    QString Testo() const;
};
