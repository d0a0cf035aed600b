/*
 * Runs the meeting-preparation windows end to end under Qt Test: the main menu, the condominium
 * and meeting-file pickers, the convocations window and the agenda editor. Each test checks the
 * fields the windows show, the messages they raise and the exact bytes they leave on disk. Windows
 * that open modally are driven by waiters that each test registers with Quando before the press
 * that opens them. Each callback works on its window and registers the next waiter before pressing
 * the button that leads onward. init builds a fresh environment with a fixed clock and an Italian
 * locale for every test, and cleanup tears it down.
 */
#include "AccessoFile.h"
#include "Assemblee.h"
#include "Avvio.h"
#include "CatenaPreparazione.h"
#include "FDGAmod.h"
#include "FIMDA.h"
#include "FIODG.h"
#include "FQRV.h"
#include "FSFDA.h"
#include "FinestraZelmora.h"
#include "ListaFile.h"
#include "MSQRV.h"
#include "Maggioranze.h"
#include "OrdineDelGiorno.h"
#include "Supporto.h"
#include "SupportoFinestre.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <cerrno>

namespace {

// Waiters still pending when a test ends must not act on the next test's windows.
QObject* attese = nullptr;

// Passes the current `attese` object as the third argument of QuandoOppureChiudi, so the waiter
// belongs to this test's lifetime; cleanup deletes that object.
void Quando(const QString& nome, std::function<void(QWidget*)> azione) {
    QuandoOppureChiudi(nome, std::move(azione), attese);
}

// Looks the child up by object name, first as a QLineEdit and then as a QPlainTextEdit, and sets
// the whole text programmatically rather than by typing.
void Scrivi(QWidget* w, const QString& nome, const QString& testo) {
    if (auto* e = Figlio<QLineEdit>(w, nome)) {
        e->setText(testo);
    } else if (auto* t = Figlio<QPlainTextEdit>(w, nome)) {
        t->setPlainText(testo);
    } else {
        // QFAIL records the failure and returns only from this helper, so the calling test goes on
        // running after a wrong name.
        QFAIL(qPrintable(nome));
    }
}

// A left press and release on entry `nome` of a file list.
void PremiVoce(ListaFile* lista, const QString& nome, bool doppio = false) {
    // The match is exact, so the entry must be written exactly as the list shows it; QVERIFY2 ends
    // the helper at once if no entry matches.
    const auto trovati = lista->findItems(nome, Qt::MatchExactly);
    QVERIFY2(!trovati.isEmpty(), qPrintable(nome));
    // The click goes to the centre of the item's rectangle in viewport coordinates, which is where
    // the list receives mouse events.
    const QPoint p = lista->visualItemRect(trovati.first()).center();
    if (doppio)
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, p);
    else
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
}

// The tests read labels 0 to 4 as the first convocation's hour, minute, day, month and year, and
// labels 5 to 9 as the same fields for the second convocation; for example, Preparata's "08,00" on
// "21-12-2031" reads as {"08","00","21","12","2031"}.
QString Etichetta(QWidget* w, int i) {
    return Figlio<QLabel>(w, QStringLiteral("lblgmahm_%1").arg(i))->text();
}

// Pads with spaces up to `larghezza` and, since truncate is true, cuts longer text, so the result
// is always exactly that wide; Largo("Portineria", 128) is 10 letters followed by 118 spaces.
QByteArray Largo(const char* testo, int larghezza) {
    return QByteArray(testo).leftJustified(larghezza, ' ', true);
}

// One agenda record as it is stored: a 6-byte number, a 506-byte text and one vote byte, 513 bytes
// in all, so a file with three items must be 1539 bytes long.
QByteArray Voce(const char* numero, const char* testo, char voto) {
    return Largo(numero, 6) + Largo(testo, 506) + voto;
}

// Every file under a folder with its bytes.
QMap<QString, QByteArray> Istantanea(const QString& cartella) {
    // Keys are full paths and the walk includes hidden files and subfolders, so comparing two
    // snapshots catches any file added, removed or rewritten anywhere under the folder.
    QMap<QString, QByteArray> m;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        m.insert(f, LeggiTuttoIlFile(f));
    }
    return m;
}

} // namespace

