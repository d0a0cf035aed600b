/*
 * Checks the legal figures of a condominium meeting: constitution quorums, voting majorities,
 * proxy limits and the counts drawn from the attendance list, all in ten-thousandths of a
 * millesimo. Table-driven tests fill a FigureAssemblea by hand or through FigureDa. They pass it
 * to VerificaCostituzione, VerificaMaggioranza, ValutaMaggioranza or VerificaLimitiDelega and
 * compare each test's verdict and threshold. Further tests cover matching an agenda text to a
 * suggested majority and the byte format of the agenda's majorities. They also cover the
 * per-meeting file of chosen majorities, read back by item number and text, which falls back to
 * the ordinary majority when it is missing or damaged.
 */
#include "AccessoFile.h"
#include "FigureLegali.h"
#include "FunStrin.h"
#include "MaggioranzeScelte.h"
#include "RecordDiProva.h"
#include "Supporto.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

constexpr Decimillesimi Mille = 10000000; // 1000,0000

// One constitution case: the counts fed into FigureAssemblea, the expected verdict of the heads
// and value tests, and the threshold each test should report.
struct CasoCostituzione {
    const char* nome;
    NumeroConvocazione convocazione;
    int proprietari;
    Decimillesimi totale;
    int intervenuti;
    Decimillesimi valore;
    bool teste;
    bool valoreRaggiunto;
    // Expected Limite() of the heads test, rounded up when the fraction is not whole: a third of
    // 25 owners is 8,33, so 9.
    int64_t minimoTeste;
    // Expected Limite() of the value test, also rounded up: a third of 10000000 is 3333333,33, so
    // 3333334; two thirds give 6666667.
    Decimillesimi minimoValore;
};

// The edges of art. 1136, first and second paragraph, at and beside each threshold.
const CasoCostituzione casiCostituzione[] = {
    {"seconda, 333,3333 e' sotto un terzo", NumeroConvocazione::Seconda, 21, Mille, 7, 3333333,
     true, false, 7, 3333334},
    {"seconda, 333,3334 raggiunge un terzo", NumeroConvocazione::Seconda, 21, Mille, 7, 3333334,
     true, true, 7, 3333334},
    {"seconda, 6 teste su 21 sotto un terzo", NumeroConvocazione::Seconda, 21, Mille, 6, 5000000,
     false, true, 7, 3333334},
    {"seconda, un terzo esatto di 24 teste", NumeroConvocazione::Seconda, 24, Mille, 8, 4000000,
     true, true, 8, 3333334},
    {"prima, 13 su 25 e' la maggioranza", NumeroConvocazione::Prima, 25, Mille, 13, 6666667, true,
     true, 13, 6666667},
    {"prima, 12 su 25 non lo e'", NumeroConvocazione::Prima, 25, Mille, 12, 7000000, false, true,
     13, 6666667},
    {"prima, la meta' esatta non e' la maggioranza", NumeroConvocazione::Prima, 24, Mille, 12,
     7000000, false, true, 13, 6666667},
    {"prima, 666,6666 e' sotto i due terzi", NumeroConvocazione::Prima, 25, Mille, 20, 6666666,
     true, false, 13, 6666667},
    {"prima, gli stessi millesimi bastano in seconda", NumeroConvocazione::Seconda, 25, Mille, 20,
     6666666, true, true, 9, 3333334},
    // A total that is not 1000: the thresholds follow the condominium's own.
    {"totale 999,9000, un terzo esatto", NumeroConvocazione::Seconda, 12, 9999000, 4, 3333000, true,
     true, 4, 3333000},
    {"totale 999,9000, appena sotto", NumeroConvocazione::Seconda, 12, 9999000, 4, 3332999, true,
     false, 4, 3333000},
    {"totale 1200,0000, due terzi", NumeroConvocazione::Prima, 12, 12000000, 7, 8000000, true, true,
     7, 8000000},
};

