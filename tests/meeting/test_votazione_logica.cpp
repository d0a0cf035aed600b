/*
 * Checks the meeting's voting logic without any window or disk: totals worked out from a list of
 * owners with their presence and vote, the paragraphs a vote adds to the minutes, and the
 * sentences that report changes in presence. Persona and Voce build the inputs from plain C
 * strings. Unisci joins a minutes addition into one CRLF text, so whole paragraphs can be compared
 * with their expected wording. CostruisciTestoVariazioni takes the list before and after a change
 * and describes the difference, and FraseVariazioni wraps that description with the time and the
 * new millesimi.
 */
#include "FunNum.h"
#include "MSQRV.h"
#include "RecordDiProva.h"
#include "Supporto.h"
#include "TestiVotazione.h"
#include "Totali.h"
#include "VariazioniPresenze.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The owner number is always 0. The presence is whatever int is passed, and empty voto and
// delegato strings stand for no vote and no holder.
Presente Persona(const char* nome, double millesimi, int presenza, const char* voto = "",
                 const char* delegato = "") {
    return NuovoPresente(0, QString::fromUtf8(nome), millesimi, presenza, QString::fromUtf8(voto),
                         QString::fromUtf8(delegato));
}

VoceODG Voce(const char* numero, const char* testo, const char* votazione) {
    return NuovaVoce(QString::fromUtf8(numero), QString::fromUtf8(testo),
                     QString::fromUtf8(votazione));
}

// Each record is followed by CRLF, so an addition with no records gives an empty string.
QString Unisci(const AggiuntaVerbale& a) {
    QString t;
    for (const QString& r : a.record)
        t += r + QStringLiteral("\r\n");
    return t;
}

// Decimal separator for every formatter here; one check uses "." to show it is a parameter.
const QString virgola = QStringLiteral(",");

} // namespace

// Presenti = A 0.5 + E 50.25 = 50,7500; Delega = B 100; Totale = 150,7500. Votes count only
// present or represented owners, so Contrari 0,5 (A), Favorevoli 100 (B) and TotaleVoti 100,5; C's
// "S" is ignored. NumeroPresenti is 3 (A, B, E). TuttiHannoVotato is false because E has no vote.
TEST(Totali, SommeDaiPresentiEDaiVoti) {
    Elenco<Presente> p;
    p.Aggiungi(Persona("A", 0.5, PresenteDiPersona, "N"));
    p.Aggiungi(Persona("B", 100, Rappresentato, "S", "A"));
    p.Aggiungi(Persona("C", 300, Assente, "S")); // absent: counts nowhere
    p.Aggiungi(Persona("D", 200, NonChiamato));
    p.Aggiungi(Persona("E", 50.25, PresenteDiPersona));
    const Totali t = CalcolaTotali(p);
    EXPECT_EQ(TestoMillesimi(t.Presenti, virgola), QStringLiteral("50,7500"));
    EXPECT_EQ(TestoMillesimi(t.Delega, virgola), QStringLiteral("100,0000"));
    EXPECT_EQ(TestoMillesimi(t.Totale, virgola), QStringLiteral("150,7500"));
    EXPECT_EQ(TestoMillesimi(t.Contrari, virgola), QStringLiteral("0,5000"));
    EXPECT_EQ(TestoMillesimi(t.Favorevoli, virgola), QStringLiteral("100,0000"));
    EXPECT_EQ(TestoMillesimi(t.Astenuti, virgola), QStringLiteral("0,0000"));
    EXPECT_EQ(TestoMillesimi(t.TotaleVoti, QStringLiteral(".")), QStringLiteral("100.5000"));
    EXPECT_EQ(t.NumeroPresenti, 3);
    EXPECT_EQ(t.TipiVotoUsati, TipoVoto::Favorevole | TipoVoto::Contrario);
    EXPECT_FALSE(TuttiHannoVotato(p));
}

