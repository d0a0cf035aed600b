/*
 * Tests the logic of the owners' list: checking typed millesimi and writing their total, deciding
 * when two names are one owner, merging such entries, alphabetical order by the program's own
 * Italian collation, and the rules for a file name. The fast merge, repeat search and sort are
 * each run beside a pairwise reference routine on seeded random lists, so every run sees the same
 * lists and any difference in result or in the questions asked fails the test. The anonymous
 * helpers build lists from UTF-8 pairs, read back cleaned names and record every same-owner
 * question with its answer.
 */
#include "ElencoProprietari.h"
#include "Millesimi.h"
#include "NomeFileCondominio.h"
#include "OrdineItaliano.h"
#include "RecordDiProva.h"
#include "RiferimentoElenco.h"
#include "Supporto.h"
#include "Testo1252.h"
#include <QCollator>

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

Proprietario Prop(const QString& nome, const QString& millesimi) {
    return NuovoProprietario(nome, millesimi);
}

// Builds the list in the order given, each pair being a name and its millesimi text; the tests
// then read entries back from index 1, so index 1 is the first pair.
Elenco<Proprietario> Lista(std::initializer_list<std::pair<const char*, const char*>> voci) {
    Elenco<Proprietario> e;
    for (auto [n, m] : voci)
        e.Aggiungi(Prop(QString::fromUtf8(n), QString::fromUtf8(m)));
    return e;
}

// Cleaned names in list order, so a whole list's order can be compared in one assertion.
QStringList Nomi(const Elenco<Proprietario>& e) {
    QStringList r;
    for (const Proprietario& p : e)
        r << p.Nome.Pulito();
    return r;
}

// Records every question and answers from a fixed, pair-dependent rule.
struct Domande {
    // Each question as "a | b" in the order asked; two routines given separate instances must end
    // with equal lists.
    QStringList fatte;
    DomandaStessoProprietario Funzione() {
        return [this](const QString& a, const QString& b) {
            fatte << a + QStringLiteral(" | ") + b;
            // The answer depends only on the ordered pair, so the fast and pairwise merges get the
            // same answer whenever they ask the same question.
            return qHash(a + b) % 3 != 0;
        };
    }
};

} // namespace

TEST(Millesimi, ControlloDelTestoDigitato) {
    struct Caso {
        const char* testo;
        const char* sep;
        const char* tenuto;
        bool invalido;
    };
    // Each case gives the text kept and whether it was flagged: a point is dropped when the
    // separator is a comma ("12.5" keeps "125"), a fourth integer digit goes ("1234" keeps "123"),
    // a fifth decimal goes ("12,34567" keeps "12,3456"), a second separator goes ("1,2,3" keeps
    // "1,23") and so does a minus. Surrounding spaces are trimmed without a flag, and empty text
    // or a lone separator is accepted.
    const Caso casi[] = {
        {"12.5", ",", "125", true},
        {"1234", ",", "123", true},
        {"12,34567", ",", "12,3456", true},
        {"999,9999", ",", "999,9999", false},
        {",5", ",", ",5", false},
        {"", ",", "", false},
        {",", ",", ",", false},
        {"1,2,3", ",", "1,23", true},
        {"-5", ",", "5", true},
        {"  7  ", ",", "7", false},
        {"12.5", ".", "12.5", false},
        {"12,5", ".", "125", true},
    };
    for (const Caso& c : casi) {
        const EsitoMillesimi e =
            ControllaTestoMillesimi(QString::fromUtf8(c.testo), QString::fromUtf8(c.sep));
        EXPECT_EQ(e.testo, QString::fromUtf8(c.tenuto)) << c.testo;
        EXPECT_EQ(e.invalido, c.invalido) << c.testo;
    }
}

