// The meeting's papers without painting: the data read from a prepared meeting, the layout of
// the notices and of the attendance sheet, their pages, the names proposed.
#include "AccessoFile.h"
#include "AssembleaDiProva.h"
#include "Assemblee.h"
#include "Avvio.h"
#include "AvvisiConvocazione.h"
#include "ComandiDocumenti.h"
#include "DatiDocumenti.h"
#include "FoglioPresenze.h"
#include "FrasiDocumenti.h"
#include "FunNum.h"
#include "Impaginazione.h"
#include "MSQRV.h"
#include "Supporto.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <numeric>

namespace F = FrasiDocumenti;

namespace {

// Every character half as wide as the type is tall: enough to lay out, no font needed.
class MetricaFissa final : public Metrica {
  public:
    double Larghezza(const QString& testo, StileTesto c) const override {
        return static_cast<double>(testo.size()) * Descrivi(c).punti / 2;
    }
    double Interlinea(StileTesto c) const override { return Descrivi(c).punti * 1.25; }
};

const MetricaFissa kMetrica;

QStringList Testi(const Pagina& p) {
    QStringList t;
    for (const Scritta& s : p.scritte)
        t << s.testo;
    return t;
}

// The texts of a page in reading order, one line each, joined by blanks.
QString Lettura(const Pagina& p) {
    QList<Scritta> s = p.scritte;
    std::stable_sort(s.begin(), s.end(), [](const Scritta& a, const Scritta& b) {
        return a.y < b.y - 0.01 || (std::abs(a.y - b.y) <= 0.01 && a.x < b.x);
    });
    QStringList t;
    for (const Scritta& x : s)
        t << x.testo;
    return t.join(QLatin1Char(' '));
}

bool Contiene(const Pagina& p, const QString& testo) {
    return Testi(p).contains(testo);
}

// The text, or the first line of it when it was broken into several.
const Scritta* Trova(const Pagina& p, const QString& testo) {
    for (const Scritta& s : p.scritte)
        if (s.testo == testo || (!s.testo.isEmpty() && testo.startsWith(s.testo + ' '))) return &s;
    return nullptr;
}

struct Preparata {
    Preparata() {
        PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian));
        nome = PreparaAssembleaDiProva(a.g);
    }
    DatiDocumenti Dati() {
        QString errore;
        const auto d = LeggiDatiDocumenti(a.g, a.g, nome, errore);
        EXPECT_TRUE(d.has_value()) << errore.toStdString();
        return d.value_or(DatiDocumenti{});
    }
    AmbienteProva a;
    QString nome;
};

} // namespace

TEST(DatiDocumenti, DallAssembleaPreparata) {
    Preparata p;
    const QMap<QString, QByteArray> prima = [&] {
        QMap<QString, QByteArray> m;
        for (const QString& f : QDir(p.a.g.CartellaDatiAssemblee).entryList(QDir::Files))
            m[f] = LeggiTuttoIlFile(p.a.g.CartellaDatiAssemblee + "/" + f);
        return m;
    }();
    const DatiDocumenti d = p.Dati();
    EXPECT_EQ(d.condominio, "Esempio");
    EXPECT_EQ(d.intestazione,
              QStringList({"Condominio 'ESEMPIO'", "Via degli esempi 3", "90124 ESEMPIONIA (ES)"}));
    EXPECT_FALSE(d.straordinaria);
    EXPECT_EQ(d.prima.data, "21-12-2031");
    EXPECT_EQ(d.prima.ora, "08,00");
    EXPECT_EQ(d.prima.luogo, "Portineria, via degli esempi 3");
    EXPECT_EQ(d.seconda.data, "22-12-2031");
    EXPECT_EQ(d.seconda.ora, "21,00");
    EXPECT_EQ(d.seconda.luogo, "Sala condominiale, via degli esempi 3");
    ASSERT_EQ(d.ordineDelGiorno.size(), 4);
    EXPECT_EQ(d.ordineDelGiorno[1].numero, "1.1)");
    EXPECT_EQ(d.ordineDelGiorno[2].testo, "Comunicazioni dell'amministratore.");
    ASSERT_EQ(d.condomini.size(), 10);
    EXPECT_EQ(d.condomini[0].numero, 1);
    EXPECT_EQ(d.condomini[0].nome, "Bianchi Sofonisba/Neri Ugo");
    EXPECT_EQ(d.condomini[0].millesimi, "50,2000");
    EXPECT_EQ(d.condomini[9].millesimi, "165,3121");
    EXPECT_EQ(d.TotaleMillesimi(), "1000,0000");
    EXPECT_EQ(d.Tipo(), "ordinaria");
    // Reading touched nothing.
    for (auto it = prima.begin(); it != prima.end(); ++it)
        EXPECT_EQ(LeggiTuttoIlFile(p.a.g.CartellaDatiAssemblee + "/" + it.key()), it.value());

    // A system with the point: the same millesimi, written as it writes them.
    p.a.g.SeparatoreDecimale = ".";
    const DatiDocumenti punto = p.Dati();
    EXPECT_EQ(punto.condomini[0].millesimi, "50.2000");
    EXPECT_EQ(punto.TotaleMillesimi(), "1000.0000");
}

