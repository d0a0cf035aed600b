// A write whose rename is done but whose folder the disk does not confirm is taken, and the
// user is told, naming the file: by every writer outside the store's own reports too, in the
// program's message box, or on the standard error of the command line with the exit code of a
// success. One table, each writer run as the user runs it with the folder sync of its own file
// failed.
#include "../preparation/AssembleaDiProva.h"
#include "AccessoFile.h"
#include "Anagrafe.h"
#include "AperturaVerbale.h"
#include "Assemblee.h"
#include "Avvio.h"
#include "ComandiDocumenti.h"
#include "Conversione.h"
#include "DatiDocumenti.h"
#include "FIODG.h"
#include "FIPF.h"
#include "FRP.h"
#include "MSQRV.h"
#include "MaggioranzeScelte.h"
#include "OrdineDelGiorno.h"
#include "PostaAvvisi.h"
#include "RigaDiComandoProprietari.h"
#include "Scrivania.h"
#include "Supporto.h"
#include "SupportoFinestre.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// The save dialog answers the path set; the viewer opens nothing.
class ScrivaniaDiProva final : public Scrivania {
  public:
    // Whatever the dialog asks, the answer is the path a writer put in risposta before running.
    QString ChiediPercorsoSalvataggio(QWidget*, const QString&, const QString&,
                                      const QString&) override {
        return risposta;
    }
    bool ApriDocumento(const QString&) override { return true; }
    QString risposta;
};

// a comes first because finestra is built from a's messaggi and a.g.Clic().
struct Banco {
    AmbienteProva a;
    FinestraZelmora finestra{a.messaggi, a.g.Clic()};
    ScrivaniaDiProva scrivania;
    Globali& g() { return a.g; }
};

// What a writer did: the file it wrote, and the command line's answer when it is one.
struct Scritto {
    QString percorso;
    // Holds a value only for the command-line writers, whose answer is checked instead of the
    // message boxes.
    std::optional<EsitoComando> comando;
};

// One row of the table; each function receives the same bench, in the order prepara, file, scrivi.
struct Scrittore {
    const char* nome;
    // The name of the file whose folder sync fails, from the prepared bench.
    std::function<QString(Banco&)> file;
    // Runs the writer with the fault already set and reports what it wrote.
    std::function<Scritto(Banco&)> scrivi;
    // Optional, and run before file, since some names depend on the state it prepares.
    std::function<void(Banco&)> prepara = nullptr;
};

// The chosen meeting in the window that lists the prepared ones.
void ScegliLAssemblea() {
    QuandoFinestra(QStringLiteral("FSFDA"),
                   [](QWidget* s) { CliccaComando(s, QStringLiteral("cmdSelezioneFile_0")); });
}

// Writers name their faulted file without its folder; this drops the folder from a full path.
QString Nome(const QString& percorso) {
    return QFileInfo(percorso).fileName();
}

// Three owners with their details, as an office's sheet has them.
const QByteArray kFoglioConRecapiti =
    "N\xb0;Cognome e nome;Millesimi;Indirizzo;CAP;Citt\xe0;Prov.;E-mail;PEC;Codice fiscale\r\n"
    "1;Rossi Mario;500,0000;Via Roma 1;20121;Milano;MI;mario.rossi@example.it;;\r\n"
    "2;Bianchi Anna;300,0000;Piazza Duomo 3;00118;Roma;RM;;bianchi@pec.example.it;\r\n"
    "3;Verdi Srl;200,0000;;;;;;;\r\n";

