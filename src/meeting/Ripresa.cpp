#include "Ripresa.h"

#include "AccessoFile.h"
#include "AperturaVerbale.h"
#include "AssembleaInCorso.h"
#include "Assemblee.h"
#include "MDQRV.h"
#include "MSQRV.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

// The size a working file of records must be a multiple of (0: any size).
bool MultiploDi(const QString& file, qint64 dimensione) {
    const qint64 n = QFileInfo(file).size();
    return n % dimensione == 0;
}

QString NomeFile(const QString& percorso) {
    return QFileInfo(percorso).fileName();
}

// What the records of a working file hold must be what the program writes: else the name of
// the file's trouble.
QString ContenutoDiLavoro(const FileInCorso& f) {
    const QString rovinato = QStringLiteral("il file %1 è danneggiato");
    auto leggi = [](const QString& percorso) {
        QByteArray c;
        if (QFileInfo(percorso).isFile()) LeggiFile(percorso, c);
        return c;
    };
    Elenco<Presente> presenti;
    ElencoDaBytes(leggi(f.FilePresenti), presenti);
    for (int i = 1; i <= presenti.n(); ++i) {
        const Presente& p = presenti[i];
        const QString voto = p.Voto.Pulito();
        if (p.Numero != i || p.Presenza < NonChiamato || p.Presenza > Rappresentato ||
            !std::isfinite(p.Millesimi) || p.DetieneDeleghe > 1 ||
            (!voto.isEmpty() && voto != QLatin1String("S") && voto != QLatin1String("N") &&
             voto != QLatin1String("A")))
            return rovinato.arg(NomeFile(f.FilePresenti));
    }
    Elenco<DelegatoEsterno> esterni;
    ElencoDaBytes(leggi(f.FileDelegatiEsterni), esterni);
    for (int k = 1; k <= esterni.n(); ++k)
        if (esterni[k].Numero != BaseCodiceDelegatoEsterno + k)
            return rovinato.arg(NomeFile(f.FileDelegatiEsterni));
    Elenco<Delega> deleghe;
    ElencoDaBytes(leggi(f.FileDeleghe), deleghe);
    for (const Delega& d : deleghe) {
        const int c = d.NumeroDelegato;
        const bool esterno =
            c > BaseCodiceDelegatoEsterno && c <= BaseCodiceDelegatoEsterno + esterni.n();
        if (d.NumeroDelegante < 1 || d.NumeroDelegante > presenti.n() ||
            (!esterno && (c < 1 || c > presenti.n())))
            return rovinato.arg(NomeFile(f.FileDeleghe));
    }
    return QString();
}

// Past the roll call the minutes text is the meeting's own record: without it the archived
// minutes would start at the next item. Minutes already archived as rich text open as they
// are; otherwise the text is missing.
bool VerbaleDaRiscrivere(const FileInCorso& f, int16_t stato) {
    if (stato == 0 || QFileInfo(f.FileVerbaleTXT).isFile()) return false;
    QByteArray rtf;
    return stato > 0 || !QFileInfo(f.FileVerbaleRTF).isFile() ||
           !LeggiFile(f.FileVerbaleRTF, rtf).ok() ||
           !VerbaleGiaArchiviato(f.CartellaAssembleaInCorso, rtf);
}

} // namespace

QString PrimaCartellaInterrotta(const QString& cartellaInCorso) {
    const QStringList cartelle =
        QDir(cartellaInCorso)
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& c : cartelle)
        if (!CartellaRimossa(c)) return c;
    return QString();
}

QString TestoDomandaRipresa(const QString& nome) {
    return QStringLiteral(
               "ATTENZIONE !\r\n\r\nIl verbale relativo all'assemblea del condominio \r\n") +
           nome.mid(18) + QStringLiteral(" in data: ") + nome.mid(8, 10) +
           QStringLiteral("\r\nnon risulta terminato.\r\n\r\nPROSEGUO DAL PUNTO DOVE E' STATO "
                          "INTERROTTO ?");
}

