// The minutes editor, offscreen: opening, bold strings, toolbar, clipboard, printing, archiving.
#include "AccessoFile.h"
#include "FVA.h"
#include "MSQRV.h"
#include "RtfLettore.h"
#include "Stampa.h"
#include "Supporto.h"
#include "SupportoFinestre.h"
#include "Testo1252.h"
#include "TestoRicco.h"
#include "Twips.h"
#include "VerbalePdf.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

namespace {

// The minutes text used by every test: CRLF line endings, blank lines, runs of double spaces and
// the accented letters in "più", "città" and "perché". These reach the cp1252 reader, the RTF
// writer and the PDF checks.
const char* const kVerbale =
    "\r\n"
    "VERBALE DI ASSEMBLEA ORDINARIA DEL CONDOMINIO\r\n"
    "\r\n"
    "L'anno 2001 il giorno 22 del mese di dicembre alle ore 21,00  presso  lo\r\n"
    "studio  dell'amministratore, si  è  riunita in  seconda  convocazione la\r\n"
    "assemblea  dei  condomini  del  condominio  Esempio  di  via  Roma  10.\r\n"
    "\r\n"
    "                             ORDINE DEL GIORNO\r\n"
    "\r\n"
    "\r\n"
    "1) Approvazione del rendiconto: spese di pulizia e più servizi\r\n"
    "Favorevoli 2: Rossi Mario, Bianchi Anna (mill.: 250,0000).\r\n"
    "Contrari 1: Verdi Luigi (mill.: 100,0000).\r\n"
    "Astenuti: nessuno.\r\n"
    "\r\n"
    "\r\n"
    "2) Varie ed eventuali, città e perché\r\n"
    "Favorevoli 3: Rossi Mario, Bianchi Anna, Verdi Luigi (mill.: 350,0000).\r\n";

// Builds a fresh setup for one test: the minutes folders, a working folder for the meeting in
// progress, a state file, the minutes text on disk and the list of bold strings. Each test creates
// its own, so no files carry over from one test to the next.
struct Ambiente {
    Ambiente() {
        // Any message box that the test has not answered in advance fails the test at once. Tests
        // that expect a message call Rispondi before the action that shows it.
        a.messaggi.SuInatteso = [](const MessaggioMostrato& m) {
            QFAIL(qPrintable(QStringLiteral("Messaggio inatteso: ") + m.testo));
        };
        Globali& g = a.g;
        QDir().mkpath(g.CartellaVerbali);
        // This sets the minutes file names that later checks read back, such as FileVerbaleTXT,
        // FileVerbaleRTF and NomeVerbale, so it must run before the working folder path is built
        // from NomeVerbale.
        g.ImpostaFileVerbale(QStringLiteral("Verbale_22-12-2001 Esempio"));
        g.CartellaAssembleaInCorso = g.CartellaInCorso + QLatin1Char('/') + g.NomeVerbale;
        // Called after CartellaAssembleaInCorso is set, because it derives the in-progress file
        // paths, FileStato among them, from that folder.
        g.ImpostaFileAssembleaInCorso();
        QDir().mkpath(g.CartellaAssembleaInCorso);
        // The state file only has to exist. The failure tests check that it is still there after
        // an archive that could not complete.
        ScriviTuttoIlFile(g.FileStato, QByteArray(130, ' '));
        // Stored in cp1252 because that is the encoding the editor decodes when it loads the text
        // file.
        ScriviTuttoIlFile(g.FileVerbaleTXT, ACp1252(QString::fromUtf8(kVerbale)));
        // The order matters: the editor searches for each string after the match of the one
        // before, which is why "Favorevoli" appears twice and both occurrences become bold.
        for (const char* s :
             {"", "VERBALE DI ASSEMBLEA ORDINARIA DEL CONDOMINIO", "ORDINE DEL GIORNO",
              "1) Approvazione del rendiconto: spese di pulizia e più servizi", "Favorevoli",
              "Contrari", "Astenuti: ", "2) Varie ed eventuali, città e perché", "Favorevoli"})
            g.StringheGrassetto.Aggiungi(QString::fromUtf8(s));
    }
    // Holds the globals, the message recorder (messaggi) and the fault injector (guasti) that the
    // tests drive.
    AmbienteProva a;
};

// The runs of bold text, in order.
QStringList Grassetti(const QTextDocument* d) {
    // Each run joins adjacent bold fragments into one string. A run ends at the first fragment
    // that is not bold or at the end of its block.
    QStringList runs;
    QString corrente;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Any weight heavier than Medium counts as bold, so both DemiBold and Bold qualify.
            if (f.charFormat().fontWeight() > QFont::Medium) {
                corrente += f.text();
            } else if (!corrente.isEmpty()) {
                runs << corrente;
                corrente.clear();
            }
        }
        // Closes a run at the end of each block, so two bold lines in a row give two entries, not
        // one joined string.
        if (!corrente.isEmpty()) {
            runs << corrente;
            corrente.clear();
        }
    }
    return runs;
}

// Returns the offset in the plain text, or -1 if the text is absent. Each block break counts as
// one character, so the offset can be used directly as a cursor position in Seleziona.
int Posizione(const FVA& w, const char* testo) {
    return static_cast<int>(
        w.RichTextBox1->document()->toPlainText().indexOf(QString::fromUtf8(testo)));
}

// Removes CR and folds every run of spaces or tabs into one space. This lets layout-dependent
// output from pdftotext or unrtf match the fixture. For example, "ore 21,00  presso  lo\r\n"
// becomes "ore 21,00 presso lo\n".
QString Piegato(QString s) {
    s.remove(QLatin1Char('\r'));
    s.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return s;
}

} // namespace

