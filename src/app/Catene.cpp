#include "Catene.h"

#include "DatiCondominii.h"
#include "FIMDA.h"
#include "FIODG.h"
#include "FMP.h"
#include "FSFDA.h"
#include "FVA.h"
#include "MDQRV.h"

ServiziVotazione ServiziVotazioneProgramma(Globali& g) {
    ServiziVotazione s;
    s.ModificaODG = [&g](QWidget* genitore, QPoint posizione) {
        FIODG editor(g, genitore);
        editor.move(posizione);
        editor.exec();
    };
    s.EditorVerbale = [&g](QWidget* genitore) { ApriEditorVerbale(g, genitore); };
    s.VariazioniPresenze = [&g](QWidget* genitore) {
        FMP variazioni(g, genitore);
        variazioni.exec();
    };
    return s;
}

ServiziAppello ServiziAppelloProgramma(Globali&) {
    ServiziAppello s;
    s.SelezioneAssemblea = [](Globali& g, QWidget* genitore) {
        return FSFDA::ScegliAssembleaDaAvviare(g, genitore);
    };
    s.Votazione = [](Globali& g, QWidget* genitore) { ApriVotazione(g, genitore); };
    s.EditorVerbale = [](Globali& g, QWidget* genitore) { ApriEditorVerbale(g, genitore); };
    return s;
}

void ApriVotazione(Globali& g, QWidget* genitore) {
    FVODG votazione(g, ServiziVotazioneProgramma(g), genitore);
    votazione.exec();
}

void ApriEditorVerbale(Globali& g, QWidget* genitore) {
    FVA editor(g, genitore);
    editor.exec();
}

CateneFQRV CateneDelProgramma(Globali& g, FQRV*& principale) {
    CateneFQRV catene;
    catene.GestioneAssemblea = [&g](QWidget* w) {
        ApriGestioneAssemblea(g, w, ServiziAppelloProgramma(g));
    };
    catene.PreparazioneAssemblea = [&g](QWidget* w) { ApriPreparazioneAssemblea(g, w); };
    catene.DatiCondominii = [&g](QWidget* w) { ApriDatiCondominii(g, w); };
    catene.CercaRipresa = [&g, &principale](QWidget* w) {
        // The voting and the editor run with the main window's commands disabled; the roll
        // call goes through the "Gestione Assemblea" button, which does the same.
        auto disabilitati = [&principale](const std::function<void()>& apri) {
            principale->AbilitaComandiPrincipali(false);
            apri();
            principale->AbilitaComandiPrincipali(true);
        };
        CercaRipresa(g, {[&principale] { principale->Premi(FQRV::GestioneAssemblea); },
                         [&] { disabilitati([&] { ApriVotazione(g, w); }); },
                         [&] { disabilitati([&] { ApriEditorVerbale(g, w); }); }});
        g.ChiudiCatena = 0;
    };
    return catene;
}
