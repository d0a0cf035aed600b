/*
 * Builds and checks the meeting that the roll-call tests start from. PreparaAppello fills the
 * globals with a fixed locale, dates, places and agenda, and registers the meeting. It then reads
 * the owners of "Esempio", points the meeting in course at its working files and starts it.
 * ImpostaProprietari swaps the owners in memory and restarts the meeting. UgualeAlDatoDiProva
 * compares bytes with a golden file. ComeSalvata checks the meeting's rules, reloads the working
 * folder into a fresh object and compares that object with the one in memory.
 */
#include <gtest/gtest.h>

#include "ProvaAppello.h"
#include "RecordDiProva.h"

#include "Assemblee.h"
#include "Avvio.h"
#include "MSQRV.h"

#include <QDir>
#include <QFile>
#include <QLocale>

void PreparaAppello(AmbienteProva& a, AssembleaInCorso& assemblea, bool straordinaria,
                    const QStringList& voci) {
    Globali& g = a.g;
    // Any message that no test has scripted an answer for fails the running test.
    a.messaggi.SuInatteso = [](const MessaggioMostrato& m) {
        ADD_FAILURE() << "Messaggio inatteso: " << m.testo.toStdString();
    };
    // The separator is set after PreparaAvvio, so amounts such as 143,5000 always use a comma
    // whatever the machine's locale.
    PreparaAvvio(g, g, QLocale(QLocale::Italian, QLocale::Italy));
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
    // An empty list gives one default item. Items are numbered "1)", "2)" and so on in list order.
    const QStringList testi =
        voci.isEmpty() ? QStringList{QStringLiteral("Approvazione del rendiconto")} : voci;
    for (int k = 0; k < testi.size(); ++k)
        g.VociODG.Aggiungi(NuovaVoce(QStringLiteral("%1)").arg(k + 1), testi[k]));
    // ASSERT_TRUE in a void helper returns only from this helper, and the calling test goes on.
    ASSERT_TRUE(RegistraAssemblea(g, g, g));
    // Set after the meeting is registered, from the meetings folder and the current meeting's
    // name.
    g.StatoAssemblea.PercorsoODG =
        g.CartellaAssemblee + QStringLiteral("/") + NomeAssembleaCorrente(g);
    g.ImpostaNomeVerbale();
    ImpostaAssembleaInCorso(g, g);
    // Loads the owners of "Esempio" into g.Proprietari; Inizia below starts the meeting from that
    // list.
    ASSERT_TRUE(LeggiScriviProprietari(g, g, ModoLeggi,
                                       g.CartellaProprietari + QStringLiteral("/Esempio")));
    assemblea.ImpostaFile(FileDiLavoroDi(g));
    ASSERT_TRUE(assemblea.Inizia(g.Proprietari, g.StatoAssemblea));
}

void ImpostaProprietari(AmbienteProva& a, AssembleaInCorso& assemblea,
                        const QList<QPair<QString, QString>>& proprietari) {
    Globali& g = a.g;
    g.Proprietari.Svuota();
    for (const auto& [nome, millesimi] : proprietari) {
        Proprietario& p = g.Proprietari.Aggiungi();
        p.Nome = nome;
        p.Separatore = QStringLiteral(";");
        p.Millesimi = millesimi;
        p.FineRiga = QStringLiteral("\r\n");
    }
    // The result of Inizia is not asserted here. An empty owner list is passed straight through.
    assemblea.Inizia(g.Proprietari, g.StatoAssemblea);
}

::testing::AssertionResult UgualeAlDatoDiProva(const QByteArray& effettivo, const QString& nome) {
    const QByteArray atteso =
        LeggiTuttoIlFile(QStringLiteral(ZELMORA_DATI_TEST "/meeting/") + nome);
    // An empty expected read never counts as a match, even when the actual bytes are empty too.
    if (!atteso.isEmpty() && atteso == effettivo) return ::testing::AssertionSuccess();
    const QString copia =
        QDir::currentPath() + QLatin1Char('/') + nome + QStringLiteral(".effettivo");
    // The copy goes to the process's current directory, named after the golden file.
    ScriviTuttoIlFile(copia, effettivo);
    return ::testing::AssertionFailure()
           << nome.toStdString() << " differs; actual bytes in " << copia.toStdString();
}

::testing::AssertionResult ComeSalvata(const AssembleaInCorso& assemblea) {
    // Rules are checked first; the read-back is skipped if one is broken.
    if (const QString r = assemblea.ControllaRegole(); !r.isEmpty())
        return ::testing::AssertionFailure() << "rule broken: " << r.toStdString();
    // The reader gets its own messages and disk, so only the files on disk link it to the meeting
    // under test.
    MessaggiScriptati messaggi;
    Disco disco;
    // The same decimal separator is used, so millesimi text parses exactly as it was written.
    AssembleaInCorso riletta(messaggi, disco, assemblea.SeparatoreDecimale());
    riletta.ImpostaFile(assemblea.File());
    if (!riletta.Ricarica()) return ::testing::AssertionFailure() << "not read back";
    // DifferenzaDa returns an empty string when the two meetings match, and otherwise a
    // description of the difference.
    if (const QString d = riletta.DifferenzaDa(assemblea); !d.isEmpty())
        return ::testing::AssertionFailure()
               << "the working folder differs from memory: " << d.toStdString();
    return ::testing::AssertionSuccess();
}
