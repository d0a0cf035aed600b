/*
 * Qt Test cases that drive the registry windows as a user would: the menu, the address editor
 * FIMC, the owners editor FIDP, the save dialog FRDC and the selection FSC. Keys go to the focus
 * widget and mouse events to viewports. A modally opened dialog is handled by a callback
 * registered with QuandoModale before the press that opens it, so callbacks nest in the order the
 * windows appear. Each test starts from a fresh AmbienteProva, whose sink records shown messages
 * in mostrati and takes the answers queued by Rispondi, in order. Files on disk are compared byte
 * for byte with records built by RecordProprietario and RecordRiga.
 */
#include "AccessoFile.h"
#include "Anagrafe.h"
#include "DatiCondominii.h"
#include "ElencoProprietari.h"
#include "FIDP.h"
#include "FIMC.h"
#include "FMMC.h"
#include "FRDC.h"
#include "FSC.h"
#include "FinestraZelmora.h"
#include "GrigliaFlex.h"
#include "ListaFile.h"
#include "MSQRV.h"
#include "RecordDiProva.h"
#include "Supporto.h"
#include "SupportoFinestre.h"
#include "Testo1252.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>

namespace {

// Combo boxes and plain line edits are looked up alike: for a combo with that object name, the
// text box is its line edit.
QLineEdit* Casella(QWidget* w, const char* nome) {
    auto* c = Figlio<QComboBox>(w, QString::fromUtf8(nome));
    return c ? c->lineEdit() : Figlio<QLineEdit>(w, QString::fromUtf8(nome));
}
QPushButton* Pulsante(QWidget* w, const char* nome) {
    return Figlio<QPushButton>(w, QString::fromUtf8(nome));
}

// A missing or disabled button fails the test. QVERIFY2 only returns from this helper, so the
// calling test goes on after the recorded failure.
void Premi(QWidget* w, const char* nome) {
    QPushButton* b = Pulsante(w, nome);
    QVERIFY2(b, nome);
    QVERIFY2(b->isEnabled(), nome);
    b->click();
}

// Typed into the box as a keyboard does: the keys go to the focus widget.
void Scrivi(QWidget* w, const char* nome, const QString& testo, bool invio = false) {
    QLineEdit* e = Casella(w, nome);
    QVERIFY2(e, nome);
    auto* c = Figlio<QComboBox>(w, QString::fromUtf8(nome));
    // The combo itself gets the focus, so its own key handling, such as Enter moving to the next
    // box, runs as it would for a user.
    DaiFuoco(c ? static_cast<QWidget*>(c) : e);
    // The cursor goes to the end without selecting, so the text is appended to what the box holds.
    e->end(false);
    DigitaTesto(testo);
    if (invio) PremiTasto(Qt::Key_Return);
}

// Clears a box one Backspace at a time until it is empty, each press going through the box's key
// handling.
void Svuota(QWidget* w, const char* nome) {
    QLineEdit* e = Casella(w, nome);
    auto* c = Figlio<QComboBox>(w, QString::fromUtf8(nome));
    DaiFuoco(c ? static_cast<QWidget*>(c) : e);
    e->end(false);
    while (!e->text().isEmpty())
        PremiTasto(Qt::Key_Backspace);
}

// A release carries no pressed buttons, as a real one does; sendEvent delivers the event before
// the helper returns.
void Mouse(QWidget* w, QEvent::Type t, QPoint p, Qt::MouseButton b) {
    QMouseEvent e(t, p, w->mapToGlobal(p), b, t == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Clicks the centre of column 1 in the given grid row. The point is mapped into the viewport
// because the grid's cells receive mouse events there.
void ClicCella(QWidget* finestra, int riga) {
    auto* g = Figlio<GrigliaFlex>(finestra, QStringLiteral("MSFlexGrid1"));
    QWidget* vp = g->viewport();
    const QPoint p = vp->mapFrom(g, g->RettangoloCella(riga, 1).center());
    Mouse(vp, QEvent::MouseButtonPress, p, Qt::LeftButton);
    Mouse(vp, QEvent::MouseButtonRelease, p, Qt::LeftButton);
}

// Centre of the list entry named nome, or a default QPoint when no entry matches.
QPoint PuntoVoce(ListaFile* l, const QString& nome) {
    for (int i = 0; i < l->Conteggio(); ++i)
        if (l->Voce(i) == nome) return l->visualItemRect(l->item(i)).center();
    return {};
}

// One owner record: the name in Windows-1252, padded or cut to 64 bytes, then ";", then millesimi
// padded or cut to 8 bytes, then CR LF, 75 bytes in all.
QByteArray RecordProprietario(const char* nome, const char* millesimi) {
    QByteArray r = ACp1252(QString::fromUtf8(nome)).leftJustified(64, ' ', true);
    r += ';';
    r += QByteArray(millesimi).leftJustified(8, ' ', true);
    return r + "\r\n";
}

// One address line: 64 bytes of Windows-1252 text followed by CR LF.
QByteArray RecordRiga(const char* testo) {
    return ACp1252(QString::fromUtf8(testo)).leftJustified(64, ' ', true) + "\r\n";
}

Proprietario Prop(const char* nome, const char* millesimi) {
    return NuovoProprietario(QString::fromUtf8(nome), QString::fromUtf8(millesimi));
}

} // namespace

// Each private slot is a test. init gives each one a new environment and cleanup destroys it, so
// no test sees another's files, folders or queued answers.
class ProvaRegistro : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteProva> a;

    QString FileProprietari(const QString& n) const {
        return a->g.CartellaProprietari + QLatin1Char('/') + n;
    }
    QString FileCondominio(const QString& n) const {
        return a->g.CartellaCondominii + QLatin1Char('/') + n;
    }
    // Texts of the messages shown so far, in order.
    QStringList Testi() const {
        QStringList t;
        for (const auto& m : a->messaggi.mostrati)
            t << m.testo;
        return t;
    }

  private Q_SLOTS:
    void init() {
        a = std::make_unique<AmbienteProva>();
        InattesiFalliscono(a->messaggi);
        // Both data folders must exist before a window lists or saves in them.
        QDir().mkpath(a->g.CartellaProprietari);
        QDir().mkpath(a->g.CartellaCondominii);
    }
    void cleanup() { a.reset(); }

    // From the menu to the two files on disk, as a user goes.
    void nuovoCondominioDalMenuAlDisco() {
        // salvato proves the innermost callback ran; a callback never reached leaves it false.
        bool salvato = false;
        // Callbacks nest as the windows do: the menu's opens FIMC, FIMC's opens FIDP and FIDP's
        // opens FRDC.
        QuandoModale([&](QWidget* menu) {
            QCOMPARE(menu->objectName(), QStringLiteral("FMMC"));
            QuandoModale(
                [&](QWidget* fimc) {
                    // An empty address leaves "Avanti" off.
                    QVERIFY(!Pulsante(fimc, "cmdAvantiAnnulla_0")->isEnabled());
                    Scrivi(fimc, "txtDescrizioneCondominio_1", QStringLiteral("Condominio Aurora"),
                           true);
                    // Focus checks only hold in the active window, so an inactive one passes here.
                    QVERIFY(Casella(fimc, "txtDescrizioneCondominio_2")->hasFocus() ||
                            !fimc->isActiveWindow());
                    Scrivi(fimc, "txtDescrizioneCondominio_3", QStringLiteral("  Via Roma 1"));
                    QuandoModale(
                        [&](QWidget* fidp) {
                            auto* somma =
                                Figlio<QLineEdit>(fidp, QStringLiteral("txtSommaMillesimi"));
                            QCOMPARE(somma->text(), QStringLiteral("0,0000"));
                            QVERIFY(!Pulsante(fidp, "Command1_1")->isEnabled());
                            Scrivi(fidp, "cmbNomi", QStringLiteral("ROSSI MARIO"), true);
                            Scrivi(fidp, "cmbMillesimi", QStringLiteral("600"), true);
                            // The row is added by "Imposta", not by the Enter in the millesimi
                            // box.
                            Premi(fidp, "cmdModificaCancella_2");
                            Scrivi(fidp, "cmbNomi", QStringLiteral("Bianchi Anna"));
                            Scrivi(fidp, "cmbMillesimi", QStringLiteral("400,5"));
                            // Ok is queued for the over-1000 warning that the next "Imposta"
                            // shows: 600 + 400,5 = 1000,5.
                            a->messaggi.Rispondi(RispostaMsg::Ok);
                            Premi(fidp, "cmdModificaCancella_2");
                            QCOMPARE(somma->text(), QStringLiteral("1000,5000"));
                            // Over 1000 after "Imposta": the warning; then the question.
                            QCOMPARE(Testi(),
                                     QStringList{QStringLiteral(
                                         "IL VALORE DEI MILLESIMI E' SUPERIORE A 1000\r\n")});
                            // Row 2, Bianchi Anna, is selected and "Modifica" brings its values
                            // back, with four decimals.
                            ClicCella(fidp, 2);
                            Premi(fidp, "cmdModificaCancella_0");
                            QCOMPARE(Casella(fidp, "cmbMillesimi")->text(),
                                     QStringLiteral("400,5000"));
                            // While a row is out for modification, Command1_1 stays off.
                            QVERIFY(!Pulsante(fidp, "Command1_1")->isEnabled());
                            Svuota(fidp, "cmbMillesimi");
                            Scrivi(fidp, "cmbMillesimi", QStringLiteral("400"));
                            Premi(fidp, "cmdModificaCancella_2");
                            // "Imposta" puts the row back in its place: 600 + 400 = 1000.
                            QCOMPARE(somma->text(), QStringLiteral("1000,0000"));
                            QuandoModale(
                                [&](QWidget* frdc) {
                                    Scrivi(frdc, "txtNomeFileCondominio", QStringLiteral("Aurora"));
                                    Premi(frdc, "cmdRegistraAnnulla_0");
                                    salvato = true;
                                },
                                fidp);
                            Premi(fidp, "Command1_1"); // total 1000,0000: no question
                        },
                        fimc);
                    Premi(fimc, "cmdAvantiAnnulla_0");
                },
                menu);
            // The first menu button starts the new condominium.
            Premi(menu, "cmdModDatiCond_0");
            QVERIFY(menu->isVisible()); // the menu stays for another choice
            // The fourth button leaves the menu and ends exec.
            Premi(menu, "cmdModDatiCond_3");
        });
        FMMC menu(a->g, a->g, a->g, a->g);
        menu.exec();
        QVERIFY(salvato);
        // The first message is the over-1000 warning checked above; once it is removed, nothing
        // else may remain.
        a->messaggi.mostrati.erase(a->messaggi.mostrati.begin());
        QVERIFY(a->messaggi.mostrati.empty());
        // The name keeps its case, and the second address line keeps its leading blanks.
        QCOMPARE(LeggiTuttoIlFile(FileProprietari(QStringLiteral("Aurora"))),
                 RecordProprietario("ROSSI MARIO", "600,0000") +
                     RecordProprietario("Bianchi Anna", "400,0000"));
        QCOMPARE(LeggiTuttoIlFile(FileCondominio(QStringLiteral("Aurora"))),
                 RecordRiga("Condominio Aurora") + RecordRiga("  Via Roma 1"));
    }

    // Enter as a keyboard delivers it, to the combo boxes that have the focus: line to line
    // in the address, name to millesimi in the owners editor; nothing runs together.
    void invioDallaTastiera() {
        FIMC w(a->g, a->g, a->g);
        w.show();
        auto* riga1 = Figlio<QComboBox>(&w, QStringLiteral("txtDescrizioneCondominio_1"));
        QCOMPARE(DaiFuoco(riga1), static_cast<QWidget*>(riga1));
        // One string with newlines: each "\n" arrives as Enter and moves to the next line box.
        DigitaTesto(QStringLiteral("Condominio Aurora\nVia Roma 1\n10100 Torino"));
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(
                Casella(&w, QStringLiteral("txtDescrizioneCondominio_%1").arg(n).toUtf8())->text(),
                (QStringList{"Condominio Aurora", "Via Roma 1", "10100 Torino"}[n - 1]));
        QVERIFY(Pulsante(&w, "cmdAvantiAnnulla_0")->isEnabled());
        // Enter on the third line asks for a fourth: the message is shown and the text stays.
        a->messaggi.Rispondi(RispostaMsg::Ok);
        PremiTasto(Qt::Key_Return);
        QCOMPARE(Testi(), QStringList{QStringLiteral("SONO AMMESSE AL MASSIMO 3 RIGHE")});
        QCOMPARE(Casella(&w, "txtDescrizioneCondominio_3")->text(), QStringLiteral("10100 Torino"));
        a->messaggi.Rispondi(RispostaMsg::Ok);
        PremiTasto(Qt::Key_Enter); // the keypad's Enter too
        QCOMPARE(a->messaggi.mostrati.size(), size_t(2));
        a->messaggi.mostrati.clear();

        FIDP f(a->g, a->g, a->g);
        f.show();
        QCOMPARE(DaiFuoco(f.cmbNomi), static_cast<QWidget*>(f.cmbNomi));
        DigitaTesto(QStringLiteral("ROSSI MARIO\n"));
        // Enter after the name moves to millesimi; "Imposta" stays off until millesimi are typed.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.cmbMillesimi));
        QVERIFY(!Pulsante(&f, "cmdModificaCancella_2")->isEnabled());
        a->messaggi.Rispondi(RispostaMsg::Ok);
        DigitaTesto(QStringLiteral("12.5\n")); // the point is dropped, with the example
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        // Enter in the millesimi box adds no row: the name is still in its box.
        QCOMPARE(f.cmbNomi->currentText(), QStringLiteral("ROSSI MARIO"));
        QCOMPARE(f.cmbMillesimi->currentText(), QStringLiteral("125"));
        QVERIFY(Pulsante(&f, "cmdModificaCancella_2")->isEnabled());
    }

    // A name entered again (blanks and case aside) is asked about: the same owner of several
    // units is entered again on purpose; "No" leaves the list as it was. Modifying the row
    // itself asks nothing.
    void nomeGiaPresente() {
        FIDP f(a->g, a->g, a->g);
        f.show();
        auto imposta = [&](const QString& nome, const QString& millesimi) {
            Scrivi(&f, "cmbNomi", nome);
            Scrivi(&f, "cmbMillesimi", millesimi);
            Premi(&f, "cmdModificaCancella_2");
        };
        imposta(QStringLiteral("Rossi Mario"), QStringLiteral("300"));
        imposta(QStringLiteral("Bianchi Ugo"), QStringLiteral("200"));
        QVERIFY(a->messaggi.mostrati.empty());
        a->messaggi.Rispondi(RispostaMsg::No);
        // Blanks and case aside, this repeats row 1; the question names that row as first entered.
        imposta(QStringLiteral("ROSSI   mario"), QStringLiteral("100"));
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        QCOMPARE(a->messaggi.mostrati[0].testo,
                 QString::fromUtf8("Rossi Mario (riga 1)\r\n\r\nè già presente: stesso "
                                   "proprietario di più unità?"));
        QCOMPARE(a->messaggi.mostrati[0].stile, StileMsg::SiNo + StileMsg::Domanda);
        // "No" left the two rows as they were.
        QCOMPARE(a->g.Proprietari.n(), 2);
        a->messaggi.Rispondi(RispostaMsg::Si);
        // The boxes still hold the entry, so "Imposta" asks again, and "Si" adds it as row 3.
        Premi(&f, "cmdModificaCancella_2");
        QCOMPARE(a->g.Proprietari.n(), 3);
        QCOMPARE(a->messaggi.mostrati.size(), size_t(2));
    }

    // Escape and the close box: with typed work they ask first ("No", the default, keeps
    // the window and the work); without, they act as "Annulla".
    void escapeEChiusuraChiedonoPrima() {
        // Checks through ChiestoSeUscire that the exit question was asked.
        auto chiesto = [&] { return ChiestoSeUscire(a->messaggi); };
        {
            FIMC w(a->g, a->g, a->g);
            w.show();
            DaiFuoco(w.txtDescrizioneCondominio[2]);
            PremiTasto(Qt::Key_Escape); // nothing typed: "Annulla"
            QVERIFY(!w.isVisible());
            QVERIFY(a->messaggi.mostrati.empty());
        }
        {
            FIMC w(a->g, a->g, a->g);
            w.show();
            Scrivi(&w, "txtDescrizioneCondominio_1", QStringLiteral("Condominio Aurora"));
            a->messaggi.Rispondi(RispostaMsg::No);
            PremiTasto(Qt::Key_Escape);
            QVERIFY(chiesto());
            QVERIFY(w.isVisible());
            QCOMPARE(Casella(&w, "txtDescrizioneCondominio_1")->text(),
                     QStringLiteral("Condominio Aurora"));
            a->messaggi.Rispondi(RispostaMsg::Si);
            // The close box goes through the same question, and "Si" closes.
            w.close();
            QVERIFY(chiesto());
            QVERIFY(!w.isVisible());
        }
        {
            FIDP f(a->g, a->g, a->g);
            f.show();
            // FIDP with an empty list closes on Escape without asking.
            DaiFuoco(f.MSFlexGrid1);
            PremiTasto(Qt::Key_Escape);
            QVERIFY(!f.isVisible());
            QVERIFY(a->messaggi.mostrati.empty());
            // TornaAlMenu reports true after a plain Escape; below, it is false while "No" keeps
            // the window open.
            QVERIFY(f.TornaAlMenu());
        }
        FIDP f(a->g, a->g, a->g);
        f.show();
        Scrivi(&f, "cmbNomi", QStringLiteral("ROSSI MARIO"));
        Scrivi(&f, "cmbMillesimi", QStringLiteral("600"));
        // One added row counts as typed work, so from now on leaving asks first.
        Premi(&f, "cmdModificaCancella_2");
        // From the grid, from a box, from a button: the same question.
        for (QWidget* dove :
             {static_cast<QWidget*>(f.MSFlexGrid1), static_cast<QWidget*>(f.cmbNomi),
              static_cast<QWidget*>(f.Command1[FIDP::Registra])}) {
            // The focus policy is raised so DaiFuoco can give focus to the grid and to the button.
            dove->setFocusPolicy(Qt::StrongFocus);
            DaiFuoco(dove);
            a->messaggi.Rispondi(RispostaMsg::No);
            PremiTasto(Qt::Key_Escape);
            QVERIFY2(chiesto(), qPrintable(dove->objectName()));
            QVERIFY(f.isVisible());
        }
        // The "No" answers left the list as it was.
        QCOMPARE(a->g.Proprietari.n(), 1);
        a->messaggi.Rispondi(RispostaMsg::No);
        f.close();
        QVERIFY(chiesto());
        QVERIFY(f.isVisible());
        QVERIFY(!f.TornaAlMenu());
        a->messaggi.Rispondi(RispostaMsg::Si);
        // Escape answered with "Si" closes the window and reports a return to the menu.
        PremiTasto(Qt::Key_Escape);
        QVERIFY(chiesto());
        QVERIFY(!f.isVisible());
        QVERIFY(f.TornaAlMenu());
    }

    // Characters that Windows-1252 cannot hold are refused as typed, the nearest offered.
    void caratteriFuoriDa1252_data() {
        QTest::addColumn<QString>("casella");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<int>("risposta");
        QTest::addColumn<QString>("resta");
        // Columns: the box, what is typed, the answer queued for the message (0 when none is
        // expected) and the text left. "Si" takes the nearest Windows-1252 character, "No" drops
        // it, and in a file name the emoji is dropped after an Ok.
        QTest::newRow("nome, Ł preso come L")
            << "cmbNomi" << QString::fromUtf8("Łukasz") << int(RispostaMsg::Si) << "Lukasz";
        QTest::newRow("nome, ș rifiutato")
            << "cmbNomi" << QString::fromUtf8("Ștefan") << int(RispostaMsg::No) << "tefan";
        QTest::newRow("nome, Dvořák") << "cmbNomi" << QString::fromUtf8("Dvořák")
                                      << int(RispostaMsg::Si) << QString::fromUtf8("Dvorák");
        QTest::newRow("indirizzo, ≥")
            << "txtDescrizioneCondominio_2" << QString::fromUtf8("Scala ≥ 2")
            << int(RispostaMsg::Si) << "Scala >= 2";
        // Accents and € fit Windows-1252, so no message appears.
        QTest::newRow("indirizzo, accenti tenuti")
            << "txtDescrizioneCondominio_1" << QString::fromUtf8("Città più bella €") << 0
            << QString::fromUtf8("Città più bella €");
        QTest::newRow("file, emoji") << "txtNomeFileCondominio" << QString::fromUtf8("Aurora😀")
                                     << int(RispostaMsg::Ok) << "Aurora";
    }
    void caratteriFuoriDa1252() {
        QFETCH(QString, casella);
        QFETCH(QString, digitato);
        QFETCH(int, risposta);
        QFETCH(QString, resta);
        std::unique_ptr<QWidget> w;
        // Builds the window that owns the named box.
        if (casella == QLatin1String("cmbNomi"))
            w = std::make_unique<FIDP>(a->g, a->g, a->g);
        else if (casella == QLatin1String("txtNomeFileCondominio"))
            w = std::make_unique<FRDC>(a->g, a->g, a->g);
        else
            w = std::make_unique<FIMC>(a->g, a->g, a->g);
        w->show();
        // The answer is queued only when a message is expected, so any other message reaches the
        // failing sink.
        if (risposta) a->messaggi.Rispondi(risposta);
        Scrivi(w.get(), casella.toUtf8().constData(), digitato);
        QCOMPARE(Casella(w.get(), casella.toUtf8().constData())->text(), resta);
        QCOMPARE(a->messaggi.mostrati.size(), size_t(risposta ? 1 : 0));
        if (risposta) QVERIFY(a->messaggi.mostrati[0].testo.startsWith("IL CARATTERE '"));
    }

    void modificaTieneTreRighe() {
        // Four lines are on disk but the editor holds three, so the fourth is lost when the
        // modification is saved.
        ScriviTuttoIlFile(FileCondominio(QStringLiteral("Prova")),
                          RecordRiga("Uno") + RecordRiga("Due") + RecordRiga("Tre") +
                              RecordRiga("Quattro"));
        ScriviTuttoIlFile(FileProprietari(QStringLiteral("Prova")),
                          RecordProprietario("NERI", "10,0000"));
        // Pressing on the entry in FSC fills Text1 with its name.
        QuandoModale([&](QWidget* fsc) {
            auto* lista = Figlio<ListaFile>(fsc, QStringLiteral("File1"));
            Mouse(lista->viewport(), QEvent::MouseButtonPress,
                  PuntoVoce(lista, QStringLiteral("Prova")), Qt::LeftButton);
            QCOMPARE(Casella(fsc, "Text1")->text(), QStringLiteral("Prova"));
            Premi(fsc, "cmdAvantiAnnulla_0");
        });
        // FIMC opens after FSC has closed and has no parent here; the callback waits up to 5000
        // for it.
        QuandoModale(
            [&](QWidget* fimc) {
                QCOMPARE(Casella(fimc, "txtDescrizioneCondominio_3")->text(),
                         QStringLiteral("Tre"));
                QVERIFY(Pulsante(fimc, "cmdAvantiAnnulla_0")->isEnabled());
                QuandoModale(
                    [&](QWidget* fidp) {
                        QCOMPARE(
                            Figlio<QLineEdit>(fidp, QStringLiteral("txtSommaMillesimi"))->text(),
                            QStringLiteral("10,0000"));
                        a->messaggi.Rispondi(RispostaMsg::Si); // total not 1000: save all the same
                        QuandoModale(
                            [&](QWidget* frdc) {
                                // FRDC proposes the current name, already selected, so typing
                                // would replace it.
                                QCOMPARE(Casella(frdc, "txtNomeFileCondominio")->text(),
                                         QStringLiteral("Prova"));
                                QCOMPARE(Casella(frdc, "txtNomeFileCondominio")->selectedText(),
                                         QStringLiteral("Prova"));
                                Premi(frdc, "cmdRegistraAnnulla_0");
                            },
                            fidp);
                        Premi(fidp, "Command1_1");
                    },
                    fimc);
                Premi(fimc, "cmdAvantiAnnulla_0");
            },
            nullptr, 5000);
        // With true the selection comes first, as the callbacks above expect.
        ApriCondominio(a->g, a->g, a->g, true, nullptr);
        // The file is saved back with three lines; the owners' file is unchanged.
        QCOMPARE(LeggiTuttoIlFile(FileCondominio(QStringLiteral("Prova"))),
                 RecordRiga("Uno") + RecordRiga("Due") + RecordRiga("Tre"));
        QCOMPARE(LeggiTuttoIlFile(FileProprietari(QStringLiteral("Prova"))),
                 RecordProprietario("NERI", "10,0000"));
    }

    void righeVuoteSalgono() {
        FIMC f(a->g, a->g, a->g);
        // avanti proves FIDP opened.
        bool avanti = false;
        QuandoModale([&](QWidget* fimc) {
            Scrivi(fimc, "txtDescrizioneCondominio_1", QStringLiteral("A"));
            QVERIFY(Pulsante(fimc, "cmdAvantiAnnulla_0")->isEnabled());
            // Emptying the only line turns "Avanti" off again.
            Svuota(fimc, "txtDescrizioneCondominio_1");
            QVERIFY(!Pulsante(fimc, "cmdAvantiAnnulla_0")->isEnabled());
            Scrivi(fimc, "txtDescrizioneCondominio_1", QStringLiteral("Primo"));
            Scrivi(fimc, "txtDescrizioneCondominio_3", QStringLiteral("Terzo"), true);
            QCOMPARE(Testi(), QStringList{QStringLiteral("SONO AMMESSE AL MASSIMO 3 RIGHE")});
            QCOMPARE(a->messaggi.mostrati[0].stile, StileMsg::Esclamazione);
            QuandoModale(
                [&](QWidget* fidp) {
                    avanti = true;
                    // The blank second line is removed and "Terzo" moves up to row 2.
                    QCOMPARE(a->g.RigheCondominio.n(), 2);
                    QCOMPARE(a->g.RigheCondominio[2].Testo.Pulito(), QStringLiteral("Terzo"));
                    QCOMPARE(
                        Figlio<QPlainTextEdit>(fidp, QStringLiteral("txtDescrizioneCondominio"))
                            ->toPlainText(),
                        QStringLiteral("Primo\nTerzo\n"));
                    Premi(fidp, "Command1_0"); // "Precedente": back here
                },
                fimc);
            Premi(fimc, "cmdAvantiAnnulla_0");
            // Back from FIDP, FIMC is still open until its "Annulla" button is pressed.
            QVERIFY(fimc->isVisible());
            Premi(fimc, "cmdAvantiAnnulla_1");
        });
        // Queued before exec, because the callbacks run inside it.
        a->messaggi.Rispondi(RispostaMsg::Ok);
        f.exec();
        QVERIFY(avanti);
    }

    // A new condominium begun after another was in hand has no name until it is saved: the
    // owners' details ("Indirizzi") wait for the save and never reach the other's register.
    void nuovoDopoUnAltroNonNeEreditaIlNome() {
        // Another condominium is in hand before the new one starts.
        a->g.NomeCondominio = QStringLiteral("Esempio");
        bool detto = false;
        QuandoModale([&](QWidget* fimc) {
            Scrivi(fimc, "txtDescrizioneCondominio_1", QStringLiteral("Condominio Nuovo"));
            QuandoModale(
                [&](QWidget* fidp) {
                    // Were the register of "Esempio" opened, it is closed: a failure, not a hang.
                    QuandoFinestra(
                        QStringLiteral("FRP"), [](QWidget* frp) { frp->close(); }, fidp);
                    Scrivi(fidp, "cmbNomi", QStringLiteral("ROSSI MARIO"));
                    Scrivi(fidp, "cmbMillesimi", QStringLiteral("600"));
                    Premi(fidp, "cmdModificaCancella_2");
                    ClicCella(fidp, 1);
                    a->messaggi.Rispondi(RispostaMsg::Ok);
                    // With row 1 selected, "Indirizzi" refuses until the condominium is saved; the
                    // message is answered by the queued Ok.
                    Premi(fidp, "cmdIndirizzi");
                    // detto is checked after ApriCondominio returns, since a failing check inside
                    // the callback would only return from the callback.
                    detto = Testi() == QStringList{QStringLiteral(
                                           "GLI INDIRIZZI SI AGGIUNGONO A UN CONDOMINIO GIA' "
                                           "REGISTRATO:\r\nREGISTRARE PRIMA IL CONDOMINIO")};
                    // Whatever leaving by Command1_2 asks is accepted.
                    a->messaggi.accettaTutti = true;
                    Premi(fidp, "Command1_2");
                },
                fimc);
            Premi(fimc, "cmdAvantiAnnulla_0");
        });
        ApriCondominio(a->g, a->g, a->g, false, nullptr);
        a->messaggi.accettaTutti = false;
        QVERIFY(detto);
        // No register file was created under the other condominium's name.
        QVERIFY(!QFileInfo::exists(PercorsoAnagrafe(a->g, QStringLiteral("Esempio"))));
    }

    void selezioneAnnullata() {
        a->g.NomeCondominio = QStringLiteral("Vecchio");
        bool mostrata = false;
        QuandoModale([&](QWidget* fsc) {
            QCOMPARE(fsc->objectName(), QStringLiteral("FSC"));
            // An empty folder lists nothing and "Avanti" stays off.
            QCOMPARE(Figlio<ListaFile>(fsc, QStringLiteral("File1"))->Conteggio(), 0);
            QVERIFY(!Pulsante(fsc, "cmdAvantiAnnulla_0")->isEnabled());
            Premi(fsc, "cmdAvantiAnnulla_1");
            // Any window opened within 300 after "Annulla" sets mostrata; the wait below outlasts
            // it.
            QuandoModale([&](QWidget*) { mostrata = true; }, nullptr, 300);
        });
        ApriCondominio(a->g, a->g, a->g, true, nullptr);
        QTest::qWait(400);
        QVERIFY(!mostrata);
        // Cancelling the selection also clears the name in hand.
        QVERIFY(a->g.NomeCondominio.isEmpty());
    }

    void selezioneTastoDestroEDoppioClic() {
        ScriviTuttoIlFile(FileCondominio(QStringLiteral("Alfa")), RecordRiga("Alfa"));
        ScriviTuttoIlFile(FileCondominio(QStringLiteral("beta")), RecordRiga("Beta"));
        // FSC is built directly, so its exec result and Scelto can be read.
        FSC s(*a->g.messaggi, a->g.Clic(), a->g.CartellaCondominii);
        QuandoModale([&](QWidget* fsc) {
            auto* lista = Figlio<ListaFile>(fsc, QStringLiteral("File1"));
            QCOMPARE(lista->Voce(1), QStringLiteral("beta"));
            const QPoint beta = PuntoVoce(lista, QStringLiteral("beta"));
            // A right press selects nothing: "Avanti" stays off and Text1 stays empty.
            Mouse(lista->viewport(), QEvent::MouseButtonPress, beta, Qt::RightButton);
            QVERIFY(!Pulsante(fsc, "cmdAvantiAnnulla_0")->isEnabled());
            QVERIFY(Casella(fsc, "Text1")->text().isEmpty());
            // Within 0.3 s of the activation a double click does nothing.
            a->g.UltimaAttivazione = static_cast<float>(a->orologio.secondi);
            // The fake clock moves 0.2 s, inside the 0.3 s guard, so this double click is ignored.
            a->orologio.secondi += 0.2;
            Mouse(lista->viewport(), QEvent::MouseButtonPress, beta, Qt::LeftButton);
            Mouse(lista->viewport(), QEvent::MouseButtonDblClick, beta, Qt::LeftButton);
            QVERIFY(fsc->isVisible());
            // At 0.4 s after the activation, past the 0.3 s guard, the double click chooses "beta"
            // and accepts.
            a->orologio.secondi += 0.2;
            Mouse(lista->viewport(), QEvent::MouseButtonDblClick, beta, Qt::LeftButton);
        });
        QCOMPARE(s.exec(), int(QDialog::Accepted));
        QCOMPARE(s.Scelto(), QStringLiteral("beta"));
    }

    void millesimiDigitati_data() {
        // Columns: the system's decimal separator, what is typed, what remains, whether the format
        // message appears, and the millesimi stored. Up to three integer digits and four decimals
        // are taken, so the fourth digit of "1234" and the fifth decimal of "12,34567" are
        // refused. The wrong separator is dropped, so "12.5" becomes "125", and the stored value
        // is padded to four decimals: ",5" becomes ",5000".
        QTest::addColumn<QString>("separatore");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("resta");
        QTest::addColumn<bool>("messaggio");
        QTest::addColumn<QString>("registrato");
        QTest::newRow("punto") << ","
                               << "12.5"
                               << "125" << true << "125,0000";
        QTest::newRow("quattro cifre") << ","
                                       << "1234"
                                       << "123" << true << "123,0000";
        QTest::newRow("cinque decimali") << ","
                                         << "12,34567"
                                         << "12,3456" << true << "12,3456";
        QTest::newRow("virgola iniziale") << ","
                                          << ",5"
                                          << ",5" << false << ",5000";
        QTest::newRow("massimo") << ","
                                 << "999,9999"
                                 << "999,9999" << false << "999,9999";
        QTest::newRow("intero") << ","
                                << "12"
                                << "12" << false << "12,0000";
        QTest::newRow("separatore punto") << "."
                                          << "12.5"
                                          << "12.5" << false << "12.5000";
        QTest::newRow("virgola con il punto") << "."
                                              << "1,5"
                                              << "15" << true << "15.0000";
    }
    void millesimiDigitati() {
        QFETCH(QString, separatore);
        QFETCH(QString, digitato);
        QFETCH(QString, resta);
        QFETCH(bool, messaggio);
        QFETCH(QString, registrato);
        // The system separator FIDP uses when it checks and writes millesimi.
        a->g.SeparatoreDecimale = separatore;
        FIDP f(a->g, a->g, a->g);
        f.show();
        if (messaggio) a->messaggi.Rispondi(RispostaMsg::Ok);
        // Enter follows the typing, so the checks made on Enter run too.
        Scrivi(&f, "cmbMillesimi", digitato, true);
        QCOMPARE(Casella(&f, "cmbMillesimi")->text(), resta);
        QCOMPARE(a->messaggi.mostrati.size(), size_t(messaggio ? 1 : 0));
        if (messaggio) {
            QVERIFY(a->messaggi.mostrati[0].testo.startsWith(
                QStringLiteral("I MILLESIMI VANNO ESPRESSI")));
            // After the message, focus returns to the millesimi box.
            QVERIFY(Casella(&f, "cmbMillesimi")->hasFocus() || !f.isActiveWindow());
        }
        // Enter with a valid text and no name sends the user to the name.
        Scrivi(&f, "cmbNomi", QStringLiteral("VERDI"));
        QVERIFY(Pulsante(&f, "cmdModificaCancella_2")->isEnabled());
        Premi(&f, "cmdModificaCancella_2");
        QCOMPARE(a->g.Proprietari.n(), 1);
        QCOMPARE(a->g.Proprietari[1].Millesimi.Pulito(), registrato);
        // The name is stored padded to 64 characters.
        QCOMPARE(a->g.Proprietari[1].Nome.Grezzo(), QStringLiteral("VERDI").leftJustified(64));
    }

    void totaleEDomandaDiRegistrazione() {
        // Exactly 1000: "Registra" asks nothing.
        for (const char* m : {"333,3333", "333,3333", "333,3334"})
            a->g.Proprietari.Aggiungi(Prop("X", m));
        {
            FIDP f(a->g, a->g, a->g);
            f.show();
            // 333,3333 + 333,3333 + 333,3334 = 1000,0000.
            QCOMPARE(Figlio<QLineEdit>(&f, QStringLiteral("txtSommaMillesimi"))->text(),
                     QStringLiteral("1000,0000"));
            // FRDC is cancelled with its second button, so no file is written.
            QuandoModale([&](QWidget* frdc) { Premi(frdc, "cmdRegistraAnnulla_1"); }, &f);
            Premi(&f, "Command1_1");
            QVERIFY(a->messaggi.mostrati.empty());
            QVERIFY(f.isVisible()); // the save was cancelled: the editor stays
        }
        // 999,9999: only the question; 1000,0001: the warning, then the question.
        a->g.Proprietari.Svuota();
        for (const char* m : {"333,3333", "333,3333"})
            a->g.Proprietari.Aggiungi(Prop("X", m));
        FIDP f(a->g, a->g, a->g);
        f.show();
        Scrivi(&f, "cmbNomi", QStringLiteral("Y"));
        Scrivi(&f, "cmbMillesimi", QStringLiteral("333,3333"));
        // 666,6666 + 333,3333 = 999,9999, below 1000, so "Imposta" warns of nothing.
        Premi(&f, "cmdModificaCancella_2");
        QVERIFY(a->messaggi.mostrati.empty());
        a->messaggi.Rispondi(RispostaMsg::No);
        // "Registra" asks whether to save a total other than 1000; "No" opens no save dialog.
        Premi(&f, "Command1_1");
        QCOMPARE(Testi(),
                 QStringList{QStringLiteral(
                     "IL VALORE DEI MILLESIMI E' DIVERSO DA 1000\r\nVUOI REGISTRARE LO STESSO ?")});
        QCOMPARE(a->messaggi.mostrati[0].stile, StileMsg::Esclamazione + StileMsg::SiNo);
        a->messaggi.mostrati.clear();
        Scrivi(&f, "cmbNomi", QStringLiteral("Z"));
        Scrivi(&f, "cmbMillesimi", QStringLiteral("0,0002"));
        a->messaggi.Rispondi(RispostaMsg::Ok);
        // 999,9999 + 0,0002 = 1000,0001, so "Imposta" shows the warning.
        Premi(&f, "cmdModificaCancella_2");
        QCOMPARE(Testi(),
                 QStringList{QStringLiteral("IL VALORE DEI MILLESIMI E' SUPERIORE A 1000\r\n")});
        QCOMPARE(Figlio<QLineEdit>(&f, QStringLiteral("txtSommaMillesimi"))->text(),
                 QStringLiteral("1000,0001"));
        // The total over 1000 leaves "Registra" and Command1_3 available.
        QVERIFY(Pulsante(&f, "Command1_1")->isEnabled());
        QVERIFY(Pulsante(&f, "Command1_3")->isEnabled());
    }

    void selezioneModificaECancellazione() {
        // Three rows, the second with a blank name.
        for (auto [n, m] : {std::pair{"A", "1"}, {"", "2"}, {"C", "3"}})
            a->g.Proprietari.Aggiungi(Prop(n, m));
        FIDP f(a->g, a->g, a->g);
        f.show();
        auto* modifica = Pulsante(&f, "cmdModificaCancella_0");
        ClicCella(&f, 2); // blank name, nothing selected: no selection
        QCOMPARE(f.RigaSelezionata(), 0);
        ClicCella(&f, 3);
        QCOMPARE(f.RigaSelezionata(), 3);
        QVERIFY(modifica->isEnabled());
        ClicCella(&f, 3); // the same row again: deselected
        QCOMPARE(f.RigaSelezionata(), 0);
        QVERIFY(!modifica->isEnabled());
        ClicCella(&f, 1);
        // Selected by a click, replaced by "Imposta" at its place.
        Scrivi(&f, "cmbNomi", QStringLiteral("NUOVO"));
        Scrivi(&f, "cmbMillesimi", QStringLiteral("5"));
        Premi(&f, "cmdModificaCancella_2");
        QCOMPARE(a->g.Proprietari[1].Nome.Pulito(), QStringLiteral("NUOVO"));
        QCOMPARE(a->g.Proprietari.n(), 3);
        QVERIFY(a->g.Proprietari[1].Millesimi.Pulito() == QStringLiteral("5,0000"));
        // With a row selected, a blank-named one can be selected too.
        ClicCella(&f, 3);
        ClicCella(&f, 2);
        QCOMPARE(f.RigaSelezionata(), 2);
        // "Cancella" removes the selected row 2 and "C" moves up to row 2; nothing is asked.
        Premi(&f, "cmdModificaCancella_1");
        QCOMPARE(a->g.Proprietari.n(), 2);
        QCOMPARE(a->g.Proprietari[2].Nome.Pulito(), QStringLiteral("C"));
        // Deleting down to the heading row alone turns "Registra" off.
        for (int k = 0; k < 2; ++k) {
            ClicCella(&f, 1);
            Premi(&f, "cmdModificaCancella_1");
        }
        QCOMPARE(a->g.Proprietari.n(), 0);
        QVERIFY(!Pulsante(&f, "Command1_1")->isEnabled());
        // Only the heading row is left in the grid.
        QCOMPARE(Figlio<GrigliaFlex>(&f, QStringLiteral("MSFlexGrid1"))->Righe(), 1);
        QCOMPARE(Figlio<QLineEdit>(&f, QStringLiteral("txtSommaMillesimi"))->text(),
                 QStringLiteral("0,0000"));
        QVERIFY(a->messaggi.mostrati.empty());
    }

    void nomeVuotoENomeTroppoLungo() {
        FIDP f(a->g, a->g, a->g);
        f.show();
        Scrivi(&f, "cmbMillesimi", QStringLiteral("5"));
        a->messaggi.Rispondi(RispostaMsg::Ok);
        // The handler is called directly rather than through Premi, which fails on a disabled
        // button.
        f.PremiModificaCancella(FIDP::Imposta);
        QCOMPARE(Testi(), QStringList{QStringLiteral("Inserire il nome")});
        Scrivi(&f, "cmbNomi", QString(70, QLatin1Char('N')));
        // The box keeps 64 of the 70 characters typed.
        QCOMPARE(Casella(&f, "cmbNomi")->text().size(), 64);
        Premi(&f, "cmdModificaCancella_2");
        QCOMPARE(a->g.Proprietari[1].Nome.Grezzo(), QString(64, QLatin1Char('N')));
    }

    // Position 1000 would read as an outside proxy holder's code: the 1000th owner is
    // refused; an owner replaced in place is not a new one.
    void millesimoProprietarioRifiutato() {
        // The list is filled to MassimoProprietari.
        for (int i = 1; i <= MassimoProprietari; ++i)
            a->g.Proprietari.Aggiungi(Prop("X", "1"));
        FIDP f(a->g, a->g, a->g);
        f.show();
        Scrivi(&f, "cmbNomi", QStringLiteral("ULTIMO"));
        Scrivi(&f, "cmbMillesimi", QStringLiteral("1"));
        a->messaggi.Rispondi(RispostaMsg::Ok);
        Premi(&f, "cmdModificaCancella_2");
        QCOMPARE(Testi(), QStringList{MessaggioTroppiProprietari(false)});
        QCOMPARE(a->g.Proprietari.n(), MassimoProprietari);
        QCOMPARE(Casella(&f, "cmbNomi")->text(), QStringLiteral("ULTIMO")); // nothing lost
        // With row 1 selected, "Imposta" replaces it, so the count stays the same.
        ClicCella(&f, 1);
        Premi(&f, "cmdModificaCancella_2");
        QCOMPARE(a->g.Proprietari[1].Nome.Pulito(), QStringLiteral("ULTIMO"));
        QCOMPARE(a->g.Proprietari.n(), MassimoProprietari);
    }

    void fusioneEOrdineDallaFinestra() {
        // Two exact repeats (case and blanks aside) and two near ones.
        for (auto [n, m] : {std::pair{"ROSSI MARIO", "10,5000"},
                            {"Bianchi", "1,0000"},
                            {"Rossi  Mario", "20,2500"},
                            {"ROSSI M.", "1,0000"},
                            {"Rossi M", "2,0000"}})
            a->g.Proprietari.Aggiungi(Prop(n, m));
        FIDP f(a->g, a->g, a->g);
        f.show();
        // Two answers: yes to merging the exact repeats, and yes to treating "ROSSI M." and "Rossi
        // M" as one owner.
        a->messaggi.Rispondi(RispostaMsg::Si);
        a->messaggi.Rispondi(RispostaMsg::Si);
        Premi(&f, "Command1_4");
        QCOMPARE(
            Testi(),
            (QStringList{QStringLiteral("Ci sono proprietari  che  risultano  più volte.\r\nSommo "
                                        "i millesimi e li riporto una volta sola ?"),
                         TestoDomandaStessoProprietario(QStringLiteral("ROSSI M."),
                                                        QStringLiteral("Rossi M"))}));
        QCOMPARE(a->messaggi.mostrati[1].titolo, QStringLiteral("Indicazione nomi ripetuti"));
        QCOMPARE(a->messaggi.mostrati[0].titolo, QStringLiteral("Compatta nomi ripetuti"));
        QCOMPARE(a->g.Proprietari.n(), 3);
        // 10,5000 + 20,2500 = 30,7500 in row 1. The near pair sums to 1,0000 + 2,0000 = 3,0000 as
        // row 3, after "Bianchi".
        QCOMPARE(a->g.Proprietari[1].Millesimi.Pulito(), QStringLiteral("30,7500"));
        QCOMPARE(a->g.Proprietari[3].Millesimi.Pulito(), QStringLiteral("3,0000"));
        auto* griglia = Figlio<GrigliaFlex>(&f, QStringLiteral("MSFlexGrid1"));
        // Three owners plus the heading row.
        QCOMPARE(griglia->Righe(), 4);
        QCOMPARE(griglia->Testo(3, 2), QStringLiteral("3,0000"));
        QVERIFY(!Figlio<QWidget>(&f, QStringLiteral("FraElaboraElencoCondomini"))->isVisible());
        QVERIFY(Pulsante(&f, "Command1_4")->isEnabled());

        // ROSSI M. and Rossi M alone are no exact repeat.
        a->messaggi.mostrati.clear();
        a->g.Proprietari.Svuota();
        a->g.Proprietari.Aggiungi(Prop("ROSSI M.", "1"));
        a->g.Proprietari.Aggiungi(Prop("Rossi M", "1"));
        // AggiornaElenco is called so the window picks up the list changed behind it.
        f.AggiornaElenco(false);
        a->messaggi.Rispondi(RispostaMsg::Ok);
        Premi(&f, "Command1_4");
        QCOMPARE(Testi(), QStringList{QStringLiteral("Non ci sono nomi ripetuti")});

        // Sorting a list already in order (case aside) says so.
        a->messaggi.mostrati.clear();
        a->g.Proprietari.Svuota();
        a->g.Proprietari.Aggiungi(Prop("alfa", "1"));
        a->g.Proprietari.Aggiungi(Prop("BETA", "1"));
        f.AggiornaElenco(false);
        a->messaggi.Rispondi(RispostaMsg::Ok);
        Premi(&f, "Command1_3");
        QCOMPARE(Testi(), QStringList{QStringLiteral("I nomi sono già in ordine alfabetico")});
        a->g.Proprietari.Aggiungi(Prop("Abete", "1"));
        f.AggiornaElenco(false);
        // No answer is queued, so sorting an unsorted list must show nothing; "Abete" goes first.
        Premi(&f, "Command1_3");
        QCOMPARE(griglia->Testo(1, 1), QStringLiteral("Abete"));
    }

    void nomeFileDigitato_data() {
        QTest::addColumn<QString>("gia");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<QString>("carattere");
        QTest::addColumn<QString>("messaggio");
        // Columns: the text already in the box, a key to press instead of typing (0 for none), the
        // character typed, and the message expected (empty for none).
        const QString iniziale = QStringLiteral(
            "I NOMI DI FILE DEBBONO INIZIARE CON UN \r\nCARATTERE   ALFABETICO O  CON UN NUMERO");
        // Each of these characters is refused after "ab" with the same message.
        for (const char* c : {".", "/", "\\", ":", "|", "'", "\""})
            QTest::newRow(c) << "ab" << 0 << QString::fromUtf8(c)
                             << QStringLiteral("IL CARATTERE\r\n\r\n'") + QString::fromUtf8(c) +
                                    QStringLiteral("'\r\n\r\nNON E' AMMESSO NEI NOMI DI FILE\r\n");
        // The first character must be a letter or a digit. A blank, a hyphen, an accented letter,
        // and Backspace or Enter on an empty box all show this message.
        QTest::newRow("spazio") << "" << 0 << " " << iniziale;
        QTest::newRow("trattino") << "" << 0 << "-" << iniziale;
        QTest::newRow("accentata") << "" << 0 << "è" << iniziale;
        QTest::newRow("backspace") << "" << int(Qt::Key_Backspace) << "" << iniziale;
        QTest::newRow("invio") << "" << int(Qt::Key_Return) << "" << iniziale;
        QTest::newRow("cifra") << "" << 0 << "7"
                               << "";
        QTest::newRow("minuscola") << "" << 0 << "r"
                                   << "";
        // After a letter, a blank is accepted.
        QTest::newRow("spazio dopo") << "a" << 0 << " "
                                     << "";
    }
    void nomeFileDigitato() {
        QFETCH(QString, gia);
        QFETCH(int, tasto);
        QFETCH(QString, carattere);
        QFETCH(QString, messaggio);
        // The current name pre-fills the box, as the expected text gia + carattere shows.
        a->g.NomeCondominio = gia;
        FRDC f(a->g, a->g, a->g);
        f.show();
        QLineEdit* e = Casella(&f, "txtNomeFileCondominio");
        QCOMPARE(DaiFuoco(e), e);
        e->end(false);
        if (!messaggio.isEmpty()) a->messaggi.Rispondi(RispostaMsg::Ok);
        if (tasto)
            PremiTasto(Qt::Key(tasto));
        else
            DigitaTesto(carattere); // accented ones included, as the keyboard delivers them
        if (messaggio.isEmpty()) {
            QVERIFY(a->messaggi.mostrati.empty());
            QCOMPARE(e->text(), gia + carattere);
        } else {
            QCOMPARE(Testi(), QStringList{messaggio});
            QCOMPARE(e->text(), gia);
        }
        // In every row, even those that leave the box empty, "Registra" stays on.
        QVERIFY(Pulsante(&f, "cmdRegistraAnnulla_0")->isEnabled());
    }

    void nomeFileRegistrato() {
        a->g.RigheCondominio.Aggiungi([] {
            RigaDescrizione r;
            r.Testo = "Via Po";
            r.FineRiga = "\r\n";
            return r;
        }());
        a->g.Proprietari.Aggiungi(Prop("NERI", "1000,0000"));
        // Reserved device names are refused whatever their case, and nothing is written.
        for (const char* riservato : {"con", "Lpt2", "NUL"}) {
            a->g.NomeCondominio = QString::fromUtf8(riservato);
            FRDC f(a->g, a->g, a->g);
            f.show();
            a->messaggi.Rispondi(RispostaMsg::Ok);
            Premi(&f, "cmdRegistraAnnulla_0");
            QVERIFY(f.isVisible());
            QVERIFY(a->messaggi.mostrati.back().testo.startsWith(
                QStringLiteral("I SEGUENTI NOMI SONO RISERVATI")));
        }
        QVERIFY(QDir(a->g.CartellaCondominii).isEmpty());

        // A failed write keeps the window open and everything in memory.
        a->g.NomeCondominio = QStringLiteral("  rossi");
        FRDC f(a->g, a->g, a->g);
        f.show();
        // Arms a fault for the creation phase, with ENOSPC.
        a->guasti.Imposta(ProvaGuasti::Fase::Creazione, ENOSPC);
        // The error message is accepted whatever its text.
        a->messaggi.accettaTutti = true;
        Premi(&f, "cmdRegistraAnnulla_0");
        a->messaggi.accettaTutti = false;
        QVERIFY(a->messaggi.mostrati.back().titolo.startsWith(QStringLiteral("Errore")));
        QVERIFY(f.isVisible());
        // The failed save leaves the dialog open and not accepted.
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(Pulsante(&f, "cmdRegistraAnnulla_0")->isEnabled());
        a->guasti.Imposta(std::nullopt);
        Premi(&f, "cmdRegistraAnnulla_0");
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Leading blanks are trimmed from the saved name.
        QCOMPARE(a->g.NomeCondominio, QStringLiteral("rossi"));
        QCOMPARE(LeggiTuttoIlFile(FileCondominio(QStringLiteral("rossi"))), RecordRiga("Via Po"));
        // The millesimi field holds 8 bytes, so the stored value reads "1000,000".
        QCOMPARE(LeggiTuttoIlFile(FileProprietari(QStringLiteral("rossi"))),
                 RecordProprietario("NERI", "1000,000"));
    }

    // Another condominium saved under a name in use (an import, a new one) keeps the files it
    // replaces and says where; the condominium being modified is saved again without a copy.
    void nomeInUsoConservaIlCondominioPrecedente() {
        const QByteArray vecchiProprietari = RecordProprietario("NERI", "1000,000");
        ScriviTuttoIlFile(FileProprietari(QStringLiteral("Rossi")), vecchiProprietari);
        ScriviTuttoIlFile(FileCondominio(QStringLiteral("Rossi")), RecordRiga("Via Po"));
        a->g.RigheCondominio.Aggiungi([] {
            RigaDescrizione r;
            r.Testo = "Via Dora";
            r.FineRiga = "\r\n";
            return r;
        }());
        a->g.Proprietari.Aggiungi(Prop("BIANCHI", "1000,0000"));
        // The copy's folder name follows from the time the environment supplies.
        const QString copia =
            a->g.CartellaDati + QStringLiteral("/Copie/Rossi copia del 13-12-2026 ore 10,00,00");
        // The first pass saves as another condominium and makes the copy. The second, a
        // modification, must add none, so the count of copy folders is still 1.
        for (const bool modifica : {false, true}) {
            a->g.NomeCondominio = QStringLiteral("Rossi");
            a->messaggi.mostrati.clear();
            FRDC f(a->g, a->g, a->g, modifica);
            f.show();
            // Only the first pass shows the message about the preserved files.
            if (!modifica) a->messaggi.Rispondi(RispostaMsg::Ok);
            Premi(&f, "cmdRegistraAnnulla_0");
            QVERIFY(!f.isVisible());
            QCOMPARE(LeggiTuttoIlFile(FileCondominio(QStringLiteral("Rossi"))),
                     RecordRiga("Via Dora"));
            if (modifica) {
                QVERIFY(a->messaggi.mostrati.empty());
                QCOMPARE(QDir(a->g.CartellaDati + QStringLiteral("/Copie"))
                             .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                             .size(),
                         1);
                continue;
            }
            QCOMPARE(Testi(), QStringList{QStringLiteral("Il condominio Rossi esisteva già: i "
                                                         "suoi dati precedenti sono conservati "
                                                         "nella cartella\r\n") +
                                          QDir::toNativeSeparators(copia)});
            // The copy holds the replaced files under the names Proprietari and Condominii.
            QCOMPARE(LeggiTuttoIlFile(copia + QStringLiteral("/Proprietari")), vecchiProprietari);
            QCOMPARE(LeggiTuttoIlFile(copia + QStringLiteral("/Condominii")), RecordRiga("Via Po"));
        }
        // The program lists no copy among the condominiums.
        QCOMPARE(QDir(a->g.CartellaCondominii).entryList(QDir::Files), QStringList{"Rossi"});
    }

    void fileRovinatiSiApronoSenzaDanni() {
        QByteArray spazzatura;
        // 500 arbitrary bytes written as the address file.
        for (int k = 0; k < 500; ++k)
            spazzatura += char(k * 37);
        ScriviTuttoIlFile(FileCondominio(QStringLiteral("Rotto")), spazzatura);
        // The owners' file is cut inside the name field, with no ";", no millesimi and no line
        // end.
        ScriviTuttoIlFile(FileProprietari(QStringLiteral("Rotto")),
                          RecordProprietario("NERI", "5,0000").left(40));
        QuandoModale([&](QWidget* fsc) {
            auto* lista = Figlio<ListaFile>(fsc, QStringLiteral("File1"));
            Mouse(lista->viewport(), QEvent::MouseButtonPress,
                  PuntoVoce(lista, QStringLiteral("Rotto")), Qt::LeftButton);
            Premi(fsc, "cmdAvantiAnnulla_0");
        });
        QuandoModale([&](QWidget* fimc) {
            QuandoModale(
                [&](QWidget* fidp) {
                    auto* griglia = Figlio<GrigliaFlex>(fidp, QStringLiteral("MSFlexGrid1"));
                    // The cut record still opens as one owner, NERI, under the heading row.
                    QCOMPARE(griglia->Righe(), 2);
                    QCOMPARE(griglia->Testo(1, 1), QStringLiteral("NERI"));
                    Premi(fidp, "Command1_2");
                },
                fimc);
            Premi(fimc, "cmdAvantiAnnulla_0");
        });
        // The test passes when ApriCondominio returns after the callbacks above have run.
        ApriCondominio(a->g, a->g, a->g, true, nullptr);
    }
};

// QTEST_MAIN builds the application and runs each private slot between init and cleanup; the moc
// include supplies the Q_OBJECT code for a class defined in this file.
QTEST_MAIN(ProvaRegistro)
#include "test_finestre.moc"