// The first convocation's place is the meeting's own, not the one remembered from the last
// meeting saved; a meeting file of the earlier layout has no first convocation.
TEST(DatiDocumenti, LuogoDellaPrimaEVecchioFormato) {
    Preparata p;
    p.a.g.AssembleaCorrente.DataSecondaConvocazione = "10-01-2032";
    p.a.g.AssembleaCorrente.OraSecondaConvocazione = "18,00";
    p.a.g.AssembleaCorrente.Condominio = "Esempio";
    p.a.g.VociODG.Aggiungi(VoceVuota("1)")).Testo = "Altro";
    p.a.g.DatiAssemblea.LuogoSecondaConvocazione = "Altrove";
    p.a.g.DatiAssemblea.LuogoPrimaConvocazione = "Studio Bianchi";
    ASSERT_TRUE(RegistraAssemblea(p.a.g, p.a.g, p.a.g));
    EXPECT_EQ(p.Dati().prima.luogo, "Portineria, via degli esempi 3");

    const QString dati = p.a.g.CartellaDatiAssemblee + "/" + p.nome + "_LS";
    ScriviTuttoIlFile(dati, LeggiTuttoIlFile(dati).left(DatiAssemblea::DimensioneVecchia));
    const DatiDocumenti d = p.Dati();
    EXPECT_EQ(d.prima.data, "");
    EXPECT_EQ(d.prima.luogo, "");
    EXPECT_EQ(d.seconda.luogo, "Sala condominiale, via degli esempi 3");
    EXPECT_FALSE(d.prima.Data().has_value());
}

TEST(DatiDocumenti, FileMancanteNonVieneCreato) {
    Preparata p;
    const QString proprietari = p.a.g.CartellaProprietari + "/Esempio";
    ASSERT_TRUE(QFile::remove(proprietari));
    QString errore;
    EXPECT_FALSE(LeggiDatiDocumenti(p.a.g, p.a.g, p.nome, errore).has_value());
    EXPECT_EQ(errore,
              TestoErroreConNome("DocumentiAssemblea", proprietari, ErroreFile::FileNonTrovato));
    EXPECT_FALSE(QFileInfo::exists(proprietari));
    // A name this program did not write.
    EXPECT_FALSE(LeggiDatiDocumenti(p.a.g, p.a.g, "appunti", errore).has_value());
}

TEST(DatiDocumenti, DateEConvocazioni) {
    EXPECT_EQ(DataEstesa(QDate(2031, 12, 22)), "lunedì 22 dicembre 2031");
    EXPECT_EQ(DataEstesa(QDate(2001, 12, 22)), "sabato 22 dicembre 2001");
    EXPECT_EQ(DescriviConvocazione({"21-12-2031", "08,00", "Portineria"}),
              "domenica 21 dicembre 2031 alle ore 08,00 presso Portineria");
    // Left blank, or "00-00-" as a first convocation never set is stored: lines to fill in.
    for (const char* data : {"", "00-00-", "31-02-2031"})
        EXPECT_EQ(DescriviConvocazione({data, "00,00", ""}),
                  F::VuotoData + " alle ore " + F::VuotoOra + " presso " + F::VuotoLuogo)
            << data;
}

