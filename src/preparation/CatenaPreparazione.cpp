/*
 * Opens the meeting-preparation dialogs modally, one at a time: the meeting data menu, then a new
 * meeting's condominium or a prepared meeting followed by its convocations, and the agenda editor.
 * Each function builds its dialog on the stack from the shared services, paths and meeting state,
 * runs exec() and returns when the dialog closes. The dialogs work on preparata, inCorso and the
 * signals in place.
 */
#include "CatenaPreparazione.h"

#include "Avvio.h"
#include "FDGAmod.h"
#include "FIMDA.h"
#include "FIODG.h"
#include "FSC.h"
#include "FSFDA.h"
#include "FunStrin.h"
#include "MDQRV.h"

void ApriPreparazioneAssemblea(ServiziProgramma& servizi, const Percorsi& percorsi,
                               AssembleaPreparata& preparata, FileInCorso& inCorso,
                               SegnaliCatena& segnali, QWidget* genitore, Scrivania* scrivania) {
    FIMDA menu(servizi, percorsi, preparata, inCorso, segnali, genitore, scrivania);
    menu.exec();
}

void ApriAssemblea(ServiziProgramma& servizi, const Percorsi& percorsi,
                   AssembleaPreparata& preparata, FileInCorso& inCorso, SegnaliCatena& segnali,
                   bool modifica, QWidget* genitore) {
    QString condominio;
    if (modifica) {
        // Modifying needs at least one meeting file; when there is none, only the message is
        // shown.
        if (CartellaSenzaFile(percorsi.CartellaAssemblee)) {
            servizi.MostraMessaggio(QStringLiteral("NON CI SONO FILE RELATIVI AD ASSEMBLEE"),
                                    StileMsg::Esclamazione, QString());
            return;
        }
        // A cancelled choice returns before the convocations dialog opens.
        if (!FSFDA::ScegliAssembleaPreparata(servizi, percorsi, preparata, inCorso, segnali,
                                             genitore))
            return;
    } else {
        FSC scelta(servizi, servizi.Clic(), percorsi.CartellaCondominii, genitore);
        scelta.exec();
        // The choice is cleaned before the check, so a choice that is empty after cleaning also
        // counts as none.
        condominio = PulisciStringa(scelta.Scelto());
        // No condominium: straight back to the menu.
        if (condominio.isEmpty()) return;
    }
    // When modifying, condominio is passed empty.
    FDGAmod convocazioni(servizi, percorsi, preparata, modifica, condominio, genitore);
    convocazioni.exec();
}

void ApriOrdineDelGiorno(ServiziProgramma& servizi, const Percorsi& percorsi,
                         AssembleaPreparata& preparata, const ModalitaAssemblea& svolgimento,
                         bool modificheCatena, QWidget* genitore) {
    FIODG editor(servizi, percorsi, preparata, genitore);
    // The held mode and the chain flag are set before exec(), so the editor has them from the
    // moment it opens.
    editor.ImpostaSvolgimento(svolgimento);
    editor.ImpostaModificheDellaCatena(modificheCatena);
    editor.exec();
}
