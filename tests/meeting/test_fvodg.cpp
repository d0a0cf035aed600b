/*
 * Drives the voting window FVODG through a prepared meeting: votes by mouse, the click guard,
 * unanimity and remaining votes, notes, item-by-item progress to the close, cancellation,
 * resumption after a stop, proxy votes and attendance changes. The Assemblea helper builds the
 * environment, the agenda, the owners and the attendance. Apri then hands the agenda to
 * AssembleaInCorso and opens the window on it. A fake clock advances between presses so the guard
 * accepts them. The ServiziVotazione callbacks given to Apri run where the form opens other
 * windows, the third one changing attendance before AggiungiTogli reads the changes. Later tests
 * check that the majority panel only advises and reaches the minutes only when the agenda's file
 * asks for it.
 */
#include "AssembleaInCorso.h"
#include "Avvio.h"
#include "CatenaAssemblea.h"
#include "ComboSemplice.h"
#include "FMP.h"
#include "FVD.h"
#include "FVODG.h"
#include "GrigliaFlex.h"
#include "GrigliaPresenze.h"
#include "MSQRV.h"
#include "MaggioranzeScelte.h"
#include "ModelloPresenti.h"
#include "PannelloMaggioranza.h"
#include "Presenze.h"
#include "RecordDiProva.h"
#include "RiepilogoVoti.h"
#include "Supporto.h"
#include "SupportoFinestre.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace {

// A constituted meeting: four owners (Rossi present, holding the proxy of Bianchi; Neri
// absent; Verdi present), and `altri` more of 10 millesimi not called; an agenda of three
// items, the second not put to the vote.
struct Assemblea {
    // A message shown without an answer set in advance is reported as a warning naming its text.
    explicit Assemblea(int altri = 0) {
        a.messaggi.SuInatteso = [](const MessaggioMostrato& m) {
            QWARN(qPrintable(QStringLiteral("messaggio inatteso: ") + m.testo));
        };
        // Italian locale and comma separator, so totals read as "649,5000".
        PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian));
        a.g.SeparatoreDecimale = QStringLiteral(",");
        a.g.CartellaAssembleaInCorso =
            a.g.CartellaInCorso + QStringLiteral("/Verbale_22-12-2026 Esempio");
        QDir().mkpath(a.g.CartellaAssembleaInCorso);
        a.g.ImpostaFileAssembleaInCorso();
        a.g.ImpostaFileVerbale(QStringLiteral("Verbale_22-12-2026 Esempio"));
        // Number, text and whether the item is put to the vote; the "N" makes the second item one
        // without a vote.
        const char* voci[][3] = {{"1)", "Bilancio consuntivo", "S"},
                                 {"2)", "Comunicazioni dell'amministratore", "N"},
                                 {"3)", "Lavori sul tetto", "S"}};
        for (const auto& v : voci)
            a.g.VociODG.Aggiungi(NuovaVoce(QString::fromUtf8(v[0]), QString::fromUtf8(v[1]),
                                           QString::fromUtf8(v[2])));
        // The agenda is written to disk, where the resumption test reads it back.
        a.g.StatoAssemblea.PercorsoODG = a.g.CartellaAssemblee + QStringLiteral("/odg");
        LeggiScriviODG(a.g, ModoScrivi, a.g.StatoAssemblea.PercorsoODG.Pulito(), a.g.VociODG);

        Elenco<Proprietario> proprietari;
        for (const auto& [nome, millesimi] : {std::pair{"Rossi", "400,0000"},
                                              {"Bianchi", "250,5000"},
                                              {"Neri", "100,0000"},
                                              {"Verdi", "249,5000"}}) {
            Proprietario& p = proprietari.Aggiungi();
            p.Nome = QString::fromUtf8(nome);
            p.Millesimi = QString::fromUtf8(millesimi);
        }
        // Extra owners from number 5 on, 10 millesimi each, raising both the owner count and the
        // total.
        for (int i = 5; i < 5 + altri; ++i) {
            Proprietario& p = proprietari.Aggiungi();
            p.Nome = QStringLiteral("Condomino %1").arg(i);
            p.Millesimi = QStringLiteral("10,0000");
        }
        // Order matters: the working file first, then the start, then owner 1 arrives, owner 2 is
        // represented by owner 1, owner 3 leaves and owner 4 arrives; the officials are named and
        // the minutes opened with one record.
        assemblea.ImpostaFile(FileDiLavoroDi(a.g));
        assemblea.Inizia(proprietari, a.g.StatoAssemblea);
        assemblea.Arriva(1);
        assemblea.DaiDelega(2, {QStringLiteral("Rossi"), 1});
        assemblea.Esce(3);
        assemblea.Arriva(4);
        assemblea.NominaUfficiale(true, QStringLiteral("Rossi"));
        assemblea.NominaUfficiale(false, QStringLiteral("Verdi"));
        AggiuntaVerbale apertura;
        apertura.record << QStringLiteral("APERTURA");
        assemblea.ApriVerbale(apertura, true);
    }
    // The agenda goes to the meeting before the form is built, because the form starts from its
    // first item.
    std::unique_ptr<FVODG> Apri(ServiziVotazione servizi = {}) {
        assemblea.ImpostaODG(a.g.VociODG);
        return std::make_unique<FVODG>(assemblea, a.messaggi, a.g.Clic(), std::move(servizi));
    }
    // A press on a grid cell, as the mouse gives it, `dopo` seconds after the last one.
    void Premi(FVODG& f, int riga, int colonna, double dopo = 1.0) {
        // The clock moves first so the click guard sees the given gap; the signal is emitted as
        // the grid does on a left press.
        a.orologio.secondi += dopo;
        Q_EMIT f.MSFlexGrid1->MousePremuto(riga, colonna, Qt::LeftButton, QPoint());
    }
    QByteArray Verbale() const { return LeggiTuttoIlFile(a.g.FileVerbaleTXT); }
    QString Voto(int i) const { return assemblea.Presente(i).Voto.Pulito(); }
    // The majority chosen as the user does, with the keyboard on the chooser.
    void ScegliMaggioranza(FVODG& f, Maggioranza m) {
        // Home, then one Down per enum value: the list order must follow the values of
        // Maggioranza.
        QComboBox* c = f.fraMaggioranza->cboMaggioranza;
        QVERIFY(c->isEnabled());
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < static_cast<int>(m); ++i)
            QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(f.fraMaggioranza->MaggioranzaCorrente(), m);
    }
    // The minutes and the meeting's working files, the temporary folder's path blanked out.
    QMap<QString, QByteArray> FileDellAssemblea() const {
        QMap<QString, QByteArray> file;
        // Each meeting lives in its own temporary folder, so its path inside the files is replaced
        // to compare two meetings byte for byte.
        const QByteArray cartella = a.cartella.path().toUtf8();
        const QDir lavoro(a.g.CartellaAssembleaInCorso);
        for (const QString& nome : lavoro.entryList(QDir::Files))
            file.insert(nome, LeggiTuttoIlFile(lavoro.filePath(nome)).replace(cartella, "<>"));
        file.insert(QStringLiteral("verbale"), Verbale().replace(cartella, "<>"));
        return file;
    }

    AmbienteProva a;
    // Built after `a`, whose message service and disk it uses.
    AssembleaInCorso assemblea{a.messaggi, a.g.disco, QStringLiteral(",")};
};

} // namespace

