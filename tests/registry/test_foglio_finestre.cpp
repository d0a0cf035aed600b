/*
 * Drives the spreadsheet import and the owners editor through their windows with Qt Test, from the
 * menu command to the files written on disk. Each test gets a fresh AmbienteProva from init, and
 * cleanup fails the test if any message box was counted as unexpected. Importa presses the menu's
 * import command with the file dialog replaced by a fixed path, and registers a callback that runs
 * when the FIPF window appears. Nested QuandoFinestra callbacks then act in the FIDP and FRDC
 * windows that follow, each registered before the click that opens its window. Results are checked
 * on a->g and on the files saved or exported.
 */
#include "Anagrafe.h"
#include "Avvio.h"
#include "FIDP.h"
#include "FIPF.h"
#include "FMMC.h"
#include "GrigliaFlex.h"
#include "MSQRV.h"
#include "Supporto.h"
#include "SupportoFinestre.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// Ends with a slash so that a fixture's file name can be appended directly, as in kFogli +
// "proprietari.xlsx".
const QString kFogli = QStringLiteral(ZELMORA_DATI_TEST "/fogli/");

GrigliaFlex* Griglia(QWidget* w) {
    return Figlio<GrigliaFlex>(w, QStringLiteral("grdAnteprima"));
}

// A click of the mouse on a cell of the grid; row 0 is the heading.
void ClicCella(GrigliaFlex* g, int riga, int colonna) {
    // Cells of row 0 are drawn in the horizontal header's viewport and data cells in the grid's
    // viewport, so the click goes to the widget that paints the cell.
    QWidget* dove = riga == 0 ? g->horizontalHeader()->viewport() : g->viewport();
    // Grid row riga is model row riga - 1 because the heading is not part of the model. Scrolling
    // first keeps the cell's centre inside the viewport, so the click lands on it.
    if (riga > 0) g->scrollTo(g->model()->index(riga - 1, colonna));
    // RettangoloCella gives grid coordinates, and mapFrom turns them into coordinates of the
    // widget that receives the click.
    const QPoint p = dove->mapFrom(g, g->RettangoloCella(riga, colonna).center());
    QTest::mouseClick(dove, Qt::LeftButton, {}, p);
}

QStringList Intestazioni(GrigliaFlex* g) {
    QStringList t;
    // Column 0 holds the row numbers (Testo(2, 0) is "3"), so only the sheet's columns are listed,
    // for example the five entries A to E.
    for (int c = 1; c < g->Colonne(); ++c)
        t << g->Testo(0, c);
    return t;
}

QString Riepilogo(QWidget* w) {
    return Figlio<QLabel>(w, QStringLiteral("lblRiepilogo"))->text();
}

} // namespace

