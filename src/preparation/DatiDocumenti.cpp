/*
 * Gathers what the meeting's papers print from a prepared meeting's files: the agenda, the meeting
 * data and its optional mode file, the condominium's description, the owners list and register,
 * and the proxy marks of a meeting in course. LeggiDatiDocumenti reads these in that order into
 * one DatiDocumenti and stops at the first required file that cannot be read. The register and the
 * marks are exceptions: their failure only leaves fields empty. The description helpers turn a
 * Convocazione into the sentence the notices print, with placeholders to fill in by hand for
 * whatever is missing.
 */
#include "DatiDocumenti.h"

#include "AccessoFile.h"
#include "Assemblee.h"
#include "FrasiDocumenti.h"
#include "FunNum.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"

#include <QDir>
#include <QFileInfo>

namespace F = FrasiDocumenti;

namespace {

// The whole file, or the report of why it cannot be read.
bool Leggi(const QString& percorso, QByteArray& contenuto, QString& errore) {
    // The error text is labelled "DocumentiAssemblea" and names the file that failed.
    const EsitoFile esito = LeggiFile(percorso, contenuto);
    if (!esito.ok())
        errore = TestoErroreConNome(QStringLiteral("DocumentiAssemblea"), percorso, esito.errore);
    return esito.ok();
}

template <class R> Elenco<R> Records(const QByteArray& c) {
    Elenco<R> elenco;
    ElencoDaBytes(c, elenco);
    return elenco;
}

} // namespace

const Recapito* CondominoDocumento::IndirizzoPostale() const {
    // Returns the first addressee with a postal address, in the register's order; with none, or an
    // empty list, it returns nullptr.
    for (const Recapito& r : destinatari)
        if (r.HaIndirizzoPostale()) return &r;
    return nullptr;
}

