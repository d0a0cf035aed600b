/*
 * Computes the figures the legal checks read from the attendance list and turns them into tests
 * and texts. FigureDa walks the list once, counting each person once per figure by a key and
 * adding each entry's millesimi as integer ten-thousandths. VerificaCostituzione,
 * VerificaMaggioranza and VerificaLimitiDelega each pair a heads test with a value test, built as
 * Confronto values that compare by cross-multiplication and report their edge figure through
 * Limite. ValutaMaggioranza, TestoMaggioranzaVerbale and RiepilogoVoce hand those tests to the
 * panel, the minutes and the vote summary, and the Testo functions print the same Confronto values
 * as text.
 */
#include "FigureLegali.h"

#include "FunStrin.h"
#include "RigheVerbale.h"
#include "Totali.h"

#include <QSet>
#include <cmath>

// Rounds to the nearest integer, so the binary error of the double is absorbed: 512.34 becomes
// 5123400, and 333.3333 becomes 3333333 even if the product lands just below it.
Decimillesimi InDecimillesimi(double millesimi) {
    return std::llround(millesimi * 10000.0);
}

// Sign and magnitude are split so the division and remainder run on a non-negative value;
// otherwise % would yield a negative remainder. Example: -12345 with "," gives "-" + "1" + "," +
// "2345", and 50000 gives "5,0000" because the remainder is zero-padded to four digits.
QString TestoDecimillesimi(Decimillesimi valore, const QString& separatoreDecimale) {
    const QString segno = valore < 0 ? QStringLiteral("-") : QString();
    const Decimillesimi a = valore < 0 ? -valore : valore;
    return segno + QString::number(a / 10000) + separatoreDecimale +
           QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
}

// Exact in integers: 3333333 against a third of 10000000 compares 9999999 with 10000000 and fails,
// while 3333334 gives 10000002 and passes. Every caller in this file passes a positive
// denominator, which keeps the inequality's direction.
bool Confronto::Soddisfatto() const {
    // figura ? numeratore/denominatore * base, without a division.
    const int64_t sinistra = figura * denominatore;
    const int64_t destra = base * numeratore;
    switch (verso) {
    case Verso::AlmenoUguale:
        return sinistra >= destra;
    case Verso::Maggiore:
        return sinistra > destra;
    case Verso::AlPiu:
        return sinistra <= destra;
    }
    return false;
}

// AlmenoUguale rounds the quotient up, Maggiore takes the next integer above its floor, AlPiu
// keeps the floor. Examples: base 7 at 1/3 AlmenoUguale gives 2 plus 1 for the remainder, so 3;
// base 10 at 1/2 Maggiore gives 5 + 1 = 6; base 21 at 1/5 AlPiu gives 4.
int64_t Confronto::Limite() const {
    const int64_t prodotto = base * numeratore; // never negative: counts and millesimi
    const int64_t quoziente = prodotto / denominatore;
    switch (verso) {
    case Verso::AlmenoUguale:
        return quoziente + (prodotto % denominatore != 0 ? 1 : 0);
    case Verso::Maggiore:
        return quoziente + 1;
    case Verso::AlPiu:
        return quoziente;
    }
    return 0;
}

FigureAssemblea FigureDa(const Elenco<Presente>& presenti, const QStringList& persone) {
    // The register names are used only when they line up one to one with the attendees; any other
    // size falls back to each attendee's own name.
    const bool registro = persone.size() == presenti.n();
    FigureAssemblea f;
    // Each head counted once in each figure, at the first of his entries that counts there.
    QSet<QString> tutti, intervenuti, favorevoli, contrari, votanti;
    const auto conta = [](QSet<QString>& visti, const QString& chiave, int& teste) {
        if (visti.contains(chiave)) return;
        visti.insert(chiave);
        ++teste;
    };
    // Elenco is indexed from 1, hence `persone[i - 1]` for the same entry.
    for (int i = 1; i <= presenti.n(); ++i) {
        const Presente& p = presenti[i];
        QString chiave = ChiavePersona(registro ? persone[i - 1] : p.Nome.Pulito());
        // An entry without a name is nobody else.
        if (chiave.isEmpty()) chiave = QStringLiteral("#%1").arg(i);
        const Decimillesimi valore = InDecimillesimi(p.Millesimi);
        ++f.voci;
        // Checked before `conta` inserts the key: three entries of one person give proprietari 1
        // and doppioni 2.
        if (tutti.contains(chiave)) ++f.doppioni;
        conta(tutti, chiave, f.proprietari);
        // Value is added for every entry, duplicates included: one person with units of 100 and 50
        // adds 150 while counting one head.
        f.valoreTotale += valore;
        // Only those present in person or by proxy go on to the attendee and vote figures; the
        // others count only toward the totals.
        if (p.Presenza != PresenteDiPersona && p.Presenza != Rappresentato) continue;
        conta(intervenuti, chiave, f.intervenuti);
        f.valoreIntervenuti += valore;
        const int voto = BitDelVoto(p.Voto.Pulito());
        // Any recognised vote makes a voter, abstentions included, but only favour and against
        // reach the two sides. A person whose entries vote differently is counted once in each
        // side.
        if (voto != 0) conta(votanti, chiave, f.votanti);
        if (voto == TipoVoto::Favorevole) {
            conta(favorevoli, chiave, f.favorevoli);
            f.valoreFavorevoli += valore;
        } else if (voto == TipoVoto::Contrario) {
            conta(contrari, chiave, f.contrari);
            f.valoreContrari += valore;
        }
    }
    return f;
}