TEST(Impaginazione, AndaACapoEAccorcia) {
    // Normale: 5.5 points a character.
    const double dieci = 10 * 5.5;
    EXPECT_EQ(AndaACapo("uno due tre quattro", dieci, StileTesto::Normale, kMetrica),
              QStringList({"uno due", "tre", "quattro"}));
    EXPECT_EQ(AndaACapo("abcdefghijklmnopqrstuvwxy", dieci, StileTesto::Normale, kMetrica),
              QStringList({"abcdefghij", "klmnopqrst", "uvwxy"}));
    EXPECT_EQ(
        AndaACapo("prima riga\r\n\r\nterza  riga\r\n\r\n", dieci, StileTesto::Normale, kMetrica),
        QStringList({"prima riga", "", "terza riga"}));
    EXPECT_EQ(AndaACapo("", dieci, StileTesto::Normale, kMetrica), QStringList({""}));
    // Joint owners break after their "/" too.
    EXPECT_EQ(AndaACapo("Rossi Mario/Rossi Anna", 16 * 5.5, StileTesto::Normale, kMetrica),
              QStringList({"Rossi Mario/", "Rossi Anna"}));
    EXPECT_EQ(AndaACapo("a/b c//d/", 3 * 5.5, StileTesto::Normale, kMetrica),
              QStringList({"a/b", "c//", "d/"}));
    EXPECT_EQ(Accorcia("corto", dieci, StileTesto::Normale, kMetrica), "corto");
    EXPECT_EQ(Accorcia("Sempronio Antonina", dieci, StileTesto::Normale, kMetrica),
              QString::fromUtf8("Sempronio…"));
}

TEST(Impaginazione, RighePerPagina) {
    const struct {
        int righe, capienza;
        QList<int> attese;
    } casi[] = {
        {0, 20, {0}},
        {5, 20, {5}},
        {19, 20, {19}},
        {20, 20, {19, 1}},
        {21, 20, {20, 1}},
        {40, 20, {20, 19, 1}},
        {41, 20, {20, 20, 1}},
        {500, 22, {22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22,
                   22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 16}},
        {3, 0, {2, 1}},
    };
    for (const auto& c : casi) {
        const QList<int> r = RighePerPagina(c.righe, c.capienza);
        EXPECT_EQ(r, c.attese) << c.righe << "/" << c.capienza;
        EXPECT_EQ(std::accumulate(r.begin(), r.end(), 0), c.righe);
    }
    // Rows of joint owners are taller: a page takes what fits.
    EXPECT_EQ(RighePerPagina({1, 3, 1, 2, 1}, 4, 1), QList<int>({2, 2, 1}));
    EXPECT_EQ(RighePerPagina({1, 3, 1, 2}, 4, 1), QList<int>({2, 2}));
    EXPECT_EQ(RighePerPagina({1, 3, 1, 3}, 4, 1), QList<int>({2, 1, 1}));
    EXPECT_EQ(RighePerPagina({}, 4, 1), QList<int>({0}));
}