// QTest runs each private slot as a separate test, in the order declared.
class ProvaFVA : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void AperturaMisureEComandi();
    void GrassettiInOrdine();
    void GrassettoSuSelezioneMistaNonCambiaNulla();
    void AppuntiPrivatiEIncollaCheConservaIFormati();
    void AllineamentoECaratteri();
    void CombinazioniIgnoranoLaTastiera();
    void FineArchiviaECancellaLaCartella();
    void ChiusuraDallaCrocettaFaComeFine();
    void ScritturaRtfFallitaTieneTutto();
    void FineArchiviaIlPdfAComeLaStampa();
    void ScritturaPdfFallitaTieneTutto();
    void VerbaleMancante();
    void RipresaRileggeGrassettiEAggiungeAvviso();
    void RipresaApreIlPiuRecente();
    void StampaSuPdf();
    void PdfSenzaRigheRipetuteEConINumeriDiPagina();
    void StampaAnnullataOFallita();
    void UnrtfConcordaConIlNostroRtf();
};

void ProvaFVA::AperturaMisureEComandi() {
    Ambiente amb;
    FVA w(ConsegnaVerbaleDi(amb.a.g, amb.a.g), *amb.a.g.messaggi, amb.a.g.disco, amb.a.g.Clic());
    QCOMPARE(w.objectName(), QStringLiteral("FVA"));
    QVERIFY(!w.windowTitle().isEmpty());
    // At least an A4 width, whatever the screen.
    QCOMPARE(w.width(), Px(11907));
    QCOMPARE(w.pos(), QPoint(0, 0));
    // The editor sits 56.7 twips from the left and 567 twips from the top. It is 226.8 twips
    // narrower than the window.
    const QRect e = w.RichTextBox1->geometry();
    QCOMPARE(e.left(), Px(56.7));
    QCOMPARE(e.top(), Px(567));
    QCOMPARE(e.width(), Px(11907 - 226.8));
    // The right margin is the editor width converted back to twips, minus 850.5. With the width
    // derived as above, this fixes the wrap column independently of the screen.
    QCOMPARE(w.RichTextBox1->RightMargin(), TwipsDaPx(e.width()) - 850.5);
    QCOMPARE(w.RichTextBox1->lineWrapMode(), QTextEdit::FixedPixelWidth);
    w.RichTextBox1->selectAll();
    QVERIFY(w.RichTextBox1->SelIndent().has_value());
    // Every paragraph carries an indent of about 850.5 twips. The tolerance of 1 absorbs rounding
    // through pixels.
    QVERIFY(qAbs(*w.RichTextBox1->SelIndent() - 850.5) < 1);
    // characterCount counts the final paragraph separator, which cannot be selected, hence the
    // minus 1.
    QCOMPARE(w.RichTextBox1->SelLength(), w.RichTextBox1->document()->characterCount() - 1);
    w.RichTextBox1->Seleziona(0, 0);

    QPushButton* stampa = w.cmdStampaFine[FVA::Stampa];
    QPushButton* fine = w.cmdStampaFine[FVA::Fine];
    QCOMPARE(stampa->text(), QStringLiteral("STAMPA"));
    QCOMPARE(fine->text(), QStringLiteral("FINE"));
    QCOMPARE(stampa->size(), QSize(Px(1335), Px(495)));
    QCOMPARE(stampa->x(), Px(113.4));
    // The right edge of FINE lines up with 113.4 plus the editor width in twips. The tolerance of
    // one pixel allows for Px rounding on each side.
    QVERIFY(qAbs(fine->geometry().right() + 1 - Px(113.4 + 11907 - 226.8)) <= 1);
    // The button row's y is derived from the window height: 567 plus (height in twips minus 1701)
    // plus 170.1.
    QCOMPARE(stampa->y(), Px(567 + (TwipsDaPx(w.height()) - 1701) + 170.1));
    QCOMPARE(stampa->cursor().shape(), Qt::PointingHandCursor);

    // Twelve entries with their keys, separators and tooltips.
    const QStringList chiavi = {"Taglia",    "Copia",   "Incolla",      "",
                                "Grassetto", "Corsivo", "Sottolineato", "",
                                "Sinistra",  "Centro",  "Destra",       ""};
    const QStringList suggerimenti = {"Taglia",
                                      "Copia",
                                      "Incolla",
                                      "",
                                      "Grassetto",
                                      "Corsivo",
                                      "Sottolinea",
                                      "",
                                      "Allinea a sinistra",
                                      "Alinea al centro",
                                      "Allinea a destra",
                                      ""};
    QCOMPARE(w.tbToolBar->Conta(), 12);
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(w.tbToolBar->Chiave(i), chiavi[i]);
        if (chiavi[i].isEmpty()) {
            QCOMPARE(w.tbToolBar->StileVoce(i), BarraStrumenti::Stile::Separatore);
            continue;
        }
        QToolButton* b = w.tbToolBar->Pulsante(chiavi[i]);
        QCOMPARE(b->toolTip(), suggerimenti[i]);
        QVERIFY(!b->icon().isNull());
        QVERIFY(b->geometry().right() < w.cmbFonts->x());
    }
    // The image list holds 14 icons, more than the nine buttons use.
    QCOMPARE(w.imlToolbarIcons->Chiavi().size(), 14);
    // With no selection, cut and copy are disabled. Paste is also disabled because the editor's
    // own clipboard is still empty.
    QVERIFY(!w.tbToolBar->Abilitato("Taglia"));
    QVERIFY(!w.tbToolBar->Abilitato("Copia"));
    QVERIFY(!w.tbToolBar->Abilitato("Incolla"));
    QCOMPARE(w.tbToolBar->Valore("Sinistra"), StatoPulsante::Premuto);

    QCOMPARE(w.cmbFonts->geometry().topLeft(), QPoint(Px(3480), 0));
    QCOMPARE(w.cmbFonts->width(), Px(1984));
    QCOMPARE(w.cmbAltezzaCaratteri->geometry().topLeft(), QPoint(Px(5520), Px(22)));
    QVERIFY(w.cmbFonts->count() > 0);
    QStringList dimensioni;
    for (int i = 0; i < w.cmbAltezzaCaratteri->count(); ++i)
        dimensioni << w.cmbAltezzaCaratteri->itemText(i);
    // Fixed size list in ascending order. The cursor at offset 0 reads size 10.
    QCOMPARE(dimensioni.join(' '), QStringLiteral("8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72"));
    // The selection's font and size are shown.
    w.RichTextBox1->Seleziona(0, 0);
    QCOMPARE(w.cmbAltezzaCaratteri->currentText(), QStringLiteral("10"));
    QCOMPARE(w.cmbFonts->currentText(), w.RichTextBox1->document()->defaultFont().family());
    QCOMPARE(amb.a.messaggi.mostrati.size(), size_t(0));
}