// First call needs more than half of the owners and two thirds of the value, second call a third
// of both; SCOPED_TRACE makes a failure name its case.
TEST(FigureLegali, Costituzione) {
    for (const CasoCostituzione& c : casiCostituzione) {
        SCOPED_TRACE(c.nome);
        FigureAssemblea f;
        f.proprietari = c.proprietari;
        f.valoreTotale = c.totale;
        f.intervenuti = c.intervenuti;
        f.valoreIntervenuti = c.valore;
        const Verifica v = VerificaCostituzione(c.convocazione, f);
        EXPECT_EQ(v.teste.Soddisfatto(), c.teste);
        EXPECT_EQ(v.valore.Soddisfatto(), c.valoreRaggiunto);
        // The constitution holds only when both tests pass, as the case with 6 heads but enough
        // value shows.
        EXPECT_EQ(v.Soddisfatta(), c.teste && c.valoreRaggiunto);
        EXPECT_EQ(v.teste.Limite(), c.minimoTeste);
        EXPECT_EQ(v.valore.Limite(), c.minimoValore);
    }
}

// One majority case: owners and total of the condominium, attendees, and the heads and value in
// favour, with the expected verdict of each test.
struct CasoMaggioranza {
    const char* nome;
    Maggioranza m;
    int proprietari;
    Decimillesimi totale;
    int intervenuti;
    int favorevoli;
    Decimillesimi valoreFavorevoli;
    bool teste;
    bool valore;
};

// Ordinary needs more than half of the attendees and a third of the value (13 of 25 yes, 12 of 24
// no); MetaDelValore half the value, 4999500 of a 9999000 total; innovations two thirds, 6666667;
// change of use four fifths of owners and value, 20 of 25 and 8000000; unanimity every owner and
// the whole value.
const CasoMaggioranza casiMaggioranza[] = {
    {"ordinaria, 13 di 25 intervenuti", Maggioranza::Ordinaria, 30, Mille, 25, 13, 3333334, true,
     true},
    {"ordinaria, 12 di 24 non e' la maggioranza", Maggioranza::Ordinaria, 30, Mille, 24, 12,
     5000000, false, true},
    {"ordinaria, 333,3333 sotto un terzo", Maggioranza::Ordinaria, 30, Mille, 25, 20, 3333333, true,
     false},
    {"ordinaria, nessun intervenuto", Maggioranza::Ordinaria, 30, Mille, 0, 0, 0, false, false},
    {"1136 c. 4, meta' esatta del valore", Maggioranza::MetaDelValore, 30, Mille, 25, 13, 5000000,
     true, true},
    {"1136 c. 4, appena sotto la meta'", Maggioranza::MetaDelValore, 30, Mille, 25, 13, 4999999,
     true, false},
    {"1136 c. 4, totale 999,9000", Maggioranza::MetaDelValore, 30, 9999000, 25, 13, 4999500, true,
     true},
    {"innovazioni, 666,6667", Maggioranza::Innovazioni, 30, Mille, 25, 13, 6666667, true, true},
    {"innovazioni, 666,6666", Maggioranza::Innovazioni, 30, Mille, 25, 13, 6666666, true, false},
    // Four fifths of the participants of the condominium, not of the attendees.
    {"destinazione d'uso, 20 di 25 condomini", Maggioranza::DestinazioneUso, 25, Mille, 20, 20,
     8000000, true, true},
    {"destinazione d'uso, 19 di 25", Maggioranza::DestinazioneUso, 25, Mille, 19, 19, 9000000,
     false, true},
    {"destinazione d'uso, 799,9999", Maggioranza::DestinazioneUso, 25, Mille, 25, 25, 7999999, true,
     false},
    {"unanimita', tutti", Maggioranza::Unanimita, 25, Mille, 25, 25, Mille, true, true},
    {"unanimita', tutti gli intervenuti ma non tutti i condomini", Maggioranza::Unanimita, 25,
     Mille, 24, 24, 9600000, false, false},
};