// One notice per owner, on pages of its own: letterhead, addressee, both convocations, the
// agenda as numbered, and the proxy form ending at the foot of the last page.
TEST(Avvisi, UnoPerCondominoConLaDelegaInFondo) {
    Preparata p;
    const DatiDocumenti d = p.Dati();
    const Avvisi a = ComponiAvvisi(d, {}, QDate(2031, 12, 1), kMetrica);
    ASSERT_EQ(a.primaPagina.size(), 10);
    ASSERT_EQ(a.pagine.size(), 10);
    for (qsizetype k = 0; k < 10; ++k) {
        const Pagina& pg = a.pagine[a.primaPagina[k]];
        const QString testo = Lettura(pg);
        const CondominoDocumento& c = d.condomini[k];
        EXPECT_TRUE(Contiene(pg, c.nome)) << k;
        EXPECT_TRUE(Contiene(pg, F::MillesimiDestinatario + c.millesimi)) << k;
        EXPECT_TRUE(testo.startsWith("Condominio 'ESEMPIO' Via degli esempi 3 90124 ESEMPIONIA "
                                     "(ES)"))
            << k;
        EXPECT_TRUE(testo.contains("Oggetto: convocazione dell'assemblea ordinaria dei condomini"));
        EXPECT_TRUE(testo.contains("in prima convocazione il giorno domenica 21 dicembre 2031 "
                                   "alle ore 08,00 presso Portineria, via degli esempi 3;"));
        EXPECT_TRUE(testo.contains("in seconda convocazione il giorno lunedì 22 dicembre 2031 "
                                   "alle ore 21,00 presso Sala condominiale, via degli esempi 3,"));
        EXPECT_TRUE(testo.contains("Esempionia, 1 dicembre 2031"));
        for (const auto& [numero, voce] : kOrdineDelGiorno)
            EXPECT_TRUE(
                testo.contains(QString::fromUtf8(numero) + " " + QString::fromUtf8(voce).left(30)))
                << numero;
        EXPECT_TRUE(testo.contains("Il/La sottoscritto/a " + c.nome +
                                   ", proprietario/a dell'unità " + F::VuotoUnita +
                                   " del Condominio 'ESEMPIO', delega"))
            << k;
        EXPECT_TRUE(testo.contains(F::ModuloQuiSotto));
        EXPECT_TRUE(testo.contains("nell'assemblea ordinaria dei condomini del 21-12-2031 (prima "
                                   "convocazione) e del 22-12-2031 (seconda convocazione), "
                                   "conferendogli ogni più ampio potere."));
        // The proxy form: its cut line and title above the letter's end, its last line at the
        // foot of the page.
        const Scritta* delega = Trova(pg, F::TitoloDelega);
        const Scritta* saluti = Trova(pg, F::Saluti);
        ASSERT_TRUE(delega && saluti);
        EXPECT_GT(delega->y, saluti->y);
        double fondo = 0;
        for (const Scritta& s : pg.scritte)
            fondo = std::max(fondo, s.y + kMetrica.Interlinea(s.stile));
        EXPECT_NEAR(fondo, FoglioA4::Altezza - 16 * FoglioA4::Mm, 0.01);
        EXPECT_TRUE(std::any_of(pg.tratti.begin(), pg.tratti.end(),
                                [](const Tratto& t) { return t.tratteggiato; }));
        // Nothing overlaps: lines in the same column never share their height.
        for (const Scritta& s : pg.scritte)
            EXPECT_LE(s.x + kMetrica.Larghezza(s.testo, s.stile),
                      FoglioA4::Larghezza - 20 * FoglioA4::Mm + 0.01)
                << s.testo.toStdString();
    }

    // One owner's notice alone, and an extraordinary meeting.
    Preparata s;
    s.nome = PreparaAssembleaDiProva(s.a.g, true);
    const Avvisi uno = ComponiAvvisi(s.Dati(), {4}, QDate(2031, 12, 1), kMetrica);
    ASSERT_EQ(uno.pagine.size(), 1);
    EXPECT_TRUE(Contiene(uno.pagine[0], "Neri Piero"));
    EXPECT_FALSE(Lettura(uno.pagine[0]).contains("Bianchi"));
    EXPECT_TRUE(Lettura(uno.pagine[0]).contains("dell'assemblea straordinaria dei condomini"));
}

// A long agenda runs over: the following pages say whose they are and are numbered; the proxy
// form takes the foot of the last page.
TEST(Avvisi, OrdineDelGiornoLungo) {
    Preparata p;
    DatiDocumenti d = p.Dati();
    d.ordineDelGiorno.clear();
    for (int i = 1; i <= 40; ++i)
        d.ordineDelGiorno.append({QString::number(i) + ")",
                                  QStringLiteral("Punto numero %1 dell'ordine del giorno, scritto "
                                                 "abbastanza lungo da occupare più righe "
                                                 "quando lo spazio della pagina è poco.")
                                      .arg(i)});
    const Avvisi a = ComponiAvvisi(d, {0, 1}, QDate(2031, 12, 1), kMetrica);
    ASSERT_EQ(a.primaPagina.size(), 2);
    const qsizetype pagine = a.primaPagina[1];
    ASSERT_GE(pagine, 2);
    EXPECT_EQ(a.pagine.size(), 2 * pagine);
    for (qsizetype k = 0; k < pagine; ++k) {
        EXPECT_TRUE(Contiene(a.pagine[k], F::Pagina.arg(k + 1).arg(pagine))) << k;
        EXPECT_EQ(Contiene(a.pagine[k], F::AvvisoPer + d.condomini[0].nome + F::Segue), k > 0);
        EXPECT_EQ(Contiene(a.pagine[k], F::TitoloDelega), k == pagine - 1);
    }
    QString tutto;
    for (qsizetype k = 0; k < pagine; ++k)
        tutto += Lettura(a.pagine[k]) + " ";
    for (int i = 1; i <= 40; ++i)
        EXPECT_TRUE(tutto.contains(QStringLiteral("%1) Punto numero %1 ").arg(i))) << i;
}

