#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// The vote of each agenda item as the meeting took it, for the vote summary among the
// meeting's papers: those in favour, against and abstaining with their millesimi, and the
// majority required with its verdict as the voting window judged it. A file of its own beside
// the minutes' text ("... - Votazioni.txt"), appended to at each item in the same step as the
// minutes, so that it outlives the working folder.
struct VotoRiepilogo {
    int numero = 0; // the attendee's number (his owner's position)
    QString nome;
    int64_t valore = 0; // millesimi in ten-thousandths
    char voto = 'S';    // 'S', 'N' or 'A'
    bool operator==(const VotoRiepilogo&) const = default;
};

struct VotazioneVoce {
    enum Stato { Votata = 1, QuorumMancante = 2 };
    QString numero; // "1)"
    QString testo;  // on one line
    int stato = Votata;
    int maggioranza = 0; // the code of the majority required
    // The two tests as the panel showed them: figure, base and edge of each, and the verdict.
    int64_t testeFigura = 0, testeBase = 0, testeLimite = 0;
    int64_t valoreFigura = 0, valoreBase = 0, valoreLimite = 0;
    bool testeRaggiunta = false, valoreRaggiunta = false;
    bool suTutti = false; // heads of every participant, not of the attendees
    bool avvisoContrari = false;
    QList<VotoRiepilogo> voti;
    bool operator==(const VotazioneVoce&) const = default;
};

// One item as the file keeps it (Windows-1252, fields separated by tabs, CR LF lines).
QByteArray BytesVotazione(const VotazioneVoce& v);
// Every item of a file; a damaged block is skipped, the others read.
QList<VotazioneVoce> VotazioniDaBytes(const QByteArray& dati);
// The file beside the minutes' text "<...>.TXT".
QString FileVotazioni(const QString& fileVerbaleTXT);