// These ten quotas add up to exactly 1000 in decimal: 50.2 + 93.444 + 48.567 + 50.3 + 143.5 +
// 150.136 + 123.964 + 23.6789 + 150.898 + 165.3121. The totals must print 1000,0000, not a value
// off in the fourth decimal.
TEST(Totali, MilleMillesimiSenzaErroriDiArrotondamento) {
    Elenco<Presente> p;
    for (double m :
         {50.2, 93.444, 48.567, 50.3, 143.5, 150.136, 123.964, 23.6789, 150.898, 165.3121})
        p.Aggiungi(Persona("X", m, PresenteDiPersona, "S"));
    const Totali t = CalcolaTotali(p);
    EXPECT_EQ(TestoMillesimi(t.Favorevoli, virgola), QStringLiteral("1000,0000"));
    EXPECT_EQ(TestoMillesimi(t.TotaleVoti, virgola), QStringLiteral("1000,0000"));
    EXPECT_TRUE(TuttiHannoVotato(p));

    // 87 owners, all present and in favour: added as doubles they made 999,9999.
    Elenco<Presente> molti;
    // Each quota is parsed from text as the program reads it, and all four totals fed by these
    // votes must still print exactly 1000,0000.
    for (const QString& q : QuoteCheFannoMille(87))
        molti.Aggiungi(Persona("X", ValoreMillesimi(q, virgola), PresenteDiPersona, "S"));
    const Totali tm = CalcolaTotali(molti);
    for (double v : {tm.Presenti, tm.Totale, tm.Favorevoli, tm.TotaleVoti})
        EXPECT_EQ(TestoMillesimi(v, virgola), QStringLiteral("1000,0000"));
}

// Format is " n su N  (p%)" with a leading space and two spaces before the bracket. The percent
// keeps four significant digits here: 7/12 gives 58,33, 1/12 gives 8,333, 12/12 gives 100,0. An
// empty list must give 0,000% rather than a division by zero.
TEST(Totali, ContoDelleTeste) {
    const struct {
        int presenti;
        const char* atteso;
    } casi[] = {{7, " 7 su 12  (58,33%)"}, {1, " 1 su 12  (8,333%)"}, {12, " 12 su 12  (100,0%)"}};
    for (const auto& c : casi) {
        Elenco<Presente> p;
        for (int i = 0; i < 12; ++i)
            p.Aggiungi(Persona("X", 1, i < c.presenti ? 1 : 0));
        EXPECT_EQ(TestoTotalePresenti(CalcolaTotali(p), virgola), QString::fromUtf8(c.atteso));
    }
    EXPECT_EQ(TestoTotalePresenti(CalcolaTotali({}), virgola), QStringLiteral(" 0 su 0  (0,000%)"));
}

// Given the vote kinds already used, the result is the kind for the rest. Nothing used gives 0.
// Astenuto paired with exactly one other gives the third kind. Any other set gives Astenuto.
TEST(Totali, OpzioneDeiVotiRimanenti) {
    using namespace TipoVoto;
    EXPECT_EQ(OpzioneVotiRimanenti(0), 0);
    EXPECT_EQ(OpzioneVotiRimanenti(Favorevole), Astenuto);
    EXPECT_EQ(OpzioneVotiRimanenti(Favorevole | Astenuto), Contrario);
    EXPECT_EQ(OpzioneVotiRimanenti(Contrario | Astenuto), Favorevole);
    EXPECT_EQ(OpzioneVotiRimanenti(Favorevole | Contrario), Astenuto);
    EXPECT_EQ(OpzioneVotiRimanenti(Tutti), Astenuto);
}

// When every present owner votes the same, one unanimity sentence (400 + 350 + 250 = 1000)
// replaces the three paragraphs. Notes made only of spaces add no notes paragraph.
TEST(TestiVotazione, UnanimitaDeiPresenti) {
    Elenco<Presente> p;
    p.Aggiungi(Persona("Rossi", 400, PresenteDiPersona, "S"));
    p.Aggiungi(Persona("Bianchi", 350, Rappresentato, "S", "Rossi"));
    p.Aggiungi(Persona("Verdi", 250, PresenteDiPersona, "S"));
    const VoceODG voce = Voce("1)", "Approvazione del bilancio", "S");
    AggiuntaVerbale a = TestoVoceVerbale(voce, QStringLiteral("   "));
    a.Accoda(TestoRisultatoVotazione(voce, p, CalcolaTotali(p), virgola));
    EXPECT_EQ(Unisci(a),
              QStringLiteral(
                  "\r\n\r\n1) Approvazione del bilancio\r\n"
                  "Si  procede  alla  votazione  nominale  (sono  presenti  o  rappresentati 3\r\n"
                  "condomini su 3) con il seguente risultato:\r\n"
                  "\r\nL'unanimità dei presenti (mill.: 1000,0000) approva.\r\n"));
    EXPECT_EQ(a.grassetto, QStringList{QStringLiteral("1) Approvazione del bilancio")});
}