// Agendas of every length move the letter's end down the page, past the foot: the greeting,
// "L'amministratore" and the signature line always share a page, and the letter points to the
// form where it stands (below, or on the next page).
TEST(Avvisi, ChiusuraUnitaEModuloDoveSta) {
    Preparata p;
    DatiDocumenti d = p.Dati();
    int aParte = 0, sotto = 0;
    for (int n = 1; n <= 45; ++n) {
        d.ordineDelGiorno.clear();
        for (int i = 1; i <= n; ++i)
            d.ordineDelGiorno.append({QString::number(i) + ")", "Punto breve"});
        const Avvisi a = ComponiAvvisi(d, {0}, QDate(2031, 12, 1), kMetrica);
        auto pagina = [&](const QString& t) {
            for (qsizetype k = 0; k < a.pagine.size(); ++k)
                if (Contiene(a.pagine[k], t)) return k;
            return qsizetype(-1);
        };
        const qsizetype saluti = pagina(F::Saluti);
        ASSERT_GE(saluti, 0) << n;
        EXPECT_EQ(pagina(F::Amministratore), saluti) << n;
        // The signature line is the letter's only line of blanks at the left of the centre.
        qsizetype firma = -1;
        for (qsizetype k = 0; k < a.pagine.size(); ++k)
            for (const Scritta& s : a.pagine[k].scritte)
                if (s.testo == F::VuotoFirma) firma = k;
        EXPECT_EQ(firma, saluti) << n;
        QString tutto;
        for (const Pagina& pg : a.pagine)
            tutto += Lettura(pg) + " ";
        const bool separato = pagina(F::TitoloDelega) != saluti;
        EXPECT_EQ(tutto.contains(F::ModuloSeguente), separato) << n;
        EXPECT_EQ(tutto.contains(F::ModuloQuiSotto), !separato) << n;
        (separato ? aParte : sotto)++;
    }
    EXPECT_GT(aParte, 0);
    EXPECT_GT(sotto, 0);
}

// The notice's place: the town of the letterhead's postcode line.
TEST(Avvisi, LuogoEData) {
    const struct {
        QStringList intestazione;
        const char* atteso;
    } casi[] = {
        {{"Condominio 'Aurora'", "Via Roma 1", "20121 MILANO (MI)"}, "Milano, 4 febbraio 2027"},
        {{"Condominio Sole", "Viale Europa 3 - 00144 ROMA"}, "Roma, 4 febbraio 2027"},
        {{"Cond. Le Rose", "10010 SAN GIORGIO CANAVESE (TO), Codice fiscale 97000000000"},
         "San Giorgio Canavese, 4 febbraio 2027"},
        {{"Condominio", "Via XX Settembre 12", "Codice fiscale 97000000000"}, "4 febbraio 2027"},
        {{}, "4 febbraio 2027"},
    };
    for (const auto& c : casi) {
        DatiDocumenti d;
        d.intestazione = c.intestazione;
        EXPECT_EQ(LuogoEData(d, QDate(2027, 2, 4)), QString::fromUtf8(c.atteso))
            << c.intestazione.join('|').toStdString();
    }
}

// A first convocation never set: lines to fill in, and no sentence about it.
TEST(Avvisi, PrimaConvocazioneNonFissata) {
    Preparata p;
    DatiDocumenti d = p.Dati();
    d.prima = {"00-00-", "00,00", ""};
    const QString testo = Lettura(ComponiAvvisi(d, {0}, QDate(2031, 12, 1), kMetrica).pagine[0]);
    EXPECT_TRUE(testo.contains("in prima convocazione il giorno " + F::VuotoData));
    EXPECT_FALSE(testo.contains(F::SecondaSeDeserta.left(40)));
    EXPECT_TRUE(testo.contains("del " + F::VuotoData + " (prima convocazione)"));
}

