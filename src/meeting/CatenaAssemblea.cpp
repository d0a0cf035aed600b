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

QString FileProprietari(const Globali& g) {
    return g.CartellaProprietari + QLatin1Char('/') + g.AssembleaCorrente.Condominio.Pulito();
}

// A meeting held by videoconference or mixed sends its minutes to every owner as it sent the
// notice: once they are archived ("FINE"), the files for it are offered, one owner at a time,
// with the notices' machinery (a PDF each, a mail message for those with an address).
void OffriInvioVerbale(Globali& g, const ModalitaAssemblea& modalita, const QString& cartella,
                       const QString& nomeAssemblea) {
    if (modalita.InPresenza()) return;
    // Archived: the editor's "FINE" took the working folder away and left the PDF.
    const QString pdfVerbale = PercorsoVerbalePdf(g.FileVerbaleRTF);
    if (QFileInfo::exists(cartella) || !QFileInfo(pdfVerbale).isFile()) return;
    const QString titolo = QStringLiteral("INVIO DEL VERBALE");
    if (g.messaggi->MostraMessaggio(
            QStringLiteral("IL VERBALE VA TRASMESSO A TUTTI I CONDOMINI\r\n"
                           "CON LE STESSE MODALITA' DELL'AVVISO DI CONVOCAZIONE.\r\n\r\n"
                           "PREPARO I FILE PER L'INVIO ?"),
            StileMsg::SiNo | StileMsg::Domanda, titolo) != RispostaMsg::Si)
        return;
    QString errore;
    const auto dati = LeggiDatiDocumenti(g, nomeAssemblea, errore);
    if (!dati) {
        MostraErroreFile(g, errore);
        return;
    }
    QByteArray pdf;
    if (const EsitoFile e = LeggiFile(pdfVerbale, pdf); !e.ok()) {
        MostraErroreFile(g,
                         TestoErroreConNome(QStringLiteral("InvioVerbale"), pdfVerbale, e.errore));
        return;
    }
    const QString invio = CartellaInvioVerbale(g, *dati);
    const EsitoAvvisiSeparati fatti =
        ScriviVerbaleSeparato(*dati, pdf, g.orologio->Adesso(), invio);
    if (!fatti.esito.ok()) {
        MostraErroreFile(g, TestoErroreConNome(QStringLiteral("InvioVerbale"), fatti.esito.percorso,
                                               fatti.esito.errore));
        return;
    }
    MostraAvvisoFile(g, fatti.esito);
    g.messaggi->MostraMessaggio(
        QStringLiteral("I FILE PER L'INVIO DEL VERBALE SONO NELLA CARTELLA:\r\n\r\n") + invio +
            QStringLiteral("\r\n\r\n") + fatti.riepilogo.Testo() +
            QStringLiteral("\r\n\r\nI MESSAGGI (.eml) SI APRONO E SI INVIANO CON IL "
                           "PROGRAMMA DI POSTA."),
        StileMsg::Ok | StileMsg::Informazione, titolo);
}

// The editor is handed the meeting's minutes and their bold strings.
void ApriEditor(Globali& g, const AssembleaInCorso& assemblea, const ServiziCatena& catena,
                QWidget* genitore) {
    ConsegnaVerbale consegna;
    consegna.FileTXT = assemblea.File().VerbaleTXT;
    consegna.FileRTF = g.FileVerbaleRTF;
    consegna.NomeVerbale = g.NomeVerbale;
    consegna.CartellaDiLavoro = assemblea.File().Cartella;
    consegna.FileStringheGrassetto = assemblea.File().StringheGrassetto;
    consegna.StringheGrassetto = assemblea.StringheGrassetto();
    if (catena.EditorVerbale) catena.EditorVerbale(genitore, consegna);
    OffriInvioVerbale(g, assemblea.Svolgimento(), assemblea.File().Cartella,
                      QFileInfo(PercorsoODG(g, assemblea.Stato())).fileName());
}

