// One whole meeting of "Esempio", offscreen, through the program's own windows: prepared
// from the main window, roll call, four agenda items voted, closed, archived. The minutes
// text must equal tests/dati/e2e/verbale_esempio.txt byte for byte.

#include "Catene.h"
#include "ComboSemplice.h"
#include "FAA.h"
#include "FQRV.h"
#include "FVA.h"
#include "FVODG.h"
#include "GrigliaFlex.h"
#include "GrigliaPresenze.h"
#include "ListaFile.h"
#include "MSQRV.h"
#include "Presenze.h"
#include "Ripresa.h"
#include "Supporto.h"
#include "SupportoFinestre.h"
#include "Testo1252.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QtEndian>

namespace {

void Abbandona();

// Waiters still pending when the test ends must not act on anything else.
QObject* attese = nullptr;

// Runs `azione` on the modal window named `nome` once it is up and active. A window
// that never comes is closed, so that a broken chain fails instead of hanging.
void Quando(const QString& nome, std::function<void(QWidget*)> azione) {
    QuandoFinestra(
        nome,
        [nome, azione](QWidget* m) {
            m->activateWindow();
            if (!QTest::qWaitForWindowActive(m)) qWarning("%s non attiva", qPrintable(nome));
            azione(m);
            if (QTest::currentTestFailed()) Abbandona();
        },
        attese, 10000,
        [nome](QWidget*) {
            QTest::qFail(qPrintable(QStringLiteral("finestra mai apparsa: ") + nome), __FILE__,
                         __LINE__);
            Abbandona();
        });
}

// After a failure: every window still open is closed and every question answered with
// its first button, so that the test ends instead of waiting.
MessaggiScriptati* messaggiCorrenti = nullptr;
void Abbandona() {
    if (messaggiCorrenti) messaggiCorrenti->accettaTutti = true;
    auto* timer = new QTimer(attese);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    timer->start();
}

} // namespace

