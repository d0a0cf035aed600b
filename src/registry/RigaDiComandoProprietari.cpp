/*
 * Runs the owners' import and export without a window and answers with an EsitoComando instead of
 * dialogs. Each command builds an Ambiente whose MessaggiRaccolti gathers what the store reports,
 * then checks the name and its input before anything is written. The import reads the sheet,
 * guesses its columns, creates the data folders, keeps a copy of any owners it replaces, and
 * writes the owners and then the contact details. The export reads the owners and the register and
 * writes one sheet. Gathered messages are appended to the error text, and the exit code is left to
 * the command.
 */
#include "RigaDiComandoProprietari.h"

#include "AccessoFile.h"
#include "Anagrafe.h"
#include "Avvio.h"
#include "FoglioElettronico.h"
#include "ImportaProprietari.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "Millesimi.h"
#include "NomeFileCondominio.h"
#include "Testo1252.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The store's reports, kept for the answer instead of shown.
class MessaggiRaccolti final : public Messaggi {
  public:
    // Only the low three bits of stile pick the button set; each text is flattened to one trimmed
    // line so it reads well on the standard error.
    int MostraMessaggio(const QString& testo, int stile, const QString&,
                        std::optional<QPoint>) override {
        testi << QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
        // The first button: OK, or Yes to a question.
        return (stile & 7) == StileMsg::SiNo || (stile & 7) == StileMsg::SiNoAnnulla
                   ? RispostaMsg::Si
                   : RispostaMsg::Ok;
    }
    QStringList testi;
};

struct Ambiente {
    MessaggiRaccolti messaggi;
    OrologioDiSistema orologio;
    // servizi holds messaggi and orologio, so both must stay declared above it and be built first.
    ServiziProgramma servizi{messaggi, orologio};
    Percorsi percorsi;
    CondominioInMano condominio;
    Ambiente(const QString& cartella, const QLocale& locale, const Disco& disco) {
        // The disk is set right after servizi is built, so every write of the command goes through
        // the one given.
        servizi.disco = disco;
        percorsi.ImpostaPercorsi(cartella);
        servizi.SeparatoreDecimale = SeparatoreDecimaleDi(locale);
    }
    EsitoComando Rifiuto(const QString& perche) const {
        EsitoComando e;
        e.codice = ComandoRifiutato;
        e.errore = perche;
        return ConIMessaggi(e);
    }
    // What the store said on the way (a write done whose folder could not be synced) goes to
    // the standard error too; the exit code stays the command's.
    EsitoComando ConIMessaggi(EsitoComando e) const {
        // Example: errore "X" with texts "A" and "B" gives "X\nA\nB"; with no errore it gives
        // "A\nB".
        for (const QString& t : messaggi.testi)
            e.errore += (e.errore.isEmpty() ? QString() : QStringLiteral("\n")) + t;
        return e;
    }
};

// The save window's rules for a condominium's file name, and a name the archive can hold.
QString ControllaNome(const QString& nome) {
    // Window rules run on the trimmed name, while the archive rule and the side-space test run on
    // the name as given; the message is put on one line and lowercased so that a CRLF message from
    // ControllaNomeFile fits the sentence.
    QString perche = ControllaNomeFile(nome.trimmed());
    if (perche.isEmpty() && !AdattaA1252(nome).Accettabile())
        perche = QStringLiteral("contiene caratteri che l'archivio non può registrare");
    if (perche.isEmpty() && nome.trimmed() != nome) perche = QStringLiteral("ha spazi ai lati");
    return perche.isEmpty() ? QString()
                            : QStringLiteral("Nome di condominio non valido (%1): %2")
                                  .arg(nome, perche.simplified().toLower());
}

bool Esiste(const Percorsi& percorsi, const QString& nome) {
    // A folder with the condominium's name does not count as existing.
    return QFileInfo(QDir(percorsi.CartellaCondominii).filePath(nome)).isFile();
}

} // namespace