TEST(Millesimi, MessaggioDiEsempioConEntrambiISeparatori) {
    EXPECT_EQ(MessaggioEsempioMillesimi(QStringLiteral(",")),
              QStringLiteral("I MILLESIMI VANNO ESPRESSI COME NEL SEGUENTE ESEMPIO:\r\n"
                             "             123,1234\r\n"
                             "(MAX 3 CIFRE INTERE SEGUITE DA MAX 4 DECIMALI\r\n"
                             "SEPARATE DA UNA VIRGOLA)"));
    // With a point the example reads "123.1234" and the closing line names the point instead of
    // the comma.
    EXPECT_TRUE(MessaggioEsempioMillesimi(QStringLiteral("."))
                    .endsWith(QStringLiteral(
                        "123.1234\r\n"
                        "(MAX 3 CIFRE INTERE SEGUITE DA MAX 4 DECIMALI\r\nSEPARATE DA UN PUNTO)")));
}

TEST(Millesimi, TotaleComeLoScriveIlSistema) {
    for (const QString& sep : {QStringLiteral(","), QStringLiteral(".")}) {
        auto conSep = [&](const char* t) {
            return QString::fromUtf8(t).replace(QLatin1Char(','), sep.at(0));
        };
        Elenco<Proprietario> e;
        for (const char* m : {"333,3333", "333,3333", "333,3334"})
            e.Aggiungi(Prop(QStringLiteral("X"), conSep(m)));
        const double s = SommaMillesimi(e, sep);
        // 333,3333 + 333,3333 + 333,3334 is exactly 1000: it must be written as the exact total in
        // either separator, and 1000 itself does not count as over.
        EXPECT_EQ(TestoSommaMillesimi(s, sep), TotaleEsatto(sep));
        EXPECT_FALSE(SuperaMille(s));
        e.Aggiungi(Prop(QStringLiteral("Y"), conSep("0,0001")));
        // One ten-thousandth more, 1000,0001, is over.
        EXPECT_TRUE(SuperaMille(SommaMillesimi(e, sep)));
        EXPECT_EQ(TestoSommaMillesimi(SommaMillesimi(e, sep), sep), conSep("1000,0001"));
        e.Aggiungi(Prop(QStringLiteral("Z"), QString())); // blank millesimi are skipped
        EXPECT_EQ(TestoSommaMillesimi(SommaMillesimi(e, sep), sep), conSep("1000,0001"));
        // 87 owners whose shares make 1000: added as doubles they read 999,9999.
        Elenco<Proprietario> molti;
        for (const QString& q : QuoteCheFannoMille(87))
            molti.Aggiungi(Prop(QStringLiteral("X"), QString(q).replace(',', sep.at(0))));
        EXPECT_EQ(TestoSommaMillesimi(SommaMillesimi(molti, sep), sep), TotaleEsatto(sep));
    }
}

TEST(ElencoProprietari, StessoProprietarioEDomanda) {
    Domande d;
    // The key drops every space and upper-cases, so "De Rossi  Mario" becomes "DEROSSIMARIO".
    EXPECT_EQ(ChiaveNome(QStringLiteral("De Rossi  Mario")), QStringLiteral("DEROSSIMARIO"));
    // Equal keys mean the same owner without asking.
    EXPECT_TRUE(StessoProprietario(QStringLiteral("ROSSI MARIO"), QStringLiteral("Rossi  Mario"),
                                   true, d.Funzione()));
    EXPECT_TRUE(d.fatte.isEmpty());
    // The names differ only by a point; with the third argument false the answer is no and nothing
    // is asked.
    EXPECT_FALSE(StessoProprietario(QStringLiteral("ROSSI M."), QStringLiteral("Rossi M"), false,
                                    d.Funzione()));
    EXPECT_TRUE(d.fatte.isEmpty());
    // With it true the same pair is asked once, in the order given.
    StessoProprietario(QStringLiteral("ROSSI M."), QStringLiteral("Rossi M"), true, d.Funzione());
    EXPECT_EQ(d.fatte, QStringList{QStringLiteral("ROSSI M. | Rossi M")});
    // A differing letter, M against N, is a plain no with no question, so the count stays at one.
    EXPECT_FALSE(StessoProprietario(QStringLiteral("ROSSI M"), QStringLiteral("Rossi N"), true,
                                    d.Funzione()));
    EXPECT_EQ(d.fatte.size(), 1);
    EXPECT_EQ(
        TestoDomandaStessoProprietario(QStringLiteral("A"), QStringLiteral("B")),
        QStringLiteral(
            "Il condomino:\r\n\r\nA\r\n\r\ned il condomino:\r\n\r\nB\r\n\r\nsono lo stesso ?"));
}