void ProvaFVA::GrassettiInOrdine() {
    Ambiente amb;
    Globali& g = amb.a.g;
    // A string missing from the text does not stop the later ones.
    g.StringheGrassetto.Inserisci(3, QStringLiteral("QUESTO NON C'E'"));
    FVA w(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
    const QStringList attesi = {"VERBALE DI ASSEMBLEA ORDINARIA DEL CONDOMINIO",
                                "ORDINE DEL GIORNO",
                                "1) Approvazione del rendiconto: spese di pulizia e più servizi",
                                "Favorevoli",
                                "Contrari",
                                "Astenuti: ",
                                "2) Varie ed eventuali, città e perché",
                                "Favorevoli"};
    QCOMPARE(Grassetti(w.RichTextBox1->document()), attesi);
    // "Favorevoli" occurs twice: each one after the previous string found.
    const QString testo = w.RichTextBox1->document()->toPlainText();
    const int secondo = static_cast<int>(testo.lastIndexOf(QStringLiteral("Favorevoli")));
    QTextCursor c(w.RichTextBox1->document());
    // A cursor reports the format of the character before it, so secondo + 1 reads the "F" of the
    // second "Favorevoli".
    c.setPosition(secondo + 1);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));

    // Case does not matter and a string may lie inside a word.
    g.StringheGrassetto.Svuota();
    g.StringheGrassetto.Aggiungi(QStringLiteral("verbale di"));
    // "ENDICONT" matches inside "rendiconto", and the run keeps the document's case, giving
    // "endicont".
    g.StringheGrassetto.Aggiungi(QStringLiteral("ENDICONT"));
    FVA altro(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
    QCOMPARE(Grassetti(altro.RichTextBox1->document()), QStringList({"VERBALE DI", "endicont"}));
    // Loading sets the formats, and is not an edit to undo.
    QVERIFY(!altro.RichTextBox1->document()->isUndoAvailable());
    QCOMPARE(altro.RichTextBox1->SelStart(), 0);
    QCOMPARE(altro.RichTextBox1->SelLength(), 0);
}

void ProvaFVA::GrassettoSuSelezioneMistaNonCambiaNulla() {
    Ambiente amb;
    FVA w(ConsegnaVerbaleDi(amb.a.g, amb.a.g), *amb.a.g.messaggi, amb.a.g.disco, amb.a.g.Clic());
    BarraStrumenti* tb = w.tbToolBar;
    const int p = Posizione(w, "Favorevoli 2");
    // Half bold: "Favorevoli" bold, " 2: Rossi" not.
    w.RichTextBox1->Seleziona(p, 19);
    QCOMPARE(tb->Valore("Grassetto"), StatoPulsante::Misto);
    QVERIFY(tb->Pulsante("Grassetto")->property("misto").toBool());
    // A click on a mixed selection changes nothing: the button stays unchecked and the state stays
    // Misto.
    QTest::mouseClick(tb->Pulsante("Grassetto"), Qt::LeftButton);
    QCOMPARE(w.RichTextBox1->SelBold(), Tristato::Misto);
    QCOMPARE(tb->Valore("Grassetto"), StatoPulsante::Misto);
    QVERIFY(!tb->Pulsante("Grassetto")->isChecked());

    // All bold: removed; none bold: set.
    w.RichTextBox1->Seleziona(p, 10);
    QCOMPARE(tb->Valore("Grassetto"), StatoPulsante::Premuto);
    QTest::mouseClick(tb->Pulsante("Grassetto"), Qt::LeftButton);
    QCOMPARE(w.RichTextBox1->SelBold(), Tristato::No);
    QCOMPARE(tb->Valore("Grassetto"), StatoPulsante::Rilasciato);
    w.PremiPulsante("Grassetto");
    QCOMPARE(w.RichTextBox1->SelBold(), Tristato::Si);

    // Italic and underline follow the same rule.
    w.RichTextBox1->Seleziona(p, 5);
    w.PremiPulsante("Corsivo");
    w.PremiPulsante("Sottolineato");
    w.RichTextBox1->Seleziona(p, 8);
    QCOMPARE(tb->Valore("Corsivo"), StatoPulsante::Misto);
    QCOMPARE(tb->Valore("Sottolineato"), StatoPulsante::Misto);
    w.PremiPulsante("Corsivo");
    QCOMPARE(w.RichTextBox1->SelItalic(), Tristato::Misto);
    // Two characters inside the styled part, "av", read as pressed for both buttons.
    w.RichTextBox1->Seleziona(p + 1, 2);
    QCOMPARE(tb->Valore("Corsivo"), StatoPulsante::Premuto);
    QCOMPARE(tb->Valore("Sottolineato"), StatoPulsante::Premuto);
}

