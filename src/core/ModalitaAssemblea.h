#pragma once

#include <QByteArray>
#include <QString>

// How a meeting is held: in the room (as ever), wholly by videoconference, or mixed, some
// owners in the room and some connected (art. 66, third and sixth paragraphs, disp. att.
// c.c.). Kept in a file of its own beside the meeting's data, and copied into the working
// folder when the meeting starts; a meeting in the room has no such file, so that its files,
// notices and minutes are those of a program that never knew the other modes.
enum class Modalita { InPresenza = 0, Videoconferenza = 1, Mista = 2 };

struct ModalitaAssemblea {
    Modalita modalita = Modalita::InPresenza;
    QString piattaforma;  // the electronic platform, by name
    QString collegamento; // the link, or the instructions to connect
    // The owners' consent to the videoconference: its date (dd-mm-yyyy), or the building's
    // rules that provide for it.
    QString dataConsenso;
    bool previstoDalRegolamento = false;

    bool InPresenza() const { return modalita == Modalita::InPresenza; }
    bool operator==(const ModalitaAssemblea&) const = default;
};

// "in presenza", "in videoconferenza", "mista".
QString NomeModalita(Modalita m);

// The file: one "key: value" line each (Windows-1252, CR LF). A missing, empty or damaged
// file, or an unknown mode, is a meeting in the room.
QByteArray BytesModalita(const ModalitaAssemblea& m);
ModalitaAssemblea ModalitaDaBytes(const QByteArray& dati);

// Beside the meeting's data file `nome` in the meetings' folder.
QString FileModalitaAssemblea(const QString& cartellaDatiAssemblee, const QString& nome);
// The copy in the working folder of the meeting in course.
QString FileModalitaInCorso(const QString& cartellaDiLavoro);

// The consent as the minutes and the notices state it: "con il consenso della maggioranza
// dei condomini espresso in data 15-11-2026" or "come previsto dal regolamento di condominio".
QString TestoConsenso(const ModalitaAssemblea& m);
