// The rules on a proxy before it is given: refusals first (to himself, by number or name; in a
// circle), then art. 67 counted for the holder at the end of the chain, with everyone he will
// represent; a proxy recorded beyond the limits keeps its mark, on disk too.
#include "AccessoFile.h"
#include "AssembleaInCorso.h"
#include "CartellaDiProva.h"
#include "MSQRV.h"
#include "Supporto.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Rifiuto = VerdettoDelega::Rifiuto;

// A meeting of `n` owners with even millesimi (1000 in all), everybody present.
class Riunione {
  public:
    // On a memory file system where there is one: every act is a durable write.
    explicit Riunione(int n) : cartella(ModelloCartellaVeloce(QStringLiteral("zelmora-deleghe"))) {
        messaggi.accettaTutti = true;
        file = FileDiLavoroIn(cartella.path());
        a.ImpostaFile(file);
        Elenco<Proprietario> proprietari;
        const QStringList quote = QuoteCheFannoMille(n);
        for (int i = 1; i <= n; ++i) {
            Proprietario& p = proprietari.Aggiungi();
            p.Nome = i == 3 ? QStringLiteral("Rossi Mario/Rossi Anna")
                            : QStringLiteral("Condomino %1").arg(i);
            p.Millesimi = quote[i - 1];
        }
        a.Inizia(proprietari, StatoAssemblea{});
        for (int i = 1; i <= n; ++i)
            a.Arriva(i);
    }
    void Delega(int da, int a_) {
        ASSERT_TRUE(a.DaiDelega(da, {a.Presente(a_).Nome.Pulito(), a_})) << da << " -> " << a_;
    }
    QString FileSegni() const {
        return cartella.filePath(QStringLiteral("DelegheOltreLimiti.txt"));
    }

    QTemporaryDir cartella;
    MessaggiScriptati messaggi;
    ProvaGuasti guasti;
    Disco disco{&guasti};
    FileDiLavoro file;
    AssembleaInCorso a{messaggi, disco, QStringLiteral(",")};
};

struct Caso {
    const char* nome;
    int proprietari;
    std::vector<std::pair<int, int>> prima; // proxies already given, in order
    int da, a;                              // the new one
    int finale;                             // the holder at the end of the chain
    int teste;                              // whom he will represent
    bool oltre;
};

TEST(LimitiDelleDeleghe, LungoLeCatene) {
    const Caso casi[] = {
        {"diretta, la quarta su 21", 21, {{2, 1}, {3, 1}, {4, 1}}, 5, 1, 1, 4, false},
        {"diretta, la quinta su 21", 21, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}, 6, 1, 1, 5, true},
        {"diretta, la quinta su 20: il limite non si applica",
         20,
         {{2, 1}, {3, 1}, {4, 1}, {5, 1}},
         6,
         1,
         1,
         5,
         false},
        // The case: owner 5 is represented by owner 1, who holds four proxies.
        {"catena di due", 21, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}, 7, 5, 1, 5, true},
        {"catena di due su 20", 20, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}, 7, 5, 1, 5, false},
        {"catena di tre", 21, {{2, 1}, {3, 2}, {4, 3}}, 5, 4, 1, 4, false},
        {"catena di tre, uno di troppo", 21, {{2, 1}, {3, 2}, {4, 3}, {5, 4}}, 6, 5, 1, 5, true},
        // Owner 5, represented by 1, himself holds the proxy of 7: a new one to 5 is owner 1's.
        {"tramite chi detiene deleghe", 21, {{2, 1}, {3, 1}, {5, 1}, {7, 5}}, 8, 5, 1, 5, true},
        {"tramite chi detiene deleghe su 20",
         20,
         {{2, 1}, {3, 1}, {5, 1}, {7, 5}},
         8,
         5,
         1,
         5,
         false},
        // A represented owner who changes holder brings along those he represents.
        {"chi cambia delegato porta la sua catena",
         21,
         {{2, 6}, {3, 6}, {5, 1}, {7, 5}, {8, 5}},
         5,
         6,
         6,
         5,
         true},
        // A present holder who gives his proxy leaves those he represented without one.
        {"chi era rappresentato dal datore non conta",
         21,
         {{2, 1}, {3, 1}, {4, 1}, {8, 6}},
         1,
         6,
         6,
         2,
         false},
        // Given again to the same holder: counted once.
        {"ridata allo stesso", 21, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}, 5, 1, 1, 4, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Riunione r(c.proprietari);
        for (auto [da, a] : c.prima)
            r.Delega(da, a);
        const VerdettoDelega v = r.a.VerificaDelega(c.da, {r.a.Presente(c.a).Nome.Pulito(), c.a});
        ASSERT_TRUE(v.Ammessa());
        EXPECT_EQ(v.codiceFinale, c.finale);
        EXPECT_EQ(v.nomeFinale, r.a.Presente(c.finale).Nome.Pulito());
        EXPECT_EQ(v.limiti.teste.figura, c.teste);
        EXPECT_EQ(v.limiti.siApplicano, c.proprietari > 20);
        EXPECT_EQ(v.OltreLimiti(), c.oltre);
        // Recorded all the same, it keeps the mark, and only then.
        r.Delega(c.da, c.a);
        EXPECT_EQ(r.a.OltreLimiti(c.da), c.oltre);
        EXPECT_EQ(r.a.ControllaRegole(), QString());
    }
}

