#include <gtest/gtest.h>

#include "ProvaAppello.h"
#include "RecordDiProva.h"

#include "Assemblee.h"
#include "Avvio.h"
#include "MSQRV.h"
#include "Presenze.h"

#include <QDir>
#include <QFile>
#include <QLocale>

void PreparaAppello(AmbienteProva& a, bool straordinaria) {
    Globali& g = a.g;
    a.messaggi.SuInatteso = [](const MessaggioMostrato& m) {
        ADD_FAILURE() << "Messaggio inatteso: " << m.testo.toStdString();
    };
    PreparaAvvio(g, QLocale(QLocale::Italian, QLocale::Italy));
    g.SeparatoreDecimale = QStringLiteral(",");
    g.AssembleaCorrente.DataSecondaConvocazione = QStringLiteral("22-12-2001");
    g.AssembleaCorrente.OraSecondaConvocazione = QStringLiteral("21,00");
    g.AssembleaCorrente.Condominio = QStringLiteral("Esempio");
    g.DatiAssemblea.Straordinaria = straordinaria ? 1 : 0;
    g.DatiAssemblea.DataPrimaConvocazione = QStringLiteral("21-12-2001");
    g.DatiAssemblea.OraPrimaConvocazione = QStringLiteral("18,00");
    g.DatiAssemblea.LuogoPrimaConvocazione = QStringLiteral("Studio dell'amministratore");
    g.DatiAssemblea.LuogoSecondaConvocazione = QStringLiteral("Sala condominiale, piano terra");
    g.VociODG.Svuota();
    g.VociODG.Aggiungi(
        NuovaVoce(QStringLiteral("1)"), QStringLiteral("Approvazione del rendiconto")));
    ASSERT_TRUE(RegistraAssemblea(g));
    g.StatoAssemblea.PercorsoODG =
        g.CartellaAssemblee + QStringLiteral("/") + NomeAssembleaCorrente(g);
    g.ImpostaNomeVerbale();
    ImpostaAssembleaInCorso(g);
    ASSERT_TRUE(CreaFileDiLavoro(g));
    ASSERT_TRUE(
        LeggiScriviProprietari(g, ModoLeggi, g.CartellaProprietari + QStringLiteral("/Esempio")));
    CostruisciPresenti(g);
    ASSERT_TRUE(LeggiScriviPresenti(g, ModoScrivi, g.Presenti));
}

void ImpostaProprietari(AmbienteProva& a, const QList<QPair<QString, QString>>& proprietari) {
    Globali& g = a.g;
    g.Proprietari.Svuota();
    for (const auto& [nome, millesimi] : proprietari) {
        Proprietario& p = g.Proprietari.Aggiungi();
        p.Nome = nome;
        p.Separatore = QStringLiteral(";");
        p.Millesimi = millesimi;
        p.FineRiga = QStringLiteral("\r\n");
    }
    CostruisciPresenti(g);
    LeggiScriviPresenti(g, ModoScrivi, g.Presenti);
}

::testing::AssertionResult UgualeAlDatoDiProva(const QByteArray& effettivo, const QString& nome) {
    const QByteArray atteso =
        LeggiTuttoIlFile(QStringLiteral(ZELMORA_DATI_TEST "/meeting/") + nome);
    if (!atteso.isEmpty() && atteso == effettivo) return ::testing::AssertionSuccess();
    const QString copia =
        QDir::currentPath() + QLatin1Char('/') + nome + QStringLiteral(".effettivo");
    ScriviTuttoIlFile(copia, effettivo);
    return ::testing::AssertionFailure()
           << nome.toStdString() << " differs; actual bytes in " << copia.toStdString();
}

::testing::AssertionResult FileDiLavoroComeMemoria(Globali& g) {
    const auto presenti = g.Presenti;
    const auto deleghe = g.Deleghe;
    const auto esterni = g.DelegatiEsterni;
    const auto ufficiali = g.PresidenteSegretario;
    Elenco<Presente> letti;
    LeggiScriviPresenti(g, ModoLeggi, letti);
    LeggiScriviDeleghe(g, ModoLeggi);
    LeggiScriviDelegatiEsterni(g, ModoLeggi);
    LeggiScriviPresidenteSegretario(g, ModoLeggi);
    const bool ok = letti == presenti && g.Deleghe == deleghe && g.DelegatiEsterni == esterni &&
                    g.PresidenteSegretario == ufficiali;
    std::string dove;
    if (!(letti == presenti)) dove += " Presenti";
    if (!(g.Deleghe == deleghe)) dove += " Deleghe";
    if (!(g.DelegatiEsterni == esterni)) dove += " DelegatiEsterni";
    if (!(g.PresidenteSegretario == ufficiali)) dove += " PresidenteSegretario";
    g.Deleghe = deleghe;
    g.DelegatiEsterni = esterni;
    g.PresidenteSegretario = ufficiali;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "on disk but not in memory:" << dove;
}

::testing::AssertionResult DelegheCoerenti(const Globali& g) {
    for (int i = 1; i <= g.Presenti.n(); ++i) {
        const Presente& p = g.Presenti[i];
        int quante = 0;
        for (const Delega& d : g.Deleghe) {
            if (d.NumeroDelegante != i) continue;
            ++quante;
            if (d.Delegato.Pulito() != p.Delegato.Pulito())
                return ::testing::AssertionFailure() << "attendee " << i << ": delegate differs";
        }
        if (quante != (p.Presenza == Rappresentato ? 1 : 0))
            return ::testing::AssertionFailure()
                   << "attendee " << i << ": " << quante << " proxies in state " << p.Presenza;
        if (p.Presenza != Rappresentato && !p.Delegato.Vuoto())
            return ::testing::AssertionFailure() << "attendee " << i << " keeps a delegate";
    }
    return ::testing::AssertionSuccess();
}