TEST(ElencoProprietari, CercaNomiRipetuti) {
    // A point difference is not a repeat here. The expected results are the position of the first
    // entry that has a repeat later, case aside: "A" at 1 in the second list, "B" at 2 in the
    // third when only it repeats, and 0 with no repeat, one entry or none.
    EXPECT_EQ(CercaNomiRipetuti(Lista({{"ROSSI M.", "1"}, {"Rossi M", "2"}})), 0);
    EXPECT_EQ(
        CercaNomiRipetuti(Lista({{"A", "1"}, {"B", "1"}, {"C", "1"}, {"b", "1"}, {"a", "1"}})), 1);
    EXPECT_EQ(CercaNomiRipetuti(Lista({{"A", "1"}, {"B", "1"}, {"C", "1"}, {"b", "1"}})), 2);
    EXPECT_EQ(CercaNomiRipetuti(Lista({{"A", "1"}})), 0);
    EXPECT_EQ(CercaNomiRipetuti(Elenco<Proprietario>{}), 0);
}

TEST(ElencoProprietari, FusioneDeiCasiTipici) {
    const QString sep = QStringLiteral(",");
    Elenco<Proprietario> lavoro;
    // Three entries of one owner become one at the place of the first; a blank name goes.
    auto e = Lista({{"BIANCHI", "10,5000"},
                    {"Verdi", "5,0000"},
                    {"bianchi", "20,2500"},
                    {"", "1,0000"},
                    {"B IANCHI", "0,2500"}});
    Domande d;
    // BIANCHI, bianchi and "B IANCHI" share one key, so no question is asked: 10,5000 + 20,2500 +
    // 0,2500 gives 31,0000 at the first entry's place, and the blank name is removed.
    CompattaProprietari(e, lavoro, sep, d.Funzione());
    EXPECT_EQ(Nomi(e), (QStringList{QStringLiteral("BIANCHI"), QStringLiteral("Verdi")}));
    EXPECT_EQ(e[1].Millesimi.Pulito(), QStringLiteral("31,0000"));
    // The test expects record 2 to carry ";" as field separator and CRLF as line end.
    EXPECT_EQ(e[2].Separatore.Grezzo(), QStringLiteral(";"));
    EXPECT_EQ(e[2].FineRiga.Grezzo(), QStringLiteral("\r\n"));
    EXPECT_TRUE(d.fatte.isEmpty());

    // A sum of 1000 or more keeps three decimals in the 8-character field.
    e = Lista({{"X", "600,1234"}, {"x", "400,5678"}});
    CompattaProprietari(e, lavoro, sep, d.Funzione());
    EXPECT_EQ(e.n(), 1);
    // 600,1234 + 400,5678 = 1000,6912; four integer digits leave room for three decimals in eight
    // characters, giving "1000,691".
    EXPECT_EQ(e[1].Millesimi.Grezzo(), QStringLiteral("1000,691"));

    // The point rule asks, and the answer decides.
    e = Lista(
        {{"ROSSI M.", "1,0000"}, {"Rossi M", "2,0000"}, {"Neri", "3,0000"}, {"NERI", "4,0000"}});
    // Always answering yes merges "ROSSI M." with "Rossi M" (1 + 2 = 3), while Neri and NERI merge
    // by key alone (3 + 4 = 7).
    CompattaProprietari(e, lavoro, sep, [](const QString&, const QString&) { return true; });
    EXPECT_EQ(Nomi(e), (QStringList{QStringLiteral("ROSSI M."), QStringLiteral("Neri")}));
    EXPECT_EQ(e[1].Millesimi.Pulito(), QStringLiteral("3,0000"));
    EXPECT_EQ(e[2].Millesimi.Pulito(), QStringLiteral("7,0000"));
}