TEST(TestiVotazione, TreParagrafiConNomiEMillesimi) {
    Elenco<Presente> p;
    p.Aggiungi(Persona("Rossi", 100, PresenteDiPersona, "S"));
    p.Aggiungi(Persona("Neri", 5, Assente));
    p.Aggiungi(Persona("Bianchi", 200.5, Rappresentato, "S", "Rossi"));
    p.Aggiungi(Persona("Verdi", 300, PresenteDiPersona, "N"));
    const VoceODG voce = Voce("2.1)", "Lavori sul tetto", "S");
    AggiuntaVerbale a = TestoVoceVerbale(voce, QStringLiteral("Nota\r\nsu due righe "));
    a.Accoda(TestoRisultatoVotazione(voce, p, CalcolaTotali(p), virgola));
    EXPECT_EQ(Unisci(a),
              QStringLiteral(
                  "\r\n\r\n2.1) Lavori sul tetto\r\n"
                  "\r\nNota\r\nsu due righe\r\n"
                  "Si  procede  alla  votazione  nominale  (sono  presenti  o  rappresentati 3\r\n"
                  "condomini su 4) con il seguente risultato:\r\n"
                  "\r\nFavorevoli 2: Rossi, Bianchi (mill.: 300,5000).\r\n"
                  "\r\nContrari 1: Verdi (mill.: 300,0000).\r\n"
                  "\r\nAstenuti : nessuno.\r\n"));
    EXPECT_EQ(a.grassetto,
              (QStringList{QStringLiteral("2.1) Lavori sul tetto"), QStringLiteral("Favorevoli"),
                           QStringLiteral("Contrari"), QStringLiteral("Astenuti : ")}));
}

// Eleven owners in favour at 10 each give 110,0000. The paragraph starts with CRLF, so righe[0] is
// empty, and the first wrapped line, righe[1], is exactly 75 characters.
TEST(TestiVotazione, ElencoLungoImpaginatoA75Colonne) {
    Elenco<Presente> p;
    for (int i = 0; i < 12; ++i)
        p.Aggiungi(Persona(qPrintable(QStringLiteral("Proprietario%1").arg(i)), 10,
                           PresenteDiPersona, i < 11 ? "S" : "A"));
    const AggiuntaVerbale a =
        TestoRisultatoVotazione(Voce("3)", "X", "S"), p, CalcolaTotali(p), virgola);
    const QStringList righe = a.record[1].split(QStringLiteral("\r\n"));
    ASSERT_GT(righe.size(), 2);
    EXPECT_EQ(righe[1].size(), 75);
    EXPECT_TRUE(a.record[1].endsWith(QStringLiteral("(mill.: 110,0000).")));
    EXPECT_EQ(a.record[2], QStringLiteral("\r\nContrari : nessuno."));
    // With one abstainer the label is "Astenuti" without the colon used for an empty group.
    EXPECT_EQ(a.grassetto.last(), QStringLiteral("Astenuti"));
}

// An item whose voting field is "N" yields no records even with an empty list and default totals.
TEST(TestiVotazione, VoceNonSoggettaARinvioEChiusura) {
    EXPECT_TRUE(TestoRisultatoVotazione(Voce("-", "Varie", "N"), {}, {}, virgola).record.isEmpty());
    EXPECT_EQ(Unisci(TestoRinvio()),
              QStringLiteral(
                  "\r\n\r\nLa delibera verrà rinviata per la mancanza del quorum richiesto.\r\n"));

    // The closing time keeps hours and minutes only (09:05 from 09:05:41). Here the left column is
    // 21 characters wide; in the shorter case below it is 20, with the missing secretary leaving
    // the name line padded.
    const AggiuntaVerbale c = TestoChiusuraVerbale(QTime(9, 5, 41), QStringLiteral("Blu Celeste"),
                                                   QStringLiteral("Viola Giacinto"));
    EXPECT_EQ(Unisci(c),
              QStringLiteral(
                  "\r\n\r\n"
                  "Alle  ore  09:05,   null'altro avendo da deliberare, il Presidente dichiara\r\n"
                  "chiusa l'assemblea.\r\n"
                  "\r\n\r\n"
                  "Il Presidente        Il Segretario\r\n"
                  "Blu Celeste          Viola Giacinto\r\n"));
    const AggiuntaVerbale corto =
        TestoChiusuraVerbale(QTime(18, 0), QStringLiteral("Neri"), QString());
    EXPECT_EQ(corto.record.last(), QStringLiteral("Neri                "));
    EXPECT_EQ(corto.record[3], QStringLiteral("Il Presidente       Il Segretario"));
}

