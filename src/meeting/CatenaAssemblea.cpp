/*
 * Joins the meeting in course to the windows that drive it: the roll call, the voting, the agenda
 * editor, the presence changes and the minutes editor. ApriGestioneAssemblea and RiprendiVotazione
 * each build an AssembleaInCorso, reload it from its working folder when a run is resumed, and
 * open a window whose services are lambdas holding that meeting by reference. Starting a meeting
 * reads the owners and the prepared mode, then calls Inizia. After each start, reload or voting,
 * the meeting's state is copied into `c.inCorso.StatoAssemblea`. The editor path ends by offering
 * to send the archived minutes when the meeting was not held only in the room.
 */
#include "CatenaAssemblea.h"

#include "AccessoFile.h"
#include "ComandiDocumenti.h"
#include "DatiDocumenti.h"

#include "AperturaVerbale.h"
#include "AssembleaInCorso.h"
#include "Assemblee.h"
#include "FIODG.h"
#include "FMP.h"
#include "FSFDA.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "MaggioranzeScelte.h"

#include <QFileInfo>

namespace {

// The owners' file: the owners' folder plus the current condominium's name as Pulito gives it;
// both starting a meeting and collecting the registered names read it.
QString FileProprietari(OggettiCatena c) {
    return c.percorsi.CartellaProprietari + QLatin1Char('/') +
           c.preparata.AssembleaCorrente.Condominio.Pulito();
}

// A meeting held by videoconference or mixed sends its minutes to every owner as it sent the
// notice: once they are archived ("FINE"), the files for it are offered, one owner at a time,
// with the notices' machinery (a PDF each, a mail message for those with an address).
void OffriInvioVerbale(OggettiCatena c, const ModalitaAssemblea& modalita, const QString& cartella,
                       const QString& nomeAssemblea) {
    if (modalita.InPresenza()) return;
    // Archived: the editor's "FINE" took the working folder away and left the PDF.
    const QString pdfVerbale = PercorsoVerbalePdf(c.inCorso.FileVerbaleRTF);
    // The working folder still there means the editor closed without "FINE", and no PDF means
    // nothing to send: both end silently.
    if (QFileInfo::exists(cartella) || !QFileInfo(pdfVerbale).isFile()) return;
    const QString titolo = QStringLiteral("INVIO DEL VERBALE");
    if (c.servizi.messaggi->MostraMessaggio(
            QStringLiteral("IL VERBALE VA TRASMESSO A TUTTI I CONDOMINI\r\n"
                           "CON LE STESSE MODALITA' DELL'AVVISO DI CONVOCAZIONE.\r\n\r\n"
                           "PREPARO I FILE PER L'INVIO ?"),
            StileMsg::SiNo | StileMsg::Domanda, titolo) != RispostaMsg::Si)
        return;
    QString errore;
    // The meeting's document data supply the owners to write for; when they cannot be read, the
    // error is shown and nothing is written.
    const auto dati = LeggiDatiDocumenti(c.servizi, c.percorsi, nomeAssemblea, errore);
    if (!dati) {
        MostraErroreFile(c.servizi, errore);
        return;
    }
    // The PDF is read whole once and handed to every owner's files.
    QByteArray pdf;
    if (const EsitoFile e = LeggiFile(pdfVerbale, pdf); !e.ok()) {
        MostraErroreFile(c.servizi,
                         TestoErroreConNome(QStringLiteral("InvioVerbale"), pdfVerbale, e.errore));
        return;
    }
    const QString invio = CartellaInvioVerbale(c.percorsi, *dati);
    const EsitoAvvisiSeparati fatti =
        ScriviVerbaleSeparato(c.servizi.disco, *dati, pdf, c.servizi.orologio->Adesso(), invio);
    // A failed write is reported naming the file the result carries, and the closing message is
    // not shown.
    if (!fatti.esito.ok()) {
        MostraErroreFile(c.servizi, TestoErroreConNome(QStringLiteral("InvioVerbale"),
                                                       fatti.esito.percorso, fatti.esito.errore));
        return;
    }
    MostraAvvisoFile(c.servizi, fatti.esito);
    c.servizi.messaggi->MostraMessaggio(
        QStringLiteral("I FILE PER L'INVIO DEL VERBALE SONO NELLA CARTELLA:\r\n\r\n") + invio +
            QStringLiteral("\r\n\r\n") + fatti.riepilogo.Testo() +
            QStringLiteral("\r\n\r\nI MESSAGGI (.eml) SI APRONO E SI INVIANO CON IL "
                           "PROGRAMMA DI POSTA."),
        StileMsg::Ok | StileMsg::Informazione, titolo);
}

// The editor is handed the meeting's minutes and their bold strings.
void ApriEditor(OggettiCatena c, const AssembleaInCorso& assemblea, const ServiziCatena& catena,
                QWidget* genitore) {
    ConsegnaVerbale consegna;
    consegna.FileTXT = assemblea.File().VerbaleTXT;
    consegna.FileRTF = c.inCorso.FileVerbaleRTF;
    consegna.NomeVerbale = c.inCorso.NomeVerbale;
    consegna.CartellaDiLavoro = assemblea.File().Cartella;
    consegna.FileStringheGrassetto = assemblea.File().StringheGrassetto;
    consegna.StringheGrassetto = assemblea.StringheGrassetto();
    // With no editor given, none opens, yet the offer to send the minutes still follows.
    if (catena.EditorVerbale) catena.EditorVerbale(genitore, consegna);
    // The agenda's file name serves as the meeting's name when the document data are read.
    OffriInvioVerbale(c, assemblea.Svolgimento(), assemblea.File().Cartella,
                      QFileInfo(PercorsoODG(c.percorsi, c.inCorso, assemblea.Stato())).fileName());
}

// The agenda's majorities go with it into the meeting: a copy in the working folder.
void PortaMaggioranze(OggettiCatena c, const AssembleaInCorso& assemblea) {
    const QString agenda =
        QFileInfo(PercorsoODG(c.percorsi, c.inCorso, assemblea.Stato())).fileName();
    // With no agenda name or no working folder there is nowhere to copy from or to, so nothing is
    // copied.
    if (agenda.isEmpty() || assemblea.File().Cartella.isEmpty()) return;
    PortaMaggioranzeNellAssemblea(PercorsoMaggioranze(c.percorsi, agenda),
                                  assemblea.File().Cartella, *c.servizi.messaggi, c.servizi.disco);
}

// How the prepared meeting is to be held, from the file beside its data (none: in the room).
ModalitaAssemblea ModalitaPreparata(OggettiCatena c) {
    const QString agenda =
        QFileInfo(PercorsoODG(c.percorsi, c.inCorso, c.inCorso.StatoAssemblea)).fileName();
    const QString file =
        FileModalitaAssemblea(c.percorsi.CartellaDatiAssemblee,
                              agenda.isEmpty() ? NomeAssembleaCorrente(c.preparata) : agenda);
    QByteArray dati;
    // A missing file means a meeting in the room, the default ModalitaAssemblea; a file that
    // cannot be read is reported and counts as in the room too.
    if (!QFileInfo(file).isFile()) return {};
    if (const EsitoFile e = LeggiFile(file, dati); !e.ok()) {
        MostraErroreFile(c.servizi,
                         TestoErroreConNome(QStringLiteral("ModalitaPreparata"), file, e.errore));
        return {};
    }
    return ModalitaDaBytes(dati);
}

} // namespace