// Random lists rich in near-repeats: the fast merge must give the pairwise loops' list
// and ask the same questions in the same order.
TEST(ElencoProprietari, FusioneComeIConfrontiACoppie) {
    QRandomGenerator caso(1234);
    const QStringList pezzi{QStringLiteral("ROSSI"), QStringLiteral("Rossi"), QStringLiteral("R."),
                            QStringLiteral("M."),    QStringLiteral("M"),     QStringLiteral("."),
                            QStringLiteral(" "),     QStringLiteral("de"),    QString()};
    int domande = 0;
    for (int giro = 0; giro < 300; ++giro) {
        Elenco<Proprietario> lista;
        // Up to 11 entries; a name has zero to three pieces, so empty names and names differing by
        // a point or a space are common.
        const int n = static_cast<int>(caso.bounded(12));
        for (int k = 0; k < n; ++k) {
            QString nome;
            for (int p = static_cast<int>(caso.bounded(4)); p > 0; --p)
                nome += pezzi[caso.bounded(pezzi.size())];
            // Decimals are not padded, so texts like "7,5" occur alongside four-digit ones.
            lista.Aggiungi(Prop(
                nome, QStringLiteral("%1,%2").arg(caso.bounded(100)).arg(caso.bounded(10000))));
        }
        // Both routines share one scratch list, so whatever it holds from an earlier call must not
        // change their results.
        Elenco<Proprietario> veloce = lista, riferimento = lista, lavoro;
        Domande dv, dr;
        CompattaProprietari(veloce, lavoro, QStringLiteral(","), dv.Funzione());
        CompattaACoppie(riferimento, lavoro, QStringLiteral(","), dr.Funzione());
        ASSERT_EQ(dv.fatte, dr.fatte) << "giro " << giro;
        domande += static_cast<int>(dv.fatte.size());
        ASSERT_TRUE(veloce == riferimento) << "giro " << giro;
        // The repeat search is checked on the list as built, before any merge.
        ASSERT_EQ(CercaNomiRipetuti(lista), CercaNomiRipetutiACoppie(lista)) << "giro " << giro;
    }
    EXPECT_GT(domande, 100); // the lists did put the point rule to work
}

TEST(ElencoProprietari, OrdineComeLoScambioPerNomiDistinti) {
    QRandomGenerator caso(99);
    const QString lettere = QStringLiteral("aAbBcCeèéÈiìoòuùzZ' .-");
    for (const QLocale& locale : {QLocale(QLocale::Italian, QLocale::Italy), QLocale::c()}) {
        const OrdineNomi ordine(locale);
        for (int giro = 0; giro < 50; ++giro) {
            Elenco<Proprietario> lista;
            QStringList visti;
            // Candidates equal to one already kept under the comparison are skipped, so the 40
            // names have no ties and only one order is correct.
            while (lista.n() < 40) {
                QString nome;
                for (int k = 1 + static_cast<int>(caso.bounded(6)); k > 0; --k)
                    nome += lettere.at(caso.bounded(lettere.size()));
                nome = nome.trimmed();
                bool doppio = false;
                for (const QString& v : visti)
                    doppio = doppio || ordine.Confronta(v, nome) == 0;
                if (doppio) continue;
                visti << nome;
                lista.Aggiungi(Prop(nome, QStringLiteral("1")));
            }
            Elenco<Proprietario> veloce = lista, riferimento = lista;
            // Each routine reports whether it moved anything; the fast one must agree with the
            // swap sort on that too.
            const bool mossi = OrdinaAlfabeticamente(veloce, locale);
            EXPECT_EQ(mossi, OrdinaAScambi(riferimento, ordine));
            ASSERT_EQ(Nomi(veloce), Nomi(riferimento)) << qPrintable(locale.name());
            // Sorting an ordered list reports no move.
            EXPECT_FALSE(OrdinaAlfabeticamente(veloce, locale)); // now in order
        }
    }
}