// Every owner in a row with his millesimi, headings on every page, the total after the last.
// A proxy the meeting in course recorded beyond art. 67: its holder on the giver's row,
// marked; a folder of another meeting, or a damaged mark, marks nobody.
TEST(FoglioPresenze, DelegaOltreILimiteDellAssembleaInCorso) {
    Preparata p;
    const auto nome = AnalizzaNomeAssemblea(p.nome);
    ASSERT_TRUE(nome);
    const QString cartella =
        p.a.g.CartellaInCorso + "/Verbale_" + nome->data + " " + nome->condominio;
    ASSERT_TRUE(QDir().mkpath(cartella));
    Elenco<Delega> deleghe;
    for (const auto& [da, a] :
         {std::pair{5, QStringLiteral("Rossi Mario")}, {7, QStringLiteral("Avv. Bruni")}}) {
        Delega& d = deleghe.Aggiungi();
        d.NumeroDelegante = static_cast<int16_t>(da);
        d.Delegato = a;
    }
    ScriviTuttoIlFile(cartella + "/Deleghe.dat", BytesElenco(deleghe));
    ScriviTuttoIlFile(cartella + "/DelegheOltreLimiti.txt", "7\r\nx\r\n");
    const DatiDocumenti d = p.Dati();
    for (const CondominoDocumento& c : d.condomini)
        EXPECT_EQ(c.delegaOltreLimiti, c.numero == 7 ? QStringLiteral("Avv. Bruni") : QString())
            << c.numero;
    const QList<Pagina> pagine = ComponiFoglioPresenze(d, kMetrica);
    const Scritta* delegato = Trova(pagine[0], QStringLiteral("Avv. Bruni"));
    const Scritta* segno = Trova(pagine[0], F::OltreLimitiArt67);
    ASSERT_TRUE(delegato && segno);
    EXPECT_GE(delegato->x, Colonna(CDelegato).x);
    EXPECT_EQ(Testi(pagine[0]).count(F::OltreLimitiArt67), 1);
    ASSERT_TRUE(QDir(cartella).removeRecursively());
    for (const CondominoDocumento& c : p.Dati().condomini)
        EXPECT_TRUE(c.delegaOltreLimiti.isEmpty());
}

