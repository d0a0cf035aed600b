#pragma once

#include "ModalitaAssemblea.h"
#include "Record.h"

#include <QString>

// Records as the tests build them: only the fields a test sets, the rest as a new record.

// An owner line of a condominium file ("Rossi Mario;150,1360\r\n").
inline Proprietario NuovoProprietario(const QString& nome, const QString& millesimi) {
    Proprietario p;
    p.Nome = nome;
    p.Separatore = QStringLiteral(";");
    p.Millesimi = millesimi;
    p.FineRiga = QStringLiteral("\r\n");
    return p;
}

// An attendee: his owner's position, name, millesimi, presence, vote and delegate.
inline Presente NuovoPresente(int numero, const QString& nome, double millesimi, int presenza,
                              const QString& voto = {}, const QString& delegato = {}) {
    Presente p;
    p.Numero = static_cast<int16_t>(numero);
    p.Nome = nome;
    p.Millesimi = millesimi;
    p.Presenza = static_cast<int16_t>(presenza);
    p.Voto = voto;
    p.Delegato = delegato;
    return p;
}

// An agenda item: its number ("1)", "1.1)", "-"), text and "S" when it is put to the vote.
inline VoceODG NuovaVoce(const QString& numero, const QString& testo,
                         const QString& votazione = QStringLiteral("S")) {
    VoceODG v;
    v.Numero = numero;
    v.Testo = testo;
    v.Votazione = votazione;
    return v;
}

// A mixed meeting (in the room and by videoconference) on one platform, with the owners'
// consent of the given date.
inline ModalitaAssemblea ModalitaMista(const QString& collegamento, const QString& dataConsenso) {
    ModalitaAssemblea m;
    m.modalita = Modalita::Mista;
    m.piattaforma = QStringLiteral("Jitsi Meet");
    m.collegamento = collegamento;
    m.dataConsenso = dataConsenso;
    return m;
}