// Each private slot is one scenario, and Qt Test calls init before each slot and cleanup after it.
class ProvaFinestrePreparazione : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteProva> a;
    // The file name Preparata's meeting gets: the second convocation's date and hour followed by
    // the condominium.
    const QString nome = QStringLiteral("22-12-2031 ore 21,00 Esempio");

    // Valid only between init and cleanup, because `a` is rebuilt for each test.
    Globali& g() { return a->g; }

    // A meeting of "Esempio" already prepared, with two items.
    void Preparata() {
        // Fills the globals a save needs, namely the second convocation, the condominium, two
        // agenda items and both places, and writes them to disk.
        auto& c = g().AssembleaCorrente;
        c.DataSecondaConvocazione = "22-12-2031";
        c.OraSecondaConvocazione = "21,00";
        c.Condominio = "Esempio";
        g().VociODG.Svuota();
        g().VociODG.Aggiungi(VoceVuota("1)")).Testo = "Bilancio";
        g().VociODG.Aggiungi(VoceVuota("2)")).Testo = "Varie";
        g().DatiAssemblea = {};
        g().DatiAssemblea.LuogoSecondaConvocazione = "Sala riunioni";
        g().DatiAssemblea.LuogoPrimaConvocazione = "Portineria";
        g().DatiAssemblea.DataPrimaConvocazione = "21-12-2031";
        g().DatiAssemblea.OraPrimaConvocazione = "08,00";
        // Any failure to write here stops the test, since every later check relies on these files.
        QVERIFY(RegistraAssemblea(g(), g(), g()));
        // Clears the globals again, so the test starts from what is on disk alone, as a fresh run
        // would.
        g().AssembleaCorrente = {};
        g().VociODG.Svuota();
        g().DatiAssemblea = {};
    }

  private Q_SLOTS:
    void init() {
        // Created before the environment, so waiters registered during the test have an owner from
        // the start.
        attese = new QObject;
        a = std::make_unique<AmbienteProva>();
        InattesiFalliscono(a->messaggi);
        // A fixed "now" of 13-12-2026 at 10:00; the defaults the windows offer, such as today's
        // date for the second convocation or for the notice, follow from it.
        a->orologio.adesso = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
        PreparaAvvio(g(), g(), QLocale(QLocale::Italian));
    }
    void cleanup() {
        // Deleting `attese` before resetting `a` removes any waiter still pending while the
        // environment its callback refers to still exists.
        delete attese;
        attese = nullptr;
        a.reset();
    }

    // From the menu to the files on disk: condominium, convocations, type, agenda.
    void nuovaAssembleaDalMenu() {
        bool editorVisto = false;
        // The waiters nest in the order the windows open: menu, condominium picker, convocations,
        // agenda editor. Each is registered inside its parent's callback, before the press that
        // opens the next window.
        Quando("FIMDA", [&](QWidget* menu) {
            Quando("FSC", [&](QWidget* fsc) {
                Quando("FDGAmod", [&](QWidget* w) {
                    QCOMPARE(Figlio<QLineEdit>(w, "txtCondominio")->text(),
                             QStringLiteral("Esempio"));
                    const QStringList seconda = {Etichetta(w, 5), Etichetta(w, 6), Etichetta(w, 7),
                                                 Etichetta(w, 8), Etichetta(w, 9)};
                    // With no meeting loaded, the second convocation defaults to today (13-12-2026
                    // from the test clock) at 21:00, while the first convocation's labels start
                    // out empty.
                    QCOMPARE(seconda, QStringList({"21", "00", "13", "12", "2026"}));
                    QVERIFY(Etichetta(w, 0).isEmpty());
                    QVERIFY(Figlio<QRadioButton>(w, "Option1_0")->isChecked());
                    // No place for the second convocation: told, nothing filled.
                    a->messaggi.Rispondi(RispostaMsg::Ok);
                    PremiComando(w, "cmdAvantiAnnulla_0");
                    QCOMPARE(a->messaggi.mostrati.back().testo,
                             QStringLiteral("INSERIRE IL LUOGO DOVE SI DEVE SVOLGERE\r\n"
                                            "LA SECONDA CONVOCAZIONE DELL'ASSEMBLEA"));
                    // The condominium is still empty in the globals, which shows that a refused
                    // "Avanti" commits nothing.
                    QVERIFY(g().AssembleaCorrente.Condominio.Vuoto());

                    // Together these steps give the file name: hour 21 becomes 22 and day 13
                    // becomes 12, hence "12-12-2026 ore 22,00 Esempio" below.
                    PremiComando(w, "cmdPiù_5");  // 22
                    PremiComando(w, "cmdMeno_7"); // the 12th
                    PremiComando(w, "cmdPiù_0");  // first convocation: today 21:00, then 22
                    // The first convocation is now 13-12 at 22, so it lies on the day after the
                    // second; the window accepts this without a message.
                    QCOMPARE(Etichetta(w, 0), QStringLiteral("22"));
                    QCOMPARE(Etichetta(w, 2), QStringLiteral("13"));
                    Scrivi(w, "txtPresso_0", "Portineria");
                    // Lowering minute 00 wraps it to 59 without changing the hour, which is why
                    // the saved first convocation reads "22,59".
                    PremiComando(w, "cmdMeno_1"); // a typed place stays
                    QCOMPARE(Figlio<QLineEdit>(w, "txtPresso_0")->text(),
                             QStringLiteral("Portineria"));
                    Scrivi(w, "txtPresso_1", "Sala condominiale, via degli esempi 3");
                    // Choosing the second option is what puts the leading byte 0x01 into the
                    // meeting's data file below.
                    PremiComando(w, "Option1_1");
                    Quando("FIODG", [&](QWidget* e) {
                        editorVisto = true;
                        // The last command reads "Registra" for a new agenda; in modificaERegistra
                        // it reads "Fine modifica".
                        QCOMPARE(Figlio<QPushButton>(e, "btnOrdineDelGiorno_4")->text(),
                                 QStringLiteral("Registra"));
                        QVERIFY(Figlio<QPlainTextEdit>(e, "txtDescrizioneCondominio")
                                    ->toPlainText()
                                    .startsWith("Condominio 'ESEMPIO'\nVia degli esempi 3"));
                        // On the first item of a new agenda, commands 1 to 3 start disabled.
                        for (int i : {1, 2, 3})
                            QVERIFY(!Figlio<QPushButton>(
                                         e, QStringLiteral("btnOrdineDelGiorno_%1").arg(i))
                                         ->isEnabled());
                        // An empty item cannot be left behind.
                        a->messaggi.Rispondi(RispostaMsg::Ok);
                        // Pressing the next-item command with empty text raises the message and
                        // does not add an item.
                        PremiComando(e, "btnOrdineDelGiorno_0");
                        QCOMPARE(
                            a->messaggi.mostrati.back().testo,
                            QStringLiteral(
                                "DEFINIRE LA VOCE DELL'ORDINE DEL GIORNO PRIMA DI PROSEGUIRE"));
                        Scrivi(e, "txtTestoODG", "Approvazione del bilancio");
                        PremiComando(e, "btnOrdineDelGiorno_0");
                        Scrivi(e, "txtTestoODG", "Lavori sul tetto");
                        // Choosing the second vote option stores 'N' as this item's vote byte;
                        // items left at the default store 'S'.
                        PremiComando(e, "optVotoSiNo_1");
                        PremiComando(e, "btnOrdineDelGiorno_0");
                        // After two items the next number offered is "3)"; the option below turns
                        // it into a sub-item of the last one, "2.1)".
                        QCOMPARE(Figlio<QLineEdit>(e, "TxtNumeroODG")->text(),
                                 QStringLiteral("3)"));
                        PremiComando(e, "optNumeroODG_1");
                        QCOMPARE(Figlio<QLineEdit>(e, "TxtNumeroODG")->text(),
                                 QStringLiteral("2.1)"));
                        Scrivi(e, "txtTestoODG", "Preventivi");
                        PremiComando(e,
                                     "btnOrdineDelGiorno_0"); // an empty fourth, dropped on saving
                        // The fourth item was left empty and is not saved, so the file below holds
                        // exactly three records.
                        PremiComando(e, "btnOrdineDelGiorno_4");
                    });
                    PremiComando(w, "cmdAvantiAnnulla_0");
                });
                // In the condominium picker an entry is clicked before "Avanti", so the choice is
                // made through the list.
                PremiVoce(Figlio<ListaFile>(fsc, "File1"), "Esempio");
                PremiComando(fsc, "cmdAvantiAnnulla_0");
            });
            // Command 0 in the menu starts a new meeting; the other tests use command 1 to modify
            // an existing one.
            PremiComando(menu, "cmdAvantiAnnulla_0");
        });
        // From the main window's button, as the program wires it.
        CateneFQRV catene;
        // The chain is wired the same way the program wires it, so pressing the main window's
        // button runs the whole sequence of windows synchronously.
        catene.PreparazioneAssemblea = [this](QWidget* w) {
            ApriPreparazioneAssemblea(g(), g(), g(), g(), g(), w);
        };
        FQRV principale(g(), catene);
        principale.Premi(FQRV::PreparazioneAssemblea);
        QVERIFY(editorVisto);
        // The main command is enabled again once the chain has returned.
        QVERIFY(principale.btnComandiPrincipali[FQRV::PreparazioneAssemblea]->isEnabled());

        const QString file = g().CartellaAssemblee + "/12-12-2026 ore 22,00 Esempio";
        QCOMPARE(QDir(g().CartellaAssemblee).entryList(QDir::Files),
                 QStringList{"12-12-2026 ore 22,00 Esempio"});
        QCOMPARE(LeggiTuttoIlFile(file), Voce("1)", "Approvazione del bilancio", 'S') +
                                             Voce("2)", "Lavori sul tetto", 'N') +
                                             Voce("2.1)", "Preventivi", 'S'));
        // The layout is 1 option byte, then the second and the first place at 128 bytes each, then
        // the first convocation's 10-byte date and 5-byte time, 272 bytes in all.
        const QByteArray dati = QByteArray(1, '\x01') +
                                Largo("Sala condominiale, via degli esempi 3", 128) +
                                Largo("Portineria", 128) + "13-12-2026" + "22,59";
        QCOMPARE(LeggiTuttoIlFile(g().CartellaDatiAssemblee + "/12-12-2026 ore 22,00 Esempio_LS"),
                 dati);
        // The first-convocation place is also kept in its own file, padded to 128 bytes;
        // modificaERegistra offers it again when the field is emptied.
        QCOMPARE(LeggiTuttoIlFile(g().FileUltimoLuogo), Largo("Portineria", 128));
    }

    // A new meeting whose condominium is not chosen goes straight back to the menu.
    void condominioNonScelto() {
        bool convocazioniViste = false;
        // Command 1 is "Annulla" in the picker.
        Quando("FSC", [&](QWidget* fsc) { PremiComando(fsc, "cmdAvantiAnnulla_1"); });
        Quando("FDGAmod", [&](QWidget* w) {
            convocazioniViste = true;
            w->close();
        });
        ApriAssemblea(g(), g(), g(), g(), g(), false, nullptr);
        // The convocations window never appears and no meeting file is written.
        QVERIFY(!convocazioniViste);
        QVERIFY(QDir(g().CartellaAssemblee).entryList(QDir::Files).isEmpty());
    }

    // "Modifica Dati Assemblea": change the place and one item, save back.
    void modificaERegistra() {
        Preparata();
        // Advances the test clock so that later presses fall outside the interval just after a
        // window appears; selezioneElencoEClic shows a click inside that interval being ignored.
        a->orologio.secondi += 10;
        bool editorVisto = false;
        Quando("FIMDA", [&](QWidget* menu) {
            Quando("FSFDA", [&](QWidget* s) {
                // With a single meeting on disk, the picker's text box already holds its name.
                QCOMPARE(Figlio<QLineEdit>(s, "Text1")->text(), nome);
                a->orologio.secondi += 1;
                Quando("FDGAmod", [&](QWidget* w) {
                    QCOMPARE(Figlio<QLineEdit>(w, "txtCondominio")->text(),
                             QStringLiteral("Esempio"));
                    QCOMPARE(Figlio<QLineEdit>(w, "txtPresso_1")->text(),
                             QStringLiteral("Sala riunioni"));
                    const QStringList prima = {Etichetta(w, 0), Etichetta(w, 1), Etichetta(w, 2),
                                               Etichetta(w, 3), Etichetta(w, 4)};
                    QCOMPARE(prima, QStringList({"08", "00", "21", "12", "2031"}));
                    // Label 7 is the second convocation's day, 22 in Preparata's meeting.
                    QCOMPARE(Etichetta(w, 7), QStringLiteral("22"));
                    // The law's terms, counted from the notice's day (today at first): kept;
                    // a notice on the 18th is too late, told at once and never blocking.
                    auto* avvertenze = Figlio<QLabel>(w, "lblAvvertenze");
                    auto* avviso = Figlio<QDateEdit>(w, "txtDataAvviso");
                    // A meeting just loaded has its notice date set to today, and with that date
                    // no warning is shown.
                    QCOMPARE(avviso->date(), g().orologio->Adesso().date());
                    QCOMPARE(avvertenze->text(), QString());
                    // From 18-12-2031 to the first convocation on 21-12 three days pass; the
                    // warning appears while the date changes and does not block saving.
                    avviso->setDate(QDate(2031, 12, 18));
                    QVERIFY(avvertenze->text().contains("passano 3 giorni"));
                    QCOMPARE(avvertenze->accessibleName(), avvertenze->text());
                    // Moving the second convocation's day from 22 to 21 puts it on the first
                    // convocation's day, which raises the "same day" warning; moving it back
                    // clears it.
                    PremiComando(w, "cmdMeno_7"); // the second on the first's day
                    QVERIFY(avvertenze->text().contains("nello stesso giorno"));
                    PremiComando(w, "cmdPiù_7");
                    QVERIFY(!avvertenze->text().contains("nello stesso giorno"));
                    // An emptied first place is offered the remembered one again.
                    Scrivi(w, "txtPresso_0", "");
                    // The emptied first place is filled with the remembered "Portineria", and the
                    // spinner also raises the hour from 08 to 09, which is why "09,00" is saved.
                    PremiComando(w, "cmdPiù_0");
                    QCOMPARE(Figlio<QLineEdit>(w, "txtPresso_0")->text(),
                             QStringLiteral("Portineria"));
                    Scrivi(w, "txtPresso_1", "Nuova sala");
                    Quando("FIODG", [&](QWidget* e) {
                        editorVisto = true;
                        QCOMPARE(Figlio<QPushButton>(e, "btnOrdineDelGiorno_4")->text(),
                                 QStringLiteral("Fine modifica"));
                        QCOMPARE(Figlio<QPlainTextEdit>(e, "txtTestoODG")->toPlainText(),
                                 QStringLiteral("Bilancio"));
                        // In a modification the editor opens on item 1; this press moves to item
                        // 2, whose text is then replaced.
                        PremiComando(e, "btnOrdineDelGiorno_0");
                        Scrivi(e, "txtTestoODG", "Varie ed eventuali");
                        // The third numbering option saves the number as "-", as the expected file
                        // shows.
                        PremiComando(e, "optNumeroODG_2");
                        PremiComando(e, "btnOrdineDelGiorno_4");
                    });
                    PremiComando(w, "cmdAvantiAnnulla_0");
                });
                PremiComando(s, "cmdSelezioneFile_0");
            });
            PremiComando(menu, "cmdAvantiAnnulla_1");
        });
        ApriPreparazioneAssemblea(g(), g(), g(), g(), g(), nullptr);
        QVERIFY(editorVisto);
        QCOMPARE(LeggiTuttoIlFile(g().CartellaAssemblee + "/" + nome),
                 Voce("1)", "Bilancio", 'S') + Voce("-", "Varie ed eventuali", 'S'));
        // The leading byte stays 0 because the convocation option was left at its first choice.
        const QByteArray dati = QByteArray(1, '\0') + Largo("Nuova sala", 128) +
                                Largo("Portineria", 128) + "21-12-2031" + "09,00";
        QCOMPARE(LeggiTuttoIlFile(g().CartellaDatiAssemblee + "/" + nome + "_LS"), dati);
        // Saving under the same name replaces the file, so exactly one meeting file is left.
        QCOMPARE(QDir(g().CartellaAssemblee).entryList(QDir::Files), QStringList{nome});
    }

    // The meeting's mode: in the room at first (its fields off); mixed asks for the platform
    // and the link, and "Registra" keeps it beside the meeting's data; opened again it shows
    // it; back in the room, the file goes.
    void modalitaDiSvolgimento() {
        Preparata();
        // Path of the separate file that holds the meeting's mode, beside the meeting's data.
        const QString file = FileModalitaAssemblea(g().CartellaDatiAssemblee, nome);
        // Runs one full modification through menu, picker, convocations and editor, with
        // `nellaFinestra` acting on the convocations window before "Avanti". Each run advances the
        // clock so the presses are not ignored.
        auto modifica = [&](const std::function<void(QWidget*)>& nellaFinestra) {
            a->orologio.secondi += 10;
            Quando("FIMDA", [&](QWidget* menu) {
                Quando("FSFDA", [&](QWidget* s) {
                    a->orologio.secondi += 1;
                    Quando("FDGAmod", [&](QWidget* w) {
                        nellaFinestra(w);
                        Quando("FIODG",
                               [&](QWidget* e) { PremiComando(e, "btnOrdineDelGiorno_4"); });
                        PremiComando(w, "cmdAvantiAnnulla_0");
                    });
                    PremiComando(s, "cmdSelezioneFile_0");
                });
                PremiComando(menu, "cmdAvantiAnnulla_1");
            });
            ApriPreparazioneAssemblea(g(), g(), g(), g(), g(), nullptr);
        };
        modifica([&](QWidget* w) {
            // A meeting saved without a mode opens as in the room, with the platform field
            // disabled.
            QVERIFY(Figlio<QRadioButton>(w, "optModalita_0")->isChecked());
            QVERIFY(!Figlio<QLineEdit>(w, "txtPiattaforma")->isEnabled());
            Figlio<QRadioButton>(w, "optModalita_2")->click();
            QVERIFY(Figlio<QLineEdit>(w, "txtPiattaforma")->isEnabled());
            // Without a platform, or a link, the meeting cannot be called.
            a->messaggi.Rispondi(RispostaMsg::Ok);
            PremiComando(w, "cmdAvantiAnnulla_0");
            QCOMPARE(a->messaggi.mostrati.back().testo,
                     QStringLiteral("INSERIRE LA PIATTAFORMA ELETTRONICA\r\n"
                                    "SU CUI SI SVOLGE L'ASSEMBLEA"));
            Scrivi(w, "txtPiattaforma", "Jitsi Meet");
            a->messaggi.Rispondi(RispostaMsg::Ok);
            PremiComando(w, "cmdAvantiAnnulla_0");
            QCOMPARE(a->messaggi.mostrati.back().testo,
                     QStringLiteral("INSERIRE IL COLLEGAMENTO O LE ISTRUZIONI\r\n"
                                    "PER PARTECIPARE ALL'ASSEMBLEA"));
            Scrivi(w, "txtCollegamento", "https://meet.jit.si/Esempio");
            Figlio<QDateEdit>(w, "txtDataConsenso")->setDate(QDate(2031, 11, 15));
        });
        // Four "Key: value" lines, each ending in CRLF, with the consent date written as
        // day-month-year.
        QCOMPARE(LeggiTuttoIlFile(file), QByteArray("Modalita: mista\r\n"
                                                    "Piattaforma: Jitsi Meet\r\n"
                                                    "Collegamento: https://meet.jit.si/Esempio\r\n"
                                                    "Consenso: 15-11-2031\r\n"));
        modifica([&](QWidget* w) {
            QVERIFY(Figlio<QRadioButton>(w, "optModalita_2")->isChecked());
            QCOMPARE(Figlio<QLineEdit>(w, "txtPiattaforma")->text(), QStringLiteral("Jitsi Meet"));
            QCOMPARE(Figlio<QDateEdit>(w, "txtDataConsenso")->date(), QDate(2031, 11, 15));
            // Back to the first mode; after the save the mode file is removed, as checked below.
            Figlio<QRadioButton>(w, "optModalita_0")->click();
        });
        QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(a->messaggi.inattesi, 0);
    }

    // Meeting A keeps its own first place after meeting B is saved with another.
    void ogniAssembleaIlSuoLuogo() {
        // Saves a second meeting B on 23-12 whose first convocation is at "Altrove", so the
        // last-remembered place is no longer A's.
        Preparata(); // A, first convocation at "Portineria"
        auto& c = g().AssembleaCorrente;
        c.DataSecondaConvocazione = "23-12-2031";
        c.OraSecondaConvocazione = "21,00";
        c.Condominio = "Esempio";
        // VociODG was emptied by Preparata, so B's agenda has this one item only.
        g().VociODG.Aggiungi(VoceVuota("1)")).Testo = "Varie";
        g().DatiAssemblea.LuogoSecondaConvocazione = "Sala riunioni";
        g().DatiAssemblea.LuogoPrimaConvocazione = "Altrove";
        QVERIFY(RegistraAssemblea(g(), g(), g()));
        g().DatiAssemblea = {};

        bool visto = false;
        Quando("FIMDA", [&](QWidget* menu) {
            Quando("FSFDA", [&](QWidget* s) {
                a->orologio.secondi += 1;
                // The clock was advanced first so this click is not ignored, and meeting A is
                // chosen explicitly.
                PremiVoce(Figlio<ListaFile>(s, "File1"), nome);
                Quando("FDGAmod", [&](QWidget* w) {
                    visto = true;
                    QCOMPARE(Figlio<QLineEdit>(w, "txtPresso_0")->text(),
                             QStringLiteral("Portineria"));
                    // A spinner on a first convocation that has its place leaves it alone.
                    PremiComando(w, "cmdPiù_0");
                    QCOMPARE(Figlio<QLineEdit>(w, "txtPresso_0")->text(),
                             QStringLiteral("Portineria"));
                    Quando("FIODG", [&](QWidget* e) { PremiComando(e, "btnOrdineDelGiorno_4"); });
                    PremiComando(w, "cmdAvantiAnnulla_0");
                });
                PremiComando(s, "cmdSelezioneFile_0");
            });
            PremiComando(menu, "cmdAvantiAnnulla_1");
        });
        ApriPreparazioneAssemblea(g(), g(), g(), g(), g(), nullptr);
        QVERIFY(visto);
        const QByteArray dati = LeggiTuttoIlFile(g().CartellaDatiAssemblee + "/" + nome + "_LS");
        // Offset 129 skips the option byte and the 128-byte second place, so this slice is the
        // first place's field.
        QCOMPARE(dati.mid(129, 128), Largo("Portineria", 128));
        // Reloading A from disk yields the same place, so A's own data file kept it despite B.
        QVERIFY(CaricaAssemblea(g(), g(), g(), g(), nome));
        QCOMPARE(g().DatiAssemblea.LuogoPrimaConvocazione.Pulito(), QStringLiteral("Portineria"));
    }

    // Escape and the close box ask before throwing typed work away; "No" keeps it.
    void escapeEChiusuraChiedonoPrima() {
        // True when the last message asked whether to leave.
        auto chiesto = [&] { return ChiestoSeUscire(a->messaggi); };
        Preparata();
        QVERIFY(CaricaAssemblea(g(), g(), g(), g(), nome));
        {
            // Untouched: Escape is "Annulla", with no question.
            FDGAmod w(g(), g(), g(), true);
            w.show();
            DaiFuoco(w.txtPresso[1]);
            PremiTasto(Qt::Key_Escape);
            QVERIFY(!w.isVisible());
            QVERIFY(a->messaggi.mostrati.empty());
        }
        {
            FDGAmod w(g(), g(), g(), true);
            w.show();
            DaiFuoco(w.txtPresso[1]);
            // The typed text ends up after the existing "Sala riunioni", which gives "Sala
            // riunioni 2".
            DigitaTesto(QStringLiteral(" 2"));
            // "No" to the question keeps the window open with its text; "Si" below lets the close
            // box shut it.
            a->messaggi.Rispondi(RispostaMsg::No);
            PremiTasto(Qt::Key_Escape);
            QVERIFY(chiesto());
            QVERIFY(w.isVisible());
            QCOMPARE(w.txtPresso[1]->text(), QStringLiteral("Sala riunioni 2"));
            a->messaggi.Rispondi(RispostaMsg::Si);
            w.close();
            QVERIFY(chiesto());
            QVERIFY(!w.isVisible());
        }
        // The value these tests use when editing an existing agenda; {0, 1, 0} is used for a new
        // one.
        g().StatoModificaODG = {1, 1, 0};
        {
            FIODG e(g(), g(), g());
            e.show();
            DaiFuoco(e.txtTestoODG);
            PremiTasto(Qt::Key_Escape);
            QVERIFY(!e.isVisible());
            QVERIFY(a->messaggi.mostrati.empty());
        }
        FIODG e(g(), g(), g());
        e.show();
        DaiFuoco(e.txtTestoODG);
        // The cursor is moved to the end so the typed word is appended to "Bilancio".
        e.txtTestoODG->moveCursor(QTextCursor::End);
        DigitaTesto(QStringLiteral(" annuale"));
        // Escape asks the same question whether focus is in the text or on a vote option.
        for (QWidget* dove :
             {static_cast<QWidget*>(e.txtTestoODG), static_cast<QWidget*>(e.optVotoSiNo[1])}) {
            DaiFuoco(dove);
            a->messaggi.Rispondi(RispostaMsg::No);
            PremiTasto(Qt::Key_Escape);
            QVERIFY(chiesto());
            QVERIFY(e.isVisible());
        }
        QCOMPARE(e.txtTestoODG->toPlainText(), QStringLiteral("Bilancio annuale"));
        a->messaggi.Rispondi(RispostaMsg::Si);
        e.close();
        QVERIFY(chiesto());
        QVERIFY(!e.isVisible());
        // The agenda in memory is back to what was loaded: discarding the edit restored the first
        // item's text.
        QCOMPARE(g().VociODG[1].Testo.Pulito(), QStringLiteral("Bilancio")); // put back
    }

    // Places and agenda text take only what Windows-1252 holds: typed or pasted.
    void caratteriFuoriDa1252() {
        g().AssembleaCorrente.Condominio = "Esempio";
        FDGAmod w(g(), g(), g(), true);
        w.show();
        // Two replies for two characters in the order they are typed: Si accepts "-" in place of
        // "−", and No drops "≥", which leaves the double space seen below.
        a->messaggi.Rispondi(RispostaMsg::Si);
        a->messaggi.Rispondi(RispostaMsg::No);
        DaiFuoco(w.txtPresso[0]);
        DigitaTesto(QString::fromUtf8("Sala − piano ≥ 2"));
        // Each refused character is asked about as it comes: "−" taken, "≥" refused below.
        QCOMPARE(a->messaggi.mostrati.size(), size_t(2));
        QCOMPARE(w.txtPresso[0]->text(), QStringLiteral("Sala - piano  2"));
        a->messaggi.mostrati.clear();
        g().StatoModificaODG = {0, 1, 0};
        FIODG e(g(), g(), g());
        e.show();
        DaiFuoco(e.txtTestoODG);
        // A paste is asked about once, listing every refused character and offering one substitute
        // for the whole text; "€" and "ó" are kept because they need no replacement.
        DigitaTesto(QStringLiteral("Costo "));
        QApplication::clipboard()->setText(QString::fromUtf8("≥ 5.000 € (Łódź)"));
        a->messaggi.Rispondi(RispostaMsg::Si);
        PremiTasto(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        QCOMPARE(a->messaggi.mostrati[0].testo,
                 QString::fromUtf8("I CARATTERI '≥', 'Ł', 'ź' NON POSSONO ESSERE "
                                   "REGISTRATI\r\n(I DATI SONO SCRITTI IN WINDOWS-1252).\r\n\r\n"
                                   "VUOI SCRIVERE '>= 5.000 € (Lódz)' AL SUO POSTO ?"));
        QCOMPARE(e.txtTestoODG->toPlainText(), QString::fromUtf8("Costo >= 5.000 € (Lódz)"));
    }

    // "Annulla" in the selection: no convocations window, nothing changed on disk.
    void selezioneAnnullata() {
        Preparata();
        // A meeting chosen earlier in this run.
        QVERIFY(CaricaAssemblea(g(), g(), g(), g(), nome));
        // A snapshot of every file under the program's path; after the cancelled selection each
        // byte must be the same.
        const QMap<QString, QByteArray> prima = Istantanea(g().PercorsoProgramma);
        bool convocazioniViste = false;
        Quando("FIMDA", [&](QWidget* menu) {
            // Closing the picker is treated as "Annulla".
            Quando("FSFDA", [&](QWidget* s) { s->close(); }); // the close box is "Annulla"
            Quando("FDGAmod", [&](QWidget* w) {
                convocazioniViste = true;
                w->close();
            });
            PremiComando(menu, "cmdAvantiAnnulla_1");
        });
        ApriPreparazioneAssemblea(g(), g(), g(), g(), g(), nullptr);
        QVERIFY(!convocazioniViste);
        QCOMPARE(Istantanea(g().PercorsoProgramma), prima);
    }

    void modificaSenzaAssemblee() {
        Quando("FIMDA", [&](QWidget* menu) {
            // With no meeting files, choosing "modify" shows one message, answered here with Ok,
            // and nothing else opens.
            a->messaggi.Rispondi(RispostaMsg::Ok);
            PremiComando(menu, "cmdAvantiAnnulla_1");
        });
        ApriPreparazioneAssemblea(g(), g(), g(), g(), g(), nullptr);
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        QCOMPARE(a->messaggi.mostrati[0].testo,
                 QStringLiteral("NON CI SONO FILE RELATIVI AD ASSEMBLEE"));
        QCOMPARE(a->messaggi.mostrati[0].stile, 48);
    }

    // The list shows only meetings; clicks right after the window comes up do nothing.
    void selezioneElencoEClic() {
        Preparata();
        // None of these names is listed: one lacks the pattern, one lacks the condominium, and one
        // has a date and hour that cannot be real.
        for (const char* n : {"Leggimi", "22-12-2031 ore 21,00", "99-99-9999 ore 99,99 X"})
            ScriviTuttoIlFile(g().CartellaAssemblee + "/" + n, "x");
        // An empty file with a well-formed name is still listed.
        ScriviTuttoIlFile(g().CartellaAssemblee + "/01-02-2032 ore 18,30 Esempio", QByteArray());
        Quando("FSFDA", [&](QWidget* s) {
            auto* lista = Figlio<ListaFile>(s, "File1");
            QCOMPARE(lista->Conteggio(), 2);
            QCOMPARE(lista->Voce(0), QStringLiteral("01-02-2032 ore 18,30 Esempio"));
            QCOMPARE(lista->Voce(1), nome);
            auto* testo = Figlio<QLineEdit>(s, "Text1");
            // The text box starts with the first entry of the list.
            QCOMPARE(testo->text(), lista->Voce(0));
            // A click this soon after the window appears is ignored: the text stays the same and
            // no row becomes current.
            PremiVoce(lista, nome); // too soon after the activation
            QCOMPARE(testo->text(), lista->Voce(0));
            QCOMPARE(lista->IndiceCorrente(), -1);
            a->orologio.secondi += 1;
            PremiVoce(lista, nome);
            QCOMPARE(testo->text(), nome);
            // A double click accepts the dialog at once, so exec returns Accepted with that entry
            // as the choice.
            PremiVoce(lista, nome, true); // chooses at once
        });
        // Built directly, so the test reaches the picker without the menu.
        FSFDA s(*g().messaggi, g().Clic(), g().CartellaAssemblee);
        QCOMPARE(s.exec(), int(QDialog::Accepted));
        QCOMPARE(s.Scelta(), nome);
        QVERIFY(CaricaAssemblea(g(), g(), g(), g(), s.Scelta()));
        QCOMPARE(g().AssembleaCorrente.Condominio.Pulito(), QStringLiteral("Esempio"));
        QCOMPARE(g().DatiAssemblea.LuogoSecondaConvocazione.Pulito(),
                 QStringLiteral("Sala riunioni"));
        QCOMPARE(g().VociODG.n(), 2);
        // Loading a meeting does not create its minutes folder.
        QVERIFY(!QFileInfo::exists(g().CartellaInCorso + "/Verbale_22-12-2031 Esempio"));
    }

    // The roll call's use: the working folder, and the question about earlier minutes.
    void sceltaPerLaGestione() {
        Preparata();
        // Minutes already exist for this meeting, so choosing it raises one question titled
        // "VERBALE ASSEMBLEA", answered by the reply queued next.
        g().ImpostaFileVerbale("Verbale_22-12-2031 Esempio");
        ScriviTuttoIlFile(g().FileVerbaleTXT, "verbale\r\n");
        a->messaggi.Rispondi(RispostaMsg::Si);
        Quando("FSFDA", [&](QWidget* s) {
            a->orologio.secondi += 1;
            PremiComando(s, "cmdSelezioneFile_0");
        });
        QVERIFY(FSFDA::ScegliAssembleaDaAvviare(g(), g(), g(), g(), g(), nullptr));
        // The answer given to that question is stored in MantieniVerbale.
        QCOMPARE(g().MantieniVerbale, 6);
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        QCOMPARE(a->messaggi.mostrati[0].titolo, QStringLiteral("VERBALE ASSEMBLEA"));
        QCOMPARE(g().CartellaAssembleaInCorso, g().CartellaInCorso + "/Verbale_22-12-2031 Esempio");
        // The working folder is the meeting's: made when the run starts, not here.
        QVERIFY(!QFileInfo::exists(g().CartellaAssembleaInCorso));
        // The chosen meeting's agenda path is recorded for the roll call.
        QCOMPARE(g().StatoAssemblea.PercorsoODG.Pulito(), g().CartellaAssemblee + "/" + nome);

        // Cancelled: false.
        Quando("FSFDA", [&](QWidget* s) { PremiComando(s, "cmdSelezioneFile_1"); });
        // Cancelling the picker makes the selection return false.
        QVERIFY(!FSFDA::ScegliAssembleaDaAvviare(g(), g(), g(), g(), g(), nullptr));
    }

    // A failed write keeps the editor open with what was typed.
    void registrazioneFallita() {
        auto& c = g().AssembleaCorrente;
        c.DataSecondaConvocazione = "22-12-2031";
        c.OraSecondaConvocazione = "21,00";
        c.Condominio = "Esempio";
        g().StatoModificaODG = {0, 1, 0};
        FIODG e(g(), g(), g());
        e.show();
        Scrivi(&e, "txtTestoODG", "Da non perdere");
        // Every write now fails with "no space left on device", until the fault is cleared below.
        a->guasti.Imposta(ProvaGuasti::Fase::Scrittura, ENOSPC);
        a->messaggi.Rispondi(RispostaMsg::Ok);
        // The save fails: one error message is shown, the editor stays open with the typed text,
        // and no file is written.
        PremiComando(&e, "btnOrdineDelGiorno_4");
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        QCOMPARE(a->messaggi.mostrati[0].titolo, QStringLiteral("Errore "));
        QVERIFY(e.isVisible());
        QCOMPARE(e.txtTestoODG->toPlainText(), QStringLiteral("Da non perdere"));
        QVERIFY(!QFileInfo::exists(g().CartellaAssemblee + "/" + nome));
        a->guasti.Imposta(std::nullopt);
        // With the fault cleared, the same press saves and closes.
        PremiComando(&e, "btnOrdineDelGiorno_4");
        QVERIFY(!e.isVisible());
        QCOMPARE(LeggiTuttoIlFile(g().CartellaAssemblee + "/" + nome),
                 Voce("1)", "Da non perdere", 'S'));
    }

    // Each item's majority: suggested by its words until chosen, the choice following the
    // item's text; saved beside the meeting's data with the minutes' option, and read back by
    // a modification. An agenda that keeps the defaults has no such file.
    void maggioranzaPerVoce() {
        auto& c = g().AssembleaCorrente;
        c.DataSecondaConvocazione = "22-12-2031";
        c.OraSecondaConvocazione = "21,00";
        c.Condominio = "Esempio";
        // Path of the majorities file for the meeting described by the globals above.
        const QString file = PercorsoMaggioranze(g(), NomeAssembleaCorrente(g()));
        g().StatoModificaODG = {0, 1, 0};
        {
            FIODG e(g(), g(), g());
            e.show();
            Scrivi(&e, "txtTestoODG", "Bilancio consuntivo");
            // "Bilancio consuntivo" suggests the ordinary majority, and an agenda that only keeps
            // the defaults writes no majorities file.
            QCOMPARE(e.cboMaggioranza->currentIndex(), static_cast<int>(Maggioranza::Ordinaria));
            PremiComando(&e, "btnOrdineDelGiorno_4");
            QVERIFY(!e.isVisible());
            QVERIFY(!QFileInfo::exists(file));
        }
        {
            FIODG e(g(), g(), g());
            e.show();
            Scrivi(&e, "txtTestoODG", "Nomina dell'amministratore");
            QCOMPARE(e.cboMaggioranza->currentIndex(),
                     static_cast<int>(Maggioranza::MetaDelValore));
            // The suggestion also fills a label that cites the rule it comes from.
            QVERIFY(e.lblMateria->text().contains("art. 1136, quarto comma"));
            PremiComando(&e, "btnOrdineDelGiorno_0");
            // Chosen by hand, and the text then corrected: the choice goes with it.
            Scrivi(&e, "txtTestoODG", "Installazione ascensore");
            e.cboMaggioranza->setCurrentIndex(static_cast<int>(Maggioranza::Innovazioni));
            // setCurrentIndex from code does not emit activated, which Qt emits only for user
            // choices, so the signal is sent by hand to act as a choice made by the user.
            Q_EMIT e.cboMaggioranza->activated(static_cast<int>(Maggioranza::Innovazioni));
            // After a choice made by hand, correcting the text keeps that choice instead of asking
            // for a new suggestion.
            Scrivi(&e, "txtTestoODG", "Installazione dell'ascensore");
            QCOMPARE(e.cboMaggioranza->currentIndex(), static_cast<int>(Maggioranza::Innovazioni));
            PremiComando(&e, "btnOrdineDelGiorno_0");
            // A suggestion set aside for the ordinary majority stays set aside.
            Scrivi(&e, "txtTestoODG", "Regolamento delle biciclette in cortile");
            QCOMPARE(e.cboMaggioranza->currentIndex(),
                     static_cast<int>(Maggioranza::MetaDelValore));
            // Index 0 is the ordinary majority, which replaces the suggested one; the file below
            // records it for item 3.
            e.cboMaggioranza->setCurrentIndex(0);
            Q_EMIT e.cboMaggioranza->activated(0);
            e.chkMaggioranzaNelVerbale->setChecked(true);
            PremiComando(&e, "btnOrdineDelGiorno_4");
            QVERIFY(!e.isVisible());
        }
        const MaggioranzeODG m = MaggioranzeODGDaBytes(LeggiTuttoIlFile(file));
        QVERIFY(m.nelVerbale);
        // Three entries, looked up by the item's number and text, together with the flag for the
        // minutes.
        QCOMPARE(m.voci.size(), 3);
        QCOMPARE(m.Per(1, "Nomina dell'amministratore"), Maggioranza::MetaDelValore);
        QCOMPARE(m.Per(2, "Installazione dell'ascensore"), Maggioranza::Innovazioni);
        QCOMPARE(m.Per(3, "Regolamento delle biciclette in cortile"), Maggioranza::Ordinaria);
        // The modification reads them back.
        g().StatoModificaODG = {1, 1, 0};
        FIODG e(g(), g(), g());
        e.show();
        QVERIFY(e.chkMaggioranzaNelVerbale->isChecked());
        // Two presses move from item 1 to item 3, which shows the ordinary majority read back from
        // the file.
        PremiComando(&e, "btnOrdineDelGiorno_0");
        PremiComando(&e, "btnOrdineDelGiorno_0");
        QCOMPARE(e.txtTestoODG->toPlainText(),
                 QStringLiteral("Regolamento delle biciclette in cortile"));
        QCOMPARE(e.cboMaggioranza->currentIndex(), static_cast<int>(Maggioranza::Ordinaria));
    }

    // The close box is "Annulla": a modified agenda comes back as it was.
    void chiusuraRipristinaLAgenda() {
        g().VociODG.Aggiungi(VoceVuota("1)")).Testo = "Bilancio";
        // A copy taken before the editor opens, to compare against after closing.
        const Elenco<VoceODG> originale = g().VociODG;
        g().StatoModificaODG = {1, 1, 0};
        FIODG e(g(), g(), g());
        e.show();
        Scrivi(&e, "txtTestoODG", "Cambiato");
        // One item changed and a second one started, so closing has changes to throw away and asks
        // first.
        PremiComando(&e, "btnOrdineDelGiorno_0");
        Scrivi(&e, "txtTestoODG", "Aggiunto");
        a->messaggi.Rispondi(RispostaMsg::Si); // the changes are to be lost: asked first
        e.close();
        QVERIFY(!e.isVisible());
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        // The agenda in memory equals the copy again.
        QCOMPARE(g().VociODG, originale);
    }

    // "Inserisci voce" on the first item asks over the numbering frame; Yes puts it on top.
    void inserimentoInCima() {
        g().StatoModificaODG = {0, 1, 0};
        FIODG e(g(), g(), g());
        e.show();
        Scrivi(&e, "txtTestoODG", "Seconda");
        // Two items are added, then command 1 goes back to the first one, where the insertion is
        // made.
        PremiComando(&e, "btnOrdineDelGiorno_0");
        Scrivi(&e, "txtTestoODG", "Terza");
        PremiComando(&e, "btnOrdineDelGiorno_1");
        QCOMPARE(e.PuntODG(), 1);
        a->messaggi.Rispondi(RispostaMsg::Si);
        // The question has style 36 and is placed at the numbering frame's top-left corner on
        // screen.
        PremiComando(&e, "btnOrdineDelGiorno_3");
        const MessaggioMostrato m = a->messaggi.mostrati.back();
        QCOMPARE(m.testo,
                 QStringLiteral("Vuoi inserire la nuova voce\r\nprima di quella mostrata ?"));
        QCOMPARE(m.titolo, QStringLiteral("INSERIMENTO VOCE"));
        QCOMPARE(m.stile, 36);
        QVERIFY(m.posizione);
        QCOMPARE(*m.posizione, e.Frame2->mapToGlobal(QPoint(0, 0)));
        // The editor stays on item 1, which now holds the new empty item placed before the others.
        QCOMPARE(e.PuntODG(), 1);
        Scrivi(&e, "txtTestoODG", "Prima");
        PremiComando(&e, "btnOrdineDelGiorno_0");
        QStringList testi;
        for (const VoceODG& v : g().VociODG)
            testi << v.Numero.Pulito() + " " + v.Testo.Pulito();
        // The items are renumbered after the insertion, so the former first item becomes "2)".
        QCOMPARE(testi, QStringList({"1) Prima", "2) Seconda", "3) Terza"}));
        // While the question was up the commands were off, then back as they were.
        QVERIFY(e.btnOrdineDelGiorno[FIODG::Registra]->isEnabled());
    }
};

// Creates the application object Qt Test needs for widgets and runs every private slot, with init
// and cleanup around each.
QTEST_MAIN(ProvaFinestrePreparazione)
#include "test_finestre_preparazione.moc"