QString TestoVerbaleRiscritto(const QString& nomeFile, bool puntiPersi) {
    return QStringLiteral("IL TESTO DEL VERBALE (") + nomeFile +
           QStringLiteral(") MANCAVA.\r\n\r\nL'APERTURA DEL VERBALE E' STATA RICOSTRUITA "
                          "DALL'APPELLO (PRESENTI, PRESIDENTE E SEGRETARIO) E L'ASSEMBLEA "
                          "RIPRENDE DAL PUNTO DOVE E' STATA INTERROTTA.") +
           (puntiPersi ? QStringLiteral("\r\n\r\nI TESTI DEI PUNTI GIA' TRATTATI NON SI POSSONO "
                                        "RICOSTRUIRE: CONTROLLARE IL VERBALE.")
                       : QString());
}

QString ControllaCartellaDiLavoro(const Percorsi& p, const FileInCorso& f) {
    const QString manca = QStringLiteral("manca il file %1");
    const QString rovinato = QStringLiteral("il file %1 è danneggiato");
    struct Atteso {
        const QString& file;
        qint64 dimensione;
    };
    const Atteso attesi[] = {
        {f.FilePresidenteSegretario, PresidenteSegretario::Dimensione},
        {f.FilePresenti, Presente::Dimensione},
        {f.FileDeleghe, Delega::Dimensione},
        {f.FileDelegatiEsterni, DelegatoEsterno::Dimensione},
    };
    if (!QFileInfo(f.FileStato).isFile()) return manca.arg(NomeFile(f.FileStato));
    if (QFileInfo(f.FileStato).size() != StatoAssemblea::Dimensione)
        return rovinato.arg(NomeFile(f.FileStato));

    // The step and the agenda it refers to.
    QByteArray stato;
    if (!LeggiFile(f.FileStato, stato).ok()) return rovinato.arg(NomeFile(f.FileStato));
    StatoAssemblea s;
    LettoreRecord l(stato.constData(), stato.size());
    s.Leggi(l);
    for (const Atteso& a : attesi) {
        // A roll call stopped while its folder was being made misses the files not yet
        // written; they are made again, empty, when it resumes.
        if (!QFileInfo(a.file).isFile()) {
            if (s.Stato == 0) continue;
            return manca.arg(NomeFile(a.file));
        }
        if (!MultiploDi(a.file, a.dimensione)) return rovinato.arg(NomeFile(a.file));
    }
    const QString odg = PercorsoODG(p, f, s);
    if (odg.isEmpty() || !QFileInfo(odg).isFile())
        return QStringLiteral("manca l'ordine del giorno dell'assemblea (%1)").arg(odg);
    if (QFileInfo(odg).size() % VoceODG::Dimensione != 0) return rovinato.arg(NomeFile(odg));
    const qint64 voci = QFileInfo(odg).size() / VoceODG::Dimensione;
    if (voci < 1) return QStringLiteral("l'ordine del giorno dell'assemblea è vuoto");
    if (!(s.Stato >= 0 && s.Stato <= voci) && s.Stato != -(voci + 1) && s.Stato != StatoDeserta)
        return QStringLiteral(
                   "il punto raggiunto (%1) non corrisponde all'ordine del giorno di %2 voci")
            .arg(s.Stato)
            .arg(voci);
    if (s.Stato != 0 && QFileInfo(f.FilePresenti).size() == 0)
        return QStringLiteral("l'elenco dei presenti è vuoto");
    if (s.Stato > 0 && !QFileInfo(f.FileNoteTMP).isFile())
        return manca.arg(NomeFile(f.FileNoteTMP));
    return ContenutoDiLavoro(f);
}