TEST(ElencoProprietari, OrdineAlfabeticoItaliano) {
    auto e = Lista({{"zeta", "1"},
                    {"Èlia", "2"},
                    {"  alfa", "3"},
                    {"Elio", "4"},
                    {"ROSSI", "5"},
                    {"rossi", "6"}});
    // The leading spaces of "  alfa" are cleaned off, so it comes first; "Èlia" precedes "Elio"
    // because a precedes o once the accent is set aside.
    EXPECT_TRUE(OrdinaAlfabeticamente(e, QLocale(QLocale::Italian, QLocale::Italy)));
    // ROSSI and rossi are equal case aside and stay in their input order.
    EXPECT_EQ(Nomi(e), (QStringList{QStringLiteral("alfa"), QStringLiteral("Èlia"),
                                    QStringLiteral("Elio"), QStringLiteral("ROSSI"),
                                    QStringLiteral("rossi"), QStringLiteral("zeta")}));
    EXPECT_EQ(e[1].Millesimi.Pulito(), QStringLiteral("3")); // whole records move
    // Equal names, case aside, count as in order.
    auto f = Lista({{"rossi", "1"}, {"ROSSI", "2"}});
    // Two names equal case aside are already in order, so nothing moves and the result is false.
    EXPECT_FALSE(OrdinaAlfabeticamente(f, QLocale(QLocale::Italian, QLocale::Italy)));
}

// The program's own order, the same on every system: a table of cases that the Unicode
// collation of Italian decides this way.
TEST(OrdineItaliano, CasiNoti) {
    const QStringList ordinati = {
        QStringLiteral(" "),       QStringLiteral("-"),         QStringLiteral("'"),
        QStringLiteral("/"),       QStringLiteral("&"),         QStringLiteral("€"),
        QStringLiteral("1"),       QStringLiteral("½"),         QStringLiteral("2"),
        QStringLiteral("a"),       QStringLiteral("À"),         QStringLiteral("ae"),
        QStringLiteral("aë"),      QStringLiteral("Æ"),         QStringLiteral("af"),
        QStringLiteral("Citta"),   QStringLiteral("città"),     QStringLiteral("Cittadella"),
        QStringLiteral("D'Amico"), QStringLiteral("Da Ponte"),  QStringLiteral("Dall'Olio"),
        QStringLiteral("De Luca"), QStringLiteral("Dè Medici"), QStringLiteral("Del Monte"),
        QStringLiteral("f"),       QStringLiteral("ƒ"),         QStringLiteral("g"),
        QStringLiteral("Ø"),       QStringLiteral("Oe"),        QStringLiteral("Œ"),
        QStringLiteral("ss"),      QStringLiteral("ß"),         QStringLiteral("st"),
        QStringLiteral("z"),       QStringLiteral("ž"),         QStringLiteral("þ"),
        QStringLiteral("µ")};
    // Each neighbour must compare strictly less than the next, which fixes the whole table's
    // order.
    for (qsizetype i = 0; i + 1 < ordinati.size(); ++i)
        EXPECT_LT(ConfrontaOrdineItaliano(ordinati[i], ordinati[i + 1]), 0)
            << qPrintable(ordinati[i]) << " / " << qPrintable(ordinati[i + 1]);
    // Case never counts; the soft hyphen and control characters do not count at all.
    EXPECT_EQ(
        ConfrontaOrdineItaliano(QStringLiteral("ROSSI Àngela"), QStringLiteral("rossi àngela")), 0);
    EXPECT_EQ(ConfrontaOrdineItaliano(QStringLiteral("Ros\u00ADsi"), QStringLiteral("Rossi")), 0);
    // The single character one-half compares equal to 1, fraction slash, 2.
    EXPECT_EQ(ConfrontaOrdineItaliano(QStringLiteral("½"), QStringLiteral("1\u20442")), 0);
}

