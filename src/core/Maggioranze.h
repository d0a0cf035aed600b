#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The majorities a resolution of the owners' meeting may need, the matters that fix them
// (civil code, art. 1117-ter, 1120, 1122-bis, 1122-ter, 1136, 1138; art. 69 of its
// implementing provisions), and the file that keeps the choice of each agenda item.

// The codes are those of the files that remember the choice.
enum class Maggioranza {
    Ordinaria = 0,       // second convocation: most attendees, a third of the value (1136 c. 3)
    MetaDelValore = 1,   // first convocation and the matters of 1136 c. 4: half the value
    Innovazioni = 2,     // 1120 c. 1: most attendees, two thirds of the value
    DestinazioneUso = 3, // 1117-ter: four fifths of the participants and of the value
    Unanimita = 4,       // every participant
};
inline constexpr int NumeroMaggioranze = 5;
std::optional<Maggioranza> MaggioranzaDaCodice(int codice);
// As an administrator names it, with the article.
QString NomeMaggioranza(Maggioranza m);
// What it asks, in a sentence.
QString DescrizioneMaggioranza(Maggioranza m);
// Where the law sets it, as the minutes cite it ("art. 1136, terzo comma, c.c."); empty for
// unanimity, which no article sets.
QString ArticoloMaggioranza(Maggioranza m);

// A matter an item's words point to: the majority it requires and the article that says so.
struct MateriaMaggioranza {
    Maggioranza maggioranza = Maggioranza::Ordinaria;
    QString materia;  // "nomina o revoca dell'amministratore"
    QString articolo; // "art. 1136, quarto comma, c.c."
};
// The first matter of the table whose words the text holds (case, blanks and apostrophes
// aside); none when no word matches.
std::optional<MateriaMaggioranza> MateriaDellaVoce(const QString& testo);
// Its majority, or the ordinary one.
Maggioranza MaggioranzaSuggerita(const QString& testo);

// The item's fingerprint: its trimmed text, so that a choice follows the item and not a place.
QByteArray ImprontaVoce(const QString& testo);

// The majorities chosen for an agenda's items, and whether the minutes state them. A file of
// its own, beside the meeting's data, then copied into the working folder of the meeting:
// one line per item, "position fingerprint code", and "verbale 1" when the minutes state it.
struct MaggioranzeODG {
    struct Voce {
        int posizione = 0;
        QByteArray impronta;
        Maggioranza maggioranza = Maggioranza::Ordinaria;
    };
    QList<Voce> voci;
    bool nelVerbale = false;

    // The choice for the item at `posizione` with text `testo`: the one recorded there with
    // the same text, else one recorded for the same text anywhere (the item moved).
    std::optional<Maggioranza> Per(int posizione, const QString& testo) const;
    bool operator==(const MaggioranzeODG&) const = default;
};
// A file not as written (a line of the wrong shape, a code unknown) reads as empty: every
// item the default, the minutes as they always were.
MaggioranzeODG MaggioranzeODGDaBytes(const QByteArray& dati);
QByteArray BytesMaggioranzeODG(const MaggioranzeODG& m);
inline bool operator==(const MaggioranzeODG::Voce& a, const MaggioranzeODG::Voce& b) {
    return a.posizione == b.posizione && a.impronta == b.impronta && a.maggioranza == b.maggioranza;
}
