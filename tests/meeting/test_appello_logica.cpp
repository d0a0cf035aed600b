#include "AperturaVerbale.h"
#include "Assemblee.h"
#include "Deleghe.h"
#include "MSQRV.h"
#include "Presenze.h"
#include "ProvaAppello.h"
#include "Testo1252.h"
#include "Totali.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class Appello : public ::testing::Test {
  protected:
    void SetUp() override { PreparaAppello(a); }
    void Segna(int i, int presenza) {
        g.Presenti[i].Presenza = static_cast<int16_t>(presenza);
        g.Presenti[i].DaAggiornare = 1;
    }
    // A proxy recorded with no question asked.
    void Delega(int da, int a_) {
        const auto c = CandidatiDelegato(g, da);
        const auto it = std::find_if(c.begin(), c.end(), [&](auto& x) { return x.codice == a_; });
        ASSERT_NE(it, c.end());
        ASSERT_TRUE(AssegnaDelega(g, da, *it, DomandaDi(g)));
    }
    QString Nome(int i) { return g.Presenti[i].Nome.Pulito(); }

    AmbienteProva a;
    Globali& g = a.g;
};

TEST_F(Appello, ElencoPresentiDaiProprietari) {
    ASSERT_EQ(g.Presenti.n(), 10);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(g.Presenti[i].Numero, i);
        EXPECT_EQ(g.Presenti[i].Presenza, NonChiamato);
        EXPECT_EQ(g.Presenti[i].Nome.Pulito(), g.Proprietari[i].Nome.Pulito());
        EXPECT_TRUE(g.Presenti[i].Delegato.Vuoto());
    }
    EXPECT_DOUBLE_EQ(g.Presenti[5].Millesimi, 143.5);
    const Totali t = CalcolaTotali(g.Presenti);
    EXPECT_EQ(t.NumeroPresenti, 0);
    EXPECT_EQ(t.NumeroProprietari, 10);
}

