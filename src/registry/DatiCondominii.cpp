#include "DatiCondominii.h"

#include "FIMC.h"
#include "FMMC.h"
#include "FSC.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"

void ApriDatiCondominii(ServiziProgramma& servizi, const Percorsi& percorsi,
                        CondominioInMano& condominio, StatoConversione& conversione,
                        QWidget* genitore) {
    FMMC menu(servizi, percorsi, condominio, conversione, genitore);
    menu.exec();
}

void ApriCondominio(ServiziProgramma& servizi, const Percorsi& percorsi,
                    CondominioInMano& condominio, bool modifica, QWidget* genitore) {
    condominio.RigheCondominio.Svuota();
    condominio.Proprietari.Svuota();
    if (modifica) {
        FSC scelta(servizi, servizi.Clic(), percorsi.CartellaCondominii, genitore);
        scelta.exec();
        condominio.NomeCondominio = scelta.Scelto();
        const QString nome = PulisciStringa(condominio.NomeCondominio);
        if (nome.isEmpty()) return;
        LeggiScriviProprietari(servizi, condominio, ModoLeggi,
                               percorsi.CartellaProprietari + QLatin1Char('/') + nome);
        LeggiScriviRigheCondominio(servizi, condominio, ModoLeggi,
                                   percorsi.CartellaCondominii + QLatin1Char('/') + nome);
    } else {
        // A new condominium has no name until it is saved: the one of a condominium handled
        // before must not reach its owners' register.
        condominio.NomeCondominio.clear();
    }
    FIMC finestra(servizi, percorsi, condominio, modifica, genitore);
    finestra.exec();
}
