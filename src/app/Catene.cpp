#include "Catene.h"

#include "DatiCondominii.h"
#include "FIMDA.h"
#include "FVA.h"
#include "Globali.h"

ServiziCatena ServiziCatenaProgramma(Globali& g) {
    ServiziCatena s;
    s.EditorVerbale = [&g](QWidget* genitore, const ConsegnaVerbale& consegna) {
        FVA editor(consegna, *g.messaggi, g.disco, g.Clic(), genitore);
        editor.exec();
    };
    return s;
}

void ApriEditorVerbale(Globali& g, QWidget* genitore) {
    FVA editor(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic(), genitore);
    // The resumption, if it was one, is over once the editor has the minutes.
    g.RipresaInCorso = StatoRipresa::Nessuna;
    editor.exec();
}

CateneFQRV CateneDelProgramma(Globali& g) {
    CateneFQRV catene;
    catene.GestioneAssemblea = [&g](QWidget* w) {
        ApriGestioneAssemblea(g.Catena(), w, ServiziCatenaProgramma(g));
    };
    catene.PreparazioneAssemblea = [&g](QWidget* w) {
        ApriPreparazioneAssemblea(g, g, g, g, g, w);
    };
    catene.DatiCondominii = [&g](QWidget* w) { ApriDatiCondominii(g, g, g, g, w); };
    catene.CercaRipresa = [&g](FQRV& principale) {
        QWidget* w = &principale;
        // The voting and the editor run with the main window's commands disabled; the roll
        // call goes through the "Gestione Assemblea" button, which does the same.
        auto disabilitati = [&principale](const std::function<void()>& apri) {
            principale.AbilitaComandiPrincipali(false);
            apri();
            principale.AbilitaComandiPrincipali(true);
        };
        CercaRipresa(
            g.Catena(),
            {[&principale] { principale.Premi(FQRV::GestioneAssemblea); },
             [&] {
                 disabilitati([&] { RiprendiVotazione(g.Catena(), w, ServiziCatenaProgramma(g)); });
             },
             [&] {
                 disabilitati(
                     [&] { RiprendiEditor(g.Catena(), [&] { ApriEditorVerbale(g, w); }); });
             }});
    };
    return catene;
}
