/*
 * Produces the meeting papers asked for from the documents menu. It has a prepared meeting chosen,
 * reads the meeting's document data and asks where to save. It then writes either one PDF
 * (notices, a single notice, the attendance sheet or the votes summary) or a folder holding one
 * PDF per owner plus an .eml message for each owner reached by PEC or e-mail. ScriviPerCondomino
 * serves both the per-owner notices and the minutes sent to each owner, and takes the PDF and the
 * message text as functions. File and folder names pass through SenzaVietati, so the convocation
 * date and condominium can appear in them.
 */
#include "ComandiDocumenti.h"

#include "AccessoFile.h"
#include "Assemblee.h"
#include "Avvio.h"
#include "DocumentiPdf.h"
#include "FSCA.h"
#include "FSFDA.h"
#include "FinestraZelmora.h"
#include "MDQRV.h"
#include "RiepilogoVoti.h"
#include "Scrivania.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

namespace {

const QString TitoloMessaggi = QStringLiteral("DOCUMENTI ASSEMBLEA");

QString Descrizione(DocumentoAssemblea tipo) {
    switch (tipo) {
    case DocumentoAssemblea::Avvisi:
        return QStringLiteral("Avvisi di convocazione");
    case DocumentoAssemblea::AvvisoSingolo:
        return QStringLiteral("Avviso di convocazione");
    case DocumentoAssemblea::AvvisiSeparati:
        return QStringLiteral("Avvisi per condomino");
    case DocumentoAssemblea::RiepilogoVotazioni:
        return QStringLiteral("Riepilogo delle votazioni");
    case DocumentoAssemblea::FoglioPresenze:
        break;
    }
    // Reached for FoglioPresenze, and also for any value the switch does not list.
    return QStringLiteral("Foglio presenze");
}

// The folder proposed: "Documenti" beside the minutes, made when missing; the minutes' own
// folder when it cannot be made.
QString CartellaProposta(const Percorsi& percorsi) {
    const QString cartella =
        percorsi.PercorsoProgramma + QLatin1Char('/') + QLatin1String(NomiFissi::CartellaDocumenti);
    // QDir::mkpath also succeeds when the folder already exists, so the fallback is used only when
    // the folder cannot be created.
    return QDir().mkpath(cartella) ? cartella : percorsi.CartellaVerbali;
}

// Characters that no file name may hold become "-".
QString SenzaVietati(QString nome) {
    static const QRegularExpression vietati(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    // Backslash, slash, colon, *, ?, quote, <, >, | and control characters are replaced one by
    // one, so "Via Roma 3/A" becomes "Via Roma 3-A".
    return nome.replace(vietati, QStringLiteral("-"));
}

} // namespace

QString NomeDocumento(const DatiDocumenti& dati, DocumentoAssemblea tipo,
                      const QString& condomino) {
    // For example, "22-12-2001 Esempio - Avvisi di convocazione". A single notice for Rossi gets "
    // - Rossi" appended before the extension.
    QString nome = dati.seconda.data + QLatin1Char(' ') + dati.condominio + QStringLiteral(" - ") +
                   Descrizione(tipo);
    if (!condomino.isEmpty()) nome += QStringLiteral(" - ") + condomino;
    nome = SenzaVietati(nome);
    // A folder of files, one per owner, has no extension.
    return tipo == DocumentoAssemblea::AvvisiSeparati ? nome : nome + QStringLiteral(".pdf");
}

namespace {

// One PDF per owner, and beside it the message for one reached by PEC or e-mail.
EsitoAvvisiSeparati
ScriviPerCondomino(Disco& disco, const DatiDocumenti& dati,
                   const std::function<QByteArray(qsizetype)>& pdfDi, const QString& oggetto,
                   const std::function<QString(const CondominoDocumento&)>& testoDi,
                   const QDateTime& adesso, const QString& cartella) {
    EsitoAvvisiSeparati r;
    // When the folder cannot be made, nothing is written and the result names that folder.
    if (!QDir().mkpath(cartella)) {
        r.esito = EsitoFile{ErroreFile::PercorsoNonTrovato, true, cartella};
        return r;
    }
    EsitoFile avviso;
    // Every owner in dati.condomini gets a file, in list order. pdfDi receives the owner's index.
    for (qsizetype i = 0; i < dati.condomini.size(); ++i) {
        const CondominoDocumento& c = dati.condomini[i];
        const QString nomePdf = NomeFileCondomino(c.numero, c.nome, QStringLiteral("pdf"));
        const QString percorso = cartella + QLatin1Char('/') + nomePdf;
        const QByteArray pdf = pdfDi(i);
        // An empty PDF is reported as a printer error and is not written.
        r.esito = pdf.isEmpty() ? EsitoFile{ErroreFile::ErroreStampante, true, percorso}
                                : disco.ScriviFileSicuro(percorso, pdf);
        // The first failure stops the loop. r.scritti then counts the files already written, and
        // r.esito is the failure.
        if (!r.esito.ok()) return r;
        TieniAvviso(avviso, r.esito);
        ++r.scritti;
        const InvioAvviso invio = ComeInviare(c);
        // Owners served on paper get only the PDF. Those without a postal address are also listed
        // by name, so the summary can point them out.
        if (invio.consegna == Consegna::Carta) {
            ++r.riepilogo.carta;
            if (!c.IndirizzoPostale()) r.riepilogo.senzaIndirizzo << c.nome;
            continue;
        }
        (invio.consegna == Consegna::Pec ? r.riepilogo.pec : r.riepilogo.email)++;
        // The message carries the recipients, the subject, the owner's text, the PDF's file name
        // and the same PDF bytes that were just written.
        const MessaggioAvviso m{invio.indirizzi, invio.nomi, oggetto, testoDi(c),
                                nomePdf,         pdf,        adesso};
        const QString eml = cartella + QLatin1Char('/') +
                            NomeFileCondomino(c.numero, c.nome, QStringLiteral("eml"));
        r.esito = disco.ScriviFileSicuro(eml, ScriviEml(m));
        if (!r.esito.ok()) return r;
        TieniAvviso(avviso, r.esito);
        ++r.scritti;
    }
    // On success the result is what TieniAvviso collected from the writes, not simply the last
    // write.
    r.esito = avviso;
    return r;
}

} // namespace

EsitoAvvisiSeparati ScriviAvvisiSeparati(Disco& disco, const DatiDocumenti& dati, const QDate& oggi,
                                         const QDateTime& adesso, const QString& cartella) {
    // Each owner's PDF holds that owner's notice alone, through the one-index list {i}.
    return ScriviPerCondomino(
        disco, dati, [&](qsizetype i) { return PdfAvvisi(dati, {i}, oggi); }, OggettoAvviso(dati),
        [&](const CondominoDocumento& c) { return TestoAvviso(dati, c); }, adesso, cartella);
}

EsitoAvvisiSeparati ScriviVerbaleSeparato(Disco& disco, const DatiDocumenti& dati,
                                          const QByteArray& pdf, const QDateTime& adesso,
                                          const QString& cartella) {
    // Every owner receives the same minutes PDF, so the index is ignored. Only the summary's label
    // differs from the notices.
    EsitoAvvisiSeparati r = ScriviPerCondomino(
        disco, dati, [&](qsizetype) { return pdf; }, OggettoVerbale(dati),
        [&](const CondominoDocumento& c) { return TestoVerbale(dati, c); }, adesso, cartella);
    r.riepilogo.cosa = QStringLiteral("VERBALI");
    return r;
}

QString CartellaInvioVerbale(const Percorsi& percorsi, const DatiDocumenti& dati) {
    // For example, Documenti + "/22-12-2001 Esempio - Invio del verbale". Only the parent folder
    // is created here; ScriviPerCondomino creates this one when it writes.
    return CartellaProposta(percorsi) + QLatin1Char('/') +
           SenzaVietati(dati.seconda.data + QLatin1Char(' ') + dati.condominio +
                        QStringLiteral(" - Invio del verbale"));
}

void ProduciDocumento(FinestraZelmora& menu, ServiziProgramma& g, const Percorsi& percorsi,
                      AssembleaPreparata& preparata, FileInCorso& inCorso, SegnaliCatena& segnali,
                      Scrivania& scrivania, DocumentoAssemblea tipo) {
    // With no meeting files there is nothing to choose, so the command ends before any dialog.
    if (CartellaSenzaFile(percorsi.CartellaAssemblee)) {
        menu.Messaggio(QStringLiteral("NON CI SONO FILE RELATIVI AD ASSEMBLEE"),
                       StileMsg::Esclamazione);
        return;
    }
    // The meeting, chosen as for its modification.
    bool scelta = false;
    // The choice runs inside ConComandiSospesi, like every dialog and error box below; it sets
    // preparata, which the data read just below uses.
    menu.ConComandiSospesi([&] {
        scelta = FSFDA::ScegliAssembleaPreparata(g, percorsi, preparata, inCorso, segnali, &menu);
    });
    // A cancelled choice produces nothing.
    if (!scelta) return;

    QString errore;
    const std::optional<DatiDocumenti> dati =
        LeggiDatiDocumenti(g, percorsi, NomeAssembleaCorrente(preparata), errore);
    if (!dati) {
        menu.ConComandiSospesi([&] { MostraErroreFile(g, errore); });
        return;
    }
    // With no owners there is nothing to address or list, whatever the document type.
    if (dati->condomini.isEmpty()) {
        menu.Messaggio(QStringLiteral("IL CONDOMINIO ") + dati->condominio +
                           QStringLiteral(" NON HA PROPRIETARI REGISTRATI"),
                       StileMsg::Esclamazione);
        return;
    }

    // A damaged register of addresses is told; the papers go on without it.
    if (!dati->erroreAnagrafe.isEmpty())
        menu.ConComandiSospesi([&] { MostraErroreFile(g, dati->erroreAnagrafe); });

    // The votes as the meeting kept them beside its minutes, in course or archived.
    QList<VotazioneVoce> votazioni;
    if (tipo == DocumentoAssemblea::RiepilogoVotazioni) {
        // The votes file is found from the minutes' text file path.
        const QString file = FileVotazioni(inCorso.FileVerbaleTXT);
        QByteArray contenuto;
        // A missing file leaves contenuto empty and falls through to the "no votes" check. Only a
        // failed read of an existing file stops the command here.
        if (QFileInfo(file).isFile()) {
            if (const EsitoFile e = LeggiFile(file, contenuto); !e.ok()) {
                menu.ConComandiSospesi([&] {
                    MostraErroreFile(g, TestoErroreConNome(QStringLiteral("RiepilogoVotazioni"),
                                                           file, e.errore));
                });
                return;
            }
        }
        votazioni = VotazioniDaBytes(contenuto);
        // The message names the second convocation's date.
        if (votazioni.isEmpty()) {
            menu.Messaggio(QStringLiteral("NON CI SONO VOTAZIONI REGISTRATE PER L'ASSEMBLEA DEL ") +
                               dati->seconda.data,
                           StileMsg::Esclamazione, TitoloMessaggi);
            return;
        }
    }

    QList<qsizetype> quali;
    QString destinatario;
    // Only the single notice asks for an owner. Cancelling, or a negative index, ends the command.
    // The owner's index goes into quali, and the owner's name goes into the proposed file name;
    // for the other types quali stays empty.
    if (tipo == DocumentoAssemblea::AvvisoSingolo) {
        FSCA scelta(g, g.Clic(), dati->condomini, &menu);
        if (menu.Apri(scelta) != QDialog::Accepted || scelta.Scelto() < 0) return;
        quali.append(scelta.Scelto());
        destinatario = dati->condomini[scelta.Scelto()].nome;
    }

    QString percorso;
    menu.ConComandiSospesi([&] {
        // The proposal joins the Documenti folder and NomeDocumento. The per-owner notices ask for
        // a folder instead of a .pdf file.
        percorso = scrivania.ChiediPercorsoSalvataggio(
            &menu, QStringLiteral("Salva ") + Descrizione(tipo).toLower(),
            CartellaProposta(percorsi) + QLatin1Char('/') +
                NomeDocumento(*dati, tipo, destinatario),
            tipo == DocumentoAssemblea::AvvisiSeparati ? QStringLiteral("Cartelle (*)")
                                                       : QStringLiteral("Documenti PDF (*.pdf)"));
    });
    // An empty path means the save was cancelled.
    if (percorso.isEmpty()) return;
    if (tipo == DocumentoAssemblea::AvvisiSeparati) {
        // The notices' date and the messages' time both come from the program's clock, not
        // directly from the system.
        const EsitoAvvisiSeparati fatti = ScriviAvvisiSeparati(
            g.disco, *dati, g.orologio->Adesso().date(), g.orologio->Adesso(), percorso);
        if (!fatti.esito.ok()) {
            menu.ConComandiSospesi([&] {
                MostraErroreFile(g, TestoErroreConNome(QStringLiteral("SalvaDocumento"),
                                                       fatti.esito.percorso, fatti.esito.errore));
            });
            return;
        }
        // The file notice is shown before the summary question.
        menu.AvvisoFile(fatti.esito);
        const int risposta = menu.Messaggio(
            QStringLiteral("GLI AVVISI SONO STATI SALVATI NELLA CARTELLA:\r\n\r\n") + percorso +
                QStringLiteral("\r\n\r\n") + fatti.riepilogo.Testo() +
                QStringLiteral("\r\n\r\nI MESSAGGI (.eml) SI APRONO E SI INVIANO CON IL "
                               "PROGRAMMA DI POSTA.\r\n\r\nVuoi aprire la cartella ?"),
            StileMsg::SiNo | StileMsg::Domanda, TitoloMessaggi);
        // The folder opens only on Si; if it cannot be opened, a message says so.
        if (risposta == RispostaMsg::Si && !scrivania.ApriDocumento(percorso))
            menu.Messaggio(QStringLiteral("NON E' STATO POSSIBILE APRIRE LA CARTELLA:\r\n\r\n") +
                               percorso,
                           StileMsg::Esclamazione, TitoloMessaggi);
        return;
    }
    // A name typed without a suffix gets ".pdf": "Avvisi" becomes "Avvisi.pdf". A name with any
    // other suffix keeps that suffix.
    if (QFileInfo(percorso).suffix().isEmpty()) percorso += QStringLiteral(".pdf");

    // Avvisi and AvvisoSingolo both go to PdfAvvisi; they differ only in quali, which is empty for
    // Avvisi and holds one index for AvvisoSingolo.
    const QByteArray pdf = tipo == DocumentoAssemblea::FoglioPresenze ? PdfFoglioPresenze(*dati)
                           : tipo == DocumentoAssemblea::RiepilogoVotazioni
                               ? PdfRiepilogoVotazioni(*dati, votazioni)
                               : PdfAvvisi(*dati, quali, g.orologio->Adesso().date());
    // As in ScriviPerCondomino, an empty PDF counts as a printer error and nothing is written.
    const EsitoFile esito = pdf.isEmpty() ? EsitoFile{ErroreFile::ErroreStampante, true, percorso}
                                          : g.disco.ScriviFileSicuro(percorso, pdf);
    if (!esito.ok()) {
        menu.ConComandiSospesi([&] {
            MostraErroreFile(
                g, TestoErroreConNome(QStringLiteral("SalvaDocumento"), percorso, esito.errore));
        });
        return;
    }
    menu.AvvisoFile(esito);
    const int risposta =
        menu.Messaggio(QStringLiteral("IL DOCUMENTO E' STATO SALVATO NEL FILE:\r\n\r\n") +
                           percorso + QStringLiteral("\r\n\r\nVuoi aprirlo ?"),
                       StileMsg::SiNo | StileMsg::Domanda, TitoloMessaggi);
    // The document opens only on Si, and a failure to open it is reported.
    if (risposta == RispostaMsg::Si && !scrivania.ApriDocumento(percorso))
        menu.Messaggio(QStringLiteral("NON E' STATO POSSIBILE APRIRE IL DOCUMENTO:\r\n\r\n") +
                           percorso,
                       StileMsg::Esclamazione, TitoloMessaggi);
}
