/*
 * Opens the windows of the condominium data chain, each one built on the shared condominium in
 * hand and run modally until it closes. The chosen condominium, its owners and its rows all pass
 * by reference, so whatever one window changes is seen by the next. ApriCondominio empties both
 * lists and, for a stored condominium, loads them under the cleaned name before the edit window
 * opens. ConvertiElenco and ApriImportazioneFoglio fill the lists from a listing or a spreadsheet.
 * A converted list is refused whole when it is too long; otherwise it is offered for saving and
 * the conversion settings are written.
 */
#include "DatiCondominii.h"

#include "Conversione.h"
#include "ElencoProprietari.h"
#include "FIDP.h"
#include "FIMC.h"
#include "FIPF.h"
#include "FLRDC.h"
#include "FMMC.h"
#include "FRDC.h"
#include "FRP.h"
#include "FSC.h"
#include "FSF.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Deletes the files of the tmp folder, then the folder; what cannot go stays, silently.
void RimuoviCartellaTmp(const QString& cartella) {
    // isDir follows a link, so the symlink test is what keeps a link to a directory from having
    // its target's files removed.
    const QFileInfo info(cartella);
    if (!info.isDir() || info.isSymLink()) return;
    QDir d(cartella);
    // Only plain, hidden and system files at the top level are removed. A subfolder stays, and
    // then the rmdir below cannot remove the folder.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(f.filePath());
    // rmdir removes only an empty directory. A false result is ignored and the folder stays.
    QDir().rmdir(cartella);
}

} // namespace

void ApriDatiCondominii(ServiziProgramma& servizi, const Percorsi& percorsi,
                        CondominioInMano& condominio, StatoConversione& conversione,
                        QWidget* genitore) {
    // The menu receives every piece of shared state by reference and passes it on to the windows
    // its commands open.
    FMMC menu(servizi, percorsi, condominio, conversione, genitore);
    menu.exec();
}

void ApriCondominio(ServiziProgramma& servizi, const Percorsi& percorsi,
                    CondominioInMano& condominio, bool modifica, QWidget* genitore) {
    // Both lists are emptied first, so either branch starts from an empty condominium. A cancelled
    // choice leaves them empty.
    condominio.RigheCondominio.Svuota();
    condominio.Proprietari.Svuota();
    if (modifica) {
        FSC scelta(servizi, servizi.Clic(), percorsi.CartellaCondominii, genitore);
        scelta.exec();
        condominio.NomeCondominio = scelta.Scelto();
        // The chosen name is kept as returned, while the file paths use its cleaned form. A blank
        // result returns before anything is read or the window opens.
        const QString nome = PulisciStringa(condominio.NomeCondominio);
        if (nome.isEmpty()) return;
        // The owners are read from the owners folder and the rows from the condominii folder, both
        // under the same cleaned name.
        LeggiScriviProprietari(servizi, condominio, ModoLeggi,
                               percorsi.CartellaProprietari + QLatin1Char('/') + nome);
        LeggiScriviRigheCondominio(servizi, condominio, ModoLeggi,
                                   percorsi.CartellaCondominii + QLatin1Char('/') + nome);
    } else {
        // A new condominium has no name until it is saved: the one of a condominium handled
        // before must not reach its owners' register.
        condominio.NomeCondominio.clear();
    }
    // The same window serves a new and a stored condominium; `modifica` tells it which.
    FIMC finestra(servizi, percorsi, condominio, modifica, genitore);
    finestra.exec();
}

EsitoProprietari ApriProprietari(ServiziProgramma& servizi, const Percorsi& percorsi,
                                 CondominioInMano& condominio, bool modifica, bool modificheCatena,
                                 QWidget* genitore) {
    FIDP proprietari(servizi, percorsi, condominio, modifica, genitore);
    // This must be set before exec, because the editor's unsaved-work test includes it from the
    // start.
    proprietari.ImpostaModificheDellaCatena(modificheCatena);
    EsitoProprietari esito;
    // True only when the editor closed with Accepted, which FIDP does only after a successful
    // save. tornaAlMenu is read after exec returns.
    esito.registrato = proprietari.exec() == QDialog::Accepted;
    esito.tornaAlMenu = proprietari.TornaAlMenu();
    return esito;
}