// Each before list is compared with the after list of the same order. Arrivals come first, then
// departures, joined by "; ", and a not-called owner who becomes present counts as an arrival.
TEST(VariazioniPresenze, FrasiDegliArriviEDelleUscite) {
    auto elenco = [](std::initializer_list<Presente> l) {
        Elenco<Presente> e;
        for (const Presente& p : l)
            e.Aggiungi(p);
        return e;
    };
    // Two arrivals (one had never been called) and one departure.
    EXPECT_EQ(CostruisciTestoVariazioni(
                  elenco({Persona("A", 1, Assente), Persona("B", 1, NonChiamato),
                          Persona("C", 1, PresenteDiPersona)}),
                  elenco({Persona("A", 1, PresenteDiPersona), Persona("B", 1, PresenteDiPersona),
                          Persona("C", 1, Assente)})),
              QStringLiteral("intervengono A, B; abbandona C"));
    // One arrival takes the singular verb and two departures the plural, with the names
    // comma-separated.
    EXPECT_EQ(CostruisciTestoVariazioni(
                  elenco({Persona("A", 1, Assente), Persona("C", 1, PresenteDiPersona),
                          Persona("D", 1, PresenteDiPersona)}),
                  elenco({Persona("A", 1, PresenteDiPersona), Persona("C", 1, Assente),
                          Persona("D", 1, Assente)})),
              QStringLiteral("interviene A; abbandonano C, D"));
    // An arrival bringing a proxy given to him in the window: reported once.
    EXPECT_EQ(CostruisciTestoVariazioni(
                  elenco({Persona("Rossi", 1, Assente), Persona("Bianchi", 1, Assente)}),
                  elenco({Persona("Rossi", 1, PresenteDiPersona),
                          Persona("Bianchi", 1, Rappresentato, "", "Rossi")})),
              QStringLiteral("interviene Rossi (avente delega di Bianchi)"));
    // A delegate leaves: the owner listed after him is named only in his proxy list...
    EXPECT_EQ(
        CostruisciTestoVariazioni(
            elenco({Persona("D", 1, PresenteDiPersona), Persona("E", 1, Rappresentato, "", "D")}),
            elenco({Persona("D", 1, Assente), Persona("E", 1, Assente)})),
        QStringLiteral("abbandona D (avente delega di E)"));
    // ...the one listed before him also gets the withdrawn proxy.
    EXPECT_EQ(
        CostruisciTestoVariazioni(
            elenco({Persona("E", 1, Rappresentato, "", "D"), Persona("D", 1, PresenteDiPersona)}),
            elenco({Persona("E", 1, Assente), Persona("D", 1, Assente)})),
        QStringLiteral("abbandona D (avente delega di E);  la delega di E a D è annullata"));
    // Represented, now in person; leaving with a proxy; a new proxy.
    EXPECT_EQ(
        CostruisciTestoVariazioni(
            elenco({Persona("A", 1, Rappresentato, "", "X"), Persona("B", 1, PresenteDiPersona),
                    Persona("C", 1, Assente), Persona("X", 1, PresenteDiPersona)}),
            elenco({Persona("A", 1, PresenteDiPersona), Persona("B", 1, Rappresentato, "", "X"),
                    Persona("C", 1, Rappresentato, "", "X"), Persona("X", 1, PresenteDiPersona)})),
        QStringLiteral("interviene A; B abbandona e delega X; C delega X"));
    // A delegate leaves and the owner who had given him the proxy hands it to another: his
    // own change is reported too (his arrival in person: see the meeting's faults).
    EXPECT_EQ(
        CostruisciTestoVariazioni(
            elenco({Persona("D", 1, PresenteDiPersona), Persona("E", 1, Rappresentato, "", "D"),
                    Persona("X", 1, PresenteDiPersona)}),
            elenco({Persona("D", 1, Assente), Persona("E", 1, Rappresentato, "", "X"),
                    Persona("X", 1, PresenteDiPersona)})),
        QStringLiteral("abbandona D (avente delega di E); E delega X"));
    // Nothing changed.
    const auto stessi = elenco({Persona("A", 1, PresenteDiPersona)});
    // Identical lists give an empty description.
    EXPECT_EQ(CostruisciTestoVariazioni(stessi, stessi), QString());
    // The time is cut to hours and minutes (10:30 from 10:30:12), and the millesimi string is
    // appended as given.
    EXPECT_EQ(
        FraseVariazioni(QStringLiteral("interviene Rossi (avente delega di Bianchi)"),
                        QStringLiteral("10:30:12"), QStringLiteral("812,5000")),
        QStringLiteral("Alle ore 10:30 interviene Rossi (avente delega di Bianchi). I millesimi "
                       "diventano: 812,5000"));
    // An empty description gives an empty sentence, whatever the time and millesimi.
    EXPECT_EQ(FraseVariazioni(QString(), QStringLiteral("10:30"), QStringLiteral("1")), QString());
}