#ifndef Q_OS_WIN
// On Linux Qt's collation is ICU's: the program's own order agrees with it on names made of
// every character a stored name can hold (Windows has no ICU to compare with).
TEST(OrdineItaliano, ComeLaCollazioneDiSistema) {
    // Case-insensitive, like the program's order, which also ignores case.
    QCollator collatore(QLocale(QLocale::Italian, QLocale::Italy));
    collatore.setCaseSensitivity(Qt::CaseInsensitive);
    QString alfabeto;
    // The alphabet is every character DaCp1252 gives for one byte from 0x20 up, keeping only
    // single-character results other than "?".
    for (int b = 0x20; b < 0x100; ++b) {
        const QString c = DaCp1252(QByteArray(1, static_cast<char>(b)));
        if (c.size() == 1 && c != QStringLiteral("?")) alfabeto += c;
    }
    // Extra plain vowels and spaces make near neighbours and multi-word names more frequent.
    alfabeto += QStringLiteral("aaeeiioouu  ");
    QRandomGenerator caso(26);
    int decisiDagliAccenti = 0;
    for (int giro = 0; giro < 20000; ++giro) {
        QString a, b;
        for (int k = 1 + static_cast<int>(caso.bounded(5)); k > 0; --k)
            a += alfabeto.at(caso.bounded(alfabeto.size()));
        // Half the time a near neighbour: the same letters, an accent or a case changed.
        if (giro % 2 == 0) {
            b = a;
            b[caso.bounded(b.size())] = alfabeto.at(caso.bounded(alfabeto.size()));
        } else {
            for (int k = 1 + static_cast<int>(caso.bounded(5)); k > 0; --k)
                b += alfabeto.at(caso.bounded(alfabeto.size()));
        }
        const int atteso = collatore.compare(a, b);
        const int nostro = ConfrontaOrdineItaliano(a, b);
        // The collator's result is reduced to -1, 0 or 1, so the program's comparison must return
        // exactly one of these.
        ASSERT_EQ((atteso > 0) - (atteso < 0), nostro) << qPrintable(a) << " / " << qPrintable(b);
        // Counts pairs the comparison tells apart although they are not equal case aside and have
        // order keys of equal length; more than 1000 such pairs must occur.
        if (nostro != 0 && a.compare(b, Qt::CaseInsensitive) != 0 &&
            ChiaveOrdineItaliano(a).size() == ChiaveOrdineItaliano(b).size())
            ++decisiDagliAccenti;
    }
    EXPECT_GT(decisiDagliAccenti, 1000);
}
#endif

TEST(NomeFileCondominio, Regole) {
    // These names are refused in any case.
    for (const char* n : {"con", "Lpt2", "NUL", "aux", "COM4", "prn"})
        EXPECT_EQ(ControllaNomeFile(QString::fromUtf8(n)), MessaggioNomiRiservati()) << n;
    // COM5, a name that only starts with CON, and an accented letter after the first place are all
    // accepted.
    for (const char* n : {"COM5", "CONDOMINIO", "CON 1", "rossi", "1 Via Roma", "Condominio Àbaco"})
        EXPECT_EQ(ControllaNomeFile(QString::fromUtf8(n)), QString()) << n;
    EXPECT_EQ(ControllaNomeFile(QString()), QStringLiteral("DEFINIRE IL NOME DEL FILE"));
    EXPECT_EQ(ControllaNomeFile(QStringLiteral("-x")), MessaggioIniziale(false));
    // A hyphen or an accented letter cannot begin a name.
    EXPECT_EQ(ControllaNomeFile(QStringLiteral("Èlia")), MessaggioIniziale(false));
    // A pasted name can never leave its folder.
    EXPECT_EQ(ControllaNomeFile(QStringLiteral("a/../../b")),
              MessaggioCarattereNonAmmesso(QLatin1Char('/')));
    EXPECT_EQ(ControllaNomeFile(QStringLiteral("a\\b")),
              MessaggioCarattereNonAmmesso(QLatin1Char('\\')));
    EXPECT_EQ(
        MessaggioIniziale(true),
        QStringLiteral(
            "I NOMI DI FILE DEBBONO INIZIARE CON UN \r\nCARATTERE   ALFABETICO O  CON UN NUMERO"));
    EXPECT_EQ(MessaggioCarattereNonAmmesso(QLatin1Char('|')),
              QStringLiteral("IL CARATTERE\r\n\r\n'|'\r\n\r\nNON E' AMMESSO NEI NOMI DI FILE\r\n"));
    // The reserved-names message is 13 lines joined by CRLF.
    EXPECT_EQ(MessaggioNomiRiservati().split(QStringLiteral("\r\n")).size(), 13);
}