class ProvaFVODG : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // On opening the grid shows only present or represented owners; totals are 649,5 in person
    // (400 + 249,5), 250,5 by proxy, 900 in all, and 3 of 4 owners is 75%.
    void apreLaPrimaVoce() {
        Assemblea m;
        auto pf = m.Apri();
        FVODG& f = *pf;
        QCOMPARE(f.MSFlexGrid1->Righe(), 4); // heading + the three present or represented
        QCOMPARE(f.MSFlexGrid1->Testo(1, FVODG::ColD), QStringLiteral("X"));
        QCOMPARE(f.MSFlexGrid1->Testo(2, FVODG::ColDelega), QStringLiteral("Rossi"));
        QCOMPARE(f.MSFlexGrid1->Testo(3, FVODG::ColNome), QStringLiteral("Verdi"));
        QCOMPARE(f.txtTotaleMillesimi[0]->text(), QStringLiteral("649,5000"));
        QCOMPARE(f.txtTotaleMillesimi[1]->text(), QStringLiteral("250,5000"));
        QCOMPARE(f.txtTotaleMillesimi[2]->text(), QStringLiteral("900,0000"));
        QCOMPARE(f.txtFavorevoli->text(), QStringLiteral("0,0000"));
        QCOMPARE(f.txtTotalePresenti->text(), QStringLiteral(" 3 su 4  (75,00%)"));
        QVERIFY(f.optUnanimita[1]->isChecked());
        QCOMPARE(f.TxtNumeroODG->text(), QStringLiteral("1)"));
        QCOMPARE(f.cmdAvantiAnnulla[0]->text().remove(QLatin1Char('&')),
                 QStringLiteral("Avanti ..."));
        // The notes file exists at once, holding no note.
        QVERIFY(QFileInfo::exists(m.a.g.FileNoteTMP));
        QCOMPARE(QFileInfo(m.a.g.FileNoteTMP).size(), 2);
        // Grid rows map to attendee numbers skipping the absent owner: row 3 is owner 4; a row
        // past the last maps to 0.
        QCOMPARE(f.PresenteDellaRiga(3), 4);
        QCOMPARE(f.PresenteDellaRiga(4), 0);
    }

    // A press on the "No" cell votes, colours and updates the totals; a press 0,2 s later is
    // dropped by the click guard, one 0,4 s after that is taken.
    void votiConIlMouseEGuardiaDelClic() {
        Assemblea m;
        auto pf = m.Apri();
        FVODG& f = *pf;
        m.Premi(f, 3, FVODG::ColNo);
        QCOMPARE(m.Voto(4), QStringLiteral("N"));
        QCOMPARE(f.txtContrari->text(), QStringLiteral("249,5000"));
        QCOMPARE(f.MSFlexGrid1->Stile(3, FVODG::ColNo).sfondo, QColor(192, 0, 0));
        // 0.2 s later: ignored.
        m.Premi(f, 3, FVODG::ColSi, 0.2);
        QCOMPARE(m.Voto(4), QStringLiteral("N"));
        m.Premi(f, 3, FVODG::ColSi, 0.4);
        QCOMPARE(m.Voto(4), QStringLiteral("S"));
        // Changing the vote clears the previous cell's colour and the total against.
        QVERIFY(!f.MSFlexGrid1->Stile(3, FVODG::ColNo).sfondo.isValid());
        QCOMPARE(f.txtContrari->text(), QStringLiteral("0,0000"));
        // Votes are saved at once.
        Elenco<Presente> salvati;
        // Reading the attendance back from disk shows the vote was written at the press.
        LeggiScriviPresenti(m.a.g, m.a.g, ModoLeggi, salvati);
        QCOMPARE(salvati[4].Voto.Pulito(), QStringLiteral("S"));
        // A vote exists: unanimity options cleared, remaining votes preset to "Astenuti".
        QVERIFY(!f.optUnanimita[1]->isChecked());
        QVERIFY(f.optVotiRimanenti[4]->isChecked());
        // The name of someone without "X" does nothing.
        m.Premi(f, 3, FVODG::ColNome);
        QCOMPARE(m.Voto(4), QStringLiteral("S"));
    }

    // Remaining votes with option 2 give "N" to each attendee still without a vote, leaving cast
    // votes alone, and the option then returns to 4, "Astenuti"; unanimity next overwrites every
    // attendee's vote, so the whole 900 is against.
    void unanimitaERimanenti() {
        Assemblea m;
        auto pf = m.Apri();
        FVODG& f = *pf;
        m.Premi(f, 1, FVODG::ColSi);
        f.optVotiRimanenti[2]->setChecked(true);
        f.Rimanenti();
        QCOMPARE(m.Voto(1), QStringLiteral("S"));
        QCOMPARE(m.Voto(2), QStringLiteral("N"));
        QCOMPARE(m.Voto(4), QStringLiteral("N"));
        QVERIFY(f.optVotiRimanenti[4]->isChecked());
        f.optUnanimita[2]->setChecked(true);
        f.Unanimita();
        for (int i : {1, 2, 4})
            QCOMPARE(m.Voto(i), QStringLiteral("N"));
        QCOMPARE(f.txtContrari->text(), QStringLiteral("900,0000"));
        QCOMPARE(m.Voto(3), QString()); // absent: untouched
    }

    // Runs the meeting to its close; the second callback is the closing editor, expected once and
    // with the state already at -4, and the empty third means no attendance changes.
    void unIntervaAssembleaFinoAllaChiusura() {
        Assemblea m;
        int editor = 0;
        QPoint posizioneEditor;
        auto pf = m.Apri({[&](QWidget*, QPoint p, int, int) { posizioneEditor = p; },
                          [&](QWidget*) {
                              ++editor;
                              QCOMPARE(m.assemblea.Stato().Stato, -4);
                          },
                          {}});
        FVODG& f = *pf;
        // A vote missing: the message, nothing written.
        m.Premi(f, 1, FVODG::ColSi);
        const QByteArray prima = m.Verbale();
        // The answer is set before Avanti shows the missing-votes warning.
        m.a.messaggi.Rispondi(RispostaMsg::Ok);
        f.Avanti();
        QCOMPARE(m.a.messaggi.mostrati.back().testo,
                 QStringLiteral("PER PROSEGUIRE E' NECESSARIO DEFINIRE TUTTI I VOTI"));
        QCOMPARE(m.a.messaggi.mostrati.back().titolo, QStringLiteral("ATTENZONE !"));
        QCOMPARE(m.a.messaggi.mostrati.back().stile, 48);
        // A refused step leaves the minutes byte for byte and stays on item 1.
        QCOMPARE(m.Verbale(), prima);
        QCOMPARE(f.VoceInVotazione(), 1);

        f.optVotiRimanenti[2]->setChecked(true);
        f.Rimanenti();
        f.TxtNote->setPlainText(QStringLiteral("Discussione breve."));
        // A completed step writes the item, moves to item 2 with state 2, empties notes and votes
        // and restores unanimity's default option.
        f.Avanti();
        QCOMPARE(f.VoceInVotazione(), 2);
        QCOMPARE(m.assemblea.Stato().Stato, 2);
        QCOMPARE(f.TxtNote->toPlainText(), QString());
        QCOMPARE(QFileInfo(m.a.g.FileNoteTMP).size(), 2); // emptied
        for (int i : {1, 2, 4})
            QCOMPARE(m.Voto(i), QString());
        QVERIFY(f.optUnanimita[1]->isChecked());

        // Item 2 is not put to the vote.
        QCOMPARE(f.StatoVoce(), int(FVODG::StatoNonSoggetta));
        // An item without a vote hides the grid and disables the quorum and unanimity commands.
        QVERIFY(f.MSFlexGrid1->isHidden());
        QVERIFY(!f.cmdManca->isEnabled());
        QVERIFY(!f.CmdUnanimita->isEnabled());
        f.Avanti();
        // On the last item the forward button reads "Fine".
        QCOMPARE(f.cmdAvantiAnnulla[0]->text().remove(QLatin1Char('&')), QStringLiteral("Fine"));

        // Item 3: quorum missing, then sufficient, then missing again.
        f.Manca();
        // The first press declares the quorum missing and hides the grid, the second restores it,
        // the third leaves it missing, so item 3 is deferred in the minutes.
        QCOMPARE(f.cmdManca->text().remove(QLatin1Char('&')), QStringLiteral("Sufficente"));
        QVERIFY(f.MSFlexGrid1->isHidden());
        f.Manca();
        QVERIFY(!f.MSFlexGrid1->isHidden());
        QCOMPARE(f.cmdManca->text().remove(QLatin1Char('&')), QStringLiteral("Manca"));
        f.Manca();
        // Avanti on the last item closes the form, calls the editor and saves the closed state.
        f.Avanti();
        QCOMPARE(editor, 1);
        QVERIFY(!f.isVisible());
        LeggiScriviStato(m.a.g, m.a.g, ModoLeggi);
        QCOMPARE(m.a.g.StatoAssemblea.Stato, -4);

        // The minutes hold the opening, each heading with its notes, the votes of item 1 (400 in
        // favour, 250,5 + 249,5 against), the bare heading of item 2, the deferral of item 3 and
        // the officials' signatures.
        const QByteArray v = m.Verbale();
        QVERIFY(v.startsWith(
            "APERTURA\r\n\r\n\r\n1) Bilancio consuntivo\r\n\r\nDiscussione breve.\r\n"));
        QVERIFY(v.contains("\r\nFavorevoli 1: Rossi (mill.: 400,0000).\r\n"));
        QVERIFY(v.contains("\r\nContrari 2: Bianchi, Verdi (mill.: 500,0000).\r\n"));
        QVERIFY(
            v.contains("\r\nAstenuti : nessuno.\r\n\r\n\r\n2) Comunicazioni dell'amministratore\r\n"
                       "\r\n\r\n3) Lavori sul tetto\r\n\r\n\r\nLa delibera verr\xE0 rinviata"));
        QVERIFY(v.contains("Il Presidente       Il Segretario\r\nRossi               Verdi\r\n"));
        // The bold strings list every heading and every vote label written.
        QCOMPARE(LeggiTuttoIlFile(m.a.g.FileStringheGrassettoTMP),
                 QByteArray("\r\n1) Bilancio consuntivo\r\nFavorevoli\r\nContrari\r\nAstenuti :\r\n"
                            "2) Comunicazioni dell'amministratore\r\n3) Lavori sul tetto\r\n"));
    }

    // Notes are saved only past 20 characters: 21 give a file of 23 bytes, 2 more than the text,
    // and clearing saves the empty note.
    void noteSalvateOgniVentiCaratteri() {
        Assemblea m;
        auto pf = m.Apri();
        FVODG& f = *pf;
        f.TxtNote->setPlainText(QString(20, QLatin1Char('a')));
        QCOMPARE(QFileInfo(m.a.g.FileNoteTMP).size(), 2);
        f.TxtNote->setPlainText(QString(21, QLatin1Char('a')));
        QCOMPARE(QFileInfo(m.a.g.FileNoteTMP).size(), 23);
        f.TxtNote->setPlainText(QString());
        QCOMPARE(QFileInfo(m.a.g.FileNoteTMP).size(), 2);
    }

    // Closing asks for confirmation; "No" keeps the form open, "Si" on the cancel button closes it
    // and keeps the working folder.
    void annullaChiedeConferma() {
        Assemblea m;
        auto pf = m.Apri();
        FVODG& f = *pf;
        f.show();
        m.a.messaggi.Rispondi(RispostaMsg::No);
        f.close();
        QVERIFY(f.isVisible());
        QCOMPARE(m.a.messaggi.mostrati.back().testo,
                 QStringLiteral("I DATI IMPOSTATI FINORA SONO ARCHIVIATI NEL FILE:\r\n\r\n") +
                     m.a.g.FileVerbaleTXT +
                     QStringLiteral("\r\n\r\nSI VUOLE DAVVERO ANNULLARE ?\r\n"));
        QCOMPARE(m.a.messaggi.mostrati.back().stile, 36);
        QCOMPARE(m.a.messaggi.mostrati.back().titolo, QStringLiteral("ANNULLAMENTO ASSEMBLEA"));
        m.a.messaggi.Rispondi(RispostaMsg::Si);
        QTest::mouseClick(f.cmdAvantiAnnulla[1], Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QVERIFY(QFileInfo(m.a.g.CartellaAssembleaInCorso).isDir()); // kept for resumption
    }

    // The first form is destroyed at item 3 without closing, after an abstention and a note of
    // over 20 characters were saved.
    void ripresaAllaVoceInterrotta() {
        Assemblea m;
        {
            auto pf = m.Apri();
            FVODG& f = *pf;
            f.optUnanimita[1]->setChecked(true);
            f.Unanimita();
            f.Avanti();
            f.Avanti();
            m.Premi(f, 2, FVODG::ColAs);
            f.TxtNote->setPlainText(QStringLiteral("Nota lunga abbastanza da essere salvata."));
        }
        // The program stopped: everything comes back from the working folder.
        AmbienteProva dopo;
        // A fresh environment on the same program path and working folder, marked as to be
        // reloaded.
        dopo.g.ImpostaPercorsi(m.a.g.PercorsoProgramma);
        dopo.g.CartellaAssembleaInCorso = m.a.g.CartellaAssembleaInCorso;
        dopo.g.ImpostaFileAssembleaInCorso();
        dopo.g.ImpostaFileVerbale(m.a.g.NomeVerbale);
        dopo.g.RipresaInCorso = StatoRipresa::DaRicaricare;
        AssembleaInCorso ripresa(dopo.messaggi, dopo.g.disco, QStringLiteral(","));
        // Resumption rebuilds the meeting from the folder with no difference from the one left
        // behind and clears the reload mark.
        QVERIFY(RiprendiAssemblea(dopo.g.Catena(), ripresa));
        QCOMPARE(ripresa.DifferenzaDa(m.assemblea), QString());
        QCOMPARE(dopo.g.RipresaInCorso, StatoRipresa::Nessuna);
        // The restart notice enters the minutes once.
        ScriviAvvisoRiavvio(dopo.g, dopo.g);
        LeggiScriviODG(dopo.g, ModoLeggi, ripresa.Stato().PercorsoODG.Pulito(), dopo.g.VociODG);
        ripresa.ImpostaODG(dopo.g.VociODG);
        // Built without services, the resumed form opens at item 3 with its vote, colour and note
        // restored.
        FVODG f(ripresa, dopo.messaggi, dopo.g.Clic());
        QCOMPARE(f.VoceInVotazione(), 3);
        QCOMPARE(f.TxtNumeroODG->text(), QStringLiteral("3)"));
        QCOMPARE(f.cmdAvantiAnnulla[0]->text().remove(QLatin1Char('&')), QStringLiteral("Fine"));
        QCOMPARE(ripresa.Presente(2).Voto.Pulito(), QStringLiteral("A"));
        QCOMPARE(f.MSFlexGrid1->Stile(2, FVODG::ColAs).sfondo, QColor(255, 255, 0));
        QCOMPARE(f.TxtNote->toPlainText(),
                 QStringLiteral("Nota lunga abbastanza da essere salvata."));
        QCOMPARE(f.MSFlexGrid1->Testo(1, FVODG::ColD), QStringLiteral("X"));
        QCOMPARE(ripresa.StringheGrassetto().n(), 2); // the two headings
        QCOMPARE(m.Verbale().count("Il programma non \xE8 stato chiuso correttamente"), 1);
    }

    // The proxy window of holder 1 lists one represented owner; pressing its name keeps the
    // abstention, the "No" cell sets "N", and the holder's own vote stays untouched.
    void votiPerDelega() {
        Assemblea m;
        auto pf = m.Apri();
        FVODG& f = *pf;
        m.assemblea.Vota(2, TipoVoto::Astenuto);
        FVD d(m.assemblea, 1, m.a.messaggi, m.a.g.Clic());
        QCOMPARE(d.MSFlexGrid1->Righe(), 2);
        QCOMPARE(d.MSFlexGrid1->Testo(1, FVD::ColNumero), QStringLiteral("2"));
        QCOMPARE(d.MSFlexGrid1->Stile(1, FVD::ColAs).sfondo, QColor(255, 255, 0));
        m.a.orologio.secondi += 1;
        Q_EMIT d.MSFlexGrid1->Clic(1, FVD::ColNome);
        QCOMPARE(m.Voto(2), QStringLiteral("A"));
        m.a.orologio.secondi += 1;
        Q_EMIT d.MSFlexGrid1->Clic(1, FVD::ColNo);
        QCOMPARE(m.Voto(2), QStringLiteral("N"));
        QCOMPARE(m.Voto(1), QString()); // the holder's own vote stays
        QVERIFY(d.cmdAvantiAnnulla[0]->isDefault());

        // From the voting grid: the name of a holder opens his window under the row.
        QuandoModale([](QWidget* w) {
            auto* dv = qobject_cast<FVD*>(w);
            QVERIFY(dv);
            QTest::keyClick(dv, Qt::Key_Return);
        });
        m.Premi(f, 1, FVODG::ColNome);
        // Once that window closes, the grid shows the proxy's vote and its 250,5 against.
        QCOMPARE(f.MSFlexGrid1->Stile(2, FVODG::ColNo).sfondo, QColor(192, 0, 0));
        QCOMPARE(f.txtContrari->text(), QStringLiteral("250,5000"));
    }

    // The third callback makes owner 3 arrive; AggiungiTogli then appends the time, the arrival
    // and the new total, 1000, on a new line of the notes and saves them.
    void variazioniNelleNote() {
        Assemblea m;
        m.a.orologio.adesso = QDateTime(QDate(2026, 12, 22), QTime(10, 30, 15));
        auto pf = m.Apri({{}, {}, [&](QWidget*) { m.assemblea.Arriva(3); }});
        FVODG& f = *pf;
        f.TxtNote->setPlainText(QStringLiteral("Prima nota"));
        f.AggiungiTogli();
        QCOMPARE(f.TxtNote->toPlainText(),
                 QStringLiteral("Prima nota\nAlle ore 10:30 interviene Neri. I millesimi "
                                "diventano: 1000,0000"));
        QCOMPARE(f.MSFlexGrid1->Righe(), 5);
        QString salvate;
        LeggiScriviNoteTMP(m.a.g, m.a.g, ModoLeggi, salvate);
        QVERIFY(salvate.endsWith(QStringLiteral("1000,0000")));
    }

    // On a system set to a 12-hour clock too, the hour is written on 24 hours.
    void variazioniDallaFinestraDellePresenze() {
        // The default locale goes to a 12-hour country and is put back by the scope guard even
        // when a check fails.
        Assemblea m;
        m.a.orologio.adesso = QDateTime(QDate(2026, 12, 22), QTime(23, 5));
        const QLocale prima;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto rimetti = qScopeGuard([&prima] { QLocale::setDefault(prima); });
        // Each press in the attendance window advances the clock one second to pass the click
        // guard.
        auto premi = [&m](FMP& w, int riga, int colonna) {
            m.a.orologio.secondi += 1;
            w.PremutoSullaGriglia(riga, colonna, Qt::LeftButton);
        };
        auto pf = m.Apri({{}, {}, [&](QWidget* genitore) {
                              FMP w(m.assemblea, m.a.messaggi, m.a.g.Clic(), genitore);
                              QCOMPARE(w.MSFlexGrid1->Righe(), 5);
                              QCOMPARE(w.MSFlexGrid1->Testo(2, ColonnaPresenze::Presenza),
                                       QStringLiteral("Delega"));
                              premi(w, 3, ColonnaPresenze::Nome); // Neri arrives
                              QCOMPARE(w.MSFlexGrid1->Testo(3, ColonnaPresenze::Presenza),
                                       QStringLiteral("Si"));
                              // Rossi leaves: he holds Bianchi's proxy.
                              m.a.messaggi.Rispondi(RispostaMsg::Si);
                              // Confirmed, a holder's leaving makes him and the owner he
                              // represents absent and removes the proxy.
                              premi(w, 1, ColonnaPresenze::Nome);
                              QCOMPARE(m.a.messaggi.mostrati.back().titolo,
                                       QStringLiteral("ANNULLA PRESENZA DELEGATO"));
                              QCOMPARE(m.assemblea.Presente(1).Presenza, int16_t(Assente));
                              QCOMPARE(m.assemblea.Presente(2).Presenza, int16_t(Assente));
                              QCOMPARE(m.assemblea.Deleghe().n(), 0);
                              w.Conferma();
                          }});
        FVODG& f = *pf;
        f.AggiungiTogli();
        // The note lists both changes in order; the total becomes 349,5, the arriving 100 plus the
        // 249,5 still present.
        QCOMPARE(f.TxtNote->toPlainText(),
                 QStringLiteral("Alle ore 23:05 interviene Neri; abbandona Rossi (avente delega di "
                                "Bianchi). I millesimi diventano: 349,5000"));
        QCOMPARE(f.MSFlexGrid1->Righe(), 3);
        Elenco<Presente> salvati;
        LeggiScriviPresenti(m.a.g, m.a.g, ModoLeggi, salvati);
        QCOMPARE(salvati[3].Presenza, int16_t(PresenteDiPersona));
    }

    // Closing the attendance window cancels its changes: the withdrawn proxy returns in memory,
    // the proxies file keeps its bytes and no note is written.
    void annullaDelleVariazioniRestituisceTutto() {
        Assemblea m;
        const QByteArray deleghe = LeggiTuttoIlFile(m.a.g.FileDeleghe);
        auto pf = m.Apri(
            {{}, {}, [&](QWidget* genitore) {
                 FMP w(m.assemblea, m.a.messaggi, m.a.g.Clic(), genitore);
                 w.show();
                 // Bianchi's proxy withdrawn: he attends in person.
                 m.a.orologio.secondi += 1;
                 m.a.messaggi.Rispondi(RispostaMsg::Si);
                 w.PremutoSullaGriglia(2, ColonnaPresenze::Nome, Qt::LeftButton);
                 QCOMPARE(m.a.messaggi.mostrati.back().testo,
                          QStringLiteral("ANNULLO LA DELEGA DI\r\n\r\nBianchi\r\nA\r\n\r\nRossi?"));
                 QCOMPARE(m.assemblea.Presente(2).Presenza, int16_t(PresenteDiPersona));
                 // On disk only when the step ends.
                 QCOMPARE(m.assemblea.Deleghe().n(), 0);
                 w.close(); // the close box is "Annulla"
             }});
        FVODG& f = *pf;
        f.AggiungiTogli();
        QCOMPARE(m.assemblea.Presente(2).Presenza, int16_t(Rappresentato));
        QCOMPARE(m.assemblea.Deleghe().n(), 1);
        QCOMPARE(LeggiTuttoIlFile(m.a.g.FileDeleghe), deleghe);
        QCOMPARE(f.TxtNote->toPlainText(), QString());
    }

    // Arriving and leaving within one opening cancel out: the owner ends absent and no note is
    // written.
    void arrivoEUscitaNellaStessaAperturaNonScrivonoNulla() {
        Assemblea m;
        auto pf = m.Apri({{}, {}, [&](QWidget* genitore) {
                              FMP w(m.assemblea, m.a.messaggi, m.a.g.Clic(), genitore);
                              for (int volta = 0; volta < 2; ++volta) {
                                  m.a.orologio.secondi += 1;
                                  w.PremutoSullaGriglia(3, ColonnaPresenze::Nome, Qt::LeftButton);
                              }
                              QCOMPARE(m.assemblea.Presente(3).Presenza, int16_t(Assente));
                              w.Conferma();
                          }});
        FVODG& f = *pf;
        f.AggiungiTogli();
        QCOMPARE(f.TxtNote->toPlainText(), QString());
    }

    // The panel judges the votes as they come and never blocks the voting; ordinary needs 2 of 3
    // attendees and 333,3334 of value, so 400 alone passes value only and adding 249,5 passes
    // both.
    void laMaggioranzaSeguiIVotiENonFermaNulla() {
        Assemblea m;
        {
            auto pf = m.Apri();
            FVODG& f = *pf;
            PannelloMaggioranza* p = f.fraMaggioranza;
            QCOMPARE(p->MaggioranzaCorrente(), Maggioranza::Ordinaria);
            // At rest until a vote is given: no verdict, no colour.
            QCOMPARE(p->lblEsito->text(), QStringLiteral("in attesa del voto"));
            QVERIFY(p->InAttesa());
            QCOMPARE(p->lblEsitoTeste->text(), QString());
            m.Premi(f, 1, FVODG::ColSi); // Rossi, 400 millesimi
            QCOMPARE(p->lblTeste->text(),
                     QStringLiteral("Favorevoli 1 su 3 intervenuti (almeno 2)"));
            QCOMPARE(p->lblValore->text(),
                     QStringLiteral("Millesimi 400,0000 su 1000,0000 (almeno 333,3334)"));
            QVERIFY(!p->Raggiunta());
            // Each test its own verdict.
            QCOMPARE(p->lblEsito->text(), QStringLiteral("NON RAGGIUNTA"));
            QCOMPARE(p->lblEsitoTeste->text(), QStringLiteral("per teste: non raggiunta"));
            QCOMPARE(p->lblEsitoValore->text(), QStringLiteral("per millesimi: raggiunta"));
            QCOMPARE(p->lblAvviso->text(), QString());
            m.Premi(f, 3, FVODG::ColSi); // Verdi
            QCOMPARE(p->lblEsito->text(), QStringLiteral("RAGGIUNTA"));

            // Innovations ask two thirds of the value: 649,5 is not enough.
            m.ScegliMaggioranza(f, Maggioranza::Innovazioni);
            QCOMPARE(p->lblValore->text(),
                     QStringLiteral("Millesimi 649,5000 su 1000,0000 (almeno 666,6667)"));
            QCOMPARE(p->lblEsito->text(), QStringLiteral("NON RAGGIUNTA"));
            // The choice is stored for item 1 at once, in the working folder.
            QCOMPARE(MaggioranzaScelta(m.a.g.CartellaAssembleaInCorso, 1, m.a.g.VociODG[1]),
                     Maggioranza::Innovazioni);
            // Advice only: every command stays as the voting wants it.
            for (QPushButton* b : {f.cmdAvantiAnnulla[0], f.cmdAvantiAnnulla[1], f.cmdModODG,
                                   f.cmdManca, f.CmdAggiungiTogli, f.CmdUnanimita, f.CmdRimanenti})
                QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
            // 400 + 249,5 + 250,5 makes 900, above two thirds.
            m.Premi(f, 2, FVODG::ColSi); // Bianchi by proxy: 900 millesimi
            QVERIFY(p->Raggiunta());

            // Quorum declared missing: nothing to judge.
            f.Manca();
            // With the quorum missing the chooser is disabled and the verdict blank; pressing
            // again restores the verdict.
            QVERIFY(!p->cboMaggioranza->isEnabled());
            QCOMPARE(p->lblEsito->text(), QString());
            f.Manca();
            QCOMPARE(p->lblEsito->text(), QStringLiteral("RAGGIUNTA"));
        }
        // Opened again at the same item, the choice is still there.
        auto pf = m.Apri();
        FVODG& f = *pf;
        // A new form on the same item reads the stored choice back.
        QCOMPARE(f.fraMaggioranza->MaggioranzaCorrente(), Maggioranza::Innovazioni);
        QVERIFY(f.fraMaggioranza->Raggiunta());
        f.Avanti();
        // Not put to the vote: the chooser rests; the next item starts from the default.
        QVERIFY(!f.fraMaggioranza->cboMaggioranza->isEnabled());
        f.Avanti();
        // Item 3 has no stored choice, so it starts ordinary and with no votes.
        QCOMPARE(f.fraMaggioranza->MaggioranzaCorrente(), Maggioranza::Ordinaria);
        QCOMPARE(f.fraMaggioranza->lblTeste->text(),
                 QStringLiteral("Favorevoli 0 su 3 intervenuti (almeno 2)"));
    }

    void laMaggioranzaNonToccaVerbaleNeFileDiLavoro() {
        // The same meeting twice, the second with majorities chosen: the minutes and the
        // working files are the same bytes; only the choices' own file is added.
        auto esegui = [](Assemblea& m, bool scegli) {
            // Both runs cast the same votes: owner 4 against, the rest by option 1, then unanimity
            // on item 3.
            auto pf = m.Apri();
            FVODG& f = *pf;
            if (scegli) m.ScegliMaggioranza(f, Maggioranza::Unanimita);
            m.Premi(f, 3, FVODG::ColNo);
            f.optVotiRimanenti[1]->setChecked(true);
            f.Rimanenti();
            f.Avanti();
            f.Avanti();
            if (scegli) m.ScegliMaggioranza(f, Maggioranza::DestinazioneUso);
            f.Unanimita();
            f.Avanti();
            QVERIFY(!f.isVisible());
        };
        Assemblea senza;
        esegui(senza, false);
        Assemblea con;
        esegui(con, true);
        QMap<QString, QByteArray> scelte = con.FileDellAssemblea();
        // Only the choices' file differs; once it is removed, folders and minutes match.
        QVERIFY(scelte.remove(QStringLiteral("Maggioranze.txt")) == 1);
        QCOMPARE(scelte, senza.FileDellAssemblea());
        QVERIFY(scelte.value(QStringLiteral("verbale")).contains("\r\n3) Lavori sul tetto\r\n"));
    }

    void laMaggioranzaNelVerbaleQuandoLAssembleaLoChiede() {
        // The agenda's majorities in the working folder: the first item ordinary, the third a
        // change of use; with the minutes' option on, each voted item gets its line, the
        // third also the declaration of art. 1117-ter. Without it, the same minutes as ever.
        auto esegui = [](Assemblea& m, bool nelVerbale) {
            // The agenda's majorities file is written before the form opens, so the third item
            // starts from it.
            MaggioranzeODG odg;
            odg.voci.append({3, ImprontaVoce(QStringLiteral("Lavori sul tetto")),
                             Maggioranza::DestinazioneUso});
            odg.nelVerbale = nelVerbale;
            ScriviTuttoIlFile(FileMaggioranzeODG(m.a.g.CartellaAssembleaInCorso),
                              BytesMaggioranzeODG(odg));
            auto pf = m.Apri();
            FVODG& f = *pf;
            QCOMPARE(f.fraMaggioranza->MaggioranzaCorrente(), Maggioranza::Ordinaria);
            m.Premi(f, 1, FVODG::ColSi); // Rossi, 400
            m.Premi(f, 2, FVODG::ColNo); // Bianchi by proxy, 250,5
            m.Premi(f, 3, FVODG::ColSi); // Verdi, 249,5
            f.Avanti();
            f.Avanti();
            // The agenda's choice is where the item starts from.
            QCOMPARE(f.fraMaggioranza->MaggioranzaCorrente(), Maggioranza::DestinazioneUso);
            f.Unanimita();
            f.Avanti();
            QVERIFY(!f.isVisible());
        };
        Assemblea senza;
        esegui(senza, false);
        Assemblea con;
        esegui(con, true);
        // The minutes without the option, with the golden lines added after the result of each
        // item voted and nowhere else.
        const QByteArray righe =
            LeggiTuttoIlFile(QStringLiteral(ZELMORA_DATI_TEST "/meeting/righe_maggioranza.txt"));
        // The golden file holds one block per voted item, each starting with CRLF and "Maggioranza
        // "; searching from 1 finds the start of the second.
        const qsizetype seconda = righe.indexOf("\r\nMaggioranza ", 1);
        QVERIFY(righe.startsWith("\r\nMaggioranza ") && seconda > 0);
        QByteArray attese = senza.Verbale();
        const QByteArray fine1 = "Astenuti : nessuno.\r\n";
        const QByteArray fine3 = "approva.\r\n";
        // Expected minutes: the first block goes after item 1's abstentions line, the second after
        // the first "approva." that follows it, which closes item 3.
        const qsizetype dopo1 = attese.indexOf(fine1) + fine1.size();
        attese.insert(dopo1, righe.left(seconda));
        const qsizetype dopo3 = attese.indexOf(fine3, dopo1) + fine3.size();
        attese.insert(dopo3, righe.mid(seconda));
        QCOMPARE(con.Verbale(), attese);
        // The bold strings gain the label of each line.
        QCOMPARE(con.assemblea.StringheGrassetto().n(),
                 senza.assemblea.StringheGrassetto().n() + 2);

        // The votes' summary kept beside the minutes, item by item.
        const QList<VotazioneVoce> voti =
            VotazioniDaBytes(LeggiTuttoIlFile(FileVotazioni(con.a.g.FileVerbaleTXT)));
        // Item 2 is not voted, so there are two entries; values are in ten-thousandths, 250,5
        // being 2505000.
        QCOMPARE(voti.size(), 2);
        QCOMPARE(voti[0].numero, QStringLiteral("1)"));
        QCOMPARE(voti[0].voti.size(), 3);
        QCOMPARE(voti[0].voti[1].nome, QStringLiteral("Bianchi"));
        QCOMPARE(voti[0].voti[1].voto, 'N');
        QCOMPARE(voti[0].voti[1].valore, int64_t(2505000));
        QVERIFY(voti[0].testeRaggiunta && voti[0].valoreRaggiunta);
        QCOMPARE(voti[1].maggioranza, static_cast<int>(Maggioranza::DestinazioneUso));
        // Four fifths of 4 owners is 3,2, so all 4 are needed.
        QVERIFY(!voti[1].testeRaggiunta); // 3 of 4 participants, four fifths not reached
    }

    void limitiDelleDelegheNellaFinestraDellePresenze() {
        // Twenty-one owners: Rossi, who holds Bianchi's proxy (250,5 of 1170), may represent
        // at most a fifth of the value, 234 millesimi.
        Assemblea m(17);
        // The next modal window, the delegate chooser, selects the holder in Combo1 and presses
        // its set button; then the Delegato cell of owner 3's row is pressed.
        auto delegaARossi = [&m](FMP& w) {
            QuandoModale([](QWidget* d) {
                auto* combo = Figlio<ComboSemplice>(d, QStringLiteral("Combo1"));
                QVERIFY(combo);
                combo->Seleziona(
                    combo->Lista()->row(combo->Lista()->findItems("Rossi", Qt::MatchExactly)[0]));
                Figlio<QPushButton>(d, QStringLiteral("cmdImpostaDelegato_0"))->click();
            });
            m.a.orologio.secondi += 1;
            w.PremutoSullaGriglia(3, ColonnaPresenze::Delegato, Qt::LeftButton); // Neri
        };
        auto pf =
            m.Apri({{}, {}, [&](QWidget* genitore) {
                        FMP w(m.assemblea, m.a.messaggi, m.a.g.Clic(), genitore);
                        // The first warning is refused: over the limits the proxy is not recorded.
                        m.a.messaggi.Rispondi(RispostaMsg::No);
                        delegaARossi(w);
                        const MessaggioMostrato avviso = m.a.messaggi.mostrati.back();
                        // Worked limits: a fifth of 21 owners rounds down to 4, a fifth of 1170 is
                        // 234, and 250,5 + 100 makes 350,5.
                        QCOMPARE(avviso.titolo, QStringLiteral("LIMITI DELLE DELEGHE (ART. 67)"));
                        QCOMPARE(avviso.stile, StileMsg::SiNo + StileMsg::Esclamazione);
                        QVERIFY(avviso.testo.startsWith(
                            QStringLiteral("CON QUESTA DELEGA\r\nRossi\r\nRAPPRESENTEREBBE 2 "
                                           "CONDÒMINI SU 21 (AL MASSIMO 4)\r\nE 350,5000 "
                                           "MILLESIMI SU 1170,0000 (AL MASSIMO 234,0000).")));
                        QCOMPARE(m.assemblea.Presente(3).Presenza, int16_t(Assente));
                        QCOMPARE(m.assemblea.Deleghe().n(), 1);
                        // Confirmed, the proxy is recorded all the same.
                        m.a.messaggi.Rispondi(RispostaMsg::Si);
                        delegaARossi(w);
                        // Accepted, the proxy is recorded and marked as beyond the limits.
                        QCOMPARE(m.assemblea.Presente(3).Presenza, int16_t(Rappresentato));
                        QCOMPARE(m.assemblea.Deleghe().n(), 2);
                        // Marked, and the grid says so on his delegate's cell.
                        QVERIFY(m.assemblea.OltreLimiti(3));
                        // Model rows are zero-based: index 2 is owner 3's row, which carries the
                        // tooltip; the holder's row 0 does not.
                        QCOMPARE(w.Modello()
                                     ->data(w.Modello()->index(2, ColonnaPresenze::Delegato),
                                            Qt::ToolTipRole)
                                     .toString(),
                                 QString::fromUtf8(TestoDelegaOltreLimiti));
                        QCOMPARE(w.Modello()
                                     ->data(w.Modello()->index(0, ColonnaPresenze::Delegato),
                                            Qt::ToolTipRole)
                                     .toString(),
                                 QString());
                        w.Conferma();
                    }});
        FVODG& f = *pf;
        f.AggiungiTogli();
        // Only the two limit warnings were shown; the grid gains owner 3, now represented.
        QCOMPARE(m.a.messaggi.mostrati.size(), size_t(2));
        QCOMPARE(f.MSFlexGrid1->Righe(), 5);
    }
};

// Runs every private slot as a test; the moc include is needed because the Q_OBJECT class is
// defined in this file.
QTEST_MAIN(ProvaFVODG)
#include "test_fvodg.moc"