void ProvaFVA::AppuntiPrivatiEIncollaCheConservaIFormati() {
    Ambiente amb;
    FVA w(ConsegnaVerbaleDi(amb.a.g, amb.a.g), *amb.a.g.messaggi, amb.a.g.disco, amb.a.g.Clic());
    BarraStrumenti* tb = w.tbToolBar;
    TestoRicco* t = w.RichTextBox1;
    const QStringList prima = Grassetti(t->document());

    const int p = Posizione(w, "Rossi Mario");
    // The 11 characters of "Rossi Mario". Copy and cut become enabled; paste stays disabled until
    // something is copied.
    t->Seleziona(p, 11);
    QVERIFY(tb->Abilitato("Copia") && tb->Abilitato("Taglia"));
    QVERIFY(!tb->Abilitato("Incolla"));
    QTest::mouseClick(tb->Pulsante("Copia"), Qt::LeftButton);
    // Appunti is the editor's own clipboard, checked here instead of the system one.
    QCOMPARE(w.Appunti(), QStringLiteral("Rossi Mario"));
    QVERIFY(tb->Abilitato("Incolla"));

    // Pasted over a selection: the clipboard's text takes its place, the bold stays.
    const int q = Posizione(w, "Verdi Luigi (mill.: 100");
    // Replaces "Verdi Luigi" on the "Contrari" line. The bold runs afterwards are the same as
    // before the paste.
    t->Seleziona(q, 11);
    QTest::mouseClick(tb->Pulsante("Incolla"), Qt::LeftButton);
    QVERIFY(t->document()->toPlainText().contains(
        QStringLiteral("Contrari 1: Rossi Mario (mill.: 100")));
    QCOMPARE(Grassetti(t->document()), prima);

    // Cut: into the clipboard and out of the text; the keys use the same clipboard.
    const int r = Posizione(w, "Luigi (mill.: 350");
    t->Seleziona(r, 5);
    // Ctrl+X must fill the same clipboard as the toolbar buttons. Cutting the 5 characters of
    // "Luigi" leaves two spaces between "Verdi" and "(mill.".
    QTest::keyClick(t, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w.Appunti(), QStringLiteral("Luigi"));
    QVERIFY(t->document()->toPlainText().contains(QStringLiteral("Verdi  (mill.: 350")));
    // After the cut the selection is empty, so cut is disabled again.
    QVERIFY(!tb->Abilitato("Taglia"));
    t->Seleziona(r, 0);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(t->document()->toPlainText().contains(QStringLiteral("Verdi Luigi (mill.: 350")));
    QCOMPARE(Grassetti(t->document()), prima);
    // A copy over several lines keeps its line breaks.
    t->Seleziona(Posizione(w, "Contrari 1"), 50);
    w.PremiPulsante("Copia");
    QVERIFY(w.Appunti().contains(QLatin1Char('\n')));
}

void ProvaFVA::AllineamentoECaratteri() {
    Ambiente amb;
    FVA w(ConsegnaVerbaleDi(amb.a.g, amb.a.g), *amb.a.g.messaggi, amb.a.g.disco, amb.a.g.Clic());
    BarraStrumenti* tb = w.tbToolBar;
    TestoRicco* t = w.RichTextBox1;
    const int p = Posizione(w, "ORDINE DEL GIORNO");
    // Alignment applies to whole paragraphs, so selecting three letters aligns the whole "ORDINE
    // DEL GIORNO" line.
    t->Seleziona(p, 3);
    QTest::mouseClick(tb->Pulsante("Centro"), Qt::LeftButton);
    QCOMPARE(*t->SelAlignment(), Qt::AlignHCenter);
    QCOMPARE(tb->Valore("Centro"), StatoPulsante::Premuto);
    QCOMPARE(tb->Valore("Sinistra"), StatoPulsante::Rilasciato);
    w.PremiPulsante("Destra");
    QCOMPARE(tb->Valore("Destra"), StatoPulsante::Premuto);
    QCOMPARE(tb->Valore("Centro"), StatoPulsante::Rilasciato);
    // Mixed alignment: the group keeps what it showed.
    const int q = Posizione(w, "assemblea  dei");
    // This selection runs from a left-aligned line to the right-aligned one, so there is no common
    // alignment.
    t->Seleziona(q, p + 3 - q);
    QVERIFY(!t->SelAlignment().has_value());
    // With no common alignment, the button group keeps the last state it showed instead of
    // clearing it.
    QCOMPARE(tb->Valore("Destra"), StatoPulsante::Premuto);
    t->Seleziona(0, 0);
    QCOMPARE(tb->Valore("Sinistra"), StatoPulsante::Premuto);

    // A size chosen from the list, then a font.
    t->Seleziona(p, 6);
    const int i14 = w.cmbAltezzaCaratteri->findText("14");
    w.cmbAltezzaCaratteri->setCurrentIndex(i14);
    // setCurrentIndex does not emit textActivated, so the signal the editor listens to is emitted
    // here by hand, as a user choice would.
    Q_EMIT w.cmbAltezzaCaratteri->textActivated("14");
    QCOMPARE(*t->SelFontSize(), 14.0);
    const QString altro = w.cmbFonts->itemText(w.cmbFonts->count() - 1);
    Q_EMIT w.cmbFonts->textActivated(altro);
    QCOMPARE(*t->SelFontName(), altro);
    // Across two sizes the size box shows nothing.
    t->Seleziona(p - 2, 6);
    QVERIFY(!t->SelFontSize().has_value());
    QCOMPARE(w.cmbAltezzaCaratteri->currentText(), QString());
    t->Seleziona(p, 6);
    QCOMPARE(w.cmbAltezzaCaratteri->currentText(), QStringLiteral("14"));
    QCOMPARE(w.cmbFonts->currentText(), altro);
}

void ProvaFVA::CombinazioniIgnoranoLaTastiera() {
    Ambiente amb;
    FVA w(ConsegnaVerbaleDi(amb.a.g, amb.a.g), *amb.a.g.messaggi, amb.a.g.disco, amb.a.g.Clic());
    // A 5-character selection at size 10. Neither box may alter it by keyboard or wheel.
    w.RichTextBox1->Seleziona(0, 5);
    for (QComboBox* c : {w.cmbFonts, w.cmbAltezzaCaratteri}) {
        const QString prima = c->currentText();
        const int indice = c->currentIndex();
        w.show();
        // DaiFuoco returns the widget that actually got focus, which must be the box itself.
        QCOMPARE(DaiFuoco(c), static_cast<QWidget*>(c));
        DigitaTesto(QStringLiteral("72"));
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_End, Qt::Key_Backspace})
            PremiTasto(k);
        // Nor the wheel passing over the box.
        QWheelEvent rotella(QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c, &rotella);
        QCOMPARE(c->currentText(), prima);
        QCOMPARE(c->currentIndex(), indice);
    }
    // The selection's size is still 10 after all the typing and scrolling.
    QCOMPARE(*w.RichTextBox1->SelFontSize(), 10.0);
    // Escape, from the text or a box, does not end the meeting.
    for (QWidget* dove :
         {static_cast<QWidget*>(w.RichTextBox1), static_cast<QWidget*>(w.cmbFonts)}) {
        DaiFuoco(dove);
        PremiTasto(Qt::Key_Escape);
        // Escape leaves the window open and, as checked below, the working folder in place, so
        // nothing was archived.
        QVERIFY(w.isVisible());
    }
    QVERIFY(QFileInfo::exists(amb.a.g.CartellaAssembleaInCorso));
}