void CercaRipresa(OggettiCatena c, const ServiziRipresa& servizi) {
    // What a removal stopped midway left goes first, quietly.
    PulisciCartelleRimosse(c.percorsi.CartellaInCorso);
    const QString nome = PrimaCartellaInterrotta(c.percorsi.CartellaInCorso);
    if (nome.isEmpty()) return;
    c.inCorso.CartellaAssembleaInCorso = c.percorsi.CartellaInCorso + QLatin1Char('/') + nome;
    c.inCorso.ImpostaFileAssembleaInCorso();
    c.inCorso.ImpostaFileVerbale(c.percorsi.CartellaVerbali, nome);

    if (c.servizi.MostraMessaggio(TestoDomandaRipresa(nome), 36, QStringLiteral("DELEGA")) !=
        RispostaMsg::Si) {
        CancellaAssembleaInCorso(c.inCorso);
        return;
    }
    // A step stopped after its journal was written is completed first.
    const EsitoFile completato =
        c.servizi.disco.CompletaPassoInterrotto(c.inCorso.CartellaAssembleaInCorso);
    MostraAvvisoFile(c.servizi, completato);
    const QString difetto =
        completato.ok() ? ControllaCartellaDiLavoro(c.percorsi, c.inCorso)
                        : QStringLiteral("il passo interrotto non si può completare (%1)")
                              .arg(TestoErroreConNome(QStringLiteral("Scrittura"),
                                                      completato.percorso, completato.errore));
    if (!difetto.isEmpty()) {
        // Nothing is deleted: the data stay for whoever can mend them, and the question
        // comes back at the next start, where "No" removes the folder.
        c.servizi.MostraMessaggio(QStringLiteral("IMPOSSIBILE RIPRENDERE L'ASSEMBLEA:\r\n\r\n") +
                                      difetto + QStringLiteral(".\r\n\r\nCartella: ") +
                                      c.inCorso.CartellaAssembleaInCorso,
                                  StileMsg::Ok | StileMsg::Critico, QStringLiteral("Errore "));
        return;
    }

    c.segnali.RipresaInCorso = StatoRipresa::DaRicaricare;
    c.segnali.MantieniVerbale = VerbalePrecedente::Mantieni;
    LeggiScriviStato(c.servizi, c.inCorso, ModoLeggi);
    if (c.inCorso.StatoAssemblea.Stato == 0) {
        AssembleaInCorso assemblea(*c.servizi.messaggi, c.servizi.disco,
                                   c.servizi.SeparatoreDecimale);
        assemblea.ImpostaFile(FileDiLavoroDi(c.inCorso));
        assemblea.CompletaFileMancanti();
    }
    LeggiScriviPresidenteSegretario(c.servizi, c.inCorso, ModoLeggi);

    // The meeting's identity and data come from its agenda's name, so that the minutes
    // and the agenda editor find them as in an uninterrupted run.
    const QString nomeAssemblea = QFileInfo(PercorsoODG(c.percorsi, c.inCorso)).fileName();
    if (const auto parti = AnalizzaNomeAssemblea(nomeAssemblea)) {
        c.preparata.AssembleaCorrente.Condominio = parti->condominio;
        c.preparata.AssembleaCorrente.DataSecondaConvocazione = parti->data;
        c.preparata.AssembleaCorrente.OraSecondaConvocazione = parti->ora;
        const QString dati = c.percorsi.CartellaDatiAssemblee + QLatin1Char('/') + nomeAssemblea +
                             QLatin1String(NomiFissi::SuffissoDatiAssemblea);
        if (QFileInfo(dati).isFile())
            LeggiScriviDatiAssemblea(c.servizi, c.percorsi, c.preparata, ModoLeggi, dati);
    }

    const int stato = c.inCorso.StatoAssemblea.Stato;
    if (VerbaleDaRiscrivere(c.inCorso, c.inCorso.StatoAssemblea.Stato)) {
        // The work of the meeting is in its state files: the minutes' opening is written again
        // from the roll call, and the reopened window records the restart after it. Not
        // written (reported), the folder stays for the next start.
        if (!RiscriviAperturaVerbale(c)) {
            c.segnali.RipresaInCorso = StatoRipresa::Nessuna;
            return;
        }
        const bool puntiPersi = stato > 1 || (stato < 0 && stato != StatoDeserta);
        c.servizi.MostraMessaggio(
            TestoVerbaleRiscritto(NomeFile(c.inCorso.FileVerbaleTXT), puntiPersi),
            StileMsg::Ok | StileMsg::Informazione, QStringLiteral("ATTENZIONE"));
    }
    if (stato > 0) {
        if (servizi.Votazione) servizi.Votazione();
    } else if (stato == 0) {
        if (servizi.Appello) servizi.Appello();
    } else if (servizi.Editor) {
        servizi.Editor();
    }
}