// The agenda's majorities go with it into the meeting: a copy in the working folder.
void PortaMaggioranze(Globali& g, const AssembleaInCorso& assemblea) {
    const QString agenda = QFileInfo(PercorsoODG(g, assemblea.Stato())).fileName();
    if (agenda.isEmpty() || assemblea.File().Cartella.isEmpty()) return;
    PortaMaggioranzeNellAssemblea(PercorsoMaggioranze(g, agenda), assemblea.File().Cartella,
                                  *g.messaggi);
}

// How the prepared meeting is to be held, from the file beside its data (none: in the room).
ModalitaAssemblea ModalitaPreparata(Globali& g) {
    const QString agenda = QFileInfo(PercorsoODG(g, g.StatoAssemblea)).fileName();
    const QString file = FileModalitaAssemblea(
        g.CartellaDatiAssemblee, agenda.isEmpty() ? NomeAssembleaCorrente(g) : agenda);
    QByteArray dati;
    if (!QFileInfo(file).isFile()) return {};
    if (const EsitoFile e = LeggiFile(file, dati); !e.ok()) {
        MostraErroreFile(g,
                         TestoErroreConNome(QStringLiteral("ModalitaPreparata"), file, e.errore));
        return {};
    }
    return ModalitaDaBytes(dati);
}

} // namespace

void RiprendiEditor(Globali& g, const std::function<void()>& apriEditor) {
    // Read before the editor's "FINE" takes the working folder away.
    const QString cartella = g.CartellaAssembleaInCorso;
    QByteArray dati;
    const QString file = FileModalitaInCorso(cartella);
    if (QFileInfo(file).isFile()) LeggiFile(file, dati);
    const QString nome = QFileInfo(PercorsoODG(g)).fileName();
    apriEditor();
    OffriInvioVerbale(g, ModalitaDaBytes(dati), cartella, nome);
}

bool IniziaAssemblea(Globali& g, AssembleaInCorso& assemblea) {
    g.Proprietari.Svuota();
    LeggiScriviProprietari(g, ModoLeggi, FileProprietari(g));
    assemblea.ImpostaFile(FileDiLavoroDi(g));
    assemblea.ImpostaSvolgimento(ModalitaPreparata(g));
    if (!assemblea.Inizia(g.Proprietari, g.StatoAssemblea)) return false;
    g.StatoAssemblea = assemblea.Stato();
    return true;
}

bool RiprendiAssemblea(Globali& g, AssembleaInCorso& assemblea) {
    assemblea.ImpostaFile(FileDiLavoroDi(g));
    g.RipresaInCorso = StatoRipresa::Nessuna;
    if (!assemblea.Ricarica()) return false;
    g.StatoAssemblea = assemblea.Stato();
    // Only the working folder survives an interruption: the meeting itself (its condominium,
    // data and agenda) comes back from the agenda's name.
    RicaricaAssembleaInCorso(g);
    // A roll call stopped before its attendance was first written starts from the owners.
    if (assemblea.Stato().Stato == 0 && assemblea.n() == 0 &&
        !g.AssembleaCorrente.Condominio.Vuoto())
        return IniziaAssemblea(g, assemblea);
    // The owners' names as registered: "Ripristina" gives back the joint owners' whole name.
    if (QFileInfo(FileProprietari(g)).isFile() &&
        LeggiScriviProprietari(g, ModoLeggi, FileProprietari(g))) {
        QStringList nomi;
        for (const Proprietario& p : g.Proprietari)
            nomi << p.Nome.Pulito();
        assemblea.ImpostaNomiRegistrati(nomi);
    }
    return true;
}