TEST(LimitiDelleDeleghe, IlValoreContaQuantoLeTeste) {
    // The value counted exactly: four owners of 47,6191 (the first ones take the odd
    // ten-thousandths) are 190,4764, below a fifth of 1000.
    Riunione r(21);
    r.Delega(2, 1);
    r.Delega(3, 1);
    r.Delega(4, 1);
    const VerdettoDelega v = r.a.VerificaDelega(5, {QStringLiteral("Condomino 1"), 1});
    EXPECT_EQ(v.limiti.valore.figura, 1904764);
    EXPECT_FALSE(v.OltreLimiti());
    EXPECT_EQ(v.limiti.valore.Limite(), 2000000);
    // An outside holder is counted the same way, along his own proxies.
    Riunione e(21);
    ASSERT_TRUE(e.a.DaiDelega(2, {QStringLiteral("Avv. Bruni"), 0}));
    for (int i : {3, 4, 5})
        ASSERT_TRUE(e.a.DaiDelega(i, {QStringLiteral("avv. bruni"), 0}));
    const VerdettoDelega ve = e.a.VerificaDelega(6, {QStringLiteral("AVV. BRUNI"), 0});
    EXPECT_EQ(ve.codiceFinale, 1001);
    EXPECT_EQ(ve.nomeFinale, QStringLiteral("Avv. Bruni"));
    EXPECT_EQ(ve.limiti.teste.figura, 5);
    EXPECT_TRUE(ve.OltreLimiti());
}