void RiprendiEditor(OggettiCatena c, const std::function<void()>& apriEditor) {
    // Read before the editor's "FINE" takes the working folder away.
    const QString cartella = c.inCorso.CartellaAssembleaInCorso;
    QByteArray dati;
    const QString file = FileModalitaInCorso(cartella);
    // Read before `apriEditor`, since "FINE" deletes the folder; when the read fails, `dati` stays
    // empty.
    if (QFileInfo(file).isFile()) LeggiFile(file, dati);
    const QString nome = QFileInfo(PercorsoODG(c.percorsi, c.inCorso)).fileName();
    apriEditor();
    OffriInvioVerbale(c, ModalitaDaBytes(dati), cartella, nome);
}

// The order matters: the files must be set before the mode, and the mode before Inizia, which
// writes it into the working folder.
bool IniziaAssemblea(OggettiCatena c, AssembleaInCorso& assemblea) {
    CondominioInMano condominio;
    LeggiScriviProprietari(c.servizi, condominio, ModoLeggi, FileProprietari(c));
    assemblea.ImpostaFile(FileDiLavoroDi(c.inCorso));
    assemblea.ImpostaSvolgimento(ModalitaPreparata(c));
    if (!assemblea.Inizia(condominio.Proprietari, c.inCorso.StatoAssemblea)) return false;
    c.inCorso.StatoAssemblea = assemblea.Stato();
    return true;
}