// The Italian locale is captured so that both commands read and write millesimi with a comma, as
// the sheet has them.
std::vector<Scrittore> Scrittori() {
    const QLocale italiano(QLocale::Italian);
    // Shared by two entries: the same import runs in each, with the fault on the owners file in
    // one and on the register file in the other.
    auto importa = [italiano](Banco& b) {
        const QString foglio = b.a.Percorso(QStringLiteral("recapiti.csv"));
        ScriviTuttoIlFile(foglio, kFoglioConRecapiti);
        return ImportaDaRigaDiComando(b.g().PercorsoProgramma, italiano, foglio,
                                      QStringLiteral("Aurora"), 0, b.g().disco);
    };
    return {
        {"esportazione da riga di comando", [](Banco&) { return QStringLiteral("esempio.xlsx"); },
         [italiano](Banco& b) {
             // The sync fault is on this file, which file() names without its folder.
             const QString file = b.a.Percorso(QStringLiteral("esempio.xlsx"));
             return Scritto{file,
                            EsportaDaRigaDiComando(b.g().PercorsoProgramma, italiano,
                                                   QStringLiteral("Esempio"), file, b.g().disco)};
         }},
        {"importazione da riga di comando: proprietari",
         [](Banco&) { return QStringLiteral("Aurora"); },
         [importa](Banco& b) {
             // Aurora's owners file carries the fault; the same import also writes the register,
             // yet the warning must come once.
             return Scritto{b.g().CartellaProprietari + QStringLiteral("/Aurora"), importa(b)};
         }},
        {"importazione da riga di comando: recapiti",
         [](Banco& b) { return Nome(PercorsoAnagrafe(b.g(), QStringLiteral("Aurora"))); },
         [importa](Banco& b) {
             return Scritto{PercorsoAnagrafe(b.g(), QStringLiteral("Aurora")), importa(b)};
         }},
        {"foglio presenze in PDF", [](Banco&) { return QStringLiteral("foglio.pdf"); },
         [](Banco& b) {
             // The save dialog answers this path, and the fault is on its file name.
             b.scrivania.risposta = b.a.Percorso(QStringLiteral("foglio.pdf"));
             ScegliLAssemblea();
             ProduciDocumento(b.finestra, b.g(), b.g(), b.g(), b.g(), b.g(), b.scrivania,
                              DocumentoAssemblea::FoglioPresenze);
             return Scritto{b.scrivania.risposta, {}};
         },
         [](Banco& b) { PreparaAssembleaDiProva(b.g()); }},
        {"avvisi per condomino",
         [](Banco& b) {
             QString errore;
             const auto dati =
                 LeggiDatiDocumenti(b.g(), b.g(), NomeAssembleaCorrente(b.g()), errore).value();
             // Only the second condomino's file is faulted, so exactly one of the separate notices
             // should warn.
             const CondominoDocumento& c = dati.condomini.value(1);
             return NomeFileCondomino(c.numero, c.nome, QStringLiteral("pdf"));
         },
         [](Banco& b) {
             // A folder, not a file: the test joins it with the name from file() before checking.
             b.scrivania.risposta = b.a.Percorso(QStringLiteral("avvisi"));
             ScegliLAssemblea();
             ProduciDocumento(b.finestra, b.g(), b.g(), b.g(), b.g(), b.g(), b.scrivania,
                              DocumentoAssemblea::AvvisiSeparati);
             return Scritto{b.scrivania.risposta, {}};
         },
         [](Banco& b) {
             // The meeting chosen for the papers is the one whose name the file is from.
             PreparaAssembleaDiProva(b.g());
             auto& c = b.g().AssembleaCorrente;
             c.DataSecondaConvocazione = "22-12-2031";
             c.OraSecondaConvocazione = "21,00";
             c.Condominio = "Esempio";
         }},
        {"maggioranze dell'agenda (Registra)",
         [](Banco& b) { return Nome(PercorsoMaggioranze(b.g(), NomeAssembleaCorrente(b.g()))); },
         [](Banco& b) {
             FIODG e(b.g(), b.g(), b.g());
             e.show();
             e.txtTestoODG->setPlainText(QStringLiteral("Nomina dell'amministratore"));
             CliccaComando(&e, QStringLiteral("btnOrdineDelGiorno_4"));
             // The path is derived from the current meeting, as in file().
             return Scritto{PercorsoMaggioranze(b.g(), NomeAssembleaCorrente(b.g())), {}};
         },
         [](Banco& b) {
             auto& c = b.g().AssembleaCorrente;
             c.DataSecondaConvocazione = "22-12-2031";
             c.OraSecondaConvocazione = "21,00";
             c.Condominio = "Esempio";
             b.g().StatoModificaODG = {0, 1, 0};
         }},
        {"maggioranze dell'agenda portate nell'assemblea",
         [](Banco& b) { return Nome(FileMaggioranzeODG(b.a.Percorso("lavoro"))); },
         [](Banco& b) {
             const QString origine = b.a.Percorso(QStringLiteral("agenda.mag"));
             // The source must exist and the work folder must be made before the call, which
             // writes into that folder.
             ScriviTuttoIlFile(origine, "1 0123456789abcdef 2\r\n");
             QDir().mkpath(b.a.Percorso("lavoro"));
             PortaMaggioranzeNellAssemblea(origine, b.a.Percorso("lavoro"), b.a.messaggi,
                                           b.g().disco);
             return Scritto{FileMaggioranzeODG(b.a.Percorso("lavoro")), {}};
         }},
        {"maggioranza scelta al tavolo",
         [](Banco& b) { return Nome(FileMaggioranze(b.a.Percorso("lavoro"))); },
         [](Banco& b) {
             VoceODG v = VoceVuota(QStringLiteral("1)"));
             v.Testo = QStringLiteral("Installazione dell'ascensore");
             // RicordaMaggioranza writes into the work folder, which must exist first.
             QDir().mkpath(b.a.Percorso("lavoro"));
             RicordaMaggioranza(b.a.Percorso("lavoro"), b.a.messaggi, b.g().disco, 1, v,
                                Maggioranza::Innovazioni);
             return Scritto{FileMaggioranze(b.a.Percorso("lavoro")), {}};
         }},
        {"copia del verbale precedente",
         [](Banco&) { return QStringLiteral("verbale copia del 13-12-2026 ore 10,00,00.txt"); },
         [](Banco& b) {
             ConservaVerbalePrecedente(b.g(), b.g(), b.g());
             return Scritto{b.a.Percorso("verbale copia del 13-12-2026 ore 10,00,00.txt"), {}};
         },
         [](Banco& b) {
             // Only the TXT file is written; with Mantieni the previous minutes are kept as a
             // copy.
             b.g().FileVerbaleTXT = b.a.Percorso("verbale.txt");
             b.g().FileVerbaleRTF = b.a.Percorso("verbale.rtf");
             ScriviTuttoIlFile(b.g().FileVerbaleTXT, "Verbale\r\n");
             b.g().MantieniVerbale = VerbalePrecedente::Mantieni;
         }},
        {"elenco in RTF da convertire", [](Banco&) { return QStringLiteral("elenco.TXT"); },
         [](Banco& b) {
             ConvertiRtfInTesto(b.g(), b.g(), b.g());
             // The converted text lands in CartellaTmp under the source's name with the TXT
             // extension.
             return Scritto{b.g().CartellaTmp + QStringLiteral("/elenco.TXT"), {}};
         },
         [](Banco& b) {
             ScriviTuttoIlFile(b.a.Percorso("elenco.rtf"),
                               "{\\rtf1\\ansi Rossi Mario 500\\par Verdi Anna 500\\par}");
             // The folder is given with a trailing slash and the name apart.
             b.g().CartellaFileDaConvertire = b.a.cartella.path() + QLatin1Char('/');
             b.g().NomeFileDaConvertire = QStringLiteral("elenco.rtf");
         }},
        {"esportazione dei proprietari", [](Banco&) { return QStringLiteral("esempio.ods"); },
         [](Banco& b) {
             const QString file = b.a.Percorso(QStringLiteral("esempio.ods"));
             // The chooser answers the target file without a dialog.
             EsportaProprietari(b.finestra, b.g(), b.g(), b.g(), [&](QWidget*) { return file; });
             return Scritto{file, {}};
         },
         [](Banco& b) {
             b.g().NomeCondominio = QStringLiteral("Esempio");
             LeggiScriviProprietari(b.g(), b.g(), ModoLeggi,
                                    b.g().CartellaProprietari + "/Esempio");
         }},
        {"recapiti di un foglio importato",
         [](Banco& b) { return Nome(PercorsoAnagrafe(b.g(), QStringLiteral("Via Roma"))); },
         [](Banco& b) {
             const QString foglio = b.a.Percorso(QStringLiteral("recapiti.csv"));
             ScriviTuttoIlFile(foglio, kFoglioConRecapiti);
             // Each handler registers the next window's handler before clicking, so it is in place
             // when that window opens: FIPF, then FIDP, then FRDC, where the name Via Roma is
             // typed and saved.
             QuandoFinestra(QStringLiteral("FIPF"), [](QWidget* w) {
                 QuandoFinestra(QStringLiteral("FIDP"), [](QWidget* fidp) {
                     QuandoFinestra(QStringLiteral("FRDC"), [](QWidget* frdc) {
                         Figlio<QLineEdit>(frdc, QStringLiteral("txtNomeFileCondominio"))
                             ->setText(QStringLiteral("Via Roma"));
                         CliccaComando(frdc, QStringLiteral("cmdRegistraAnnulla_0"));
                     });
                     CliccaComando(fidp, QStringLiteral("Command1_1"));
                 });
                 CliccaComando(w, QStringLiteral("cmdAvantiAnnulla_0"));
             });
             ApriImportazioneFoglio(b.g(), b.g(), b.g(), nullptr, [&](QWidget*) { return foglio; });
             // The register of the condominium named in FRDC is the faulted file.
             return Scritto{PercorsoAnagrafe(b.g(), QStringLiteral("Via Roma")), {}};
         }},
        {"recapiti di un proprietario",
         [](Banco& b) { return Nome(PercorsoAnagrafe(b.g(), QStringLiteral("Esempio"))); },
         [](Banco& b) {
             // Only the address fields are filled; Conferma writes this owner's details into
             // Esempio's register.
             FRP w(b.g(), b.g(), QStringLiteral("Esempio"), QStringLiteral("Neri Piero"));
             w.txtCampo[FRP::Indirizzo]->setText(QStringLiteral("Via Roma 1"));
             w.txtCampo[FRP::Cap]->setText(QStringLiteral("20121"));
             w.txtCampo[FRP::Citta]->setText(QStringLiteral("Milano"));
             w.txtCampo[FRP::Provincia]->setText(QStringLiteral("MI"));
             w.Premi(FRP::Conferma);
             return Scritto{PercorsoAnagrafe(b.g(), QStringLiteral("Esempio")), {}};
         }},
        {"condominio completato all'avvio", [](Banco&) { return QStringLiteral("Aurora"); },
         [](Banco& b) {
             // A second start, which finds the journal and completes the step, writing Aurora's
             // files under the fault.
             PreparaAvvio(b.g(), b.g(), QLocale(QLocale::Italian));
             return Scritto{b.g().CartellaProprietari + QStringLiteral("/Aurora"), {}};
         },
         [](Banco& b) {
             // A save whose journal is in place, stopped before its files: the next start
             // completes it.
             PassoAtomico passo(b.g().disco, b.g().CartellaDati);
             passo.Scrivi(b.g().CartellaProprietari + QStringLiteral("/Aurora"), "ROSSI");
             passo.Scrivi(b.g().CartellaCondominii + QStringLiteral("/Aurora"), "Via Po");
             // Counting starts here so that only Registra's writes count, and the second of them
             // fails.
             b.a.guasti.AvviaConteggio();
             b.a.guasti.FallisciAllaScrittura(2, ProvaGuasti::Fase::Creazione, ENOSPC);
             ASSERT_TRUE(passo.Registra().preso);
             // Turned off before the writer runs, so only the folder-sync fault set by the test
             // applies.
             b.a.guasti.Spegni();
             ASSERT_TRUE(PassoInSospeso(b.g().CartellaDati));
         }},
    };
}

} // namespace

