/*
 * Composes the opening of a meeting's minutes and puts it in place. TestoAperturaVerbale builds an
 * AggiuntaVerbale record by record through the Stampa helper, adding each bold title to
 * `grassetto` as it prints it; the helpers lay out the address block and the numbered list of
 * those present. ScriviAperturaVerbale first has ConservaVerbalePrecedente copy any kept minutes
 * aside, then hands the new text to the meeting's ApriVerbale. RiscriviAperturaVerbale reloads the
 * working folder into a fresh AssembleaInCorso and rewrites the text with the deserted hour left
 * blank.
 */
#include "AperturaVerbale.h"

#include "AccessoFile.h"
#include "AssembleaInCorso.h"
#include "Assemblee.h"
#include "FrasiApertura.h"
#include "FunNum.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "RiepilogoVoti.h"
#include "RigheVerbale.h"
#include "TestiVideoconferenza.h"
#include "TestiVotazione.h"
#include "Totali.h"

#include <QFileInfo>
#include <algorithm>

namespace F = FrasiApertura;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The opening is composed as the minutes are printed: each record is written followed by
// a line break, so a record that is itself a line break leaves two blank lines.
struct Stampa {
    AggiuntaVerbale& a;
    // The default empty record prints as one line break alone.
    void operator()(const QString& testo = QString()) const { a.record << testo; }
    // A paragraph goes through FormattaRighe and is added as a single record.
    void Paragrafo(const QString& testo) const { a.record << FormattaRighe(testo); }
};

// Negative counts give no blanks: Spazi(70 - 82) is "", so a line wider than 70 starts at the
// margin.
QString Spazi(qsizetype n) {
    return QString(std::max<qsizetype>(n, 0), QLatin1Char(' '));
}

// The trimmed text, or blanks to be filled in by hand.
QString OSpazi(const QString& testo, const QString& vuoto) {
    // A filled value gets a trailing blank before the next phrase: "12/03" gives "12/03 "; an
    // empty or all-blank one gives `vuoto` instead.
    const QString t = PulisciStringa(testo);
    return t.isEmpty() ? vuoto : t + QLatin1Char(' ');
}

void StampaIndirizzo(const Stampa& t, const Elenco<RigaDescrizione>& indirizzo) {
    // The longest of the label and the compacted lines sets the indent, so the longest line ends
    // at column 70: a 30-character line gets 40 blanks before every line.
    qsizetype l = F::EtichettaIndirizzo.size();
    for (const RigaDescrizione& r : indirizzo)
        l = std::max(l, CompattaSpazi(r.Testo.Grezzo()).size());
    const QString rientro = Spazi(70 - l);
    t(rientro + F::EtichettaIndirizzo);
    for (const RigaDescrizione& r : indirizzo)
        t(rientro + CompattaSpazi(r.Testo.Grezzo()));
}

void StampaPresenti(const Stampa& t, const Elenco<Presente>& presenti, const QString& separatore,
                    int teste) {
    // `w` is the names' column and `d` the delegates' column; only those in person or represented
    // are measured, as only they are listed.
    int w = 0, d = 0;
    for (const Presente& p : presenti) {
        if (p.Presenza == PresenteDiPersona || p.Presenza == Rappresentato)
            w = std::max<int>(w, p.Nome.Pulito().size());
        if (p.Presenza == Rappresentato) d = std::max<int>(d, p.Delegato.Pulito().size());
    }
    // Row numbers are zero-padded to the digits of the head count, e.g. 2 digits for 12 present.
    const int k = ContaCifre(teste);
    if (teste > 0) t(F::IntestazionePresenti);
    // Cut the delegates' column first, then the names, until a line fits in 75 columns.
    for (int passo = 1; passo <= 200 && k + w + d + 20 > 75; ++passo) {
        if (passo % 2 == 1 && d != 0)
            --d;
        else
            w = std::max(w - 1, 0);
    }
    int r = 0;
    for (const Presente& p : presenti) {
        if (p.Presenza != PresenteDiPersona && p.Presenza != Rappresentato) continue;
        ++r;
        const bool delega = p.Presenza == Rappresentato;
        // Names and delegates are padded to their column and cut at it; a row with no delegate
        // keeps the blanks so the millesimi stay aligned.
        QString riga = NumeroConZeri(r, k) + QStringLiteral(") ") +
                       AllineaSinistra(p.Nome.Pulito(), w).left(w) + QLatin1Char(' ') +
                       (delega ? QStringLiteral("d.") : QStringLiteral("  ")) +
                       AllineaSinistra(delega ? p.Delegato.Pulito() : QString(), d).left(d) +
                       QLatin1Char(' ') + AllineaDestra(TestoMillesimi(p.Millesimi, separatore), 8);
        if (r == 1) riga += F::CodaPrimaRiga;
        t(riga);
    }
    t(CRLF);
}