class ProvaAssembleaCompleta : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteProva> a;
    QByteArray grassetto_; // the bold-strings file as the editor found it
    QString condominio_ = QStringLiteral("Esempio");
    bool interrompi_ = false; // the roll call's "Avanti" leads to a stop at the first item
    std::unique_ptr<Globali> riavviato_; // the state of a program started again
    Globali& g() { return riavviato_ ? *riavviato_ : a->g; }

    // Half a second after the last click: the 0.3-second guard lets the next one through.
    void Attendi() { a->orologio.secondi += 0.5; }
    void Ora(int ore, int minuti) {
        a->orologio.adesso = QDateTime(QDate(2026, 12, 13), QTime(ore, minuti, 7));
    }

    void Clic(QWidget* w, const QString& nome) {
        auto* b = Figlio<QAbstractButton>(w, nome);
        QVERIFY2(b, qPrintable(nome));
        QVERIFY2(b->isEnabled(), qPrintable(nome + " disabilitato"));
        Attendi();
        // An option button reacts on its circle and caption, not on the empty rest.
        const QPoint dove =
            qobject_cast<QRadioButton*>(b) ? QPoint(6, b->height() / 2) : b->rect().center();
        QTest::mouseClick(b, Qt::LeftButton, {}, dove);
    }

    // Typed key by key, as the secretary does; "\n" is the Enter key.
    void Digita(QWidget* w, const QString& nome, const QString& testo) {
        auto* campo = Figlio<QWidget>(w, nome);
        QVERIFY2(campo, qPrintable(nome));
        if (auto* e = qobject_cast<QLineEdit*>(campo)) e->clear();
        DaiFuoco(campo);
        DigitaTesto(testo);
    }

    // A real press of the mouse on a grid cell, the row scrolled into view first.
    void ClicGriglia(GrigliaFlex* griglia, int riga, int colonna,
                     Qt::MouseButton pulsante = Qt::LeftButton) {
        QVERIFY(griglia);
        QVERIFY2(riga < griglia->Righe(), qPrintable(QString::number(riga)));
        griglia->scrollTo(griglia->model()->index(riga - 1, colonna));
        QWidget* vista = griglia->viewport();
        const QPoint p = vista->mapFrom(griglia, griglia->RettangoloCella(riga, colonna).center());
        QVERIFY(vista->rect().contains(p));
        Attendi();
        QTest::mouseMove(vista, p);
        QTest::mouseClick(vista, pulsante, {}, p);
    }

    // The entry `testo` of a list, clicked.
    void ClicLista(QListWidget* lista, const QString& testo) {
        QVERIFY(lista);
        const auto voci = lista->findItems(testo, Qt::MatchExactly);
        QVERIFY2(!voci.isEmpty(), qPrintable(testo));
        lista->scrollToItem(voci.first());
        Attendi();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(voci.first()).center());
    }

    // The delegate choice: an entry of the list, or a name typed when it is not there.
    void ScegliDelegato(const QString& nome) {
        Quando("FSD", [this, nome](QWidget* w) {
            auto* combo = Figlio<ComboSemplice>(w, "Combo1");
            QVERIFY(combo);
            const auto voci = combo->Lista()->findItems(nome, Qt::MatchExactly);
            if (voci.isEmpty())
                Digita(combo, combo->Casella()->objectName(), nome);
            else
                ClicLista(combo->Lista(), nome);
            Clic(w, "cmdImpostaDelegato_0");
        });
    }

    void ScegliUfficiale(QWidget* appello, int indice, const QString& nome) {
        Quando("FIPS", [this, nome](QWidget* w) {
            auto* combo = Figlio<ComboSemplice>(w, "Combo1");
            QVERIFY(combo);
            if (combo->Lista()->findItems(nome, Qt::MatchExactly).isEmpty())
                Digita(combo, combo->Casella()->objectName(), nome);
            else
                ClicLista(combo->Lista(), nome);
            Clic(w, "cmdImpostaPresSegr_0");
        });
        Clic(appello, QStringLiteral("cmdPresidenteSegretario_%1").arg(indice));
    }

    // "Preparazione Assemblea": new meeting, "Esempio", convocations, four items.
    void Preparazione(QWidget* menu) {
        Quando("FSC", [this](QWidget* fsc) {
            Quando("FDGAmod", [this](QWidget* w) { Convocazioni(w); });
            ClicLista(Figlio<ListaFile>(fsc, "File1"), condominio_);
            Clic(fsc, "cmdAvantiAnnulla_0");
        });
        Clic(menu, "cmdAvantiAnnulla_0");
    }

    void Convocazioni(QWidget* w) {
        // Second convocation: today at 21:00, as proposed. First: the day before at 18:00.
        Clic(w, "cmdMeno_2");
        for (int i = 0; i < 3; ++i)
            Clic(w, "cmdMeno_0");
        Digita(w, "txtPresso_0", "Studio dell'amministratore, via Roma 10");
        Digita(w, "txtPresso_1", "Sala condominiale, via degli esempi 3");
        Quando("FIODG", [this](QWidget* e) { OrdineDelGiorno(e); });
        Clic(w, "cmdAvantiAnnulla_0");
    }

    void OrdineDelGiorno(QWidget* e) {
        Digita(e, "txtTestoODG", QString::fromUtf8("Comunicazioni dell'amministratore."));
        Clic(e, "optVotoSiNo_1");
        Clic(e, "btnOrdineDelGiorno_0");
        Digita(e, "txtTestoODG",
               QString::fromUtf8("Approvazione del rendiconto dell'esercizio 2025."));
        Clic(e, "btnOrdineDelGiorno_0");
        Digita(e, "txtTestoODG",
               QString::fromUtf8("Rifacimento della facciata: approvazione del preventivo della "
                                 "ditta Edilfacciate e ripartizione della spesa fra i condòmini."));
        Clic(e, "btnOrdineDelGiorno_0");
        Digita(e, "txtTestoODG", QString::fromUtf8("Nomina dell'amministratore per il 2027."));
        QCOMPARE(Figlio<QLineEdit>(e, "TxtNumeroODG")->text(), QStringLiteral("4)"));
        Clic(e, "btnOrdineDelGiorno_4");
    }

    // The roll call: seven of ten owners, two proxies to Neri Piero, one to an outsider.
    void Appello(QWidget* w) {
        auto* f = qobject_cast<FAA*>(w);
        QVERIFY(f);
        GrigliaFlex* griglia = f->MSFlexGrid1;
        QCOMPARE(griglia->Righe(), 11);
        enum { Nome = 1, Delega = 4 };
        ClicGriglia(griglia, 5, Nome); // Neri Piero
        ScegliDelegato("Neri Piero");
        ClicGriglia(griglia, 3, Delega); // Caio Antonina
        ScegliDelegato("Neri Piero");
        ClicGriglia(griglia, 4, Delega); // Caio Giuseppe / Sempronio Antonina
        // Of the joint owners, Neri Ugo attends.
        Quando("FSV", [this](QWidget* o) {
            ClicLista(Figlio<QListWidget>(o, "List1"), "Neri Ugo");
            QCOMPARE(Figlio<QLineEdit>(o, "Text1")->text(), QStringLiteral("Neri Ugo"));
            Clic(o, "cmdConfermaAnnulla_0");
        });
        ClicGriglia(griglia, 1, Nome, Qt::RightButton);
        ClicGriglia(griglia, 7, Nome); // Sempronio Guido
        ClicGriglia(griglia, 9, Nome); // Verdi Giangiacomo
        ScegliDelegato("Avv. Laura Conti");
        ClicGriglia(griglia, 8, Delega); // Tizio Giuseppe
        ScegliUfficiale(w, FAA::Presidente, "Verdi Giangiacomo");
        ScegliUfficiale(w, FAA::Segretario, "Dott.ssa Laura Bassi");

        QCOMPARE(griglia->Testo(1, Nome), QStringLiteral("Neri Ugo"));
        QCOMPARE(griglia->Testo(4, Delega), QStringLiteral("Neri Piero"));
        QCOMPARE(f->txtTotaleMillesimi[0]->text(), QStringLiteral("468,5620"));
        QCOMPARE(f->txtTotaleMillesimi[1]->text(), QStringLiteral("122,5459"));
        QCOMPARE(f->txtTotaleMillesimi[2]->text(), QStringLiteral("591,1079"));
        QCOMPARE(f->txtTotalePresenti->text(), QStringLiteral(" 7 su 10  (70,00%)"));
        QCOMPARE(f->txtPresidente->text(), QStringLiteral("Verdi Giangiacomo"));
        QCOMPARE(f->txtSegretario->text(), QStringLiteral("Dott.ssa Laura Bassi"));

        Ora(21, 12);
        Quando("FVODG", [this](QWidget* v) {
            if (interrompi_)
                Interrompi(v);
            else
                Votazione(v);
        });
        Clic(w, "cmdAvantiAnnulla_0");
    }

    void Votazione(QWidget* w) {
        auto* v = qobject_cast<FVODG*>(w);
        QVERIFY(v);
        GrigliaFlex* griglia = v->MSFlexGrid1;

        // 1) Not put to the vote: the message instead of the grid; notes on two lines.
        QCOMPARE(v->TxtNumeroODG->text(), QStringLiteral("1)"));
        QVERIFY(griglia->isHidden());
        QCOMPARE(v->lblNonSoggettoAVotazione->text(),
                 QStringLiteral("Voce non soggetta a votazione.\n\nFare click su 'Avanti "
                                "...' per proseguire.")); // CR LF shown as the label's line breaks
        Digita(w, "TxtNote",
               QString::fromUtf8("L'amministratore riferisce sui lavori di manutenzione ordinaria "
                                 "eseguiti nel 2026.\nNessuno chiede la parola."));
        Clic(w, "cmdAvantiAnnulla_0");

        // 2) Unanimity, "Si" preset.
        QCOMPARE(v->TxtNumeroODG->text(), QStringLiteral("2)"));
        QVERIFY(v->optUnanimita[1]->isChecked());
        Clic(w, "CmdUnanimita");
        QCOMPARE(v->txtFavorevoli->text(), QStringLiteral("591,1079"));
        Clic(w, "cmdAvantiAnnulla_0");

        // 3) Contested. Rows: Neri Ugo, Caio Antonina, Caio Giuseppe, Neri Piero (X),
        // Sempronio Guido, Tizio Giuseppe, Verdi Giangiacomo.
        QCOMPARE(v->TxtNumeroODG->text(), QStringLiteral("3)"));
        QCOMPARE(v->cmdAvantiAnnulla[0]->text().remove(QLatin1Char('&')),
                 QStringLiteral("Avanti ..."));
        QCOMPARE(v->txtFavorevoli->text(), QStringLiteral("0,0000"));
        Digita(w, "TxtNote",
               QString::fromUtf8("Il Presidente illustra il preventivo di euro 84.000,00."));
        // The press that gives the grid the focus restarts the click guard: it sets no vote.
        ClicGriglia(griglia, 1, FVODG::ColNo);
        QVERIFY(!griglia->Stile(1, FVODG::ColNo).sfondo.isValid());
        ClicGriglia(griglia, 1, FVODG::ColNo);
        QCOMPARE(griglia->Stile(1, FVODG::ColNo).sfondo, QColor(192, 0, 0));
        ClicGriglia(griglia, 7, FVODG::ColSi);
        // Rossi arrives (Viola gives him her proxy); Sempronio leaves, his proxy to Verdi.
        Ora(21, 47);
        Quando("FMP", [this](QWidget* m) { VariazioniPresenze(m); });
        Clic(w, "CmdAggiungiTogli");
        QCOMPARE(v->TxtNote->toPlainText(),
                 QString::fromUtf8(
                     "Il Presidente illustra il preventivo di euro 84.000,00.\nAlle ore 21:47 "
                     "interviene Rossi Giuseppina/Bianchi Onofrio (avente delega di Viola "
                     "Giacinto); Sempronio Guido abbandona e delega Verdi Giangiacomo. I "
                     "millesimi diventano: 906,5560"));
        // Rows now: Neri Ugo, Caio Antonina, Caio Giuseppe, Neri Piero (X), Rossi (X),
        // Sempronio Guido, Tizio Giuseppe, Verdi Giangiacomo (X), Viola Giacinto.
        QCOMPARE(griglia->Righe(), 10);
        QCOMPARE(griglia->Testo(5, FVODG::ColD), QStringLiteral("X"));
        QCOMPARE(griglia->Testo(6, FVODG::ColDelega), QStringLiteral("Verdi Giangiacomo"));
        QCOMPARE(v->txtTotalePresenti->text(), QStringLiteral(" 9 su 10  (90,00%)"));
        // Neri Piero splits his two proxies.
        Quando("FVD", [this](QWidget* d) {
            auto* dg = Figlio<GrigliaFlex>(d, "MSFlexGrid1");
            QCOMPARE(dg->Righe(), 3);
            QCOMPARE(dg->Testo(1, 0), QStringLiteral("3"));
            QCOMPARE(dg->Testo(2, 0), QStringLiteral("4"));
            ClicGriglia(dg, 1, 3); // Caio Antonina: Si
            ClicGriglia(dg, 2, 5); // Caio Giuseppe / Sempronio Antonina: As
            Clic(d, "cmdAvantiAnnulla_0");
        });
        ClicGriglia(griglia, 4, FVODG::ColNome);
        QCOMPARE(griglia->Stile(2, FVODG::ColSi).sfondo, QColor(0, 128, 0));
        QCOMPARE(griglia->Stile(3, FVODG::ColAs).sfondo, QColor(255, 255, 0));
        ClicGriglia(griglia, 4, FVODG::ColSi);
        ClicGriglia(griglia, 5, FVODG::ColNo);
        ClicGriglia(griglia, 9, FVODG::ColSi);
        // The two still without a vote: the remaining votes, "Si".
        QVERIFY(v->optVotiRimanenti[4]->isChecked());
        Clic(w, "optVotiRimanenti_1");
        Clic(w, "CmdRimanenti");
        QCOMPARE(v->txtFavorevoli->text(), QStringLiteral("655,9200"));
        QCOMPARE(v->txtContrari->text(), QStringLiteral("200,3360"));
        QCOMPARE(v->txtAstenuti->text(), QStringLiteral("50,3000"));
        QCOMPARE(v->txtTotaleVoti->text(), QStringLiteral("906,5560"));
        Clic(w, "cmdAvantiAnnulla_0");

        // 4) Some votes, then the quorum declared missing.
        QCOMPARE(v->TxtNumeroODG->text(), QStringLiteral("4)"));
        QCOMPARE(v->cmdAvantiAnnulla[0]->text().remove(QLatin1Char('&')), QStringLiteral("Fine"));
        ClicGriglia(griglia, 1, FVODG::ColSi); // gives the grid the focus
        ClicGriglia(griglia, 1, FVODG::ColSi);
        ClicGriglia(griglia, 2, FVODG::ColNo);
        QCOMPARE(v->txtTotaleVoti->text(), QStringLiteral("98,7670"));
        Clic(w, "cmdManca");
        QCOMPARE(v->cmdManca->text().remove(QLatin1Char('&')), QStringLiteral("Sufficente"));
        QCOMPARE(v->lblNonSoggettoAVotazione->text(),
                 QStringLiteral("MANCA IL QUORUM.\n\nFare click su 'Fine' per proseguire"
                                "\n\no su 'Sufficente' per ripristinare."));
        QVERIFY(!v->CmdAggiungiTogli->isEnabled());
        Ora(22, 35);
        Quando("FVA", [this](QWidget* e) { Editor(e); });
        Clic(w, "cmdAvantiAnnulla_0");
    }

    // The meeting left at its first item, its working folder kept for the next start.
    void Interrompi(QWidget* w) {
        auto* v = qobject_cast<FVODG*>(w);
        QVERIFY(v);
        QCOMPARE(v->TxtNumeroODG->text(), QStringLiteral("1)"));
        a->messaggi.Rispondi(RispostaMsg::Si); // "SI VUOLE DAVVERO ANNULLARE ?"
        Clic(w, "cmdAvantiAnnulla_1");
    }

    // Rossi Giuseppina arrives and takes Viola's proxy; Sempronio leaves, proxy to Verdi.
    void VariazioniPresenze(QWidget* m) {
        auto* griglia = Figlio<GrigliaPresenze>(m, "MSFlexGrid1");
        QVERIFY(griglia);
        QCOMPARE(griglia->Righe(), 11);
        // The grid takes the focus at the window's activation, which under load may come after
        // the first press; a press that gives the focus only restarts the click guard.
        QTRY_VERIFY(griglia->hasFocus());
        ClicGriglia(griglia, 6, ColonnaPresenze::Nome);
        ScegliDelegato("Rossi Giuseppina/Bianchi Onofrio");
        ClicGriglia(griglia, 10, ColonnaPresenze::Delegato);
        ScegliDelegato("Verdi Giangiacomo");
        ClicGriglia(griglia, 7, ColonnaPresenze::Delegato);
        QCOMPARE(griglia->Testo(7, ColonnaPresenze::Presenza), QStringLiteral("Delega"));
        QCOMPARE(griglia->Testo(6, ColonnaPresenze::Presenza), QStringLiteral("Si"));
        Clic(m, "cmdAvantiAnnulla_0");
    }

    void Editor(QWidget* e) {
        // The meeting closed after its four items, as its working folder says.
        const QByteArray stato = LeggiTuttoIlFile(g().FileStato);
        QCOMPARE(qFromLittleEndian<qint16>(stato.constData()), qint16(-5));
        QVERIFY(QFileInfo(g().CartellaAssembleaInCorso).isDir());
        grassetto_ = LeggiTuttoIlFile(g().FileStringheGrassettoTMP);
        // Every bold string is bold in the editor, each found after the previous one.
        auto* testo = Figlio<QTextEdit>(e, "RichTextBox1");
        QVERIFY(testo);
        int da = 0;
        for (int k = 1; k <= g().StringheGrassetto.n(); ++k) {
            const QString s = g().StringheGrassetto[k];
            if (s.isEmpty()) continue;
            const QTextCursor c = testo->document()->find(s, da);
            QVERIFY2(!c.isNull(), qPrintable(s));
            QTextCursor dentro(testo->document());
            dentro.setPosition(c.selectionStart() + 1);
            QVERIFY2(dentro.charFormat().fontWeight() >= QFont::Bold, qPrintable(s));
            da = c.selectionStart() + 1;
        }
        a->messaggi.Rispondi(RispostaMsg::Ok);
        Clic(e, "cmdStampaFine_1");
    }

  private Q_SLOTS:
    void init() {
        attese = new QObject;
        a = std::make_unique<AmbienteProva>();
        messaggiCorrenti = &a->messaggi;
        InattesiFalliscono(a->messaggi);
        a->orologio.adesso = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
    }
    void cleanup() {
        messaggiCorrenti = nullptr;
        delete attese;
        attese = nullptr;
        riavviato_.reset();
        condominio_ = QStringLiteral("Esempio");
        interrompi_ = false;
        a.reset();
    }

    void unaAssembleaDallInizioAllArchivio() {
        // Wired as the program wires its main window.
        FQRV principale(g(), CateneDelProgramma(g()));
        principale.show();
        principale.Carica(QLocale(QLocale::Italian, QLocale::Italy));
        QCOMPARE(g().SeparatoreDecimale, QStringLiteral(","));

        Quando("FIMDA", [this](QWidget* menu) { Preparazione(menu); });
        Clic(&principale, "btnComandiPrincipali_1");
        const QString assemblea = QStringLiteral("13-12-2026 ore 21,00 Esempio");
        QCOMPARE(QDir(g().CartellaAssemblee).entryList(QDir::Files), QStringList{assemblea});
        // Four items of 513 bytes: number, text, vote flag.
        const QByteArray agenda =
            LeggiTuttoIlFile(g().CartellaAssemblee + QLatin1Char('/') + assemblea);
        QCOMPARE(agenda.size(), 4 * 513);
        QByteArray flag;
        for (int i = 0; i < 4; ++i)
            flag += agenda.mid(i * 513, 6).trimmed() + agenda.at(i * 513 + 512);
        QCOMPARE(flag, QByteArray("1)N2)S3)S4)S"));

        Ora(21, 5);
        Quando("FSFDA", [this](QWidget* s) {
            QCOMPARE(Figlio<QLineEdit>(s, "Text1")->text(),
                     QStringLiteral("13-12-2026 ore 21,00 Esempio"));
            Quando("FAA", [this](QWidget* w) { Appello(w); });
            Clic(s, "cmdSelezioneFile_0");
        });
        Clic(&principale, "btnComandiPrincipali_0");

        // Back at the main window, with every command usable again.
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        for (QPushButton* b : principale.btnComandiPrincipali)
            QVERIFY(b->isEnabled());
        QCOMPARE(a->messaggi.inattesi, 0);
        QCOMPARE(a->messaggi.mostrati.size(), size_t(1));
        QCOMPARE(a->messaggi.mostrati[0].titolo, QStringLiteral("FINE ASSEMBLEA"));

        // The working folder is gone; nothing is left to resume.
        QVERIFY(!g().CartellaAssembleaInCorso.isEmpty());
        QVERIFY(!QFileInfo::exists(g().CartellaAssembleaInCorso));
        QVERIFY(
            QDir(g().CartellaInCorso).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

        // The minutes text, byte for byte.
        QCOMPARE(g().FileVerbaleTXT, g().CartellaVerbali + QStringLiteral("/") + g().NomeVerbale +
                                         QStringLiteral(".TXT"));
        const QByteArray verbale = LeggiTuttoIlFile(g().FileVerbaleTXT);
        const QString nomeDato = QStringLiteral("verbale_esempio.txt");
        const QByteArray atteso =
            LeggiTuttoIlFile(QStringLiteral(ZELMORA_DATI_TEST "/e2e/") + nomeDato);
        if (verbale != atteso) {
            ScriviTuttoIlFile(QDir::currentPath() + QLatin1Char('/') + nomeDato +
                                  QStringLiteral(".effettivo"),
                              verbale);
            const QList<QByteArray> r1 = verbale.split('\n'), r2 = atteso.split('\n');
            for (int i = 0; i < std::max(r1.size(), r2.size()); ++i) {
                const QByteArray x = r1.value(i), y = r2.value(i);
                if (x != y) {
                    qWarning("riga %d:\n  scritta: %s\n  attesa:  %s", i + 1, x.constData(),
                             y.constData());
                    break;
                }
            }
        }
        QVERIFY2(verbale == atteso, "verbale diverso dal dato di prova (copia in *.effettivo)");

        QCOMPARE(grassetto_,
                 LeggiTuttoIlFile(QStringLiteral(ZELMORA_DATI_TEST "/e2e/grassetto_esempio.txt")));

        // The archived rich text reads back with the minutes' words.
        QVERIFY(QFileInfo(g().FileVerbaleRTF).isFile());
        const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
        if (unrtf.isEmpty()) QSKIP("unrtf non installato");
        QProcess p;
        p.start(unrtf, {QStringLiteral("--text"), g().FileVerbaleRTF});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        const QString testo = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        for (const char* parole :
             {"VERBALE DI ASSEMBLEA ORDINARIA DEI CONDOMINI", "ORDINE DEL GIORNO",
              "Nessuno chiede la parola.", "Sempronio Guido abbandona e delega Verdi Giangiacomo",
              "Contrari 2: Neri Ugo, Rossi Giuseppina/Bianchi Onofrio", "Il Segretario",
              "Dott.ssa Laura Bassi"})
            QVERIFY2(testo.contains(QString::fromUtf8(parole)), parole);
    }

    // A condominium's name as long as the save window takes (120 characters), in a data
    // folder 100 characters deep: prepared, run, stopped at its first item, resumed at the
    // next start and closed, with the agenda shown and the minutes whole.
    void nomeLungoInCartellaProfonda() {
        QString cartella = a->cartella.path() + QStringLiteral("/dati-");
        cartella += QString(100 - cartella.size(), QLatin1Char('z'));
        QCOMPARE(cartella.size(), 100);
        g().ImpostaPercorsi(cartella);
        condominio_ = QStringLiteral("Condominio ") + QString(109, QLatin1Char('L'));
        QCOMPARE(condominio_.size(), 120);
        {
            FQRV principale(g(), CateneDelProgramma(g()));
            principale.show();
            principale.Carica(QLocale(QLocale::Italian, QLocale::Italy));
            for (const QString& c : {g().CartellaProprietari, g().CartellaCondominii})
                QVERIFY(QFile::copy(c + QStringLiteral("/Esempio"),
                                    c + QLatin1Char('/') + condominio_));
            Quando("FIMDA", [this](QWidget* menu) { Preparazione(menu); });
            Clic(&principale, "btnComandiPrincipali_1");
            const QString assemblea = QStringLiteral("13-12-2026 ore 21,00 ") + condominio_;
            QCOMPARE(QDir(g().CartellaAssemblee).entryList(QDir::Files), QStringList{assemblea});

            interrompi_ = true;
            Ora(21, 5);
            Quando("FSFDA", [this](QWidget* s) {
                Quando("FAA", [this](QWidget* w) { Appello(w); });
                Clic(s, "cmdSelezioneFile_0");
            });
            Clic(&principale, "btnComandiPrincipali_0");
            QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
            // No stray file under a cut name; the agenda still the only meeting.
            QCOMPARE(QDir(g().CartellaAssemblee).entryList(QDir::Files), QStringList{assemblea});
            QVERIFY(QFileInfo(g().CartellaAssembleaInCorso).isDir());
        }
        // The next start: the meeting is offered and resumed at its first item.
        interrompi_ = false;
        riavviato_ = std::make_unique<Globali>(a->messaggi, a->orologio);
        g().ImpostaPercorsi(cartella);
        a->messaggi.mostrati.clear();
        a->messaggi.Rispondi(RispostaMsg::Si);
        Quando("FVODG", [this](QWidget* v) { Votazione(v); });
        FQRV principale(g(), CateneDelProgramma(g()));
        principale.show();
        principale.Carica(QLocale(QLocale::Italian, QLocale::Italy));
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(a->messaggi.inattesi, 0);
        QVERIFY(!QFileInfo::exists(g().CartellaAssembleaInCorso));
        const QString verbale = DaCp1252(LeggiTuttoIlFile(g().FileVerbaleTXT)).simplified();
        for (const char* parole :
             {"VERBALE DI ASSEMBLEA ORDINARIA DEI CONDOMINI", "ORDINE DEL GIORNO",
              "Il programma non è stato chiuso correttamente", "Nessuno chiede la parola.",
              "Nomina dell'amministratore per il 2027.", "Il Segretario"})
            QVERIFY2(verbale.contains(QString::fromUtf8(parole)), parole);
        QVERIFY(QFileInfo(g().FileVerbaleRTF).isFile());
    }
};

QTEST_MAIN(ProvaAssembleaCompleta)
#include "test_assemblea_completa.moc"