namespace {

using Verso = Confronto::Verso;

Confronto Di(int64_t figura, int64_t base, int numeratore, int denominatore, Verso verso) {
    return {figura, base, numeratore, denominatore, verso};
}

// Most of the attendees, and a fraction of the building's value.
Verifica MaggioranzaDegliIntervenuti(const FigureAssemblea& f, int numeratore, int denominatore) {
    // Heads need more than half of those attending (10 attendees need 6), while value is a
    // fraction of the whole building's total, not of the value attending.
    return {Di(f.favorevoli, f.intervenuti, 1, 2, Verso::Maggiore),
            Di(f.valoreFavorevoli, f.valoreTotale, numeratore, denominatore, Verso::AlmenoUguale)};
}

// A fraction of every participant and of the value.
Verifica QuotaDeiPartecipanti(const FigureAssemblea& f, int numeratore, int denominatore) {
    // The heads base here is every participant of the condominium, not only those attending.
    return {Di(f.favorevoli, f.proprietari, numeratore, denominatore, Verso::AlmenoUguale),
            Di(f.valoreFavorevoli, f.valoreTotale, numeratore, denominatore, Verso::AlmenoUguale)};
}

} // namespace

// Example with 30 owners: first convocation needs 16 attending (more than 15), second needs 10 (a
// third, rounded up).
Verifica VerificaCostituzione(NumeroConvocazione convocazione, const FigureAssemblea& f) {
    if (convocazione == NumeroConvocazione::Prima)
        return {Di(f.intervenuti, f.proprietari, 1, 2, Verso::Maggiore),
                Di(f.valoreIntervenuti, f.valoreTotale, 2, 3, Verso::AlmenoUguale)};
    return {Di(f.intervenuti, f.proprietari, 1, 3, Verso::AlmenoUguale),
            Di(f.valoreIntervenuti, f.valoreTotale, 1, 3, Verso::AlmenoUguale)};
}

Verifica VerificaMaggioranza(Maggioranza m, const FigureAssemblea& f) {
    switch (m) {
    case Maggioranza::Ordinaria:
        // The value fraction grows with the kind of majority: a third, a half, two thirds, then
        // four fifths and the whole of both heads and value for the last two.
        return MaggioranzaDegliIntervenuti(f, 1, 3);
    case Maggioranza::MetaDelValore:
        return MaggioranzaDegliIntervenuti(f, 1, 2);
    case Maggioranza::Innovazioni:
        return MaggioranzaDegliIntervenuti(f, 2, 3);
    case Maggioranza::DestinazioneUso:
        return QuotaDeiPartecipanti(f, 4, 5);
    case Maggioranza::Unanimita:
        return QuotaDeiPartecipanti(f, 1, 1);
    }
    return {};
}

EsitoMaggioranza ValutaMaggioranza(Maggioranza m, const FigureAssemblea& f) {
    EsitoMaggioranza e;
    e.verifica = VerificaMaggioranza(m, f);
    // The panel stays at rest until someone has voted, abstention included.
    e.inAttesa = f.votanti == 0;
    // Ties warn too, since the test is >=; requiring at least one vote for or against keeps an
    // all-abstention vote, where both values are 0, from warning.
    e.avvisoContrari = !e.inAttesa && (f.favorevoli > 0 || f.contrari > 0) &&
                       f.valoreContrari >= f.valoreFavorevoli;
    return e;
}