// Each writer runs on its own started bench: preparation, a fault on its file's folder sync, the
// write, then checks on either the command's answer or the message boxes.
TEST(AvvisoDelDisco, OgniScrittoreLoDice) {
    for (const Scrittore& s : Scrittori()) {
        SCOPED_TRACE(s.nome);
        // A fresh bench per writer, so no fault, file or message carries over.
        Banco b;
        PreparaAvvio(b.g(), b.g(), QLocale(QLocale::Italian));
        if (s.prepara) s.prepara(b);
        // An ASSERT inside prepara only leaves that lambda, so its failure is checked here to stop
        // the test.
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const QString file = s.file(b);
        // Questions and notices of the way are answered with their first button.
        b.a.messaggi.accettaTutti = true;
        // EIO only on the folder sync of that one file.
        b.a.guasti.ImpostaPerFile(file, ProvaGuasti::Fase::SincronizzazioneCartella, EIO);
        const Scritto scritto = s.scrivi(b);
        // Cleared before the checks, so their own file access is not faulted.
        b.a.guasti.Imposta(std::nullopt);
        // The file is there, and the warning names it once.
        QString percorso = scritto.percorso;
        // Example: the notices writer returns the folder avvisi, which joined with the second
        // condomino's PDF name gives the faulted file.
        if (QFileInfo(percorso).isDir()) percorso = QDir(percorso).filePath(file);
        EXPECT_TRUE(QFileInfo(percorso).isFile()) << qPrintable(percorso);
        // Built from the full path, so the expected warning names the file as written.
        const QString avviso = TestoAvvisoSincronizzazione(percorso, ErroreFile::ErroreIO);
        if (scritto.comando) {
            EXPECT_EQ(scritto.comando->codice, ComandoEseguito)
                << qPrintable(scritto.comando->errore);
            // Flattened the same way MessaggiRaccolti does: CRLF to spaces, then trimmed.
            EXPECT_TRUE(scritto.comando->errore.contains(
                QString(avviso).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed()))
                << qPrintable(scritto.comando->errore);
            // The import writes two files; the warning must come once, for the faulted one only.
            EXPECT_EQ(scritto.comando->errore.count(QStringLiteral("IL PASSO E' REGISTRATO")), 1);
            // The command writers show no message box to check.
            continue;
        }
        int avvisi = 0;
        // Every message shown during the run is scanned, not only the warnings.
        for (const MessaggioMostrato& m : b.a.messaggi.mostrati) {
            // A sync warning must never be reported as an error.
            EXPECT_NE(m.titolo, QStringLiteral("Errore ")) << qPrintable(m.testo);
            if (m.testo.contains(QStringLiteral("IL PASSO E' REGISTRATO"))) {
                ++avvisi;
                EXPECT_EQ(m.testo, avviso);
                EXPECT_EQ(m.stile, StileMsg::Esclamazione);
            }
        }
        // Exactly one warning, matched by its fixed phrase.
        EXPECT_EQ(avvisi, 1);
    }
}

int main(int argc, char** argv) {
    // QApplication comes first since the writers build widgets.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