class ProvaFoglioFinestre : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteProva> a;

    // The menu's import on a file of the fixtures (or any path).
    void Importa(const QString& percorso, std::function<void(QWidget*)> anteprima) {
        // Built on the stack: every lambda below captures by reference, which holds because Premi
        // runs while Importa is still active.
        FMMC menu(a->g, a->g, a->g, a->g);
        menu.ApriImportazione = [&](QWidget* w) {
            // An empty percorso stands for the user giving up in the file dialog, as tested near
            // the end of precedenteFogliERifiuti.
            ApriImportazioneFoglio(a->g, a->g, a->g, w, [&](QWidget*) { return percorso; });
        };
        // Registered before the press, because the preview opens during Premi. With no callback,
        // no preview is expected.
        if (anteprima) QuandoFinestra(QStringLiteral("FIPF"), anteprima);
        menu.Premi(FMMC::Importazione);
        // A failing QVERIFY here returns only from Importa, but the failure is still recorded for
        // the calling test.
        QVERIFY(!menu.isVisible());
    }

  private Q_SLOTS:
    void init() {
        a = std::make_unique<AmbienteProva>();
        // Tests that expect a message box call a->messaggi.Rispondi before the action that shows
        // it, and cleanup requires messaggi.inattesi to be zero.
        InattesiFalliscono(a->messaggi);
        // The Italian locale gives decimal commas and thousands dots, as in "84,5", "1000,0000"
        // and "1.000".
        PreparaAvvio(a->g, a->g, QLocale(QLocale::Italian));
    }
    void cleanup() {
        QCOMPARE(a->messaggi.inattesi, 0);
        // Destroying the environment after each test keeps the owners and the files from leaking
        // into the next test.
        a.reset();
    }

    // From the menu to the files: the guess shown, corrected by clicks and put back, then the
    // owners editor with the twelve owners and the save window.
    void dalMenuAlSalvataggio() {
        // Set only inside the FRDC callback, so checking it after Importa proves that the whole
        // chain of nested windows ran.
        bool salvato = false;
        Importa(kFogli + "proprietari.xlsx", [&](QWidget* w) {
            GrigliaFlex* g = Griglia(w);
            QCOMPARE(Intestazioni(g),
                     (QStringList{"A", "B: Nome", "C: 2° proprietario", "D", "E: Millesimi"}));
            QCOMPARE(g->Righe(), 17); // 16 rows with data and the heading
            QCOMPARE(g->Testo(2, 0), QStringLiteral("3"));
            QCOMPARE(g->Testo(3, 5), QStringLiteral("84,5"));
            QCOMPARE(g->Stile(2, 1).sfondo, QColor(220, 230, 255)); // the heading row
            QCOMPARE(Riepilogo(w), QStringLiteral("12 proprietari, totale millesimi 1000,0000; "
                                                  "2 righe scartate"));
            QCOMPARE(Figlio<QListWidget>(w, QStringLiteral("lstNote"))->count(), 3);
            // Disabled for this file, whereas fogli.ods enables it with two entries.
            QVERIFY(!Figlio<QComboBox>(w, QStringLiteral("cmbFoglio"))->isEnabled());

            // Staircase letters as a second name, then back through the roles.
            ClicCella(g, 0, 4);
            // Header clicks cycle a column's role. From none, the first click gives Nome and the
            // third gives Millesimi.
            QCOMPARE(g->Testo(0, 4), QStringLiteral("D: Nome"));
            ClicCella(g, 0, 4);
            ClicCella(g, 0, 4);
            // Millesimi moving to D takes the role away from E, so a role stays on one column at a
            // time, and the summary falls to 0 owners.
            QCOMPARE(g->Testo(0, 4), QStringLiteral("D: Millesimi"));
            QCOMPARE(g->Testo(0, 5), QStringLiteral("E"));
            QVERIFY(Riepilogo(w).startsWith(u"0 proprietari"));
            // A fourth click on D ends the cycle with no role. Three clicks on E give Millesimi
            // back, and the original guess is restored.
            ClicCella(g, 0, 4);
            ClicCella(g, 0, 5);
            ClicCella(g, 0, 5);
            ClicCella(g, 0, 5);
            QCOMPARE(Intestazioni(g),
                     (QStringList{"A", "B: Nome", "C: 2° proprietario", "D", "E: Millesimi"}));
            // The title row as heading: the empty heading's columns are still the same.
            ClicCella(g, 1, 0);
            QCOMPARE(g->Stile(1, 1).sfondo, QColor(220, 230, 255));
            QVERIFY(Riepilogo(w).contains(u"3 righe scartate")); // the old heading
            // Putting the heading back on row 2 restores the counts, so the editor receives the
            // twelve owners.
            ClicCella(g, 2, 0);

            // Registered before the Avanti click below, which opens the editor. FRDC is registered
            // the same way, before Command1_1.
            QuandoFinestra(QStringLiteral("FIDP"), [&](QWidget* fidp) {
                // 13 rows against the twelve owners in the summary.
                QCOMPARE(Figlio<GrigliaFlex>(fidp, QStringLiteral("MSFlexGrid1"))->Righe(), 13);
                QCOMPARE(Figlio<QLineEdit>(fidp, QStringLiteral("txtSommaMillesimi"))->text(),
                         QStringLiteral("1000,0000"));
                QuandoFinestra(QStringLiteral("FRDC"), [&](QWidget* frdc) {
                    auto* nome = Figlio<QLineEdit>(frdc, QStringLiteral("txtNomeFileCondominio"));
                    // The proposed name is the imported file's base name, taken from
                    // proprietari.xlsx.
                    QCOMPARE(nome->text(), QStringLiteral("proprietari"));
                    nome->setText(QStringLiteral("Le Magnolie"));
                    QVERIFY(CliccaComando(frdc, QStringLiteral("cmdRegistraAnnulla_0")));
                    salvato = true;
                });
                QVERIFY(CliccaComando(fidp, QStringLiteral("Command1_1")));
            });
            QVERIFY(CliccaComando(w, QStringLiteral("cmdAvantiAnnulla_0")));
        });
        QVERIFY(salvato);
        const QByteArray proprietari =
            LeggiTuttoIlFile(QDir(a->g.CartellaProprietari).filePath("Le Magnolie"));
        // The owners file is twelve records of a fixed size, one per owner.
        QCOMPARE(proprietari.size(), 12 * Proprietario::Dimensione);
        QVERIFY(proprietari.startsWith("Amato Giovanni "));
        QVERIFY(LeggiTuttoIlFile(QDir(a->g.CartellaCondominii).filePath("Le Magnolie"))
                    .startsWith("Condominio non definito "));
    }

    // "Precedente" comes back to the preview; going on again keeps the editor's work, unless
    // the columns changed. Another sheet; too many owners; "Annulla" empties the owners.
    void precedenteFogliERifiuti() {
        Importa(kFogli + "fogli.ods", [&](QWidget* w) {
            auto* fogli = Figlio<QComboBox>(w, QStringLiteral("cmbFoglio"));
            QVERIFY(fogli->isEnabled());
            QCOMPARE(fogli->count(), 2);
            QVERIFY(Riepilogo(w).endsWith(u". Manca la colonna dei millesimi."));
            // The missing millesimi column makes Avanti show a message and keep the preview open,
            // so an answer is queued first.
            a->messaggi.Rispondi(RispostaMsg::Ok);
            QVERIFY(CliccaComando(w, QStringLiteral("cmdAvantiAnnulla_0")));
            QCOMPARE(a->messaggi.mostrati.back().testo,
                     QStringLiteral("Manca la colonna dei millesimi."));
            fogli->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt sends only for user choices, so
            // the test emits it to trigger the reload.
            Q_EMIT fogli->activated(1);
            QCOMPARE(Riepilogo(w), QStringLiteral("3 proprietari, totale millesimi 1000,0000"));

            QuandoFinestra(QStringLiteral("FIDP"), [&](QWidget* fidp) {
                QCOMPARE(a->g.Proprietari.n(), 3);
                // Removing an owner marks the editor's work, so the tests below can tell whether
                // it was kept.
                a->g.Proprietari.Rimuovi(1);
                QVERIFY(CliccaComando(fidp, QStringLiteral("Command1_0"))); // Precedente
            });
            QVERIFY(CliccaComando(w, QStringLiteral("cmdAvantiAnnulla_0")));
            QVERIFY(w->isVisible());
            QuandoFinestra(QStringLiteral("FIDP"), [&](QWidget* fidp) {
                // With the columns unchanged, going on again keeps the removal: 2 owners, not 3.
                QCOMPARE(a->g.Proprietari.n(), 2);
                QVERIFY(CliccaComando(fidp, QStringLiteral("Command1_0")));
            });
            QVERIFY(CliccaComando(w, QStringLiteral("cmdAvantiAnnulla_0")));
            // Changing a column's role rebuilds the owners from the sheet, so there are 3 again,
            // and owner 1's name now includes that column's text.
            ClicCella(Griglia(w), 0, 3); // Interno: a name, so the owners are built again
            QuandoFinestra(QStringLiteral("FIDP"), [&](QWidget* fidp) {
                QCOMPARE(a->g.Proprietari.n(), 3);
                QCOMPARE(a->g.Proprietari[1].Nome.Pulito(), QStringLiteral("Bianchi Anna 1"));
                QVERIFY(CliccaComando(fidp, QStringLiteral("Command1_0")));
            });
            QVERIFY(CliccaComando(w, QStringLiteral("cmdAvantiAnnulla_0")));
            // The second button cancels the import, and this empties both the owners and the
            // condominium rows.
            QVERIFY(CliccaComando(w, QStringLiteral("cmdAvantiAnnulla_1")));
        });
        QVERIFY(a->g.Proprietari.Vuoto());
        QVERIFY(a->g.RigheCondominio.Vuoto());

        // A thousand owners are shown, and refused.
        QByteArray mille = "Nome;Millesimi\n";
        for (int i = 1; i <= 1000; ++i)
            mille += "Condomino " + QByteArray::number(i) + ";1\n";
        const QString file = a->Percorso(QStringLiteral("mille.csv"));
        ScriviTuttoIlFile(file, mille);
        Importa(file, [&](QWidget* w) {
            // 1000 data lines plus the "Nome;Millesimi" line give 1001 sheet rows, and the grid's
            // own heading row makes 1002.
            QCOMPARE(Griglia(w)->Righe(), 1002);
            a->messaggi.Rispondi(RispostaMsg::Ok);
            QVERIFY(CliccaComando(w, QStringLiteral("cmdAvantiAnnulla_0")));
            QCOMPARE(a->messaggi.mostrati.back().testo,
                     QStringLiteral("Il foglio contiene 1.000 proprietari: un condominio ne può "
                                    "avere al massimo 999."));
            w->close(); // the close box does what "Annulla" does
        });
        QVERIFY(a->g.Proprietari.Vuoto());

        // A file that cannot be read opens no preview.
        ScriviTuttoIlFile(file, "Nome;Millesimi\n\"Rossi;1\n");
        // The error box appears during Importa, so the answer must be queued before the call.
        a->messaggi.Rispondi(RispostaMsg::Ok);
        Importa(file, {});
        QCOMPARE(a->messaggi.mostrati.back().testo,
                 QStringLiteral("Il file CSV ha virgolette non chiuse: il campo aperto alla riga "
                                "2 non finisce."));
        // Giving up in the file dialog does nothing at all.
        const size_t messaggi = a->messaggi.mostrati.size();
        Importa(QString(), {});
        // Giving up in the file dialog must show no message at all.
        QCOMPARE(a->messaggi.mostrati.size(), messaggi);
    }

    // A hidden sheet is marked and not shown first; another sheet's cells replace all the
    // former ones; Esc asks before throwing away a sheet or columns the user chose.
    void fogliNascostiEdEsc() {
        Importa(kFogli + "fogli.ods", [&](QWidget* w) {
            auto* fogli = Figlio<QComboBox>(w, QStringLiteral("cmbFoglio"));
            fogli->setCurrentIndex(1);
            Q_EMIT fogli->activated(1);
            // Sheet 1 has "Nome" at this cell. After switching back to sheet 0 the same cell must
            // be empty, so no cell from the former sheet remains.
            QCOMPARE(Griglia(w)->Testo(1, 2), QStringLiteral("Nome"));
            fogli->setCurrentIndex(0);
            Q_EMIT fogli->activated(0);
            QCOMPARE(Griglia(w)->Righe(), 2);
            QCOMPARE(Griglia(w)->Testo(1, 1), QStringLiteral("Elenco aggiornato al 2026"));
            QCOMPARE(Griglia(w)->Testo(1, 2), QString());
            QVERIFY(CliccaComando(w, QStringLiteral("cmdAvantiAnnulla_1")));
        });
        Importa(kFogli + "nascosto.xlsx", [&](QWidget* w) {
            auto* fogli = Figlio<QComboBox>(w, QStringLiteral("cmbFoglio"));
            QCOMPARE(fogli->itemText(0), QStringLiteral("Elenco 2025 (nascosto)"));
            QCOMPARE(fogli->itemText(1), QStringLiteral("Elenco 2026"));
            // The hidden first sheet is labelled as hidden and is skipped when choosing the sheet
            // shown at start.
            QCOMPARE(fogli->currentIndex(), 1);
            QVERIFY(Riepilogo(w).startsWith(u"3 proprietari"));
            fogli->setCurrentIndex(0);
            Q_EMIT fogli->activated(0);
            QVERIFY(Riepilogo(w).startsWith(u"2 proprietari"));
            // Choosing a sheet by hand makes Esc ask first, and answering No leaves the window
            // open.
            a->messaggi.Rispondi(RispostaMsg::No);
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(w->isVisible());
            QCOMPARE(a->messaggi.mostrati.back().testo,
                     QStringLiteral("Abbandonare l'importazione? Il foglio e le colonne scelti "
                                    "andranno persi."));
            a->messaggi.Rispondi(RispostaMsg::Si);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QVERIFY(a->g.Proprietari.Vuoto());
        // Nothing chosen: Esc closes at once.
        Importa(kFogli + "nascosto.ods", [&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    }

    // The owners editor's grid by keyboard: the arrows select, Canc deletes, Enter modifies.
    void grigliaDaTastiera() {
        a->g.Proprietari.Svuota();
        for (const char* nome : {"Rossi Mario", "Verdi Anna", "Bianchi Luca"}) {
            Proprietario p;
            p.Nome = QString::fromUtf8(nome);
            p.Separatore = ";";
            p.Millesimi = "333,3333";
            p.FineRiga = "\r\n";
            a->g.Proprietari.Aggiungi(p);
        }
        // Opened directly, without the menu, on the three owners added above.
        FIDP fidp(a->g, a->g, a->g);
        fidp.show();
        // Waits until the window is shown, so that the key events reach the grid.
        QVERIFY(QTest::qWaitForWindowExposed(&fidp));
        auto* griglia = Figlio<GrigliaFlex>(&fidp, QStringLiteral("MSFlexGrid1"));
        griglia->setFocus();
        QTest::keyClick(griglia, Qt::Key_Down);
        // The first Down selects row 1. The three Downs below stop at row 3, the last one, with no
        // wrapping.
        QCOMPARE(fidp.RigaSelezionata(), 1);
        QTest::keyClick(griglia, Qt::Key_Down);
        QTest::keyClick(griglia, Qt::Key_Down);
        QTest::keyClick(griglia, Qt::Key_Down);
        QCOMPARE(fidp.RigaSelezionata(), 3);
        QTest::keyClick(griglia, Qt::Key_Up);
        QCOMPARE(fidp.RigaSelezionata(), 2);
        QTest::keyClick(griglia, Qt::Key_Delete);
        QCOMPARE(a->g.Proprietari.n(), 2);
        // Proprietari is indexed from 1: with two owners left, index 2 is the last one, so Verdi
        // Anna (row 2) was deleted.
        QCOMPARE(a->g.Proprietari[2].Nome.Pulito(), QStringLiteral("Bianchi Luca"));
        // The arrows go on from the row the deleted one stood in.
        griglia->setFocus();
        QTest::keyClick(griglia, Qt::Key_Up);
        // Up from row 2 reaches row 1. Enter loads that owner into cmbNomi and enables the Imposta
        // button.
        QTest::keyClick(griglia, Qt::Key_Return);
        QCOMPARE(fidp.cmbNomi->currentText(), QStringLiteral("Rossi Mario"));
        QVERIFY(fidp.cmdModificaCancella[FIDP::Imposta]->isEnabled());
    }

    // The editor's export writes what the editor holds; a file that cannot be written says so.
    // The owners' details in the sheet's own columns: named in the summary, registered with
    // the condominium once saved, and exported again with the owners.
    void recapitiImportatiEdEsportati() {
        Importa(kFogli + "recapiti.ods", [&](QWidget* w) {
            // The details columns are found in the sheet and named in the summary, after the owner
            // and discarded-row counts.
            QCOMPARE(Riepilogo(w), QStringLiteral("3 proprietari, totale millesimi 1000,0000; "
                                                  "1 riga scartata; recapiti: indirizzo, CAP, "
                                                  "città, provincia, email, PEC, codice fiscale"));
            QuandoFinestra(QStringLiteral("FIDP"), [&](QWidget* fidp) {
                QuandoFinestra(QStringLiteral("FRDC"), [&](QWidget* frdc) {
                    Figlio<QLineEdit>(frdc, QStringLiteral("txtNomeFileCondominio"))
                        ->setText(QStringLiteral("Via Roma"));
                    QVERIFY(CliccaComando(frdc, QStringLiteral("cmdRegistraAnnulla_0")));
                });
                QVERIFY(CliccaComando(fidp, QStringLiteral("Command1_1")));
            });
            QVERIFY(CliccaComando(w, QStringLiteral("cmdAvantiAnnulla_0")));
        });
        Anagrafe anagrafe;
        QString errore;
        // Saving through FRDC also registered the details under the condominium's name.
        QVERIFY(LeggiAnagrafe(a->g, QStringLiteral("Via Roma"), anagrafe, errore));
        QCOMPARE(anagrafe.schede.size(), 3);
        const SchedaAnagrafe* rossi = anagrafe.Di(QStringLiteral("Rossi Mario"));
        QVERIFY(rossi);
        // The codice fiscale is carried unchanged from the sheet into the first person of the
        // record.
        QCOMPARE(rossi->persone.first().codiceFiscale, QStringLiteral("RSSMRA85T10A562S"));

        // Reloads the saved owners into a->g, so that the export below starts from what was
        // registered.
        LeggiScriviProprietari(a->g, a->g, ModoLeggi,
                               QDir(a->g.CartellaProprietari).filePath("Via Roma"));
        a->g.NomeCondominio = QStringLiteral("Via Roma");
        FIDP fidp(a->g, a->g, a->g);
        fidp.show();
        const QString destinazione = a->Percorso(QStringLiteral("via roma.xlsx"));
        fidp.ScegliFileEsportazione = [&](QWidget*) { return destinazione; };
        // Queues the answer to the confirmation shown after the export.
        a->messaggi.Rispondi(RispostaMsg::Ok);
        QVERIFY(CliccaComando(&fidp, QStringLiteral("cmdEsporta")));
        const EsitoFoglio e = LeggiFileFoglio(destinazione);
        QVERIFY(e.ok());
        // With the details, the heading row has ten cells.
        QCOMPARE(e.foglio.righe[0].celle.size(), size_t(10));
        QCOMPARE(e.foglio.righe[1].celle[3].testo, QStringLiteral("Via Roma 1"));
    }

    void esportaDallEditor() {
        a->g.Proprietari.Svuota();
        for (const char* nome : {"Rossi Mario", "Verdi Anna"}) {
            Proprietario p;
            p.Nome = QString::fromUtf8(nome);
            p.Separatore = ";";
            p.Millesimi = "500,0000";
            p.FineRiga = "\r\n";
            a->g.Proprietari.Aggiungi(p);
        }
        a->g.NomeCondominio = QStringLiteral("Via Roma");
        FIDP fidp(a->g, a->g, a->g);
        fidp.show();
        QString destinazione = a->Percorso(QStringLiteral("via roma.ods"));
        fidp.ScegliFileEsportazione = [&](QWidget*) { return destinazione; };
        a->messaggi.Rispondi(RispostaMsg::Ok);
        QVERIFY(CliccaComando(&fidp, QStringLiteral("cmdEsporta")));
        QCOMPARE(a->messaggi.mostrati.back().testo,
                 "2 proprietari esportati in\r\n" + QDir::toNativeSeparators(destinazione));
        const EsitoFoglio e = LeggiFileFoglio(destinazione);
        QVERIFY(e.ok());
        // The exported sheet is named after NomeCondominio.
        QCOMPARE(e.foglio.nome, QStringLiteral("Via Roma"));
        // One heading row plus the two owners.
        QCOMPARE(e.foglio.righe.size(), size_t(3));
        QCOMPARE(e.foglio.righe[2].celle[1].testo, QStringLiteral("Verdi Anna"));
        // The text "500,0000" is written as a numeric cell holding 500.
        QCOMPARE(e.foglio.righe[2].celle[2].numero, 500.0);

        // The directory "manca" is never created, so the export cannot write, and it reports this
        // in a message instead of failing silently.
        destinazione = a->Percorso(QStringLiteral("manca/via roma.csv"));
        a->messaggi.Rispondi(RispostaMsg::Ok);
        QVERIFY(CliccaComando(&fidp, QStringLiteral("cmdEsporta")));
        QVERIFY(a->messaggi.mostrati.back().testo.startsWith(
            "Il file " + QDir::toNativeSeparators(destinazione) + " non si può scrivere:\r\n"));
    }
};

QTEST_MAIN(ProvaFoglioFinestre)
#include "test_foglio_finestre.moc"