// Only favorevoli and valoreFavorevoli carry the vote; intervenuti is the base of the ordinary
// heads test, proprietari that of the change-of-use and unanimity tests.
TEST(FigureLegali, Maggioranze) {
    for (const CasoMaggioranza& c : casiMaggioranza) {
        SCOPED_TRACE(c.nome);
        FigureAssemblea f;
        f.proprietari = c.proprietari;
        f.valoreTotale = c.totale;
        f.intervenuti = c.intervenuti;
        f.favorevoli = c.favorevoli;
        f.valoreFavorevoli = c.valoreFavorevoli;
        const Verifica v = VerificaMaggioranza(c.m, f);
        EXPECT_EQ(v.teste.Soddisfatto(), c.teste);
        EXPECT_EQ(v.valore.Soddisfatto(), c.valore);
    }
}

// One proxy case: owners, proxies held by one delegate, the value they carry, whether limits apply
// and whether they are exceeded.
struct CasoDeleghe {
    const char* nome;
    int proprietari;
    int deleghe;
    Decimillesimi valore;
    bool siApplicano;
    bool superati;
};

// Limits apply only above 20 owners; the cap is a fifth of the owners rounded down (21 gives 4, 25
// gives 5) and a fifth of the value, 2000000 of Mille, with reaching the cap still allowed.
const CasoDeleghe casiDeleghe[] = {
    {"20 condomini: nessun limite", 20, 10, 6000000, false, false},
    {"21 condomini, 4 deleghe", 21, 4, 1000000, true, false},
    {"21 condomini, 5 deleghe", 21, 5, 1000000, true, true},
    {"25 condomini, 5 deleghe: un quinto esatto", 25, 5, 2000000, true, false},
    {"21 condomini, 200,0001 millesimi", 21, 1, 2000001, true, true},
};