// The mark goes before the extension; when that name is taken, " (2)", " (3)" and so on are added
// until a free one is found.
QString NomeCopia(const QString& percorso, const QString& marca) {
    const QFileInfo f(percorso);
    const QString base = f.path() + QLatin1Char('/') + f.completeBaseName() + marca;
    QString nome = base + QLatin1Char('.') + f.suffix();
    for (int i = 2; QFileInfo::exists(nome); ++i)
        nome = base + QStringLiteral(" (") + QString::number(i) + QStringLiteral(").") + f.suffix();
    return nome;
}

// The condominium's name and address lines, read for the opening's address block (the
// condominium in hand is not touched).
CondominioInMano IndirizzoDi(OggettiCatena c) {
    CondominioInMano condominio;
    // The file read is the condominium's name inside the condominiums' folder.
    LeggiScriviRigheCondominio(c.servizi, condominio, ModoLeggi,
                               c.percorsi.CartellaCondominii + QLatin1Char('/') +
                                   c.preparata.AssembleaCorrente.Condominio.Pulito());
    return condominio;
}

} // namespace

AggiuntaVerbale TestoAperturaVerbale(const ServiziProgramma& servizi,
                                     const Elenco<RigaDescrizione>& indirizzo,
                                     const AssembleaPreparata& preparata,
                                     const AssembleaInCorso& assemblea, bool costituita,
                                     const QTime& ora) {
    AggiuntaVerbale a;
    const Stampa t{a};
    const DatiAssemblea& dati = preparata.DatiAssemblea;
    const bool straordinaria = dati.Straordinaria != 0;

    // Five blank records open the page above the heading.
    for (int i = 0; i < 5; ++i)
        t(CRLF);
    t(F::RigaIntestazione);
    StampaIndirizzo(t, indirizzo);
    t(F::RigaDopoIndirizzo);
    t(CRLF);

    // The same type words, with the extraordinary prefix when set, serve both titles and the first
    // paragraph.
    const QString tipo = (straordinaria ? F::PrefissoStraordinaria : QString()) + F::TipoBase;
    const QString titolo = (F::AperturaTitolo + tipo + F::ChiusuraTitolo).toUpper();
    // Each title is uppercased before being both recorded as bold and printed, so the bold string
    // matches the printed text exactly.
    a.grassetto << titolo;
    t(CRLF + titolo);

    // Missing first-convocation data leaves blanks to fill by hand: 11 for the date, "  :   " for
    // the hour, 10 for the place.
    t.Paragrafo(F::IntroduzioneData + OSpazi(dati.DataPrimaConvocazione.Grezzo(), Spazi(11)) +
                F::IntroduzionePrimaOra +
                OSpazi(dati.OraPrimaConvocazione.Grezzo(), QStringLiteral("  :   ")) +
                F::IntroduzionePrimoLuogo +
                OSpazi(dati.LuogoPrimaConvocazione.Grezzo(), Spazi(10)) + F::ChiusuraPrima1 +
                F::ChiusuraPrima2 + tipo + F::ChiusuraPrima3 + F::ChiusuraPrima4);
    t(CRLF + CRLF + F::RigaSeparatrice + CRLF + CRLF + CRLF + CRLF);

    // The second convocation's date and hour come from AssembleaCorrente, its place from
    // DatiAssemblea; an empty place drops the whole place phrase.
    const QString data = preparata.AssembleaCorrente.DataSecondaConvocazione.Pulito();
    const QString secondoTitolo =
        (F::AperturaSecondoTitolo + tipo + F::MezzoSecondoTitolo + data + F::ChiusuraSecondoTitolo)
            .toUpper();
    a.grassetto << secondoTitolo;
    t(secondoTitolo);
    t(CRLF);

    const QString luogo = dati.LuogoSecondaConvocazione.Pulito();
    t.Paragrafo(F::IntroduzioneData + data + F::IntroduzioneOra +
                preparata.AssembleaCorrente.OraSecondaConvocazione.Pulito() +
                (luogo.isEmpty() ? QString() : F::IntroduzioneLuogo + luogo) + F::CorpoSeconda +
                (straordinaria ? F::PrefissoStraordinaria : QString()) + F::ChiusuraSeconda);
    t(CRLF);
    // A meeting held by videoconference, or mixed, says so; one in the room, as ever.
    if (const QString modo = TestoModalitaApertura(assemblea.Svolgimento()); !modo.isEmpty()) {
        t.Paragrafo(modo);
        t(CRLF);
    }

    // The totals are taken once and used both for the list's numbering width and for the count
    // sentence.
    const Totali totali = assemblea.TotaliCorrenti();
    StampaPresenti(t, assemblea.Presenti(), servizi.SeparatoreDecimale, totali.NumeroPresenti);
    if (const QString collegati = TestoCollegatiApertura(assemblea); !collegati.isEmpty()) {
        t.Paragrafo(collegati);
        t(CRLF);
    }

    if (costituita) {
        // Officers appear only for a constituted meeting; a missing one leaves 12 blanks.
        const QString presidente = assemblea.Ufficiali().Presidente.Pulito();
        const QString segretario = assemblea.Ufficiali().Segretario.Pulito();
        t.Paragrafo(F::IntroduzionePresidente + (presidente.isEmpty() ? Spazi(12) : presidente) +
                    F::IntroduzioneSegretario + (segretario.isEmpty() ? Spazi(12) : segretario) +
                    QLatin1Char('.'));
    }

    // The count ends in ", " because it runs straight into the next phrase; with nobody present,
    // F::NessunPresente takes its place.
    const QString conteggio = totali.NumeroPresenti > 0
                                  ? QStringLiteral("Essendo presenti n° ") + QLatin1Char(' ') +
                                        QString::number(totali.NumeroPresenti) +
                                        QStringLiteral(" Condomini su n° ") + QLatin1Char(' ') +
                                        QString::number(totali.NumeroProprietari) +
                                        QStringLiteral(", rappresentanti ") +
                                        TestoMillesimi(totali.Totale, servizi.SeparatoreDecimale) +
                                        QStringLiteral(" millesimi del totale, ")
                                  : F::NessunPresente;

    if (costituita) {
        t.Paragrafo(conteggio + QStringLiteral("il Presidente dichiara validamente costituita "
                                               "l'assemblea ed apre la discussione sul seguente"));
        t(CRLF);
        a.grassetto << QStringLiteral("ORDINE DEL GIORNO");
        // The agenda heading is indented 29 blanks and recorded as bold like the titles.
        t(Spazi(29) + QStringLiteral("ORDINE DEL GIORNO"));
        t(CRLF);
    } else {
        // A deserted meeting states the hour; an invalid QTime prints "  :  " for hand entry.
        t.Paragrafo(
            conteggio + F::IntroduzioneOra +
            (ora.isValid() ? ora.toString(QStringLiteral("HH:mm")) : QStringLiteral("  :  ")) +
            (totali.NumeroPresenti > 0 ? F::DesertaConPresenti : QString()) + F::Deserta);
        t(CRLF);
        t.Paragrafo(F::ChiusuraDeserta);
    }
    return a;
}