TEST(LimitiDelleDeleghe, RifiutiPrimaDeiLimiti) {
    Riunione r(21);
    for (int i : {2, 4, 5, 10})
        r.Delega(i, 11);
    r.Delega(12, 10); // through 10, owner 11 represents five: recorded, marked
    ASSERT_TRUE(r.a.OltreLimiti(12));
    const struct {
        const char* nome;
        int da;
        CandidatoDelegato a;
        Rifiuto rifiuto;
    } casi[] = {
        {"a se stesso", 3, {QStringLiteral("Rossi Mario/Rossi Anna"), 3}, Rifiuto::SeStesso},
        {"a se stesso per nome, scritto",
         3,
         {QStringLiteral(" ROSSI mario/rossi anna"), 0},
         Rifiuto::SeStesso},
        // 10 is represented by 11 and represents 12: a proxy of 10 to 12 goes round, and the
        // circle is told before any limit.
        {"in cerchio", 10, {QStringLiteral("Condomino 12"), 12}, Rifiuto::InCerchio},
        {"senza nome", 3, {QString(), 0}, Rifiuto::NonValida},
        {"esterno inesistente", 3, {QString(), 1005}, Rifiuto::NonValida},
        {"oltre i limiti, ma ammessa", 6, {QStringLiteral("Condomino 10"), 10}, Rifiuto::Nessuno},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(r.a.VerificaDelega(c.da, c.a).rifiuto, c.rifiuto);
    }
    // Refused, nothing is recorded.
    EXPECT_FALSE(r.a.DaiDelega(3, {QStringLiteral("rossi mario/rossi anna"), 0}));
    EXPECT_FALSE(r.a.DaiDelega(10, {QStringLiteral("Condomino 12"), 12}));
    EXPECT_EQ(r.a.Presente(3).Presenza, PresenteDiPersona);
    EXPECT_EQ(r.a.Presente(10).Delegato.Pulito(), QStringLiteral("Condomino 11"));
    EXPECT_TRUE(r.a.DelegatiEsterni().Vuoto());
}

TEST(LimitiDelleDeleghe, IlSegnoRestaSuDiscoEVaViaConLaDelega) {
    Riunione r(21);
    EXPECT_FALSE(QFileInfo::exists(r.FileSegni())); // no mark, no file
    for (int i : {2, 3, 4, 5, 6})
        r.Delega(i, 1);
    ASSERT_TRUE(r.a.OltreLimiti(6));
    EXPECT_EQ(LeggiTuttoIlFile(r.FileSegni()), QByteArray("6\r\n"));
    AssembleaInCorso riletta(r.messaggi, r.disco, QStringLiteral(","));
    riletta.ImpostaFile(r.file);
    ASSERT_TRUE(riletta.Ricarica());
    EXPECT_TRUE(riletta.OltreLimiti(6));
    EXPECT_EQ(riletta.DifferenzaDa(r.a), QString());
    // A presence change given back gives the mark back.
    const AssembleaInCorso::CopiaPresenze copia = r.a.Copia();
    r.a.Arriva(6);
    EXPECT_FALSE(r.a.OltreLimiti(6));
    ASSERT_TRUE(r.a.Ripristina(copia));
    EXPECT_TRUE(r.a.OltreLimiti(6));
    // The holder leaves: the proxies go, and the mark with them.
    r.a.Esce(1);
    EXPECT_TRUE(r.a.DelegheOltreLimiti().empty());
    EXPECT_EQ(LeggiTuttoIlFile(r.FileSegni()), QByteArray());
    // A damaged file marks nobody.
    ScriviTuttoIlFile(r.FileSegni(), QByteArray("x\r\n99\r\n7"));
    ASSERT_TRUE(riletta.Ricarica());
    EXPECT_TRUE(riletta.DelegheOltreLimiti().empty());
    EXPECT_EQ(riletta.ControllaRegole(), QString());
}

TEST(LimitiDelleDeleghe, DelegaASeStessoPerNomeNelleRegole) {
    // A proxy file written elsewhere: owner 3 "represented" by an outside holder of his name.
    Riunione r(4);
    ASSERT_TRUE(r.a.DaiDelega(2, {QStringLiteral("Avv. Bruni"), 0}));
    EXPECT_EQ(r.a.ControllaRegole(), QString());
    Elenco<DelegatoEsterno> esterni = r.a.DelegatiEsterni();
    esterni[1].Nome = QStringLiteral("condomino 2");
    ScriviTuttoIlFile(r.file.DelegatiEsterni, BytesElenco(esterni));
    AssembleaInCorso riletta(r.messaggi, r.disco, QStringLiteral(","));
    riletta.ImpostaFile(r.file);
    ASSERT_TRUE(riletta.Ricarica());
    EXPECT_EQ(riletta.ControllaRegole(), QStringLiteral("delega 1: 2 delega se stesso per nome"));
}

} // namespace
