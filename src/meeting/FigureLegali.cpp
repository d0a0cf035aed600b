#include "FigureLegali.h"

#include "FunStrin.h"
#include "Totali.h"

#include <cmath>

Decimillesimi InDecimillesimi(double millesimi) {
    return std::llround(millesimi * 10000.0);
}

QString TestoDecimillesimi(Decimillesimi valore, const QString& separatoreDecimale) {
    const QString segno = valore < 0 ? QStringLiteral("-") : QString();
    const Decimillesimi a = valore < 0 ? -valore : valore;
    return segno + QString::number(a / 10000) + separatoreDecimale +
           QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
}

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

FigureAssemblea FigureDa(const Elenco<Presente>& presenti) {
    FigureAssemblea f;
    for (const Presente& p : presenti) {
        const Decimillesimi valore = InDecimillesimi(p.Millesimi);
        ++f.proprietari;
        f.valoreTotale += valore;
        if (p.Presenza != PresenteDiPersona && p.Presenza != Rappresentato) continue;
        ++f.intervenuti;
        f.valoreIntervenuti += valore;
        if (BitDelVoto(p.Voto.Pulito()) != TipoVoto::Favorevole) continue;
        ++f.favorevoli;
        f.valoreFavorevoli += valore;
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
    return {Di(f.favorevoli, f.intervenuti, 1, 2, Verso::Maggiore),
            Di(f.valoreFavorevoli, f.valoreTotale, numeratore, denominatore, Verso::AlmenoUguale)};
}

// A fraction of every participant and of the value.
Verifica QuotaDeiPartecipanti(const FigureAssemblea& f, int numeratore, int denominatore) {
    return {Di(f.favorevoli, f.proprietari, numeratore, denominatore, Verso::AlmenoUguale),
            Di(f.valoreFavorevoli, f.valoreTotale, numeratore, denominatore, Verso::AlmenoUguale)};
}

} // namespace

Verifica VerificaCostituzione(Convocazione convocazione, const FigureAssemblea& f) {
    if (convocazione == Convocazione::Prima)
        return {Di(f.intervenuti, f.proprietari, 1, 2, Verso::Maggiore),
                Di(f.valoreIntervenuti, f.valoreTotale, 2, 3, Verso::AlmenoUguale)};
    return {Di(f.intervenuti, f.proprietari, 1, 3, Verso::AlmenoUguale),
            Di(f.valoreIntervenuti, f.valoreTotale, 1, 3, Verso::AlmenoUguale)};
}

std::optional<Maggioranza> MaggioranzaDaCodice(int codice) {
    if (codice < 0 || codice >= NumeroMaggioranze) return std::nullopt;
    return static_cast<Maggioranza>(codice);
}

QString NomeMaggioranza(Maggioranza m) {
    switch (m) {
    case Maggioranza::Ordinaria:
        return QStringLiteral("Ordinaria (art. 1136 c. 3)");
    case Maggioranza::MetaDelValore:
        return QStringLiteral("Metà valore (art. 1136 c. 2, 4)");
    case Maggioranza::Innovazioni:
        return QStringLiteral("Innovazioni (art. 1120 c. 1)");
    case Maggioranza::DestinazioneUso:
        return QStringLiteral("Destinazione d'uso (1117-ter)");
    case Maggioranza::Unanimita:
        return QStringLiteral("Unanimità");
    }
    return QString();
}

QString DescrizioneMaggioranza(Maggioranza m) {
    switch (m) {
    case Maggioranza::Ordinaria:
        return QStringLiteral("La maggioranza degli intervenuti e almeno un terzo del valore "
                              "dell'edificio.");
    case Maggioranza::MetaDelValore:
        return QStringLiteral("La maggioranza degli intervenuti e almeno la metà del valore "
                              "dell'edificio: le delibere in prima convocazione e, in ogni "
                              "convocazione, nomina e revoca dell'amministratore, liti oltre le "
                              "sue attribuzioni, ricostruzione, riparazioni straordinarie di "
                              "notevole entità e le altre materie del 4° comma.");
    case Maggioranza::Innovazioni:
        return QStringLiteral("La maggioranza degli intervenuti e almeno due terzi del valore "
                              "dell'edificio.");
    case Maggioranza::DestinazioneUso:
        return QStringLiteral("Quattro quinti dei partecipanti al condominio e quattro quinti "
                              "del valore dell'edificio.");
    case Maggioranza::Unanimita:
        return QStringLiteral("Tutti i partecipanti al condominio.");
    }
    return QString();
}

Verifica VerificaMaggioranza(Maggioranza m, const FigureAssemblea& f) {
    switch (m) {
    case Maggioranza::Ordinaria:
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

LimitiDelega VerificaLimitiDelega(int proprietari, Decimillesimi valoreTotale, int deleghe,
                                  Decimillesimi valoreDeleghe) {
    return {proprietari > 20, Di(deleghe, proprietari, 1, 5, Verso::AlPiu),
            Di(valoreDeleghe, valoreTotale, 1, 5, Verso::AlPiu)};
}

LimitiDelega LimitiConNuovaDelega(const Elenco<Presente>& presenti, const Elenco<Delega>& deleghe,
                                  int codiceDelegato, int delegante) {
    const auto valoreDi = [&](int i) {
        return i >= 1 && i <= presenti.n() ? InDecimillesimi(presenti[i].Millesimi) : 0;
    };
    int numero = 1;
    Decimillesimi valore = valoreDi(delegante);
    for (const Delega& d : deleghe) {
        if (d.NumeroDelegato != codiceDelegato || d.NumeroDelegante == delegante) continue;
        ++numero;
        valore += valoreDi(d.NumeroDelegante);
    }
    Decimillesimi totale = 0;
    for (const Presente& p : presenti)
        totale += InDecimillesimi(p.Millesimi);
    return VerificaLimitiDelega(presenti.n(), totale, numero, valore);
}

QString TestoAvvisoLimitiDelega(const QString& delegato, const LimitiDelega& l,
                                const QString& separatoreDecimale) {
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

QString AvvisoLimitiDelega(const Elenco<Presente>& presenti, const Elenco<Delega>& deleghe,
                           int codiceDelegato, int delegante, const QString& delegato,
                           const QString& separatoreDecimale) {
    const LimitiDelega l = LimitiConNuovaDelega(presenti, deleghe, codiceDelegato, delegante);
    return l.Superati() ? TestoAvvisoLimitiDelega(delegato, l, separatoreDecimale) : QString();
}

namespace {
QString Bordo(const Confronto& c) {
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