TEST_F(Appello, TabellaDeiClic) {
    using C = std::optional<int>;
    struct Caso {
        int presenza, colonna;
        C attesa;
    } casi[] = {
        {NonChiamato, 1, PresenteDiPersona},
        {Assente, 1, PresenteDiPersona},
        {PresenteDiPersona, 1, Assente},
        {Rappresentato, 1, PresenteDiPersona},
        {NonChiamato, 4, Rappresentato},
        {Assente, 4, Rappresentato},
        {PresenteDiPersona, 4, Rappresentato},
        {Rappresentato, 4, Assente},
        {NonChiamato, 0, C{}},
        {PresenteDiPersona, 2, C{}},
        {Rappresentato, 3, C{}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PresenzaRichiestaDalClic(c.presenza, c.colonna), c.attesa)
            << c.presenza << " col " << c.colonna;
}

TEST_F(Appello, TotaliRicalcolatiDallElenco) {
    Segna(1, PresenteDiPersona);
    Segna(5, PresenteDiPersona);
    Segna(3, Rappresentato);
    Segna(2, Assente);
    const Totali t = CalcolaTotali(g.Presenti);
    EXPECT_EQ(TestoMillesimi(t.Presenti, g.SeparatoreDecimale), QStringLiteral("193,7000"));
    EXPECT_EQ(TestoMillesimi(t.Delega, g.SeparatoreDecimale), QStringLiteral("48,5670"));
    EXPECT_EQ(TestoMillesimi(t.Totale, g.SeparatoreDecimale), QStringLiteral("242,2670"));
    EXPECT_EQ(t.NumeroPresenti, 3);
    // All ten: the shares add to exactly 1000 despite binary sums.
    for (int i = 1; i <= 10; ++i)
        Segna(i, PresenteDiPersona);
    EXPECT_EQ(TestoMillesimi(CalcolaTotali(g.Presenti).Totale, g.SeparatoreDecimale),
              QStringLiteral("1000,0000"));
}

TEST_F(Appello, SalvaSoloLeRigheCambiateEScriveUnaVolta) {
    Segna(2, PresenteDiPersona);
    Segna(7, Assente);
    EXPECT_EQ(SalvaPresentiCambiati(g, true), (QList<int>{2, 7}));
    EXPECT_TRUE(FileDiLavoroComeMemoria(g));
    EXPECT_TRUE(SalvaPresentiCambiati(g, true).isEmpty());
}

TEST(NomiDaNomePresente, ComproprietariUnoPerUno) {
    struct Caso {
        const char* nome;
        QStringList attesi;
    } casi[] = {
        {"Bianchi Sofonisba/Neri Ugo", {"Bianchi Sofonisba", "Neri Ugo"}},
        {"Caio Giuseppe / Sempronio Antonina", {"Caio Giuseppe", "Sempronio Antonina"}},
        {"/Blu Celeste/", {"Blu Celeste"}},
        {"Verdi Giangiacomo", {"Verdi Giangiacomo"}},
        {"Rossi//Bianchi/ /Verdi", {"Rossi", "Bianchi", "Verdi"}},
        {"  ", {}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NomiDaNomePresente(QString::fromUtf8(c.nome)), c.attesi);
}

TEST_F(Appello, DelegatiEsterniConCodiciCrescentiERiusati) {
    const CandidatoDelegato d1 =
        IdentificaDelegato(g, 3, QStringLiteral("  Avv. Mario Bruni "), nullptr);
    EXPECT_EQ(d1.codice, 1001);
    EXPECT_EQ(d1.nome, QStringLiteral("Avv. Mario Bruni"));
    const CandidatoDelegato d2 = IdentificaDelegato(g, 4, QStringLiteral("Laura Conti"), nullptr);
    EXPECT_EQ(d2.codice, 1002);
    // The same outside holder typed again in other letters keeps his code and his name.
    const CandidatoDelegato d3 =
        IdentificaDelegato(g, 6, QStringLiteral("AVV. MARIO BRUNI"), nullptr);
    EXPECT_EQ(d3.codice, 1001);
    EXPECT_EQ(d3.nome, QStringLiteral("Avv. Mario Bruni"));
    ASSERT_EQ(g.DelegatiEsterni.n(), 2);
    EXPECT_EQ(g.DelegatiEsterni[2].Numero, 1002);
    // An owner's name typed by hand is that owner, not an outside holder.
    const CandidatoDelegato d4 = IdentificaDelegato(g, 3, QStringLiteral(" neri piero"), nullptr);
    EXPECT_EQ(d4.codice, 5);
    EXPECT_EQ(d4.nome, QStringLiteral("Neri Piero"));
    EXPECT_EQ(g.DelegatiEsterni.n(), 2);
    EXPECT_TRUE(FileDiLavoroComeMemoria(g));
}

TEST_F(Appello, DelegaAUnAssenteChiedeDiFarloPresente) {
    Segna(3, NonChiamato);
    a.messaggi.Rispondi(RispostaMsg::No);
    EXPECT_FALSE(AssegnaDelega(g, 3, {Nome(2), 2}, DomandaDi(g)));
    EXPECT_EQ(g.Presenti[2].Presenza, NonChiamato);
    EXPECT_EQ(g.Presenti[3].Presenza, NonChiamato);
    EXPECT_TRUE(g.Deleghe.Vuoto());

    a.messaggi.Rispondi(RispostaMsg::Si);
    EXPECT_TRUE(AssegnaDelega(g, 3, {Nome(2), 2}, DomandaDi(g)));
    EXPECT_EQ(
        a.messaggi.mostrati.back().testo,
        QStringLiteral("Blu Celeste\r\nNON RISULTA PRESENTE.\r\n\r\nIMPOSTO COME PRESENTE ?"));
    EXPECT_EQ(a.messaggi.mostrati.back().stile, StileMsg::SiNo + StileMsg::Esclamazione);
    EXPECT_EQ(g.Presenti[2].Presenza, PresenteDiPersona);
    EXPECT_EQ(g.Presenti[3].Presenza, Rappresentato);
    EXPECT_EQ(g.Presenti[3].Delegato.Pulito(), QStringLiteral("Blu Celeste"));
    ASSERT_EQ(g.Deleghe.n(), 1);
    EXPECT_EQ(g.Deleghe[1].NumeroDelegante, 3);
    EXPECT_EQ(g.Deleghe[1].NumeroDelegato, 2);
    EXPECT_EQ(g.Deleghe[1].Delegante.Pulito(), QStringLiteral("Caio Antonina"));
    EXPECT_TRUE(DelegheCoerenti(g));
    SalvaPresentiCambiati(g, true);
    EXPECT_TRUE(FileDiLavoroComeMemoria(g));
}

TEST_F(Appello, DelegaAChiHaGiaDelegatoSoloDopoConferma) {
    Segna(5, PresenteDiPersona);
    Delega(2, 5);
    a.messaggi.Rispondi(RispostaMsg::No);
    EXPECT_FALSE(AssegnaDelega(g, 4, {Nome(2), 2}, DomandaDi(g)));
    EXPECT_EQ(a.messaggi.mostrati.back().titolo, QStringLiteral("DELEGA"));
    EXPECT_EQ(a.messaggi.mostrati.back().testo,
              QStringLiteral(
                  "Blu Celeste\r\nHA A SUA VOLTA DELEGATO UN ALTRO\r\n\r\nVA BENE LO STESSO ?"));
    EXPECT_EQ(g.Deleghe.n(), 1);
    a.messaggi.Rispondi(RispostaMsg::Si);
    EXPECT_TRUE(AssegnaDelega(g, 4, {Nome(2), 2}, DomandaDi(g)));
    EXPECT_EQ(g.Deleghe.n(), 2);
    EXPECT_TRUE(DelegheCoerenti(g));
}

TEST_F(Appello, IlDelegatoCheEsceSiPortaViaLeSueDeleghe) {
    for (int i : {1, 5, 9})
        Segna(i, PresenteDiPersona);
    Delega(2, 5);
    Delega(3, 9);
    Delega(4, 5);
    g.PresenteCorrente = 5;
    a.messaggi.Rispondi(RispostaMsg::No);
    EXPECT_EQ(VerificaDelegheDelegato(g), RispostaMsg::No);
    EXPECT_EQ(a.messaggi.mostrati.back().testo,
              QStringLiteral("Neri Piero\r\nHA LE DELEGHE DI:\r\n\r\nBlu Celeste\r\n"
                             "Caio Giuseppe / Sempronio Antonina\r\n\r\nCONTINUO ?\r\n"));
    EXPECT_EQ(a.messaggi.mostrati.back().titolo, QStringLiteral("ANNULLA PRESENZA DELEGATO"));
    EXPECT_EQ(g.Deleghe.n(), 3);
    EXPECT_EQ(g.Presenti[2].Presenza, Rappresentato);

    a.messaggi.Rispondi(RispostaMsg::Si);
    EXPECT_EQ(VerificaDelegheDelegato(g), RispostaMsg::Si);
    EXPECT_EQ(g.Presenti[2].Presenza, Assente);
    EXPECT_EQ(g.Presenti[4].Presenza, Assente);
    EXPECT_EQ(g.Presenti[3].Presenza, Rappresentato);
    ASSERT_EQ(g.Deleghe.n(), 1);
    EXPECT_EQ(g.Deleghe[1].NumeroDelegante, 3);
    EXPECT_TRUE(DelegheCoerenti(g));
    SalvaPresentiCambiati(g, true);
    EXPECT_TRUE(FileDiLavoroComeMemoria(g));

    // Someone holding no proxy is not asked.
    g.PresenteCorrente = 1;
    EXPECT_EQ(VerificaDelegheDelegato(g), RispostaMsg::Si);
}

TEST_F(Appello, AnnullareUnaDelegaLasciaLeAltre) {
    Segna(5, PresenteDiPersona);
    Delega(2, 5);
    Delega(3, 5);
    Delega(4, 5);
    EXPECT_EQ(TestoAnnullaDelega(Nome(3), QStringLiteral(" Neri Piero ")),
              QStringLiteral("ANNULLO LA DELEGA DI\r\nCaio Antonina\r\n\r\nA\r\n\r\nNeri Piero?"));
    AnnullaDelega(g, 3);
    Segna(3, Assente);
    ASSERT_EQ(g.Deleghe.n(), 2);
    EXPECT_EQ(g.Deleghe[1].NumeroDelegante, 2);
    EXPECT_EQ(g.Deleghe[2].NumeroDelegante, 4);
    EXPECT_TRUE(DelegheCoerenti(g));
    SalvaPresentiCambiati(g, true);
    EXPECT_TRUE(FileDiLavoroComeMemoria(g));
}

// --- Opening of the minutes ---------------------------------------------------------

QByteArray Verbale(Globali& g) {
    return LeggiTuttoIlFile(g.FileVerbaleTXT);
}

TEST_F(Appello, AperturaCostituitaDodiciPresenti) {
    QList<QPair<QString, QString>> proprietari = {
        {"Bianchi Sofonisba/Neri Ugo", "50,2000"},
        {"Blu Celeste", "93,4440"},
        {"Caio Antonina", "48,5670"},
        {"Caio Giuseppe / Sempronio Antonina / Della Valle Bartolomeo Maria", "50,3000"},
        {"Neri Piero", "43,5000"},
        {"Rossi Giuseppina/Bianchi Onofrio", "50,1360"},
        {"Sempronio Guido", "23,9640"},
        {"Tizio Giuseppe", "23,6789"},
        {"Verdi Giangiacomo", "50,8980"},
        {"Viola Giacinto", "65,3121"},
        {"Amato Lucia", "100,0000"},
        {"Barbieri Nicolò", "99,9999"},
        {"Costa Ernesto", "150,0000"},
        {"Esposito Gennaro", "148,0000"},
    };
    ImpostaProprietari(a, proprietari);
    for (int i = 1; i <= 14; ++i)
        Segna(i, PresenteDiPersona);
    Segna(13, Assente);
    Segna(14, NonChiamato);
    Delega(1, 5);
    Delega(3, 5);
    const CandidatoDelegato esterno = IdentificaDelegato(
        g, 6, QStringLiteral("Avv. Massimiliano Ferdinando Castelbarco Albani"), nullptr);
    ASSERT_TRUE(AssegnaDelega(g, 6, esterno, DomandaDi(g)));
    g.PresidenteSegretario.Presidente = QStringLiteral("Neri Piero");
    g.PresidenteSegretario.Segretario = QStringLiteral("AMMINISTRATORE");

    ASSERT_TRUE(ScriviAperturaVerbale(g, true));
    EXPECT_TRUE(UgualeAlDatoDiProva(Verbale(g), QStringLiteral("apertura_costituita.txt")));
    // Every line fits in 75 columns; the list runs 01) to 12).
    const QStringList righe = DaCp1252(Verbale(g)).split(QStringLiteral("\r\n"));
    for (const QString& r : righe)
        EXPECT_LE(r.size(), 75) << r.toStdString();
    EXPECT_TRUE(righe.filter(QRegularExpression(QStringLiteral("^01\\) "))).size() == 1);
    EXPECT_TRUE(righe.filter(QRegularExpression(QStringLiteral("^12\\) "))).size() == 1);
    EXPECT_TRUE(righe.filter(QRegularExpression(QStringLiteral("^13\\) "))).isEmpty());

    // The bold strings, in order, also in their working file.
    const QStringList grassetto = {
        QStringLiteral("VERBALE DI ASSEMBLEA ORDINARIA DEI CONDOMINI"),
        QStringLiteral("ASSEMBLEA ORDINARIA IN SECONDA CONVOCAZIONE DEL GIORNO 22-12-2001"),
        QStringLiteral("ORDINE DEL GIORNO")};
    ASSERT_EQ(g.StringheGrassetto.n(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(g.StringheGrassetto[i], grassetto[i - 1]);
    EXPECT_EQ(LeggiTuttoIlFile(g.FileStringheGrassettoTMP),
              QByteArray("\r\n") + grassetto.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    EXPECT_EQ(g.MantieniVerbale, 7);
}

TEST_F(Appello, AperturaDesertaStraordinariaSenzaPrimaConvocazione) {
    g.DatiAssemblea.Straordinaria = 1;
    g.DatiAssemblea.DataPrimaConvocazione = QString();
    g.DatiAssemblea.OraPrimaConvocazione = QString();
    g.DatiAssemblea.LuogoPrimaConvocazione = QString();
    Segna(5, PresenteDiPersona);
    const CandidatoDelegato esterno =
        IdentificaDelegato(g, 3, QStringLiteral("Laura Conti"), nullptr);
    ASSERT_TRUE(AssegnaDelega(g, 3, esterno, DomandaDi(g)));
    a.orologio.adesso = QDateTime(QDate(2001, 12, 22), QTime(21, 35, 12));

    ASSERT_TRUE(ScriviAperturaVerbale(g, false));
    EXPECT_TRUE(UgualeAlDatoDiProva(Verbale(g), QStringLiteral("apertura_deserta.txt")));
    const QString testo = DaCp1252(Verbale(g));
    // Placeholders to be filled in by hand (justification may only widen them).
    EXPECT_TRUE(testo.contains(
        QRegularExpression(QStringLiteral("Il +giorno {12,}alle +ore {3,}: {3,}presso {11,}era"))));
    // The extraordinary type in the title, both paragraphs and the second title.
    EXPECT_TRUE(testo.contains(QStringLiteral("VERBALE DI ASSEMBLEA STRAORDINARIA DEI CONDOMINI")));
    EXPECT_TRUE(testo.contains(QStringLiteral("ASSEMBLEA STRAORDINARIA IN SECONDA CONVOCAZIONE")));
    EXPECT_EQ(testo.count(QStringLiteral("straordinaria")), 2);
    // No bold-strings file for a deserted meeting: the editor takes them from memory.
    EXPECT_EQ(g.StringheGrassetto.n(), 2);
    EXPECT_EQ(LeggiTuttoIlFile(g.FileStringheGrassettoTMP), QByteArray("\r\n"));
}

TEST_F(Appello, AperturaDesertaSenzaNessuno) {
    a.orologio.adesso = QDateTime(QDate(2001, 12, 22), QTime(9, 5));
    ASSERT_TRUE(ScriviAperturaVerbale(g, false));
    const QString testo = DaCp1252(Verbale(g));
    EXPECT_FALSE(testo.contains(QStringLiteral("Risultano presenti")));
    EXPECT_FALSE(testo.contains(QStringLiteral("Essendo presenti")));
    EXPECT_TRUE(testo.simplified().contains(QStringLiteral(
        "Non essendo presente né rappresentato alcun condomino, alle ore 09:05, l'assemblea")))
        << testo.toStdString();
}

TEST_F(Appello, ConteggioSetteSuDieciENomineMancanti) {
    for (int i = 1; i <= 7; ++i)
        Segna(i, PresenteDiPersona);
    ASSERT_TRUE(ScriviAperturaVerbale(g, true));
    const QString testo = DaCp1252(Verbale(g)).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    EXPECT_TRUE(testo.contains(QRegularExpression(
        QStringLiteral("Essendo +presenti +n° +7 +Condomini +su +n° +10, +rappresentanti +660,1110 "
                       "+millesimi +del +totale, +il +Presidente +dichiara"))))
        << testo.toStdString();
    // Missing officers leave twelve blanks to be filled in by hand.
    EXPECT_TRUE(testo.contains(QStringLiteral("assemblea") + QString(12, QLatin1Char(' '))))
        << testo.toStdString();

    EXPECT_EQ(TestoNomineMancanti(true, false),
              QStringLiteral("MANCA LA NOMINA\r\nDEL PRESIDENTE\r\nPROSEGUO LO STESSO ?"));
    EXPECT_EQ(TestoNomineMancanti(false, true),
              QStringLiteral("MANCA LA NOMINA\r\nDEL SEGRETARIO\r\nPROSEGUO LO STESSO ?"));
    EXPECT_EQ(TestoNomineMancanti(true, true),
              QStringLiteral("MANCANO LE NOMINE\r\nDEL PRESIDENTE E \r\nDEL SEGRETARIO\r\n"
                             "PROSEGUO LO STESSO ?"));
    EXPECT_TRUE(TestoNomineMancanti(false, false).isEmpty());
}

TEST_F(Appello, VerbaleMantenutoCopiatoAccantoPrimaDellaNuovaApertura) {
    ScriviTuttoIlFile(g.FileVerbaleTXT, "verbale precedente\r\n");
    ScriviTuttoIlFile(g.FileVerbaleRTF, "{\\rtf1 precedente}");
    Segna(1, PresenteDiPersona);

    g.MantieniVerbale = 6;
    ASSERT_TRUE(ScriviAperturaVerbale(g, true));
    const QString base = g.CartellaVerbali + QLatin1Char('/') + g.NomeVerbale +
                         QStringLiteral(" copia del 13-12-2026 ore 10,00,00");
    EXPECT_EQ(LeggiTuttoIlFile(base + QStringLiteral(".TXT")),
              QByteArray("verbale precedente\r\n"));
    EXPECT_EQ(LeggiTuttoIlFile(base + QStringLiteral(".RTF")), QByteArray("{\\rtf1 precedente}"));
    EXPECT_TRUE(Verbale(g).contains("ORDINE DEL GIORNO"));
    EXPECT_EQ(g.MantieniVerbale, 7);

    // Confirmed again (or answered No): replaced, no further copy.
    ASSERT_TRUE(ScriviAperturaVerbale(g, true));
    EXPECT_EQ(QDir(g.CartellaVerbali).entryList(QDir::Files).size(), 4);
}

TEST_F(Appello, RipresaRicaricaLAssembleaDalPercorsoDellOrdineDelGiorno) {
    const DatiAssemblea dati = g.DatiAssemblea;
    g.AssembleaCorrente = {};
    g.DatiAssemblea = {};
    g.VociODG.Svuota();
    ASSERT_TRUE(RicaricaAssembleaInCorso(g));
    EXPECT_EQ(g.AssembleaCorrente.Condominio.Pulito(), QStringLiteral("Esempio"));
    EXPECT_EQ(g.AssembleaCorrente.DataSecondaConvocazione.Pulito(), QStringLiteral("22-12-2001"));
    EXPECT_EQ(g.AssembleaCorrente.OraSecondaConvocazione.Pulito(), QStringLiteral("21,00"));
    EXPECT_EQ(g.DatiAssemblea, dati);
    EXPECT_EQ(g.VociODG.n(), 1);
}

// Another meeting saved since, with another first place, does not lend it to this one.
TEST_F(Appello, IlVerbaleStampaIlLuogoDellaSuaAssemblea) {
    const auto corrente = g.AssembleaCorrente;
    g.AssembleaCorrente.DataSecondaConvocazione = QStringLiteral("23-12-2001");
    g.DatiAssemblea.LuogoPrimaConvocazione = QStringLiteral("Portineria del palazzo accanto");
    ASSERT_TRUE(RegistraAssemblea(g));
    g.AssembleaCorrente = corrente;
    g.DatiAssemblea = {};
    ASSERT_TRUE(RicaricaAssembleaInCorso(g));
    ASSERT_TRUE(ScriviAperturaVerbale(g, true));
    const QString testo = DaCp1252(Verbale(g)).simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("Studio dell'amministratore")))
        << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("Portineria")));
}

} // namespace