LimitiDelega VerificaLimitiDelega(int proprietari, Decimillesimi valoreTotale, int deleghe,
                                  Decimillesimi valoreDeleghe) {
    // The limits apply only above twenty owners; 25 owners allow at most 5 represented heads, by
    // Limite's floor of 25/5.
    return {proprietari > 20, Di(deleghe, proprietari, 1, 5, Verso::AlPiu),
            Di(valoreDeleghe, valoreTotale, 1, 5, Verso::AlPiu)};
}

QString TestoAvvisoLimitiDelega(const QString& delegato, const LimitiDelega& l,
                                const QString& separatoreDecimale) {
    // Lines end in CR LF, and the edges printed are Limite's, so they match the test that raised
    // the warning.
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("CON QUESTA DELEGA") + crlf + PulisciStringa(delegato) + crlf +
           QStringLiteral("RAPPRESENTEREBBE %1 CONDÒMINI SU %2 (AL MASSIMO %3)")
               .arg(l.teste.figura)
               .arg(l.teste.base)
               .arg(l.teste.Limite()) +
           crlf +
           QStringLiteral("E %1 MILLESIMI SU %2 (AL MASSIMO %3).")
               .arg(TestoDecimillesimi(l.valore.figura, separatoreDecimale),
                    TestoDecimillesimi(l.valore.base, separatoreDecimale),
                    TestoDecimillesimi(l.valore.Limite(), separatoreDecimale)) +
           crlf + crlf +
           QStringLiteral("OLTRE I VENTI CONDÒMINI L'ART. 67 DISP. ATT. C.C. NON CONSENTE "
                          "DI RAPPRESENTARE PIÙ DI UN QUINTO DEI CONDÒMINI E DEL VALORE.") +
           crlf + crlf + QStringLiteral("REGISTRO LA DELEGA LO STESSO ?");
}

namespace {
QString Bordo(const Confronto& c) {
    // Both AlmenoUguale and Maggiore read "almeno" because Limite already returns the least
    // passing figure, one above the floor for Maggiore.
    return c.verso == Confronto::Verso::AlPiu ? QStringLiteral("al massimo")
                                              : QStringLiteral("almeno");
}
} // namespace

QString TestoTeste(const Confronto& c, const QString& chi) {
    return QStringLiteral("%1 su %2%3 (%4 %5)")
        .arg(QString::number(c.figura), QString::number(c.base),
             chi.isEmpty() ? QString() : QLatin1Char(' ') + chi, Bordo(c),
             QString::number(c.Limite()));
}

QString TestoValore(const Confronto& c, const QString& separatoreDecimale) {
    return QStringLiteral("%1 su %2 (%3 %4)")
        .arg(TestoDecimillesimi(c.figura, separatoreDecimale),
             TestoDecimillesimi(c.base, separatoreDecimale), Bordo(c),
             TestoDecimillesimi(c.Limite(), separatoreDecimale));
}

QString TestoEsito(bool raggiunta) {
    return raggiunta ? QStringLiteral("raggiunta") : QStringLiteral("non raggiunta");
}

namespace {

// The majority as the minutes name it.
QString FraseMaggioranza(Maggioranza m) {
    switch (m) {
    case Maggioranza::Ordinaria:
        return QStringLiteral("la maggioranza degli intervenuti e almeno un terzo del valore "
                              "dell'edificio");
    case Maggioranza::MetaDelValore:
        return QStringLiteral("la maggioranza degli intervenuti e almeno la metà del valore "
                              "dell'edificio");
    case Maggioranza::Innovazioni:
        return QStringLiteral("la maggioranza degli intervenuti e almeno due terzi del valore "
                              "dell'edificio");
    case Maggioranza::DestinazioneUso:
        return QStringLiteral("quattro quinti dei partecipanti al condominio e quattro quinti "
                              "del valore dell'edificio");
    case Maggioranza::Unanimita:
        return QStringLiteral("l'unanimità dei partecipanti al condominio");
    }
    return QString();
}

} // namespace