bool RegistraCondominio(ServiziProgramma& servizi, const Percorsi& percorsi,
                        CondominioInMano& condominio, bool modifica, QWidget* genitore) {
    FRDC salva(servizi, percorsi, condominio, modifica, genitore);
    return salva.exec() == QDialog::Accepted;
}

void ApriRecapiti(ServiziProgramma& servizi, const Percorsi& percorsi, const QString& condominio,
                  const QString& proprietario, QWidget* genitore) {
    FRP recapiti(servizi, percorsi, condominio, proprietario, genitore);
    recapiti.exec();
}

void ConvertiElenco(ServiziProgramma& servizi, const Percorsi& percorsi,
                    CondominioInMano& condominio, StatoConversione& conversione,
                    QWidget* genitore) {
    {
        // The braces end the conversion window's lifetime before the tmp folder is removed.
        FLRDC finestra(servizi, percorsi, condominio, conversione, genitore);
        finestra.exec();
    }
    RimuoviCartellaTmp(percorsi.CartellaTmp);
    // A listing over the limit is refused whole: both lists are emptied, so no shortened
    // condominium is left in hand.
    if (condominio.Proprietari.n() > MassimoProprietari) {
        servizi.MostraMessaggio(MessaggioTroppiProprietari(true), StileMsg::Esclamazione,
                                QString());
        condominio.Proprietari.Svuota();
        condominio.RigheCondominio.Svuota();
        return;
    }
    // An empty result, nothing converted, saves nothing and leaves the conversion settings
    // unwritten.
    if (condominio.Proprietari.Vuoto()) return;
    PreparaCondominioConvertito(condominio, conversione.NomeFileDaConvertire);
    // Offered as a new condominium. The result is ignored, so the settings below are written
    // whether or not the user saves.
    RegistraCondominio(servizi, percorsi, condominio, false, genitore);
    LeggiScriviImpostazioniConversione(servizi, percorsi, conversione, ModoScrivi);
}

void ApriSelezioneFile(ServiziProgramma& servizi, const Percorsi& percorsi,
                       CondominioInMano& condominio, StatoConversione& conversione,
                       QWidget* genitore) {
    FSF finestra(servizi, percorsi, condominio, conversione, genitore);
    finestra.exec();
}

void ApriImportazioneFoglio(ServiziProgramma& servizi, const Percorsi& percorsi,
                            CondominioInMano& condominio, QWidget* genitore,
                            const SceltaFile& scegli) {
    // A chooser passed in replaces the file dialog. An empty path from either one means the choice
    // was cancelled.
    const QString percorso =
        scegli ? scegli(genitore)
               : QFileDialog::getOpenFileName(
                     genitore, FIPF::Titolo(), QDir::homePath(),
                     QStringLiteral("Fogli elettronici (*.csv *.xlsx *.ods *.txt *.tsv);;Tutti i "
                                    "file (*)"));
    if (percorso.isEmpty()) return;
    // The file is read before the lists are emptied, so a failing file leaves the condominium in
    // hand untouched.
    EsitoFoglio letto = LeggiFileFoglio(percorso);
    if (!letto.ok()) {
        servizi.MostraMessaggio(letto.errore, StileMsg::Esclamazione, QString());
        return;
    }
    condominio.Proprietari.Svuota();
    condominio.RigheCondominio.Svuota();
    // The read result is moved into the preview, which then owns it.
    FIPF anteprima(servizi, percorsi, condominio, percorso, std::move(letto), genitore);
    anteprima.exec();
}
