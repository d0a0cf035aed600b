#pragma once

#include "MDQRV.h"
#include "OggettiCatena.h"

// The program's objects, owned together by the program's wiring (main holds one; a test
// builds a fresh one on a temporary folder). Nothing outside the wiring sees them together:
// each window and operation is handed the ones it uses.
struct Globali : ServiziProgramma,
                 Percorsi,
                 CondominioInMano,
                 StatoConversione,
                 AssembleaPreparata,
                 FileInCorso,
                 SegnaliCatena {
    Globali(Messaggi& m, Orologio& o, GuastiDisco* guasti = nullptr)
        : ServiziProgramma(m, o, guasti) {}

    // What a meeting's chain is handed.
    OggettiCatena Catena() { return {*this, *this, *this, *this, *this}; }

    void ImpostaNomeVerbale() {
        FileInCorso::ImpostaNomeVerbale(CartellaVerbali, AssembleaCorrente);
    }
    void ImpostaFileVerbale(const QString& nome) {
        FileInCorso::ImpostaFileVerbale(CartellaVerbali, nome);
    }
};