TEST(FoglioPresenze, RigheTestateETotale) {
    Preparata p;
    DatiDocumenti d = p.Dati();
    QList<Pagina> pagine = ComponiFoglioPresenze(d, kMetrica);
    ASSERT_EQ(pagine.size(), 1);
    const Pagina& pg = pagine[0];
    for (const QString& t :
         {F::TitoloFoglio, F::ColonnaNumero, F::ColonnaCondomino, F::ColonnaMillesimi,
          F::ColonnaPresente, F::ColonnaDelegato, F::ColonnaFirma, QString("Condominio 'ESEMPIO'"),
          QString("Assemblea ordinaria dei condomini"), QString("Totale (10 condomini)"),
          QString("1000,0000"), F::PaginaFoglio.arg(1).arg(1)})
        EXPECT_TRUE(Contiene(pg, t)) << t.toStdString();
    EXPECT_TRUE(Lettura(pg).contains("Seconda convocazione: lunedì 22 dicembre 2031 alle ore "
                                     "21,00 presso Sala condominiale"));
    // Each row: its number, name (maybe in two lines) and millesimi, tall enough to sign.
    double yPrecedente = 0;
    for (const CondominoDocumento& c : d.condomini) {
        const Scritta* numero = Trova(pg, QString::number(c.numero));
        // A joint ownership: its first person.
        const Scritta* nome = Trova(pg, c.nome.section('/', 0, 0).trimmed());
        const Scritta* millesimi = Trova(pg, c.millesimi);
        ASSERT_TRUE(numero && nome && millesimi) << c.nome.toStdString();
        EXPECT_NEAR(numero->y, millesimi->y, 0.01);
        EXPECT_LE(std::abs(nome->y - millesimi->y), AltezzaRiga);
        EXPECT_GE(millesimi->y - yPrecedente, AltezzaRiga - 0.01);
        EXPECT_GE(millesimi->x, Colonna(CMillesimi).x);
        EXPECT_LT(nome->x, Colonna(CMillesimi).x);
        yPrecedente = millesimi->y;
    }
    EXPECT_GE(AltezzaRiga, 10 * FoglioA4::Mm - 0.5);

    // 500 owners: every page has its headings, and the rows go out in order.
    const DatiDocumenti dieci = d;
    d.condomini.clear();
    for (int i = 1; i <= 500; ++i)
        d.condomini.append({i, QStringLiteral("Condomino numero %1").arg(i), "2,0000", 2});
    pagine = ComponiFoglioPresenze(d, kMetrica);
    const int capienza = static_cast<int>(
        std::count_if(pagine[0].scritte.begin(), pagine[0].scritte.end(),
                      [](const Scritta& s) { return s.testo.startsWith("Condomino numero"); }));
    EXPECT_EQ(pagine.size(), RighePerPagina(500, capienza).size());
    int prossimo = 1;
    for (qsizetype k = 0; k < pagine.size(); ++k) {
        EXPECT_TRUE(Contiene(pagine[k], F::ColonnaFirma)) << k;
        EXPECT_TRUE(Contiene(pagine[k], F::TitoloFoglio)) << k;
        EXPECT_TRUE(Contiene(pagine[k], F::PaginaFoglio.arg(k + 1).arg(pagine.size()))) << k;
        for (const Scritta& s : pagine[k].scritte) {
            if (s.testo.startsWith("Condomino numero")) {
                EXPECT_EQ(s.testo, QStringLiteral("Condomino numero %1").arg(prossimo++));
            }
        }
    }
    EXPECT_EQ(prossimo, 501);
    EXPECT_TRUE(Contiene(pagine.last(), "Totale (500 condomini)"));
    EXPECT_TRUE(Contiene(pagine.last(), "1000,0000"));

    // Shares that make 1000 in decimal print 1000,0000 however many the owners (87 and 999
    // read 999,9999 when added as doubles and cut).
    for (int n : {87, 999}) {
        d.condomini.clear();
        const QStringList quote = QuoteCheFannoMille(n);
        for (int i = 1; i <= n; ++i)
            d.condomini.append({i, QStringLiteral("C%1").arg(i), quote[i - 1],
                                ValoreMillesimi(quote[i - 1], d.separatoreDecimale)});
        EXPECT_EQ(d.TotaleMillesimi(), QStringLiteral("1000,0000")) << n;
        EXPECT_TRUE(Contiene(ComponiFoglioPresenze(d, kMetrica).last(), "1000,0000")) << n;
    }

    // A joint ownership of 64 characters: every person whole, on lines of his own, with a
    // signature cell each (a dashed rule between them across presence, proxy and signature);
    // the row grows to hold them. A long single name is printed whole in as many lines.
    d = dieci;
    const QString ferrero = "Ferrero Giovanni/Ferrero Lucia/Ferrero Maria Teresa/Ferrero Ugo";
    d.condomini[0].nome = ferrero;
    d.condomini[1].nome = "Giovannantonio Bartolomeo Pierfrancesco Casagrande Villanova Rossi";
    const Pagina congiunti = ComponiFoglioPresenze(d, kMetrica)[0];
    const QStringList testi = Testi(congiunti);
    QList<double> y;
    for (const QString persona :
         {"Ferrero Giovanni", "Ferrero Lucia", "Ferrero Maria Teresa", "Ferrero Ugo"}) {
        const Scritta* s = Trova(congiunti, persona);
        ASSERT_TRUE(s) << persona.toStdString();
        EXPECT_EQ(s->testo, persona);
        y.append(s->y);
    }
    QList<double> separatori;
    for (const Tratto& t : congiunti.tratti)
        if (t.tratteggiato && t.y1 == t.y2 && t.y1 > y.first() && t.y1 < y.last() &&
            t.x1 <= Colonna(CFirma).x && t.x2 >= Colonna(CFirma).x + Colonna(CFirma).larghezza - 1)
            separatori.append(t.y1);
    ASSERT_EQ(separatori.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LT(y[k], separatori[k]);
        EXPECT_GT(y[k + 1], separatori[k]);
        EXPECT_GE(separatori[k] - (k ? separatori[k - 1] : y[0]), AltezzaRiga / 2);
    }
    EXPECT_FALSE(Lettura(congiunti).contains(QString::fromUtf8("…")));
    EXPECT_TRUE(Testi(congiunti).join(' ').contains(
        "Giovannantonio Bartolomeo Pierfrancesco Casagrande Villanova Rossi"));
    // The second owner's row starts below the last of the first's persons.
    EXPECT_GT(Trova(congiunti, "2")->y, separatori.last());
}

TEST(ComandiDocumenti, NomeProposto) {
    Preparata p;
    const DatiDocumenti d = p.Dati();
    EXPECT_EQ(NomeDocumento(d, DocumentoAssemblea::Avvisi),
              "22-12-2031 Esempio - Avvisi di convocazione.pdf");
    EXPECT_EQ(NomeDocumento(d, DocumentoAssemblea::FoglioPresenze),
              "22-12-2031 Esempio - Foglio presenze.pdf");
    EXPECT_EQ(NomeDocumento(d, DocumentoAssemblea::AvvisoSingolo, "Bianchi Sofonisba/Neri Ugo"),
              "22-12-2031 Esempio - Avviso di convocazione - Bianchi Sofonisba-Neri Ugo.pdf");
}