EsitoComando ImportaDaRigaDiComando(const QString& cartella, const QLocale& locale,
                                    const QString& file, const QString& nome, int foglio,
                                    const Disco& disco) {
    Ambiente a(cartella, locale, disco);
    ServiziProgramma& servizi = a.servizi;
    const Percorsi& percorsi = a.percorsi;
    CondominioInMano& condominio = a.condominio;
    // The name is checked before the sheet is read, so a bad name costs no reading and writes
    // nothing.
    if (QString perche = ControllaNome(nome); !perche.isEmpty()) return a.Rifiuto(perche);
    // The user's sheet number counts from 1, so 2 reads index 1; 0 or less leaves the choice to
    // FoglioPredefinito.
    const EsitoFoglio letto = LeggiFileFoglio(file, foglio > 0 ? foglio - 1 : FoglioPredefinito);
    if (!letto.ok())
        return a.Rifiuto(QStringLiteral("%1 non si può importare: %2").arg(file, letto.errore));
    const SceltaColonne scelta = IndovinaColonne(letto.foglio);
    ProprietariDalFoglio p =
        CostruisciProprietari(letto.foglio, scelta, servizi.SeparatoreDecimale);
    // Every refusal up to here comes before any folder or file is made.
    if (QString perche = ControllaImportazione(p, scelta); !perche.isEmpty())
        return a.Rifiuto(QStringLiteral("%1 non si può importare: %2").arg(file, perche));

    for (const QString& c : {percorsi.PercorsoProgramma, percorsi.CartellaDati,
                             percorsi.CartellaProprietari, percorsi.CartellaCondominii})
        if (!CreaCartella(servizi, c, true))
            return a.Rifiuto(QStringLiteral("Cartella dei dati "
                                            "non utilizzabile."));
    // Taken before any write, so the choice between a new and a replaced condominium holds for the
    // whole command.
    const bool nuovo = !Esiste(percorsi, nome);
    // The owners being replaced are kept first: without the copy nothing is replaced.
    std::optional<QString> copia;
    // For a new condominium copia stays without a value and no copy is tried.
    if (!nuovo && !(copia = ConservaCondominio(servizi, percorsi, nome)))
        return a.Rifiuto(QStringLiteral("Proprietari di %1 non registrati.").arg(nome));
    // Both branches write these owners; only a new condominium also gets its name-and-address
    // file, and an existing one keeps its own.
    condominio.Proprietari = p.proprietari;
    if (nuovo) {
        // A new condominium's owners and its name as one step: never one without the other.
        RigaDescrizione riga;
        riga.Testo = nome;
        riga.FineRiga = "\r\n";
        // Emptied first so that the description holds exactly one line, the name.
        condominio.RigheCondominio.Svuota();
        condominio.RigheCondominio.Aggiungi(riga);
        if (!ScriviCondominio(servizi, percorsi, condominio, nome))
            return a.Rifiuto(QStringLiteral("Condominio %1 non registrato.").arg(nome));
    } else if (!LeggiScriviProprietari(servizi, condominio, ModoScrivi,
                                       QDir(percorsi.CartellaProprietari).filePath(nome))) {
        return a.Rifiuto(QStringLiteral("Proprietari di %1 non registrati.").arg(nome));
    }
    EsitoComando e;
    // Example: a new condominium Aurora gives "Condominio Aurora (nuovo): " followed by the
    // summary.
    e.uscita = QStringLiteral("Condominio %1%2: %3\n")
                   .arg(nome, nuovo ? QStringLiteral(" (nuovo)") : QString(),
                        TestoRiepilogo(p, servizi.SeparatoreDecimale));
    if (copia && !copia->isEmpty())
        e.uscita += QStringLiteral("I proprietari precedenti sono conservati in %1\n")
                        .arg(QDir::toNativeSeparators(*copia));
    // Reported only when the user named the sheet; with 0 the hidden flag of the sheet read is not
    // looked at.
    if (foglio > 0 && letto.nascosti.value(letto.indice))
        e.uscita += QStringLiteral("Il foglio %1 (%2) è nascosto nel file: importato perché "
                                   "richiesto.\n")
                        .arg(foglio)
                        .arg(Citazione(letto.foglio.nome));
    // The owners' details in the sheet's own columns go into the condominium's register.
    if (const ColonneRecapito colonne = TrovaColonneRecapito(letto.foglio, scelta);
        !colonne.Nessuna()) {
        Anagrafe anagrafe;
        QString errore;
        EsitoFile scritto;
        // The register is read first so that the new details are added to what it already holds; a
        // read failure leaves its reason in errore.
        if (LeggiAnagrafe(percorsi, nome, anagrafe, errore)) {
            const int conDettagli = AggiungiRecapiti(letto.foglio, colonne, p, anagrafe);
            scritto = ScriviAnagrafe(servizi.disco, percorsi, nome, anagrafe);
            MostraAvvisoFile(servizi, scritto);
            if (scritto.ok())
                e.uscita += QStringLiteral("Recapiti di %1 proprietari (%2) registrati.\n")
                                .arg(conDettagli)
                                .arg(colonne.Intestazioni().join(QStringLiteral(", ")));
            else
                errore = DescrizioneErrore(scritto.errore);
        }
        // The owners are already written at this point, so a register failure turns the answer
        // into a refusal without undoing them.
        if (!errore.isEmpty()) {
            e.codice = ComandoRifiutato;
            e.errore = QStringLiteral("Recapiti non registrati: %1").arg(errore);
        }
    }
    // Notes go to the output even when the register was refused.
    for (const NotaRiga& n : p.note)
        e.uscita += TestoNota(n) + QLatin1Char('\n');
    // A refusal's code 1 wins over code 3 for discarded rows.
    if (e.codice != ComandoEseguito) return a.ConIMessaggi(e);
    if (const int scartate = p.Scartate(); scartate > 0) {
        e.codice = ComandoConRigheScartate;
        e.errore = scartate == 1
                       ? QStringLiteral("1 riga scartata: vedere le note.")
                       : QStringLiteral("%1 righe scartate: vedere le note.").arg(scartate);
    }
    return a.ConIMessaggi(e);
}

