#pragma once

#include "Elenco.h"
#include "FunNum.h"
#include "Record.h"

#include <QString>
#include <cstdint>

// Vote kinds as bits; an option button of the voting window is numbered by its bit.
namespace TipoVoto {
constexpr int Favorevole = 1;
constexpr int Contrario = 2;
constexpr int Astenuto = 4;
constexpr int Tutti = 7;
} // namespace TipoVoto

// The bit of a vote ("S", "N", "A"), 0 for no vote.
int BitDelVoto(const QString& voto);
// The vote text of a bit.
QString VotoDelBit(int bit);

// The figures of an item being voted, always recomputed from the attendance list.
struct Totali {
    double Presenti = 0; // present in person
    double Delega = 0;   // represented
    double Totale = 0;
    double Favorevoli = 0;
    double Contrari = 0;
    double Astenuti = 0;
    double TotaleVoti = 0;
    int NumeroPresenti = 0;
    int NumeroProprietari = 0;
    double PercentualePresenti = 0;
    uint8_t TipiVotoUsati = 0;
};

Totali CalcolaTotali(const Elenco<Presente>& presenti);

// " 7 su 12  (58,33%)": the head count box.
QString TestoTotalePresenti(const Totali& t, const QString& separatoreDecimale);

// The remaining-votes option to preselect once votes exist: the kind nobody has used
// when exactly two are in use, otherwise "Astenuti". 0 while no vote is given.
int OpzioneVotiRimanenti(uint8_t tipiVotoUsati);

// Whether every attendee present or represented has a vote.
bool TuttiHannoVotato(const Elenco<Presente>& presenti);
