#pragma once

#include "Record.h"
#include "Totali.h"

#include <QString>
#include <QStringList>
#include <QTime>

// What a step of the voting adds to the minutes: records (each written followed by
// CR LF) and the strings the editor sets in bold, in the order they appear.
struct AggiuntaVerbale {
    QStringList record;
    QStringList grassetto;
    void Accoda(const AggiuntaVerbale& altra) {
        record += altra.record;
        grassetto += altra.grassetto;
    }
};

// The item's number and text, then its notes as typed.
AggiuntaVerbale TestoVoceVerbale(const VoceODG& voce, const QString& note);
// The roll-call vote: the sentence with the head count, then the unanimity line or the
// three paragraphs of favourable, contrary and abstained votes with names and millesimi.
AggiuntaVerbale TestoRisultatoVotazione(const VoceODG& voce, const Elenco<Presente>& presenti,
                                        const Totali& totali, const QString& separatoreDecimale);
// The decision postponed for lack of quorum.
AggiuntaVerbale TestoRinvio();
// The closing sentence and the signatures of the president and the secretary; `invio`, when
// given, a paragraph between them (how the minutes are sent).
AggiuntaVerbale TestoChiusuraVerbale(const QTime& ora, const QString& presidente,
                                     const QString& segretario, const QString& invio = {});