EsitoComando EsportaDaRigaDiComando(const QString& cartella, const QLocale& locale,
                                    const QString& nome, const QString& file, const Disco& disco) {
    Ambiente a(cartella, locale, disco);
    ServiziProgramma& servizi = a.servizi;
    const Percorsi& percorsi = a.percorsi;
    CondominioInMano& condominio = a.condominio;
    const QString fileProprietari = QDir(percorsi.CartellaProprietari).filePath(nome);
    // An invalid name, a missing condominium file and a missing owners file all give the same
    // answer.
    if (!ControllaNome(nome).isEmpty() || !Esiste(percorsi, nome) ||
        !QFileInfo(fileProprietari).isFile())
        return a.Rifiuto(QStringLiteral("Il condominio %1 non c'è nella cartella dei dati %2.")
                             .arg(nome, QDir::toNativeSeparators(percorsi.PercorsoProgramma)));
    const FormatoFoglio formato = FormatoDaNomeFile(file);
    if (!EstensioneDaScrivere(file))
        return a.Rifiuto(QStringLiteral("Il file da scrivere deve finire in .csv, .xlsx o .ods: "
                                        "%1.")
                             .arg(file));
    // Nothing is written before ScriviFileSicuro, so each refusal up to there leaves the target
    // file untouched.
    if (!LeggiScriviProprietari(servizi, condominio, ModoLeggi, fileProprietari))
        return a.Rifiuto(QStringLiteral("Proprietari di %1 illeggibili.").arg(nome));
    Foglio foglio = FoglioDaProprietari(condominio.Proprietari, nome, servizi.SeparatoreDecimale);
    Anagrafe anagrafe;
    QString errore;
    // A register that cannot be read is reported, not left out without a word.
    if (!LeggiAnagrafe(percorsi, nome, anagrafe, errore))
        return a.Rifiuto(QStringLiteral("Recapiti di %1 illeggibili: %2").arg(nome, errore));
    AggiungiColonneRecapito(foglio, condominio.Proprietari, anagrafe);
    const QByteArray dati = ScriviFoglio(foglio, formato);
    // MostraAvvisoFile runs only after a write that succeeded and routes a folder-sync warning
    // into messaggi; ConIMessaggi then puts it on the error text while the code stays
    // ComandoEseguito.
    const EsitoFile scritto = servizi.disco.ScriviFileSicuro(file, dati);
    if (!scritto.ok())
        return a.Rifiuto(QStringLiteral("%1 non si può scrivere: %2")
                             .arg(file, DescrizioneErrore(scritto.errore)));
    MostraAvvisoFile(servizi, scritto);
    EsitoComando e;
    // Built only to reuse TestoRiepilogo's summary, with the total summed from the owners just
    // written.
    ProprietariDalFoglio scritti;
    scritti.proprietari = condominio.Proprietari;
    scritti.totale = SommaMillesimi(condominio.Proprietari, servizi.SeparatoreDecimale);
    e.uscita = QStringLiteral("Condominio %1: %2, scritti in %3\n")
                   .arg(nome, TestoRiepilogo(scritti, servizi.SeparatoreDecimale), file);
    return a.ConIMessaggi(e);
}