void ProvaFVA::FineArchiviaECancellaLaCartella() {
    Ambiente amb;
    Globali& g = amb.a.g;
    FVA w(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
    const QByteArray txtPrima = LeggiTuttoIlFile(g.FileVerbaleTXT);
    // A stale RTF already exists; the archive must replace it, and the reader below sees the new
    // minutes, not "vecchio".
    ScriviTuttoIlFile(g.FileVerbaleRTF, "vecchio");
    w.RichTextBox1->Seleziona(0, 0);
    // Queued before the click because the confirmation message comes during the click's handling.
    amb.a.messaggi.Rispondi(RispostaMsg::Ok);
    QTest::mouseClick(w.cmdStampaFine[FVA::Fine], Qt::LeftButton);

    QCOMPARE(amb.a.messaggi.mostrati.size(), size_t(1));
    const MessaggioMostrato& m = amb.a.messaggi.mostrati[0];
    QCOMPARE(m.testo, QStringLiteral("IL VERBALE E' STATO ARCHIVIATO NEL FILE:\r\n\r\n") +
                          g.FileVerbaleRTF + QStringLiteral("\r\n\r\nE IN PDF NEL FILE:\r\n\r\n") +
                          PercorsoVerbalePdf(g.FileVerbaleRTF));
    QCOMPARE(m.stile, 64);
    QCOMPARE(m.titolo, QStringLiteral("FINE ASSEMBLEA"));
    // A completed archive removes the working folder and accepts the dialog. Both command buttons
    // end up enabled again.
    QVERIFY(!QFileInfo::exists(g.CartellaAssembleaInCorso));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(w.cmdStampaFine[0]->isEnabled() && w.cmdStampaFine[1]->isEnabled());
    // The text file is never rewritten; our reader gives the minutes back exactly.
    QCOMPARE(LeggiTuttoIlFile(g.FileVerbaleTXT), txtPrima);
    const TestoRtf letto = TestoDaRtf(LeggiTuttoIlFile(g.FileVerbaleRTF));
    QVERIFY(letto.ok && letto.completo);
    // The RTF reads back exactly as the fixture, CRLF pairs and double spaces included.
    QCOMPARE(letto.testo, QString::fromUtf8(kVerbale));
    // The PDF beside it, and no temporary file of the crash-safe writes.
    QCOMPARE(QDir(g.CartellaVerbali).entryList(QDir::Files | QDir::Hidden),
             QStringList({"Verbale_22-12-2001 Esempio.PDF", "Verbale_22-12-2001 Esempio.RTF",
                          "Verbale_22-12-2001 Esempio.TXT"}));
}

void ProvaFVA::ChiusuraDallaCrocettaFaComeFine() {
    Ambiente amb;
    Globali& g = amb.a.g;
    FVA w(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
    amb.a.messaggi.Rispondi(RispostaMsg::Ok);
    // The modal window is closed as it runs, as with the title bar close box. exec then returns
    // Accepted after the same archive as FINE.
    QuandoModale([](QWidget* m) { m->close(); });
    QCOMPARE(w.exec(), int(QDialog::Accepted));
    QCOMPARE(amb.a.messaggi.mostrati.size(), size_t(1));
    QCOMPARE(amb.a.messaggi.mostrati[0].titolo, QStringLiteral("FINE ASSEMBLEA"));
    QVERIFY(QFileInfo::exists(g.FileVerbaleRTF));
    QVERIFY(!QFileInfo::exists(g.CartellaAssembleaInCorso));
}

void ProvaFVA::ScritturaRtfFallitaTieneTutto() {
    Ambiente amb;
    Globali& g = amb.a.g;
    FVA w(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
    w.show();
    // The edit that would be lost.
    w.RichTextBox1->Seleziona(0, 0);
    w.RichTextBox1->SostituisciSelezione(QStringLiteral("Correzione. "));
    amb.a.messaggi.Rispondi(RispostaMsg::Ok);
    // Every write fails with ENOSPC until the injection is cleared right after the command.
    amb.a.guasti.Imposta(ProvaGuasti::Fase::Scrittura, ENOSPC);
    w.PremiComando(FVA::Fine);
    amb.a.guasti.Imposta(std::nullopt);

    QCOMPARE(amb.a.messaggi.mostrati.size(), size_t(1));
    // The report names the file that could not be written.
    QCOMPARE(amb.a.messaggi.mostrati[0].testo,
             TestoErroreConNome(QStringLiteral("FineAssemblea"), g.FileVerbaleRTF,
                                ErroreFile::DiscoPieno));
    QCOMPARE(amb.a.messaggi.mostrati[0].titolo, QStringLiteral("Errore "));
    QCOMPARE(amb.a.messaggi.mostrati[0].stile, 0);
    // After the failed write the editor stays open, the state file and working folder stay, no RTF
    // is left, and the typed correction is still in the text.
    QVERIFY(w.isVisible());
    QVERIFY(QFileInfo::exists(g.FileStato));
    QVERIFY(!QFileInfo::exists(g.FileVerbaleRTF));
    QVERIFY(w.RichTextBox1->document()->toPlainText().startsWith(QStringLiteral("Correzione. ")));

    // Once the disk has room, "FINE" completes.
    amb.a.messaggi.Rispondi(RispostaMsg::Ok);
    // The same command with the injection cleared archives the corrected text and closes the
    // editor.
    w.PremiComando(FVA::Fine);
    QVERIFY(!w.isVisible());
    QVERIFY(TestoDaRtf(LeggiTuttoIlFile(g.FileVerbaleRTF))
                .testo.startsWith(QStringLiteral("Correzione. ")));
    QVERIFY(!QFileInfo::exists(g.CartellaAssembleaInCorso));
}

// The archived PDF reads as the minutes, pages as the printout does, embeds its fonts and
// says it is PDF/A-1b.
void ProvaFVA::FineArchiviaIlPdfAComeLaStampa() {
    // Skipped when pdftotext is not installed, since every check here reads its output.
    SALTA_SENZA_LETTORE("pdftotext");
    Ambiente amb;
    Globali& g = amb.a.g;
    const QString stampa = amb.a.Percorso(QStringLiteral("stampa.pdf"));
    // Printing is routed to stampa.pdf so the archive can be compared with it page by page.
    StampanteSuPdf stampante(stampa);
    FVA w(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic(), nullptr, &stampante);
    // A long text, so that the pages break somewhere.
    QTextCursor c(w.RichTextBox1->document());
    c.movePosition(QTextCursor::End);
    // 120 extra lines make the text span several pages.
    for (int i = 1; i <= 120; ++i)
        c.insertText(QStringLiteral("\nRiga aggiunta numero %1 del verbale.").arg(i));
    // Printed before FINE, while the editor still holds the text, to make the printout for the
    // comparison.
    w.PremiComando(FVA::Stampa);
    amb.a.messaggi.Rispondi(RispostaMsg::Ok);
    w.PremiComando(FVA::Fine);

    const QString pdf = amb.a.Percorso(QStringLiteral("Verbali/Verbale_22-12-2001 Esempio.PDF"));
    QCOMPARE(PercorsoVerbalePdf(g.FileVerbaleRTF), pdf);
    const QString testo = QString::fromUtf8(EseguiProgramma("pdftotext", {"-layout", pdf, "-"}));
    // Each non-blank fixture line, folded, must appear in the folded PDF text.
    for (QString riga : Piegato(QString::fromUtf8(kVerbale)).split('\n', Qt::SkipEmptyParts))
        if (!(riga = riga.trimmed()).isEmpty())
            QVERIFY2(Piegato(testo).contains(riga), qPrintable(riga));
    QVERIFY(testo.contains(QStringLiteral("Riga aggiunta numero 120 del verbale.")));
    // Page by page the same text as the printout.
    const QString stampato =
        QString::fromUtf8(EseguiProgramma("pdftotext", {"-layout", stampa, "-"}));
    // pdftotext separates pages with form feeds, so at least two means at least two pages. The
    // equality that follows then checks the page breaks as well as the text.
    QVERIFY(testo.count(QLatin1Char('\f')) >= 2);
    QCOMPARE(testo, stampato);

    const QString info = QString::fromUtf8(EseguiProgramma("pdfinfo", {pdf}));
    // pdfinfo shows the page size in points and names it A4 when it matches.
    QVERIFY2(info.contains(QStringLiteral(" pts (A4)")), qPrintable(info));
    const QString meta = QString::fromUtf8(EseguiProgramma("pdfinfo", {"-meta", pdf}));
    // The XMP metadata must declare part 1, conformance B.
    QVERIFY2(meta.contains(QStringLiteral("pdfaid:part=\"1\"")) &&
                 meta.contains(QStringLiteral("pdfaid:conformance=\"B\"")),
             qPrintable(meta));
    const QStringList caratteri =
        QString::fromUtf8(EseguiProgramma("pdffonts", {pdf})).split('\n', Qt::SkipEmptyParts);
    // pdffonts prints two header lines and then one line per font, so at least one font line must
    // follow.
    QVERIFY(caratteri.size() > 2);
    for (const QString& riga : caratteri.mid(2))
        QVERIFY2(riga.mid(caratteri[0].indexOf(QStringLiteral(" emb ")) + 1).startsWith("yes"),
                 qPrintable(riga));
}

// A PDF that cannot be written is told as a failed RTF is; the editor and the working folder
// stay, and the next "FINE" completes.
void ProvaFVA::ScritturaPdfFallitaTieneTutto() {
    Ambiente amb;
    Globali& g = amb.a.g;
    FVA w(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
    w.show();
    amb.a.messaggi.Rispondi(RispostaMsg::Ok);
    // Writes are counted from here, and only the third one fails with ENOSPC.
    amb.a.guasti.AvviaConteggio();
    amb.a.guasti.FallisciAllaScrittura(3, ProvaGuasti::Fase::Scrittura, ENOSPC);
    w.PremiComando(FVA::Fine);
    // The write order is checked below: RTF first, then the archive mark in the working folder,
    // then the PDF, so the third write that fails is the PDF.
    const QStringList scritti = amb.a.guasti.PercorsiScritti();
    amb.a.guasti.Spegni();

    // The archive's mark right after the RTF, the PDF last.
    QCOMPARE(scritti, QStringList({g.FileVerbaleRTF,
                                   g.CartellaAssembleaInCorso + QStringLiteral("/Archiviato.dat"),
                                   PercorsoVerbalePdf(g.FileVerbaleRTF)}));
    QCOMPARE(amb.a.messaggi.mostrati.size(), size_t(1));
    // The report names the file that could not be written.
    QCOMPARE(amb.a.messaggi.mostrati[0].testo,
             TestoErroreConNome(QStringLiteral("FineAssemblea"),
                                PercorsoVerbalePdf(g.FileVerbaleRTF), ErroreFile::DiscoPieno));
    QCOMPARE(amb.a.messaggi.mostrati[0].titolo, QStringLiteral("Errore "));
    QVERIFY(w.isVisible());
    QVERIFY(QFileInfo::exists(g.FileStato));
    // The failed PDF leaves no file behind, while the editor and the state file stay.
    QVERIFY(!QFileInfo::exists(PercorsoVerbalePdf(g.FileVerbaleRTF)));

    amb.a.messaggi.Rispondi(RispostaMsg::Ok);
    w.PremiComando(FVA::Fine);
    QVERIFY(!w.isVisible());
    // The second FINE writes a non-empty PDF and removes the working folder.
    QVERIFY(QFileInfo(PercorsoVerbalePdf(g.FileVerbaleRTF)).size() > 0);
    QVERIFY(!QFileInfo::exists(g.CartellaAssembleaInCorso));
}

void ProvaFVA::VerbaleMancante() {
    Ambiente amb;
    Globali& g = amb.a.g;
    // With the text file removed, the error is shown during construction, so the answer is queued
    // before it.
    QFile::remove(g.FileVerbaleTXT);
    amb.a.messaggi.Rispondi(RispostaMsg::Ok);
    FVA w(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
    QCOMPARE(amb.a.messaggi.mostrati.size(), size_t(1));
    QCOMPARE(amb.a.messaggi.mostrati[0].testo, TestoErroreGenerico(ErroreFile::FileNonTrovato));
    QCOMPARE(amb.a.messaggi.mostrati[0].titolo, QStringLiteral("Errore "));
    QVERIFY(w.RichTextBox1->document()->isEmpty());
    // Still usable: bold on an empty editor, then an archive of what was typed.
    w.RichTextBox1->SostituisciSelezione(QStringLiteral("Verbale scritto a mano"));
    amb.a.messaggi.Rispondi(RispostaMsg::Ok);
    w.PremiComando(FVA::Fine);
    QCOMPARE(TestoDaRtf(LeggiTuttoIlFile(g.FileVerbaleRTF)).testo,
             QStringLiteral("Verbale scritto a mano"));
}

void ProvaFVA::RipresaRileggeGrassettiEAggiungeAvviso() {
    Ambiente amb;
    Globali& g = amb.a.g;
    // What the voting left on disk; memory is empty after a restart.
    LeggiScriviStringheGrassettoTMP(g, g, ModoScrivi);
    g.StringheGrassetto.Svuota();
    g.RipresaInCorso = 6;
    FVA w(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
    // All eight runs come back from the file.
    QCOMPARE(Grassetti(w.RichTextBox1->document()).size(), 8);
    const QString testo = w.RichTextBox1->document()->toPlainText();
    // The restart notice goes at the end, between two lines of 75 "=" characters, followed by an
    // empty line.
    QVERIFY(testo.endsWith(QString(75, '=') +
                           QStringLiteral("\nIl programma non è stato chiuso correttamente e "
                                          "viene riavviato da qui.\nControllare la correttezza "
                                          "del verbale\n") +
                           QString(75, '=') + QStringLiteral("\n\n")));
    QCOMPARE(amb.a.messaggi.mostrati.size(), size_t(0));
}

// A stop between the archive and its mark: the resumed editor opens the newest of the minutes
// text and the archive, so corrections on disk are never lost; an archive older than the
// text (an earlier meeting's) is not taken for this one's.
void ProvaFVA::RipresaApreIlPiuRecente() {
    // Runs once with the archive newer than the text and once with it older.
    for (const bool archivioPiuRecente : {true, false}) {
        Ambiente amb;
        Globali& g = amb.a.g;
        LeggiScriviStringheGrassettoTMP(g, g, ModoScrivi);
        {
            FVA w(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
            w.RichTextBox1->moveCursor(QTextCursor::End);
            w.RichTextBox1->insertPlainText(QStringLiteral("CORREZIONE A MANO"));
            // Only the RTF carries the correction; the text file is left as the fixture wrote it.
            ScriviTuttoIlFile(g.FileVerbaleRTF, w.RichTextBox1->Rtf());
        }
        QFile rtf(g.FileVerbaleRTF);
        QVERIFY(rtf.open(QIODevice::ReadWrite));
        const QDateTime testo = QFileInfo(g.FileVerbaleTXT).lastModified();
        // The archive's time is set 60 seconds after the text file's, or an hour before it.
        QVERIFY(rtf.setFileTime(archivioPiuRecente ? testo.addSecs(60) : testo.addSecs(-3600),
                                QFileDevice::FileModificationTime));
        rtf.close();
        g.RipresaInCorso = 6;
        FVA ripreso(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
        // The correction is present only when the archive is the newer file.
        QCOMPARE(ripreso.RichTextBox1->toPlainText().contains(QStringLiteral("CORREZIONE A MANO")),
                 archivioPiuRecente);
        // The archive is the minutes as they were: no restart notice into it.
        QCOMPARE(ripreso.RichTextBox1->toPlainText().contains(QStringLiteral("riavviato da qui")),
                 !archivioPiuRecente);
    }
}

void ProvaFVA::StampaSuPdf() {
    SALTA_SENZA_LETTORE("pdftotext");
    Ambiente amb;
    const QString pdf = amb.a.Percorso(QStringLiteral("verbale.pdf"));
    StampanteSuPdf stampante(pdf);
    FVA w(ConsegnaVerbaleDi(amb.a.g, amb.a.g), *amb.a.g.messaggi, amb.a.g.disco, amb.a.g.Clic(),
          nullptr, &stampante);

    // No selection: the whole minutes.
    w.RichTextBox1->Seleziona(0, 0);
    w.PremiComando(FVA::Stampa);
    // richieste counts the print requests the stub received: one per command.
    QCOMPARE(stampante.richieste, 1);
    QVERIFY(QFileInfo(pdf).size() > 0);
    const QString tutto =
        Piegato(QString::fromUtf8(EseguiProgramma("pdftotext", {"-layout", pdf, "-"})));
    const QString atteso = Piegato(QString::fromUtf8(kVerbale));
    for (QString riga : atteso.split('\n', Qt::SkipEmptyParts)) {
        riga = riga.trimmed();
        if (!riga.isEmpty()) QVERIFY2(tutto.contains(riga), qPrintable(riga));
    }

    // A selection: only the selection.
    const int p = Posizione(w, "2) Varie");
    w.RichTextBox1->Seleziona(p, 20);
    w.PremiComando(FVA::Stampa);
    const QString parte =
        Piegato(QString::fromUtf8(EseguiProgramma("pdftotext", {pdf, "-"}))).trimmed();
    QCOMPARE(parte.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({"2) Varie ed eventual", "pagina 1 di 1"}));
    QCOMPARE(amb.a.messaggi.mostrati.size(), size_t(0));
    // Printing does not end the editor.
    QVERIFY(QFileInfo::exists(amb.a.g.CartellaAssembleaInCorso));
}

// Each page carries its own lines only (the first line of a page was also painted, clipped, at
// the foot of the one before, and text search found it twice), and "pagina k di n" under them.
void ProvaFVA::PdfSenzaRigheRipetuteEConINumeriDiPagina() {
    // Skipped when pdftotext is missing, since ParolePdf reads its output.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) non è installato: ./test.sh lo installa");
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("verbale.pdf"));
    QTextDocument verbale;
    // Fixed font and size, so 300 lines span several pages however the default font is set.
    verbale.setDefaultFont(QFont(QStringLiteral("Courier New"), 10));
    QStringList righe;
    // Each line carries one unique token, R<n>X, which is counted below.
    for (int i = 1; i <= 300; ++i)
        righe << QStringLiteral("Riga R%1X del verbale.").arg(i);
    verbale.setPlainText(righe.join(QLatin1Char('\n')));
    Disco disco;
    // Calls the PDF writer directly with a plain Disco, without the editor.
    QVERIFY(ArchiviaVerbalePdf(disco, verbale, pdf, QStringLiteral("Verbale")).ok());

    const QList<ParolaPdf> parole = ParolePdf(pdf);
    QVERIFY(!parole.isEmpty());
    QMap<QString, int> volte;
    for (const ParolaPdf& p : parole)
        if (p.testo.startsWith(QLatin1Char('R'))) ++volte[p.testo];
    for (int i = 1; i <= 300; ++i)
        QVERIFY2(volte.value(QStringLiteral("R%1X").arg(i)) == 1, qPrintable(QString::number(i)));
    // The last word's page number is taken as the page count, and there must be at least 4 pages.
    const int pagine = parole.last().pagina;
    QVERIFY(pagine >= 4);
    for (int k = 1; k <= pagine; ++k) {
        const QString testo = TestoPagina(parole, k);
        QVERIFY2(testo.endsWith(NumeroDiPagina(k, pagine)), qPrintable(testo.right(40)));
        // Below every line of the page, inside the sheet, about centred.
        double fondoTesto = 0, cimaNumero = 1e9, sinistra = 1e9, destra = 0;
        for (const ParolaPdf& p : parole) {
            if (p.pagina != k) continue;
            // Footer words are "pagina", "di" and positive numbers. Body tokens such as "R5X." or
            // "verbale." convert to 0, so they count as text.
            if (p.testo == QStringLiteral("pagina") || p.testo == QStringLiteral("di") ||
                p.testo.toInt() > 0) {
                cimaNumero = std::min(cimaNumero, p.y0);
                sinistra = std::min(sinistra, p.x0);
                destra = std::max(destra, p.x1);
            } else {
                fondoTesto = std::max(fondoTesto, p.y1);
            }
        }
        // The footer starts below the lowest line of text and more than 20 points above the bottom
        // of the 841.89-point page.
        QVERIFY(cimaNumero > fondoTesto);
        QVERIFY(cimaNumero < 841.89 - 20);
        // The footer's centre lies within 30 points of the middle of the 595.276-point width.
        QVERIFY(std::abs((sinistra + destra) / 2 - 595.276 / 2) < 30);
    }
}

void ProvaFVA::StampaAnnullataOFallita() {
    Ambiente amb;
    const QString pdf = amb.a.Percorso(QStringLiteral("verbale.pdf"));
    StampanteSuPdf stampante(pdf);
    // A cancelled print dialog counts as a request but writes no file and shows no message.
    stampante.annulla = true;
    FVA w(ConsegnaVerbaleDi(amb.a.g, amb.a.g), *amb.a.g.messaggi, amb.a.g.disco, amb.a.g.Clic(),
          nullptr, &stampante);
    w.PremiComando(FVA::Stampa);
    QCOMPARE(stampante.richieste, 1);
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(amb.a.messaggi.mostrati.size(), size_t(0));

    // A printer that cannot be opened: the generic report, and the editor goes on.
    stampante.annulla = false;
    // The parent folder "manca" does not exist, so the stub cannot open its output.
    stampante.percorso = amb.a.Percorso(QStringLiteral("manca/verbale.pdf"));
    amb.a.messaggi.Rispondi(RispostaMsg::Ok);
    w.PremiComando(FVA::Stampa);
    QCOMPARE(amb.a.messaggi.mostrati.size(), size_t(1));
    QCOMPARE(amb.a.messaggi.mostrati[0].testo, TestoErroreGenerico(ErroreFile::ErroreStampante));
    QCOMPARE(amb.a.messaggi.mostrati[0].titolo, QStringLiteral("Errore "));
    // After the failure, STAMPA is still enabled.
    QVERIFY(w.cmdStampaFine[0]->isEnabled());
}

void ProvaFVA::UnrtfConcordaConIlNostroRtf() {
    // Skipped without unrtf; this test compares our RTF with that independent reader.
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        QSKIP("unrtf non è installato: ./test.sh lo installa; confronto con un lettore "
              "indipendente saltato");
    Ambiente amb;
    Globali& g = amb.a.g;
    {
        FVA w(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco, g.Clic());
        amb.a.messaggi.Rispondi(RispostaMsg::Ok);
        w.PremiComando(FVA::Fine);
    }
    // unrtf writes Latin-1, folds runs of blanks and starts with its own banner.
    const QString testo =
        QString::fromLatin1(EseguiProgramma("unrtf", {"--text", g.FileVerbaleRTF}));
    // unrtf's banner ends with this line of dashes; adding 18 skips the line itself and its
    // newline.
    const qsizetype fineIntestazione = testo.indexOf(QStringLiteral("-----------------\n"));
    QVERIFY(fineIntestazione >= 0);
    const QString corpo = testo.mid(fineIntestazione + 18);
    // Both sides are folded because unrtf collapses runs of blanks and drops CR.
    QCOMPARE(Piegato(corpo), Piegato(QString::fromUtf8(kVerbale)));

    const QString html = QString::fromUtf8(EseguiProgramma("unrtf", {"--html", g.FileVerbaleRTF}));
    // The HTML output must open each bold string with a tag, with accented letters as entities.
    // "Astenuti:" is given without its trailing space.
    for (const char* s : {"VERBALE DI ASSEMBLEA ORDINARIA DEL CONDOMINIO", "ORDINE DEL GIORNO",
                          "1) Approvazione del rendiconto: spese di pulizia e pi&ugrave; servizi",
                          "Favorevoli", "Contrari", "Astenuti:",
                          "2) Varie ed eventuali, citt&agrave; "
                          "e perch&eacute;"})
        QVERIFY2(html.contains(QStringLiteral("<b>") + QString::fromUtf8(s)), s);
}

// Creates the application object that the widgets need and runs the slots.
QTEST_MAIN(ProvaFVA)
#include "test_fva.moc"