bool RiprendiAssemblea(OggettiCatena c, AssembleaInCorso& assemblea) {
    assemblea.ImpostaFile(FileDiLavoroDi(c.inCorso));
    // The resume signal is cleared before the reload, so it is cleared whether the reload succeeds
    // or fails.
    c.segnali.RipresaInCorso = StatoRipresa::Nessuna;
    if (!assemblea.Ricarica()) return false;
    c.inCorso.StatoAssemblea = assemblea.Stato();
    // Only the working folder survives an interruption: the meeting itself (its condominium,
    // data and agenda) comes back from the agenda's name.
    RicaricaAssembleaInCorso(c);
    // A roll call stopped before its attendance was first written starts from the owners.
    if (assemblea.Stato().Stato == 0 && assemblea.n() == 0 &&
        !c.preparata.AssembleaCorrente.Condominio.Vuoto())
        return IniziaAssemblea(c, assemblea);
    // The owners' names as registered: "Ripristina" gives back the joint owners' whole name.
    CondominioInMano condominio;
    // When the owners' file is missing or unreadable, no names are set and NomeRegistrato falls
    // back to each attendee's own name.
    if (QFileInfo(FileProprietari(c)).isFile() &&
        LeggiScriviProprietari(c.servizi, condominio, ModoLeggi, FileProprietari(c))) {
        QStringList nomi;
        for (const Proprietario& p : condominio.Proprietari)
            nomi << p.Nome.Pulito();
        assemblea.ImpostaNomiRegistrati(nomi);
    }
    return true;
}

// Each lambda copies `c` but holds `assemblea` by reference, so the meeting must outlive the
// window; in ApriGestioneAssemblea it is declared before the window and so is destroyed after it.
ServiziAppello ServiziAppelloDi(OggettiCatena c, AssembleaInCorso& assemblea,
                                ServiziCatena catena) {
    ServiziAppello s;
    // `&&` short-circuits: the meeting starts only when a meeting was chosen.
    s.SelezioneAssemblea = [c, &assemblea](QWidget* genitore) {
        // The selection answers false without a meeting that names its condominium.
        return FSFDA::ScegliAssembleaDaAvviare(c.servizi, c.percorsi, c.preparata, c.inCorso,
                                               c.segnali, genitore) &&
               IniziaAssemblea(c, assemblea);
    };
    s.ApriVerbale = [c, &assemblea](bool costituita) {
        return ScriviAperturaVerbale(c, assemblea, costituita);
    };
    s.Votazione = [c, &assemblea, catena](QWidget* genitore) {
        return ApriVotazione(c, assemblea, genitore, catena);
    };
    s.EditorVerbale = [c, &assemblea, catena](QWidget* genitore) {
        ApriEditor(c, assemblea, catena, genitore);
    };
    return s;
}