AggiuntaVerbale TestoMaggioranzaVerbale(const VoceODG& voce, Maggioranza m,
                                        const Elenco<Presente>& presenti,
                                        const QStringList& persone,
                                        const QString& separatoreDecimale) {
    AggiuntaVerbale a;
    // Items not put to the vote ("S") get an empty addition.
    if (voce.Votazione.Pulito() != QLatin1String("S")) return a;
    const std::optional<MateriaMaggioranza> materia = MateriaDellaVoce(voce.Testo.Pulito());
    // The matter's article is used only when that matter requires the same majority being tested;
    // otherwise the generic article of `m` applies.
    const QString articolo =
        materia && materia->maggioranza == m ? materia->articolo : ArticoloMaggioranza(m);
    const Verifica v = VerificaMaggioranza(m, FigureDa(presenti, persone));
    // For the two rules measured on all participants, the heads base is named "condomini" instead
    // of "intervenuti".
    const bool suTutti = m == Maggioranza::DestinazioneUso || m == Maggioranza::Unanimita;
    const QString etichetta = QStringLiteral("Maggioranza richiesta:");
    const QString frase =
        etichetta + QLatin1Char(' ') + FraseMaggioranza(m) +
        (articolo.isEmpty() ? QString() : QStringLiteral(" (") + articolo + QLatin1Char(')')) +
        QStringLiteral(". Per teste: %1 (%2 favorevoli su %3 %4, almeno %5); per millesimi: %6 "
                       "(%7 su %8, almeno %9).")
            .arg(TestoEsito(v.teste.Soddisfatto()), QString::number(v.teste.figura),
                 QString::number(v.teste.base),
                 suTutti ? QStringLiteral("condomini") : QStringLiteral("intervenuti"),
                 QString::number(v.teste.Limite()), TestoEsito(v.valore.Soddisfatto()),
                 TestoDecimillesimi(v.valore.figura, separatoreDecimale),
                 TestoDecimillesimi(v.valore.base, separatoreDecimale),
                 TestoDecimillesimi(v.valore.Limite(), separatoreDecimale));
    // Each block is preceded by CR LF and wrapped by FormattaRighe; only the label is marked bold.
    a.record << QStringLiteral("\r\n") + FormattaRighe(frase);
    a.grassetto << etichetta;
    if (m == Maggioranza::DestinazioneUso)
        a.record << QStringLiteral("\r\n") +
                        FormattaRighe(QString::fromUtf8(TestoDichiarazione1117ter));
    return a;
}

VotazioneVoce RiepilogoVoce(const VoceODG& voce, Maggioranza m, const Elenco<Presente>& presenti,
                            const QStringList& persone, int stato) {
    VotazioneVoce r;
    r.numero = voce.Numero.Pulito();
    // Line breaks in the item's text become spaces and runs of spaces are compacted, so the
    // summary holds the text on one line.
    r.testo = CompattaSpazi(QString(voce.Testo.Pulito())
                                .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                .replace(QLatin1Char('\n'), QLatin1Char(' ')));
    r.stato = stato;
    r.maggioranza = static_cast<int>(m);
    // For any state other than Votata, only number, text, state and majority are filled and no
    // figures or votes are recorded.
    if (stato != VotazioneVoce::Votata) return r;
    const EsitoMaggioranza e = ValutaMaggioranza(m, FigureDa(presenti, persone));
    r.testeFigura = e.verifica.teste.figura;
    r.testeBase = e.verifica.teste.base;
    r.testeLimite = e.verifica.teste.Limite();
    r.testeRaggiunta = e.verifica.teste.Soddisfatto();
    r.valoreFigura = e.verifica.valore.figura;
    r.valoreBase = e.verifica.valore.base;
    r.valoreLimite = e.verifica.valore.Limite();
    r.valoreRaggiunta = e.verifica.valore.Soddisfatto();
    r.suTutti = m == Maggioranza::DestinazioneUso || m == Maggioranza::Unanimita;
    r.avvisoContrari = e.avvisoContrari;
    // Lists only attendees in person or by proxy whose vote is recognised, as 'S', 'N' or 'A',
    // with their millesimi in ten-thousandths.
    for (const Presente& p : presenti) {
        if (p.Presenza != PresenteDiPersona && p.Presenza != Rappresentato) continue;
        const int bit = BitDelVoto(p.Voto.Pulito());
        const char voto = bit == TipoVoto::Favorevole  ? 'S'
                          : bit == TipoVoto::Contrario ? 'N'
                          : bit == TipoVoto::Astenuto  ? 'A'
                                                       : 0;
        if (voto) r.voti.append({p.Numero, p.Nome.Pulito(), InDecimillesimi(p.Millesimi), voto});
    }
    return r;
}