bool ScriviAperturaVerbale(OggettiCatena c, AssembleaInCorso& assemblea, bool costituita) {
    // The copies come first; if one fails, nothing is replaced.
    if (!ConservaVerbalePrecedente(c.servizi, c.inCorso, c.segnali)) return false;
    // Once copied, the signal no longer asks to keep the old minutes.
    c.segnali.MantieniVerbale = VerbalePrecedente::Sostituisci;
    const CondominioInMano indirizzo = IndirizzoDi(c);
    // The clock's current hour matters only to a deserted meeting's text.
    return assemblea.ApriVerbale(TestoAperturaVerbale(c.servizi, indirizzo.RigheCondominio,
                                                      c.preparata, assemblea, costituita,
                                                      c.servizi.orologio->Adesso().time()),
                                 costituita);
}

bool RiscriviAperturaVerbale(OggettiCatena c) {
    // A fresh meeting object bound to the working file, so the rewrite reflects only what the
    // folder holds.
    AssembleaInCorso assemblea(*c.servizi.messaggi, c.servizi.disco, c.servizi.SeparatoreDecimale);
    assemblea.ImpostaFile(FileDiLavoroDi(c.inCorso));
    if (!assemblea.Ricarica()) return false;
    const CondominioInMano indirizzo = IndirizzoDi(c);
    // The constituted or deserted form follows the state the folder recorded.
    const bool costituita = assemblea.Stato().Stato != StatoDeserta;
    // A step taken whose text could not yet be put in place (reported) is not a rebuilt text.
    return assemblea.RiscriviVerbale(TestoAperturaVerbale(c.servizi, indirizzo.RigheCondominio,
                                                          c.preparata, assemblea, costituita,
                                                          QTime())) &&
           !PassoInSospeso(c.inCorso.CartellaAssembleaInCorso);
}