ServiziAppello ServiziAppelloDi(Globali& g, AssembleaInCorso& assemblea, ServiziCatena catena) {
    ServiziAppello s;
    s.SelezioneAssemblea = [&g, &assemblea](QWidget* genitore) {
        g.ChiudiCatena = 0;
        if (!FSFDA::ScegliAssembleaDaAvviare(g, genitore) || g.ChiudiCatena != 0 ||
            g.AssembleaCorrente.Condominio.Vuoto() || !IniziaAssemblea(g, assemblea)) {
            g.ChiudiCatena = 1;
            return false;
        }
        return true;
    };
    s.ApriVerbale = [&g, &assemblea](bool costituita) {
        return ScriviAperturaVerbale(g, assemblea, costituita);
    };
    s.Votazione = [&g, &assemblea, catena](QWidget* genitore) {
        return ApriVotazione(g, assemblea, genitore, catena);
    };
    s.EditorVerbale = [&g, &assemblea, catena](QWidget* genitore) {
        ApriEditor(g, assemblea, catena, genitore);
        g.ChiudiCatena = 1;
    };
    return s;
}

ServiziVotazione ServiziVotazioneDi(Globali& g, AssembleaInCorso& assemblea, ServiziCatena catena) {
    ServiziVotazione s;
    s.ModificaODG = [&g, &assemblea](QWidget* genitore, QPoint posizione, int voceInVotazione,
                                     int voceVotataPrima) {
        g.StatoModificaODG.InModifica = 1;
        g.StatoModificaODG.PrimaVoceModificabile = static_cast<int16_t>(voceInVotazione);
        g.StatoModificaODG.VoceCorrente = static_cast<int16_t>(voceVotataPrima);
        g.VociODG = assemblea.VociODG();
        FIODG editor(g, genitore);
        editor.move(posizione);
        editor.exec();
        assemblea.ModificaODG(g.VociODG);
        PortaMaggioranze(g, assemblea);
    };
    s.EditorVerbale = [&g, &assemblea, catena](QWidget* genitore) {
        ApriEditor(g, assemblea, catena, genitore);
    };
    s.VariazioniPresenze = [&g, &assemblea](QWidget* genitore) {
        FMP variazioni(assemblea, *g.messaggi, g.Clic(), genitore);
        variazioni.exec();
    };
    return s;
}

bool ApriVotazione(Globali& g, AssembleaInCorso& assemblea, QWidget* genitore,
                   const ServiziCatena& catena) {
    g.StatoAssemblea = assemblea.Stato();
    LeggiScriviODG(g, ModoLeggi, PercorsoODG(g, assemblea.Stato()), g.VociODG);
    assemblea.ImpostaODG(g.VociODG);
    PortaMaggioranze(g, assemblea);
    {
        FVODG votazione(assemblea, *g.messaggi, g.Clic(), ServiziVotazioneDi(g, assemblea, catena),
                        genitore);
        votazione.exec();
    }
    g.StatoAssemblea = assemblea.Stato();
    // Closed after the minutes' end or a confirmed "Annulla": the run is over either way.
    g.ChiudiCatena = 1;
    return true;
}

void ApriGestioneAssemblea(Globali& g, QWidget* genitore, const ServiziCatena& catena) {
    AssembleaInCorso assemblea(*g.messaggi, g.SeparatoreDecimale);
    g.ChiudiCatena = 0;
    const bool ripresa = g.RipresaInCorso == StatoRipresa::DaRicaricare;
    if (ripresa && !RiprendiAssemblea(g, assemblea)) return;
    g.AvvioAssemblea = -1;
    FAA appello(assemblea, *g.messaggi, g.Clic(), ServiziAppelloDi(g, assemblea, catena), ripresa,
                genitore);
    if (!appello.Carica()) return;
    appello.exec();
}

void RiprendiVotazione(Globali& g, QWidget* genitore, const ServiziCatena& catena) {
    AssembleaInCorso assemblea(*g.messaggi, g.SeparatoreDecimale);
    if (!RiprendiAssemblea(g, assemblea)) return;
    ScriviAvvisoRiavvio(g);
    ApriVotazione(g, assemblea, genitore, catena);
}