ServiziVotazione ServiziVotazioneDi(OggettiCatena c, AssembleaInCorso& assemblea,
                                    ServiziCatena catena) {
    ServiziVotazione s;
    s.ModificaODG = [c, &assemblea](QWidget* genitore, QPoint posizione, int voceInVotazione,
                                    int voceVotataPrima) {
        // The agenda editor is told it is editing during the voting: editable from the item being
        // voted, with the item voted before it as the current one.
        c.preparata.StatoModificaODG.InModifica = 1;
        c.preparata.StatoModificaODG.PrimaVoceModificabile = static_cast<int16_t>(voceInVotazione);
        c.preparata.StatoModificaODG.VoceCorrente = static_cast<int16_t>(voceVotataPrima);
        // The editor works on a copy of the meeting's agenda and leaves its result in
        // `c.preparata.VociODG`.
        c.preparata.VociODG = assemblea.VociODG();
        FIODG editor(c.servizi, c.percorsi, c.preparata, genitore);
        editor.move(posizione);
        editor.exec();
        // When the edited agenda does not keep the items already voted, ModificaODG leaves the
        // meeting unchanged; the majorities are copied again either way, since the agenda may have
        // changed.
        assemblea.ModificaODG(c.preparata.VociODG);
        PortaMaggioranze(c, assemblea);
    };
    s.EditorVerbale = [c, &assemblea, catena](QWidget* genitore) {
        ApriEditor(c, assemblea, catena, genitore);
    };
    s.VariazioniPresenze = [c, &assemblea](QWidget* genitore) {
        // The presence-change window acts directly on the meeting.
        FMP variazioni(assemblea, *c.servizi.messaggi, c.servizi.Clic(), genitore);
        variazioni.exec();
    };
    return s;
}

bool ApriVotazione(OggettiCatena c, AssembleaInCorso& assemblea, QWidget* genitore,
                   const ServiziCatena& catena) {
    c.inCorso.StatoAssemblea = assemblea.Stato();
    // The agenda is read from the path that the meeting's state names, so the voting starts on the
    // item the state records.
    LeggiScriviODG(c.servizi, ModoLeggi, PercorsoODG(c.percorsi, c.inCorso, assemblea.Stato()),
                   c.preparata.VociODG);
    assemblea.ImpostaODG(c.preparata.VociODG);
    PortaMaggioranze(c, assemblea);
    {
        // The inner block destroys the voting window before the state is copied back.
        FVODG votazione(assemblea, *c.servizi.messaggi, c.servizi.Clic(),
                        ServiziVotazioneDi(c, assemblea, catena), genitore);
        votazione.exec();
    }
    // The state the voting left: the next item, or negative once the minutes are being edited.
    c.inCorso.StatoAssemblea = assemblea.Stato();
    // Closed after the minutes' end or a confirmed "Annulla": the run is over either way.
    return true;
}

void ApriGestioneAssemblea(OggettiCatena c, QWidget* genitore, const ServiziCatena& catena) {
    AssembleaInCorso assemblea(*c.servizi.messaggi, c.servizi.disco, c.servizi.SeparatoreDecimale);
    const bool ripresa = c.segnali.RipresaInCorso == StatoRipresa::DaRicaricare;
    // A resume that fails to reload opens no window; the failure is reported by Ricarica.
    if (ripresa && !RiprendiAssemblea(c, assemblea)) return;
    FAA appello(assemblea, *c.servizi.messaggi, c.servizi.Clic(),
                ServiziAppelloDi(c, assemblea, catena), ripresa, genitore);
    // When the roll call window cannot load, it is not shown.
    if (!appello.Carica()) return;
    appello.exec();
}

void RiprendiVotazione(OggettiCatena c, QWidget* genitore, const ServiziCatena& catena) {
    AssembleaInCorso assemblea(*c.servizi.messaggi, c.servizi.disco, c.servizi.SeparatoreDecimale);
    // A failed reload ends here, before the restart notice is written or the voting opens.
    if (!RiprendiAssemblea(c, assemblea)) return;
    ScriviAvvisoRiavvio(c.servizi, c.inCorso);
    ApriVotazione(c, assemblea, genitore, catena);
}