bool ConservaVerbalePrecedente(ServiziProgramma& servizi, const FileInCorso& inCorso,
                               const SegnaliCatena& segnali) {
    // Any value but Mantieni means nothing is to be kept: true at once.
    if (segnali.MantieniVerbale != VerbalePrecedente::Mantieni) return true;
    // The quoted parts are literal; the time uses commas because a colon cannot appear in a file
    // name on Windows.
    const QString marca = servizi.orologio->Adesso().toString(
        QStringLiteral("' copia del 'dd-MM-yyyy' ore 'HH,mm,ss"));
    // The archived minutes in every form: text, rich text and their PDF, and the votes kept
    // for their summary.
    for (const QString& percorso :
         {inCorso.FileVerbaleTXT, inCorso.FileVerbaleRTF,
          PercorsoVerbalePdf(inCorso.FileVerbaleRTF), FileVotazioni(inCorso.FileVerbaleTXT)}) {
        // A form never produced is skipped.
        if (!QFileInfo::exists(percorso)) continue;
        QByteArray contenuto;
        // `origine` names the original while reading, so a read error reports it; after a good
        // read it names the copy, so a write error reports that.
        QString origine = percorso;
        EsitoFile esito = LeggiFile(percorso, contenuto);
        if (esito.ok()) {
            origine = NomeCopia(percorso, marca);
            esito = servizi.disco.ScriviFileSicuro(origine, contenuto);
            MostraAvvisoFile(servizi, esito);
        }
        if (!esito.ok()) {
            MostraErroreFile(servizi,
                             TestoErroreConNome(QStringLiteral("ConservaVerbalePrecedente"),
                                                origine, esito.errore));
            // Stops at the first failure; copies already written stay on disk.
            return false;
        }
    }
    return true;
}

bool RicaricaAssembleaInCorso(OggettiCatena c) {
    // Only the agenda's file name, without its folder, is passed on.
    return CaricaAssemblea(c.servizi, c.percorsi, c.preparata, c.inCorso,
                           QFileInfo(PercorsoODG(c.percorsi, c.inCorso)).fileName());
}

QString TestoNomineMancanti(bool presidenteMancante, bool segretarioMancante) {
    // Every question ends by asking whether to continue anyway; the lines are split with CRLF.
    const QString chiusura = CRLF + QStringLiteral("PROSEGUO LO STESSO ?");
    if (presidenteMancante && segretarioMancante)
        return QStringLiteral("MANCANO LE NOMINE") + CRLF + QStringLiteral("DEL PRESIDENTE") +
               QStringLiteral(" E ") + CRLF + QStringLiteral("DEL SEGRETARIO") + chiusura;
    if (presidenteMancante)
        return QStringLiteral("MANCA LA NOMINA") + CRLF + QStringLiteral("DEL PRESIDENTE") +
               chiusura;
    if (segretarioMancante)
        return QStringLiteral("MANCA LA NOMINA") + CRLF + QStringLiteral("DEL SEGRETARIO") +
               chiusura;
    return QString();
}