TEST(FigureLegali, LimitiDelleDeleghe) {
    for (const CasoDeleghe& c : casiDeleghe) {
        SCOPED_TRACE(c.nome);
        const LimitiDelega l = VerificaLimitiDelega(c.proprietari, Mille, c.deleghe, c.valore);
        EXPECT_EQ(l.siApplicano, c.siApplicano);
        EXPECT_EQ(l.Superati(), c.superati);
    }
    // Worked case: 5 proxies among 21 owners exceed the cap of 4, and 2500000 exceeds 2000000.
    const LimitiDelega l = VerificaLimitiDelega(21, Mille, 5, 2500000);
    EXPECT_EQ(l.teste.Limite(), 4);
    EXPECT_EQ(l.valore.Limite(), 2000000);
    // The delegate's name is trimmed and stands on its own CRLF line; the last argument is the
    // decimal separator used in the figures.
    const QString testo = TestoAvvisoLimitiDelega(QStringLiteral(" Rossi Mario "), l, ".");
    EXPECT_TRUE(testo.contains(QStringLiteral("\r\nRossi Mario\r\n"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("5 CONDÒMINI SU 21 (AL MASSIMO 4)")));
    EXPECT_TRUE(testo.contains(QStringLiteral("250.0000 MILLESIMI SU 1000.0000 (AL MASSIMO "
                                              "200.0000)")));
}

// Five entries whose millesimi are summed in ten-thousandths: 333,3333 + 0,0001 + 250,5 + 100 +
// 316,1665 gives 9999999.
TEST(FigureLegali, FigureDallElencoDeiPresenti) {
    Elenco<Presente> presenti;
    presenti.Aggiungi() = NuovoPresente(1, {}, 333.3333, PresenteDiPersona, "S");
    presenti.Aggiungi() = NuovoPresente(2, {}, 0.0001, Rappresentato, "S");
    presenti.Aggiungi() = NuovoPresente(3, {}, 250.5, Rappresentato, "N");
    presenti.Aggiungi() =
        NuovoPresente(4, {}, 100, Assente, "S"); // an absent owner's vote never counts
    presenti.Aggiungi() = NuovoPresente(5, {}, 316.1665, NonChiamato);
    // Only entries in person or represented are attendees, 583,8334 of value; among them a "S"
    // vote counts in favour, so entries 1 and 2 give 333,3334; the absent and the not-called still
    // count as owners.
    const FigureAssemblea f = FigureDa(presenti);
    EXPECT_EQ(f.proprietari, 5);
    EXPECT_EQ(f.valoreTotale, 9999999);
    EXPECT_EQ(f.intervenuti, 3);
    EXPECT_EQ(f.valoreIntervenuti, 5838334);
    EXPECT_EQ(f.favorevoli, 2);
    EXPECT_EQ(f.valoreFavorevoli, 3333334);
    // TestoDecimillesimi writes four decimals with the given separator, zero included.
    EXPECT_EQ(TestoDecimillesimi(f.valoreFavorevoli, ","), "333,3334");
    EXPECT_EQ(TestoDecimillesimi(0, ","), "0,0000");
    EXPECT_EQ(TestoDecimillesimi(f.valoreTotale, "."), "999.9999");
}

// Attendees from a compact description: per attendee his name, millesimi, presence and vote.
struct Voto {
    const char* nome;
    double millesimi;
    int presenza;
    const char* voto;
};
// Numbers the attendees 1, 2, ... in the order given, converting name and vote from UTF-8.
Elenco<Presente> Elenco_(std::initializer_list<Voto> voti) {
    Elenco<Presente> presenti;
    int i = 0;
    for (const Voto& v : voti)
        presenti.Aggiungi() = NuovoPresente(++i, QString::fromUtf8(v.nome), v.millesimi, v.presenza,
                                            QString::fromUtf8(v.voto));
    return presenti;
}

// Ten attendees of 1000 millesimi in all: the first `si` in favour with `valoreSi` between
// them, the others voting `altri` with the rest (each share exact to the ten-thousandth).
Elenco<Presente> Dieci(int si, double valoreSi, const char* altri = "N") {
    // Splits `totale` among `quanti` voters, the first (k 0) also taking the remainder so the
    // shares add up exactly: 3400000 over 6 gives 566670 to the first and 566666 to each other.
    const auto quota = [](Decimillesimi totale, int quanti, int k) {
        return static_cast<double>(totale / quanti + (k == 0 ? totale % quanti : 0)) / 10000.0;
    };
    // With `si` 0 every attendee takes the second branch, so quota is never called with zero
    // voters in favour.
    const Decimillesimi favore = InDecimillesimi(valoreSi);
    Elenco<Presente> p;
    for (int i = 1; i <= 10; ++i) {
        // k counts from 0 on each side: i - 1 for those in favour, i - si - 1 for the others.
        const bool favorevole = i <= si;
        p.Aggiungi() = NuovoPresente(
            i, QStringLiteral("Condomino %1").arg(i),
            favorevole ? quota(favore, si, i - 1) : quota(Mille - favore, 10 - si, i - si - 1),
            PresenteDiPersona, favorevole ? QStringLiteral("S") : QString::fromUtf8(altri));
    }
    return p;
}

// The warning comes when the value against reaches the value in favour: 660 against 340, 500
// against 500 and 500,0001 against 499,9999 warn, 400 against 600 does not; abstentions weigh
// nothing against.
TEST(FigureLegali, EsitoDellaMaggioranzaConIContrari) {
    struct Caso {
        const char* nome;
        Maggioranza m;
        Elenco<Presente> presenti;
        bool inAttesa, teste, valore, avviso;
    };
    // With every vote empty nothing has been cast, so the outcome waits; abstentions alone are
    // cast votes, so both tests fail instead.
    const Caso casi[] = {
        // Those against carry more value: both tests pass, the panel says "verificare".
        {"ordinaria, 6 con 340 contro 4 con 660", Maggioranza::Ordinaria, Dieci(6, 340), false,
         true, true, true},
        {"meta' del valore, 500 contro 500", Maggioranza::MetaDelValore, Dieci(6, 500), false, true,
         true, true},
        {"ordinaria, 6 con 600 contro 4 con 400", Maggioranza::Ordinaria, Dieci(6, 600), false,
         true, true, false},
        {"meta' del valore, 499,9999 contro 500,0001", Maggioranza::MetaDelValore,
         Dieci(6, 499.9999), false, true, false, true},
        // Abstaining, the others weigh nothing against: no warning.
        {"ordinaria, 6 con 340 e 4 astenuti", Maggioranza::Ordinaria, Dieci(6, 340, "A"), false,
         true, true, false},
        {"nessun voto: in attesa", Maggioranza::Ordinaria, Dieci(0, 0, ""), true, false, false,
         false},
        {"solo astenuti", Maggioranza::Ordinaria, Dieci(0, 0, "A"), false, false, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // ValutaMaggioranza adds the waiting state and the warning about those against to the
        // checks of the figures.
        const EsitoMaggioranza e = ValutaMaggioranza(c.m, FigureDa(c.presenti));
        EXPECT_EQ(e.inAttesa, c.inAttesa);
        EXPECT_EQ(e.verifica.teste.Soddisfatto(), c.teste);
        EXPECT_EQ(e.verifica.valore.Soddisfatto(), c.valore);
        EXPECT_EQ(e.avvisoContrari, c.avviso);
    }
}

TEST(FigureLegali, UnaPersonaUnaTesta) {
    // Rossi owns three units, written three ways; Bianchi two, one of them attended by his
    // wife (the attendee's name replaced), Verdi one, an unnamed entry one.
    const Elenco<Presente> presenti = Elenco_({
        {"Rossi Mario", 100, PresenteDiPersona, "S"},
        {"rossi  MARIO ", 150, PresenteDiPersona, "S"},
        {"Bianchi Carlo", 200, PresenteDiPersona, "N"},
        {"Bianchi Laura", 50, PresenteDiPersona, "N"},
        {"Verdi Anna/Verdi Ugo", 300, Assente, ""},
        {"ROSSI MARIO", 100, Rappresentato, "S"},
        {"", 100, NonChiamato, ""},
    });
    // One owner name per attendance entry, in the same order; the fourth entry's owner differs
    // from the attendee name written in it.
    const QStringList registro{QStringLiteral("Rossi Mario"),
                               QStringLiteral("rossi  MARIO "),
                               QStringLiteral("Bianchi Carlo"),
                               QStringLiteral("Bianchi Carlo"),
                               QStringLiteral("Verdi Anna/Verdi Ugo"),
                               QStringLiteral("ROSSI MARIO"),
                               QString()};
    // Entries whose owner names give the same ChiavePersona are one person: three spellings of one
    // name merge, so 7 entries give 4 owners and 3 duplicates.
    const FigureAssemblea f = FigureDa(presenti, registro);
    EXPECT_EQ(f.voci, 7);
    EXPECT_EQ(f.proprietari, 4); // Rossi, Bianchi, the Verdi, the unnamed entry
    EXPECT_EQ(f.doppioni, 3);
    // A person attends if any of his entries is present or represented, so two persons do; value
    // still sums per entry: 100 + 150 + 100 in favour, 600 attending.
    EXPECT_EQ(f.intervenuti, 2);
    EXPECT_EQ(f.favorevoli, 1);
    EXPECT_EQ(f.contrari, 1);
    EXPECT_EQ(f.valoreFavorevoli, 3500000); // every unit's value counts
    EXPECT_EQ(f.valoreIntervenuti, 6000000);
    // Without the register the attendees' own names serve: Bianchi's wife is another head.
    EXPECT_EQ(FigureDa(presenti).intervenuti, 3);
    // A list that does not match the attendance is not used.
    EXPECT_EQ(FigureDa(presenti, {QStringLiteral("x")}).proprietari, 5);
    // The constitution counts persons: 2 of 4 is half, where 5 of 7 entries would be more.
    EXPECT_TRUE(VerificaCostituzione(NumeroConvocazione::Seconda, f).teste.Soddisfatto());
    // The first call needs more than half of 4 persons, so 3; the second a third, rounded up to 2.
    EXPECT_FALSE(VerificaCostituzione(NumeroConvocazione::Prima, f).teste.Soddisfatto());
    // The key lowercases, trims and collapses runs of spaces, keeping the slash between joint
    // names.
    EXPECT_EQ(ChiavePersona(QStringLiteral("  Rossi   Mario/Rossi Anna ")),
              QStringLiteral("rossi mario/rossi anna"));
}

// Texts match regardless of case and doubled spaces, and the more specific matter wins, as the
// second paragraph of art. 1120 before innovations in general; with no match, the empty text
// included, MaggioranzaSuggerita gives the ordinary majority.
TEST(FigureLegali, MaggioranzaSuggeritaDalTesto) {
    using M = Maggioranza;
    const struct {
        const char* testo;
        std::optional<M> maggioranza;
        const char* articolo;
    } casi[] = {
        {"Nomina dell'amministratore e determinazione del compenso", M::MetaDelValore,
         "art. 1136, quarto comma, c.c."},
        {"REVOCA  AMMINISTRATORE", M::MetaDelValore, "art. 1136, quarto comma, c.c."},
        {"Autorizzazione all'amministratore a promuovere azione legale contro l'impresa",
         M::MetaDelValore, "art. 1136, quarto comma, c.c."},
        {"Lite con il condominio confinante", M::MetaDelValore, "art. 1136, quarto comma, c.c."},
        {"Lavori di manutenzione straordinaria del tetto", M::MetaDelValore,
         "art. 1136, quarto comma, c.c."},
        {"Installazione dell'ascensore: innovazione", M::Innovazioni,
         "art. 1120, primo comma, c.c."},
        // The second paragraph of art. 1120 before the innovations in general.
        {"Innovazioni per il risparmio energetico (cappotto termico)", M::MetaDelValore,
         "art. 1120, secondo comma, c.c."},
        {"Eliminazione delle barriere architettoniche", M::MetaDelValore,
         "art. 1120, secondo comma, c.c."},
        {"Impianto di videosorveglianza del cortile", M::MetaDelValore, "art. 1122-ter c.c."},
        {"Approvazione del regolamento di condominio", M::MetaDelValore, "art. 1138 c.c."},
        {"Revisione delle tabelle millesimali", M::MetaDelValore, "art. 69 disp. att. c.c."},
        {"Impianto fotovoltaico di un condomino: modalità alternative di esecuzione",
         M::Innovazioni, "art. 1122-bis, terzo comma, c.c."},
        {"Mutamento della destinazione d'uso del locale portineria", M::DestinazioneUso,
         "art. 1117-ter c.c."},
        // No matter named: the ordinary majority. "Litigi" is not "liti".
        {"Approvazione del bilancio consuntivo", std::nullopt, ""},
        {"Varie ed eventuali: litigi per i posti auto", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const std::optional<MateriaMaggioranza> m = MateriaDellaVoce(QString::fromUtf8(c.testo));
        // ASSERT ends the case at the first disagreement on whether a matter was found, so m is
        // dereferenced only when present.
        ASSERT_EQ(m.has_value(), c.maggioranza.has_value());
        EXPECT_EQ(MaggioranzaSuggerita(QString::fromUtf8(c.testo)),
                  c.maggioranza.value_or(M::Ordinaria));
        if (m) {
            EXPECT_EQ(m->maggioranza, *c.maggioranza);
            EXPECT_EQ(m->articolo, QString::fromUtf8(c.articolo));
            EXPECT_FALSE(m->materia.isEmpty());
        }
    }
}

TEST(FigureLegali, FileDelleMaggioranzeDellAgenda) {
    MaggioranzeODG m;
    m.voci.append({1, ImprontaVoce(QStringLiteral("Bilancio")), Maggioranza::Ordinaria});
    m.voci.append({2, ImprontaVoce(QStringLiteral(" Ascensore ")), Maggioranza::Innovazioni});
    m.nelVerbale = true;
    // Round trip of the agenda's majorities through their byte form, the minutes option included.
    const QByteArray dati = BytesMaggioranzeODG(m);
    EXPECT_EQ(MaggioranzeODGDaBytes(dati), m);
    // The choice follows the text: the same text moved to another place keeps it.
    EXPECT_EQ(m.Per(2, QStringLiteral("Ascensore")), Maggioranza::Innovazioni);
    // Per matches the text's fingerprint, not the item number: number 5 still finds the item
    // stored as 2, the fingerprint of " Ascensore " matches "Ascensore", a longer text does not.
    EXPECT_EQ(m.Per(5, QStringLiteral("Ascensore")), Maggioranza::Innovazioni);
    EXPECT_EQ(m.Per(2, QStringLiteral("Ascensore nuovo")), std::nullopt);
    // A damaged file is no file: every item ordinary, the minutes as ever.
    const QByteArray rovinati[] = {dati + "3 abc 2\r\n", dati + "verbale si\r\n",
                                   dati + "4 0123456789abcdef 9\r\n", QByteArray("\x01\xff")};
    // A bad line anywhere, even after valid ones, or bytes that are no lines at all, discards
    // everything: no items and the minutes option off.
    for (const QByteArray& rovinato : rovinati) {
        const MaggioranzeODG letto = MaggioranzeODGDaBytes(rovinato);
        EXPECT_TRUE(letto.voci.isEmpty());
        EXPECT_FALSE(letto.nelVerbale);
    }
}

TEST(FigureLegali, OgniMaggioranzaHaNomeECodice) {
    // Every code below NumeroMaggioranze maps to a majority with a name and a description; -1 and
    // NumeroMaggioranze map to none.
    for (int codice = 0; codice < NumeroMaggioranze; ++codice) {
        const std::optional<Maggioranza> m = MaggioranzaDaCodice(codice);
        ASSERT_TRUE(m);
        EXPECT_FALSE(NomeMaggioranza(*m).isEmpty());
        EXPECT_FALSE(DescrizioneMaggioranza(*m).isEmpty());
    }
    EXPECT_FALSE(MaggioranzaDaCodice(-1));
    EXPECT_FALSE(MaggioranzaDaCodice(NumeroMaggioranze));
}

// Each test gets its own environment with a meeting folder in it; `a` is declared before `g`
// because `g` binds to a.g during construction.
class SceltaMaggioranza : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder must exist before the meeting's file paths are set on it.
        g.CartellaAssembleaInCorso = g.CartellaInCorso + QStringLiteral("/Verbale_prova");
        QDir().mkpath(g.CartellaAssembleaInCorso);
        g.ImpostaFileAssembleaInCorso();
    }
    // Reads the stored choice for item number `voce` together with the text of `v`.
    Maggioranza Scelta(int voce, const VoceODG& v) {
        return MaggioranzaScelta(g.CartellaAssembleaInCorso, voce, v);
    }
    AmbienteProva a;
    Globali& g = a.g;
    const VoceODG prospetti = NuovaVoce("1)", "Rifacimento dei prospetti");
    const VoceODG ascensore = NuovaVoce("1)", "Installazione dell'ascensore");
};

// The stored choice is keyed by number and text together: the same text under item 1, or another
// text under item 2, falls back to ordinary.
TEST_F(SceltaMaggioranza, RicordataPerVoceEPerTesto) {
    EXPECT_EQ(Scelta(2, ascensore), Maggioranza::Ordinaria); // no file yet
    ASSERT_TRUE(RicordaMaggioranza(g.CartellaAssembleaInCorso, g, g.disco, 2, ascensore,
                                   Maggioranza::Innovazioni));
    ASSERT_TRUE(RicordaMaggioranza(g.CartellaAssembleaInCorso, g, g.disco, 3, prospetti,
                                   Maggioranza::MetaDelValore));
    EXPECT_EQ(Scelta(2, ascensore), Maggioranza::Innovazioni);
    EXPECT_EQ(Scelta(3, prospetti), Maggioranza::MetaDelValore);
    EXPECT_EQ(Scelta(1, ascensore), Maggioranza::Ordinaria);
    // An item changed in the agenda editor, or another item moved to its place.
    EXPECT_EQ(Scelta(2, NuovaVoce("1)", "Installazione dell'ascensore e del montacarichi")),
              Maggioranza::Ordinaria);
    EXPECT_EQ(Scelta(2, prospetti), Maggioranza::Ordinaria);
    // Back to the default: the line goes, the others stay.
    ASSERT_TRUE(RicordaMaggioranza(g.CartellaAssembleaInCorso, g, g.disco, 2, ascensore,
                                   Maggioranza::Ordinaria));
    // Storing the ordinary majority removes that item's entry while item 3 keeps its own.
    EXPECT_EQ(Scelta(2, ascensore), Maggioranza::Ordinaria);
    EXPECT_EQ(Scelta(3, prospetti), Maggioranza::MetaDelValore);
    // No message is shown for any of these successful writes.
    EXPECT_EQ(a.messaggi.mostrati.size(), 0u);
}

// While one choice is stored, only the majorities file is written and one file is added; deleting
// the meeting folder takes it away.
TEST_F(SceltaMaggioranza, SoloIlSuoFileEScrittoEVaViaConLaCartella) {
    const QStringList prima = QDir(g.CartellaAssembleaInCorso).entryList(QDir::Files);
    // Writes are counted only between AvviaConteggio and Spegni.
    a.guasti.AvviaConteggio();
    ASSERT_TRUE(RicordaMaggioranza(g.CartellaAssembleaInCorso, g, g.disco, 1, prospetti,
                                   Maggioranza::Unanimita));
    const QStringList scritti = a.guasti.PercorsiScritti();
    a.guasti.Spegni();
    ASSERT_EQ(scritti.size(), 1);
    EXPECT_EQ(scritti.first(), FileMaggioranze(g.CartellaAssembleaInCorso));
    EXPECT_EQ(QDir(g.CartellaAssembleaInCorso).entryList(QDir::Files).size(), prima.size() + 1);
    CancellaAssembleaInCorso(g);
    EXPECT_FALSE(QFileInfo::exists(g.CartellaAssembleaInCorso));
}

// Garbage bytes, an extra bad line, a truncated tail or an altered last field each read as no
// choice, so item 1 falls back to ordinary.
TEST_F(SceltaMaggioranza, FileRovinatoValeIlPredefinito) {
    const QString file = FileMaggioranze(g.CartellaAssembleaInCorso);
    ASSERT_TRUE(RicordaMaggioranza(g.CartellaAssembleaInCorso, g, g.disco, 1, prospetti,
                                   Maggioranza::Innovazioni));
    const QByteArray buono = LeggiTuttoIlFile(file);
    const QByteArray rovinati[] = {QByteArray("\xff\x00garbage", 9), buono + "2 zz 1\r\n",
                                   buono.left(buono.size() - 6),
                                   QByteArray(buono).replace(" 2\r\n", " 9\r\n")};
    for (const QByteArray& rovinato : rovinati) {
        ScriviTuttoIlFile(file, rovinato);
        EXPECT_EQ(Scelta(1, prospetti), Maggioranza::Ordinaria) << rovinato.toStdString();
    }
    // The next choice writes a clean file again.
    ASSERT_TRUE(RicordaMaggioranza(g.CartellaAssembleaInCorso, g, g.disco, 3, ascensore,
                                   Maggioranza::DestinazioneUso));
    // The next store replaced the damaged file, so the new choice reads back.
    EXPECT_EQ(Scelta(3, ascensore), Maggioranza::DestinazioneUso);
}

// A write failing for lack of space returns false, shows one message named after the function, and
// leaves the previous file and choice in place.
TEST_F(SceltaMaggioranza, ScritturaFallitaSegnalataEFileIntatto) {
    const QString file = FileMaggioranze(g.CartellaAssembleaInCorso);
    ASSERT_TRUE(RicordaMaggioranza(g.CartellaAssembleaInCorso, g, g.disco, 1, prospetti,
                                   Maggioranza::Innovazioni));
    const QByteArray prima = LeggiTuttoIlFile(file);
    // The answer to the error message is set before the fault is armed, so the message gets its
    // reply.
    a.messaggi.Rispondi(RispostaMsg::Ok);
    // From here every write fails with ENOSPC until Spegni.
    a.guasti.Imposta(ProvaGuasti::Fase::Scrittura, ENOSPC);
    EXPECT_FALSE(RicordaMaggioranza(g.CartellaAssembleaInCorso, g, g.disco, 1, prospetti,
                                    Maggioranza::Unanimita));
    a.guasti.Spegni();
    ASSERT_EQ(a.messaggi.mostrati.size(), 1u);
    EXPECT_TRUE(a.messaggi.mostrati[0].testo.startsWith(QStringLiteral("RicordaMaggioranza")));
    EXPECT_EQ(LeggiTuttoIlFile(file), prima);
    EXPECT_EQ(Scelta(1, prospetti), Maggioranza::Innovazioni);
}

} // namespace