std::optional<QDate> Convocazione::Data() const {
    // The format is strict: a placeholder such as "00-00-" or a blank text fails to parse and
    // gives no date.
    const QDate d = QDate::fromString(PulisciStringa(data), QStringLiteral("dd-MM-yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString DatiDocumenti::Tipo() const {
    return straordinaria ? F::TipoStraordinaria : F::TipoOrdinaria;
}

QString DatiDocumenti::TotaleMillesimi() const {
    SommaEsattaMillesimi totale;
    for (const CondominoDocumento& c : condomini)
        totale.Aggiungi(c.valore);
    return totale.Testo(separatoreDecimale);
}

QString DataEstesa(const QDate& data) {
    // dayOfWeek runs from 1 (Monday) to 7 and month from 1 to 12, so both are shifted down by one
    // to index the phrase arrays.
    return F::GiorniDellaSettimana[static_cast<size_t>(data.dayOfWeek() - 1)] + QLatin1Char(' ') +
           QString::number(data.day()) + QLatin1Char(' ') +
           F::Mesi[static_cast<size_t>(data.month() - 1)] + QLatin1Char(' ') +
           QString::number(data.year());
}

QString DescriviConvocazione(const Convocazione& c) {
    const std::optional<QDate> data = c.Data();
    const QString giorno = data ? DataEstesa(*data) : F::VuotoData;
    // Without a real date, the time is also left to fill in by hand, even when one is stored.
    const QString ora = data && !c.ora.isEmpty() ? c.ora : F::VuotoOra;
    const QString luogo = c.luogo.isEmpty() ? F::VuotoLuogo : c.luogo;
    return giorno + F::AlleOre + ora + F::Presso + luogo;
}

QString DescriviConvocazione(const Convocazione& c, const ModalitaAssemblea& m) {
    if (m.InPresenza()) return DescriviConvocazione(c);
    // A platform made only of spaces counts as none and drops the whole platform phrase.
    const QString piattaforma = m.piattaforma.trimmed();
    const QString video = F::InVideoconferenza +
                          (piattaforma.isEmpty() ? QString() : F::SullaPiattaforma + piattaforma);
    if (m.modalita == Modalita::Mista) return DescriviConvocazione(c) + F::E + video;
    // Only the videoconference case remains here: the date and time are followed by the video
    // phrase, with no place.
    const std::optional<QDate> data = c.Data();
    return (data ? DataEstesa(*data) : F::VuotoData) + F::AlleOre +
           (data && !c.ora.isEmpty() ? c.ora : F::VuotoOra) + QLatin1Char(' ') + video;
}

namespace {

// The marks the meeting in course keeps in its working folder: the givers whose proxy was
// recorded beyond art. 67, and the holders their proxies name. A folder that is not there,
// or files that cannot be read, mark nobody.
void SegnaDelegheOltreLimiti(const Percorsi& g, const NomeAssemblea& nome, DatiDocumenti& d) {
    // The folder name joins the minutes prefix, the meeting's date and the condominium, with one
    // space before the condominium.
    const QDir cartella(g.CartellaInCorso + QLatin1Char('/') +
                        QLatin1String(NomiFissi::PrefissoVerbale) + nome.data + QLatin1Char(' ') +
                        nome.condominio);
    QByteArray segni, deleghe;
    // As the meeting in course names it (AssembleaInCorso).
    const QString fileSegni = cartella.filePath(QStringLiteral("DelegheOltreLimiti.txt"));
    // With no marks file, or with either file unreadable, every owner stays unmarked and nothing
    // is reported.
    if (!QFileInfo(fileSegni).isFile() || !LeggiFile(fileSegni, segni).ok() ||
        !LeggiFile(cartella.filePath(QLatin1String(NomiFissi::FileDeleghe)), deleghe).ok())
        return;
    const Elenco<Delega> elenco = Records<Delega>(deleghe);
    // Each line holds an owner's number, and lines that are not integers are skipped. When several
    // proxies name the same giver, the last one's holder is kept.
    for (const QByteArray& riga : segni.split('\n')) {
        bool ok = false;
        const int numero = riga.trimmed().toInt(&ok);
        if (!ok) continue;
        for (const Delega& x : elenco)
            if (x.NumeroDelegante == numero)
                for (CondominoDocumento& c : d.condomini)
                    if (c.numero == numero) c.delegaOltreLimiti = x.Delegato.Pulito();
    }
}

} // namespace

std::optional<DatiDocumenti> LeggiDatiDocumenti(const ServiziProgramma& servizi, const Percorsi& g,
                                                const QString& nomeAssemblea, QString& errore) {
    // A meeting name that cannot be parsed is reported as its agenda file not being found.
    const std::optional<NomeAssemblea> nome = AnalizzaNomeAssemblea(nomeAssemblea);
    if (!nome) {
        errore = TestoErroreConNome(QStringLiteral("DocumentiAssemblea"),
                                    PercorsoAgenda(g, nomeAssemblea), ErroreFile::FileNonTrovato);
        return std::nullopt;
    }
    DatiDocumenti d;
    d.condominio = nome->condominio;
    d.separatoreDecimale = servizi.SeparatoreDecimale;
    // The second convocation's date and time come from the meeting's own name; its place comes
    // from the data file below.
    d.seconda.data = nome->data;
    d.seconda.ora = nome->ora;

    // One buffer is reused for each file in turn, so each file's records are taken out before the
    // next read replaces them.
    QByteArray c;
    if (!Leggi(PercorsoAgenda(g, nomeAssemblea), c, errore)) return std::nullopt;
    for (const VoceODG& v : Records<VoceODG>(c))
        if (!v.Testo.Vuoto()) d.ordineDelGiorno.append({v.Numero.Pulito(), v.Testo.Pulito()});

    if (!Leggi(PercorsoDati(g, nomeAssemblea), c, errore)) return std::nullopt;
    const DatiAssemblea dati = DatiAssembleaDaBytes(c);
    d.straordinaria = dati.Straordinaria != 0;
    d.seconda.luogo = dati.LuogoSecondaConvocazione.Pulito();
    d.prima.data = dati.DataPrimaConvocazione.Pulito();
    d.prima.ora = dati.OraPrimaConvocazione.Pulito();
    d.prima.luogo = dati.LuogoPrimaConvocazione.Pulito();
    // A notice that left out the platform of a meeting by videoconference would be wrong:
    // a file of the mode that cannot be read stops the papers, as the others do.
    const QString modalita = FileModalitaAssemblea(g.CartellaDatiAssemblee, nomeAssemblea);
    // A missing mode file keeps the default mode; a mode file that exists but cannot be read fails
    // like the other files.
    if (QFileInfo::exists(modalita)) {
        if (!Leggi(modalita, c, errore)) return std::nullopt;
        d.modalita = ModalitaDaBytes(c);
    }

    if (!Leggi(g.CartellaCondominii + QLatin1Char('/') + d.condominio, c, errore))
        return std::nullopt;
    for (const RigaDescrizione& r : Records<RigaDescrizione>(c))
        if (const QString t = CompattaSpazi(r.Testo.Pulito()); !t.isEmpty())
            d.intestazione.append(t);

    if (!Leggi(g.CartellaProprietari + QLatin1Char('/') + d.condominio, c, errore))
        return std::nullopt;
    // The owners file above must read, but a register that cannot be read only fills
    // erroreAnagrafe, and the papers go on without addressees.
    Anagrafe anagrafe;
    LeggiAnagrafe(g, d.condominio, anagrafe, d.erroreAnagrafe);
    const Elenco<Proprietario> proprietari = Records<Proprietario>(c);
    // Elenco counts from 1. An owner with no name is skipped but keeps his position, so after a
    // blank third owner the next one is numbered 4.
    for (int i = 1; i <= proprietari.n(); ++i) {
        const Proprietario& p = proprietari[i];
        if (p.Nome.Vuoto()) continue;
        // Read with either separator, shown with the system's.
        const double valore = ValoreMillesimi(p.Millesimi.Pulito(), servizi.SeparatoreDecimale);
        CondominoDocumento condomino{
            i, p.Nome.Pulito(), TestoMillesimi(valore, servizi.SeparatoreDecimale), valore, {}};
        // The register is matched by the owner's cleaned name; with no match, his addressees stay
        // empty.
        if (const SchedaAnagrafe* s = anagrafe.Di(condomino.nome))
            condomino.destinatari = s->Destinatari();
        d.condomini.append(condomino);
    }
    // The marks are applied last, once every owner has his number.
    SegnaDelegheOltreLimiti(g, *nome, d);
    return d;
}
