#pragma once

// A meeting of the example condominium, prepared as the agenda editor saves it: the papers'
// tests start from it.
#include "Assemblee.h"
#include "Globali.h"
#include "OrdineDelGiorno.h"

#include <utility>
#include <vector>

inline const std::vector<std::pair<const char*, const char*>> kOrdineDelGiorno = {
    {"1)", "Approvazione del rendiconto dell'esercizio 2025 e del relativo riparto delle spese."},
    {"1.1)", "Esame dei conguagli dovuti dai singoli condomini."},
    {"-", "Comunicazioni dell'amministratore."},
    {"2)", "Varie ed eventuali."}};

// Returns the meeting's name, "22-12-2031 ore 21,00 Esempio"; the memory state is left empty.
inline QString PreparaAssembleaDiProva(Globali& g, bool straordinaria = false,
                                       const char* luogoPrima = "Portineria, via degli esempi 3") {
    auto& c = g.AssembleaCorrente;
    c.DataSecondaConvocazione = "22-12-2031";
    c.OraSecondaConvocazione = "21,00";
    c.Condominio = "Esempio";
    g.VociODG.Svuota();
    for (const auto& [numero, testo] : kOrdineDelGiorno)
        g.VociODG.Aggiungi(VoceVuota(QString::fromUtf8(numero))).Testo = QString::fromUtf8(testo);
    g.DatiAssemblea = {};
    g.DatiAssemblea.Straordinaria = straordinaria ? 1 : 0;
    g.DatiAssemblea.LuogoSecondaConvocazione = "Sala condominiale, via degli esempi 3";
    g.DatiAssemblea.LuogoPrimaConvocazione = QString::fromUtf8(luogoPrima);
    g.DatiAssemblea.DataPrimaConvocazione = "21-12-2031";
    g.DatiAssemblea.OraPrimaConvocazione = "08,00";
    const QString nome = NomeAssembleaCorrente(g);
    RegistraAssemblea(g, g, g);
    g.AssembleaCorrente = {};
    g.VociODG.Svuota();
    g.DatiAssemblea = {};
    return nome;
}
