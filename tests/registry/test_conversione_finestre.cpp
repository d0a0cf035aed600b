/*
 * Drives the conversion windows offscreen as a user would: the file picker, the window where a
 * listing's layout is taught line by line and column by column, the save window, and the menu that
 * opens them. Each test starts from a fresh environment made in init. Answers to the messages the
 * program will show are queued with Rispondi before the action that shows them. Handlers for
 * windows that open later are registered with QuandoModale or QuandoFinestra before the click or
 * exec that opens them, and they nest as the windows do. Results are then checked on the globals,
 * on the files written and on the texts of the messages shown, in order.
 */
#include "AccessoFile.h"
#include "Avvio.h"
#include "ElencoProprietari.h"
#include "FLRDC.h"
#include "FMMC.h"
#include "FSF.h"
#include "ListaCartelle.h"
#include "ListaFile.h"
#include "ListaUnita.h"
#include "MSQRV.h"
#include "Supporto.h"
#include "SupportoFinestre.h"
#include "Testo1252.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ends with a slash because file names are appended to it directly, both here and where the
// picker's start folder is built from it.
const QString kDati = QStringLiteral(ZELMORA_DATI_TEST "/import/");

// Fails when the button is missing, disabled or hidden, so a click on a button the window has
// hidden cannot pass unnoticed. QVERIFY2 inside a helper returns only from the helper.
void Clic(QWidget* w, const QString& nome) {
    auto* b = Figlio<QAbstractButton>(w, nome);
    QVERIFY2(b, qPrintable(nome));
    QVERIFY2(b->isEnabled() && b->isVisible(), qPrintable(nome));
    b->click();
}

void Mouse(QWidget* w, QEvent::Type t, QPoint p, Qt::MouseButton b) {
    // On release the button state is NoButton, because the button is no longer held. sendEvent
    // delivers the event at once, before the next step of the test.
    QMouseEvent e(t, p, w->mapToGlobal(p), b, t == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A press of the left button on a file of the picker's list.
void ScegliFile(QWidget* fsf, const QString& nome) {
    auto* lista = Figlio<ListaFile>(fsf, QStringLiteral("File1"));
    for (int i = 0; i < lista->Conteggio(); ++i)
        if (lista->Voce(i) == nome) {
            // Item views take mouse events on their viewport, so the press goes there, at the
            // centre of the item's rectangle.
            Mouse(lista->viewport(), QEvent::MouseButtonPress,
                  lista->visualItemRect(lista->item(i)).center(), Qt::LeftButton);
            return;
        }
    // Reached only when no item of the list carries the name.
    QFAIL(qPrintable(QStringLiteral("file non in elenco: ") + nome));
}

QLineEdit* Riga(QWidget* flrdc) {
    return Figlio<QLineEdit>(flrdc, QStringLiteral("TxtRigaDaConvertire"));
}

// A double click on the character at a 1-based column of the line box.
void DoppioClic(QWidget* flrdc, int colonna) {
    QLineEdit* e = Riga(flrdc);
    // Scans from the left edge at mid-height. Cursor position k lies between characters k and k+1
    // (1-based). So for column 4 the scan stops at the first x past the middle of the fourth
    // character.
    const int y = e->height() / 2;
    // The cursor goes after the character once the pointer passes its middle.
    int x = 0;
    while (x < e->width() && e->cursorPositionAt(QPoint(x, y)) < colonna)
        ++x;
    // Fails when the column lies beyond the box's visible width.
    QVERIFY2(x < e->width(), "colonna fuori dalla casella");
    QTest::mouseDClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

QString Istruzioni(QWidget* flrdc) {
    return Figlio<QLabel>(flrdc, QStringLiteral("lblIstruzioni"))->text();
}

// Teaching a layout as a user does: the lines before the first owner classified one by
// one, then the numbering answer and the double clicks on number, name and millesimi.
struct Lezione {
    QList<int> righe; // FLRDC::Indirizzo or FLRDC::Altro, one per line shown
    // Selects the answer Option1_3 when true and Option1_4 when false.
    bool numerata = false;
    // 1-based columns given to DoppioClic. colonnaNumero is read only when numerata is set.
    int colonnaNumero = 0;
    int colonnaNome = 0;
    int colonnaMillesimi = 0;
};

void Insegna(QWidget* f, const Lezione& l) {
    for (int tipo : l.righe) {
        // Each line before the first owner gets its option, then Command1_0 moves to the next
        // line.
        Clic(f, QStringLiteral("Option1_%1").arg(tipo));
        Clic(f, QStringLiteral("Command1_0"));
    }
    // Option1_1 marks the line now shown as the first owner's. The caption "Avanti" confirms the
    // step has switched before it is left.
    Clic(f, QStringLiteral("Option1_1"));
    QCOMPARE(Figlio<QPushButton>(f, QStringLiteral("Command1_0"))->text(),
             QStringLiteral("Avanti"));
    Clic(f, QStringLiteral("Command1_0"));
    Clic(f, QString::fromLatin1(l.numerata ? "Option1_3" : "Option1_4"));
    // The order matters: number first (when present), then name, then millesimi.
    if (l.numerata) DoppioClic(f, l.colonnaNumero);
    DoppioClic(f, l.colonnaNome);
    DoppioClic(f, l.colonnaMillesimi);
    // The button the callers press next to finish must be showing once all three fields are
    // marked.
    QVERIFY(Figlio<QPushButton>(f, QStringLiteral("Command1_1"))->isVisible());
}

QByteArray RecordRiga(const QString& testo) {
    // One fixed record: the text in cp1252, padded or cut to 64 bytes, plus CR LF, 66 bytes in
    // all. Three address lines therefore make 198 bytes.
    return ACp1252(testo).leftJustified(64, ' ', true) + "\r\n";
}

// Records the font the column-separator question was asked in.
class MessaggiConCarattere final : public Messaggi {
  public:
    explicit MessaggiConCarattere(Messaggi& base) : base_(base) {}
    int MostraMessaggio(const QString& t, int s, const QString& ti,
                        std::optional<QPoint> p) override {
        // Plain messages pass through unchanged, so the answers queued on the base still apply.
        return base_.MostraMessaggio(t, s, ti, p);
    }
    int MostraMessaggioInCarattere(const QString& t, int s, const QString& ti,
                                   const QString& c) override {
        // Records the font name, then shows the text through the base's plain call. The message
        // lands among the base's recorded texts and takes its queued answer.
        caratteri << c;
        return base_.MostraMessaggio(t, s, ti);
    }
    // One font name per message asked in a given font, in the order asked.
    QStringList caratteri;

  private:
    // Held by reference, so the base must outlive the wrapper. In the test the base is the
    // environment's messages, which last the whole slot.
    Messaggi& base_;
};

} // namespace

class ProvaConversione : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteProva> a;

    QStringList Testi() const {
        QStringList t;
        // Texts of every message shown so far, in the order shown.
        for (const auto& m : a->messaggi.mostrati)
            t << m.testo;
        return t;
    }
    QStringList Nomi() const {
        QStringList n;
        // Cleaned names of the owners now held in the globals, in list order.
        for (const Proprietario& p : a->g.Proprietari)
            n << p.Nome.Pulito();
        return n;
    }
    QStringList Indirizzo() const {
        QStringList n;
        // Cleaned lines of the condominium's address now held in the globals.
        for (const RigaDescrizione& r : a->g.RigheCondominio)
            n << r.Testo.Pulito();
        return n;
    }
    // Runs the picker on a file of the fixtures; `conversione` drives FLRDC when it shows.
    void Converti(const QString& file, std::function<void(QWidget*)> conversione,
                  const QString& salvaCome = QString()) {
        FSF picker(a->g, a->g, a->g, a->g);
        // Registered before exec so that it runs once the picker is up as a modal window.
        QuandoModale([&](QWidget* fsf) {
            ScegliFile(fsf, file);
            QCOMPARE(Figlio<QLineEdit>(fsf, QStringLiteral("Text1"))->text(), file);
            // Given no driver, no layout window is expected; the stored layout is used instead.
            if (conversione) QuandoFinestra(QStringLiteral("FLRDC"), conversione);
            // A null name means no save window is expected. An empty but non-null name would still
            // expect one.
            if (!salvaCome.isNull())
                QuandoFinestra(QStringLiteral("FRDC"), [&](QWidget* frdc) {
                    auto* nome = Figlio<QLineEdit>(frdc, QStringLiteral("txtNomeFileCondominio"));
                    QCOMPARE(nome->text(), salvaCome);
                    Clic(frdc, QStringLiteral("cmdRegistraAnnulla_0"));
                });
            // Confirming the choice is what opens the nested windows, so their handlers must
            // already be registered.
            Clic(fsf, QStringLiteral("cmdSelezioneFile_0"));
        });
        picker.exec();
    }

  private Q_SLOTS:
    void init() {
        // A new environment for each slot, so files and globals written by one test do not reach
        // the next.
        a = std::make_unique<AmbienteProva>();
        InattesiFalliscono(a->messaggi);
        PreparaAvvio(a->g, a->g, QLocale(QLocale::Italian));
        a->g.CartellaFileDaConvertire = kDati; // where the picker starts
    }
    void cleanup() { a.reset(); }

    // From the menu: the layout taught on a numbered listing, the owners saved; then a
    // second listing of the same program converted by itself after one question.
    void elencoNumeratoPoiConversioneAutomatica() {
        bool vista = false;
        // The handlers nest the way the windows open: menu, picker, layout window, save window.
        // Each is set before the click that opens it.
        QuandoModale([&](QWidget* menu) {
            QuandoFinestra(QStringLiteral("FSF"), [&](QWidget* fsf) {
                ScegliFile(fsf, QStringLiteral("ELENCO.2004.TXT"));
                QuandoFinestra(QStringLiteral("FLRDC"), [&](QWidget* f) {
                    vista = true;
                    auto* frame4 = Figlio<QGroupBox>(f, QStringLiteral("Frame4"));
                    QCOMPARE(Riga(f)->text(), QStringLiteral("CONDOMINIO \"LE GINESTRE\""));
                    // The first line is shown read-only, and Command1_0 stays disabled until a
                    // type is chosen for the line.
                    QVERIFY(!Riga(f)->isEnabled());
                    QVERIFY(!Figlio<QPushButton>(f, QStringLiteral("Command1_0"))->isEnabled());
                    Clic(f, QStringLiteral("Option1_0"));
                    QCOMPARE(Istruzioni(f),
                             QStringLiteral(
                                 "Definire il contenuto della riga visualizzata facendo click "
                                 "su una delle opzioni del riquadro a sinistra.\nPoi fare "
                                 "click su 'Riga successiva'"));
                    // The panel's position before teaching, checked again once the millesimi are
                    // marked.
                    const int destra = frame4->x();
                    // Three address lines and three other lines before the first owner. The
                    // listing is numbered; number at column 4, name at 6, millesimi at 50.
                    Insegna(f, {{FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Altro,
                                 FLRDC::Altro, FLRDC::Altro},
                                true,
                                4,
                                6,
                                50});
                    QCOMPARE(Istruzioni(f),
                             QStringLiteral("Fare click su  'Fine' per effettuare la conversione"));
                    QVERIFY(frame4->x() < destra);
                    // The double click on the millesimi selects the whole value of the first
                    // owner's line.
                    QCOMPARE(Riga(f)->selectedText(), QStringLiteral("25,574"));
                    QuandoFinestra(QStringLiteral("FRDC"), [&](QWidget* frdc) {
                        auto* nome =
                            Figlio<QLineEdit>(frdc, QStringLiteral("txtNomeFileCondominio"));
                        QCOMPARE(nome->text(), QStringLiteral("ELENCO"));
                        Clic(frdc, QStringLiteral("cmdRegistraAnnulla_0"));
                    });
                    Clic(f, QStringLiteral("Command1_1"));
                });
                Clic(fsf, QStringLiteral("cmdSelezioneFile_0"));
            });
            // The third button of the menu starts the conversion by opening the picker.
            Clic(menu, QStringLiteral("cmdModDatiCond_2"));
        });
        FMMC menu(a->g, a->g, a->g, a->g);
        menu.exec(); // the menu closes after the picker
        QVERIFY(vista);
        // The whole teaching run shows no message.
        QVERIFY(a->messaggi.mostrati.empty());

        // Emptied and read back from disk, so the checks below test the saved file and not the
        // list in memory.
        a->g.Proprietari.Svuota();
        QVERIFY(LeggiScriviProprietari(a->g, a->g, ModoLeggi,
                                       a->g.CartellaProprietari + QStringLiteral("/ELENCO")));
        QCOMPARE(a->g.Proprietari.n(), 105);
        QCOMPARE(a->g.Proprietari[1].Nome.Pulito(), QStringLiteral("ROSSI GIOVANNI"));
        // Stored with four decimals: "25,574" from the listing becomes "25,5740".
        QCOMPARE(a->g.Proprietari[1].Millesimi.Pulito(), QStringLiteral("25,5740"));
        QCOMPARE(a->g.Proprietari[4].Millesimi.Pulito(), QStringLiteral("135,1300"));
        QCOMPARE(a->g.Proprietari[100].Nome.Pulito(), QStringLiteral("GRECO GIOVANNI"));
        QCOMPARE(a->g.Proprietari[105].Nome.Pulito(), QStringLiteral("MANCINI ROBERTO"));
        QCOMPARE(a->g.Proprietari[105].Millesimi.Pulito(), QStringLiteral("8,0740"));
        // Only the three address lines become records; the three other lines are not saved.
        QCOMPARE(LeggiTuttoIlFile(a->g.CartellaCondominii + QStringLiteral("/ELENCO")),
                 RecordRiga(QStringLiteral("CONDOMINIO \"LE GINESTRE\"")) +
                     RecordRiga(QStringLiteral("Via delle Ginestre, 14")) +
                     RecordRiga(QStringLiteral("00199 ROMA (RM)")));
        const QByteArray impostazioni = LeggiTuttoIlFile(a->g.FileImpostazioniConversione);
        // The settings file holds exactly the serialized record now in the globals.
        QCOMPARE(impostazioni, BytesRecord(a->g.ImpostazioniConversione));
        const ImpostazioniConversione& imp = a->g.ImpostazioniConversione;
        QCOMPARE(imp.RigaEsclusa1, 1);
        QCOMPARE(imp.RigaEsclusa2, 2);
        QCOMPARE(imp.RigaEsclusa3, 3);
        QCOMPARE(imp.PrimaRigaDati, 9);
        QCOMPARE(imp.Opzione, uint8_t(1));
        QCOMPARE(imp.InizioNumero, 2);    // widened by the numbers of two and three digits
        QCOMPARE(imp.LunghezzaNumero, 4); // "1" and the blank after it, then two more digits
        QCOMPARE(imp.InizioNome, 6);
        QCOMPARE(imp.SeparatoreMillesimi.Grezzo(), QStringLiteral(","));
        // The comma's column: "25,574" starting at column 50 puts it at 52.
        QCOMPARE(imp.PosizioneSeparatore, 52);

        // The next listing of the same program: the offer, then straight to saving, over last
        // year's condominium, which is kept.
        const QByteArray primiProprietari =
            LeggiTuttoIlFile(a->g.CartellaProprietari + QStringLiteral("/ELENCO"));
        // The first answer accepts the automatic conversion. The second acknowledges the notice
        // that the old condominium was copied.
        a->messaggi.Rispondi(RispostaMsg::Si);
        a->messaggi.Rispondi(RispostaMsg::Ok);
        // No layout driver: the stored settings convert the file. The save window must propose the
        // same name as last time.
        Converti(QStringLiteral("ELENCO.2005.TXT"), {}, QStringLiteral("ELENCO"));
        const QString copia = a->g.CartellaDati + QStringLiteral("/Copie/ELENCO copia del "
                                                                 "13-12-2026 ore 10,00,00");
        QCOMPARE(
            Testi(),
            (QStringList{
                QStringLiteral(
                    "Indirizzo condominio:\r\nCONDOMINIO \"IL PORTO\"\r\nLargo del Porto, 2\r\n"
                    "16126 GENOVA (GE)\r\n\r\nNome      1° proprietario: \r\n\r\nROSSI "
                    "GIOVANNI\r\n\r\nMillesimi 1° proprietario: \r\n\r\n25,5740\r\n\r\n\r\nVa bene "
                    "?"),
                QStringLiteral("Il condominio ELENCO esisteva già: i suoi dati precedenti sono "
                               "conservati nella cartella\r\n") +
                    QDir::toNativeSeparators(copia)}));
        // Last year's owners file is kept byte for byte in the copy.
        QCOMPARE(LeggiTuttoIlFile(copia + QStringLiteral("/Proprietari")), primiProprietari);
        QCOMPARE(a->messaggi.mostrati[0].titolo, QStringLiteral("Conversione dati automatica"));
        QCOMPARE(a->messaggi.mostrati[0].stile, StileMsg::Domanda + StileMsg::SiNo);
        // The list now holds the new listing's 12 owners, replacing last year's 105.
        QCOMPARE(a->g.Proprietari.n(), 12);
        QCOMPARE(a->g.Proprietari[12].Nome.Pulito(), QStringLiteral("GALLO ROBERTO"));
        QCOMPARE(Indirizzo(), (QStringList{QStringLiteral("CONDOMINIO \"IL PORTO\""),
                                           QStringLiteral("Largo del Porto, 2"),
                                           QStringLiteral("16126 GENOVA (GE)")}));
        // Stored again: only the millesimi field moves with the lines read.
        const QByteArray dopo = LeggiTuttoIlFile(a->g.FileImpostazioniConversione);
        QCOMPARE(dopo, BytesRecord(a->g.ImpostazioniConversione));
        // The head and tail of the stored record are compared unchanged.
        QCOMPARE(dopo.left(17), impostazioni.left(17));
        QCOMPARE(dopo.right(3), impostazioni.right(3));
    }

    // A listing of 1000 owners cannot become a condominium: the 1000th owner's position
    // would read as an outside proxy holder's code in the meeting. Nothing is saved.
    void milleProprietariRifiutati() {
        // Removed with its files when the slot ends.
        QTemporaryDir cartella;
        QByteArray elenco = LeggiTuttoIlFile(kDati + QStringLiteral("ELENCO.2004.TXT"));
        // Keeps the header lines up to the first owner line, then adds 1000 made-up owners.
        elenco.truncate(elenco.indexOf("   1 ROSSI"));
        for (int i = 1; i <= 1000; ++i)
            elenco += QByteArray::number(i).rightJustified(4, ' ') + " PROPRIETARIO " +
                      QByteArray::number(i).rightJustified(4, '0') + QByteArray(27, ' ') +
                      "1,000\r\n";
        ScriviTuttoIlFile(cartella.filePath(QStringLiteral("GRANDE.TXT")), elenco);
        // The picker starts in the temporary folder, which holds only the big listing.
        a->g.CartellaFileDaConvertire = cartella.path() + QLatin1Char('/');
        // Acknowledges the single refusal message.
        a->messaggi.Rispondi(RispostaMsg::Ok);
        Converti(QStringLiteral("GRANDE.TXT"), [&](QWidget* f) {
            Insegna(f, {{FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Altro,
                         FLRDC::Altro, FLRDC::Altro},
                        true,
                        4,
                        6,
                        50});
            Clic(f, QStringLiteral("Command1_1"));
        });
        QCOMPARE(Testi(), QStringList{MessaggioTroppiProprietari(true)});
        // No owner is kept, and the owners folder holds only the file the environment already had.
        QVERIFY(a->g.Proprietari.Vuoto());
        QCOMPARE(QDir(a->g.CartellaProprietari).entryList(QDir::Files),
                 QStringList{QStringLiteral("Esempio")});
    }

    // Stored settings of another layout: the offer is refused and the new layout taught.
    // Point separator, no number column ("No" forgets the stored one), a fourth address
    // line, the name column closed by "|", a name with a point that is no owner line.
    void puntoSenzaNumeroEBarraVerticale() {
        // A record of the numbered layout, written so that the automatic offer appears and can be
        // refused.
        ImpostazioniConversione vecchie;
        vecchie.RigaEsclusa1 = 1;
        vecchie.RigaEsclusa2 = 2;
        vecchie.RigaEsclusa3 = 3;
        vecchie.PrimaRigaDati = 9;
        vecchie.Opzione = 1;
        vecchie.InizioNumero = 2;
        vecchie.LunghezzaNumero = 4;
        vecchie.InizioNome = 6;
        vecchie.LunghezzaNome = 44;
        vecchie.InizioMillesimi = 50;
        vecchie.LunghezzaMillesimi = 6;
        vecchie.SeparatoreMillesimi = ",";
        vecchie.PosizioneSeparatore = 52;
        ScriviTuttoIlFile(a->g.FileImpostazioniConversione, BytesRecord(vecchie));
        // Installed as the program's messages so that the font of the separator question is
        // recorded. Answers stay queued on the base, which the wrapper forwards to.
        MessaggiConCarattere messaggi(a->messaggi);
        a->g.messaggi = &messaggi;
        a->messaggi.Rispondi(RispostaMsg::No); // the automatic offer
        a->messaggi.Rispondi(RispostaMsg::Si); // "|" closes the name column
        QString carattereRiga;
        Converti(
            QStringLiteral("SERENA.TXT"),
            [&](QWidget* f) {
                QCOMPARE(Riga(f)->text(), QStringLiteral("Condominio Villa Serena"));
                // The font of the line box, compared later with the one the question used.
                carattereRiga = Riga(f)->font().toString();
                // Four address lines and two other lines; not numbered, name at column 3,
                // millesimi at column 38.
                Insegna(f, {{FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Indirizzo,
                             FLRDC::Altro, FLRDC::Altro},
                            false,
                            0,
                            3,
                            38});
                QCOMPARE(a->g.RigheCondominio.n(), 3); // the fourth is not recorded
                Clic(f, QStringLiteral("Command1_1"));
            },
            QStringLiteral("SERENA"));
        // Exactly two messages: the refused offer, then the separator question.
        QCOMPARE(a->messaggi.mostrati.size(), size_t(2));
        QVERIFY(a->messaggi.mostrati[0].testo.contains(QStringLiteral("????????")));
        QCOMPARE(a->messaggi.mostrati[1].testo,
                 QStringLiteral(
                     "Il campo relativo al nome proprietari\r\nè delimitato dal carattere '|' ?"));
        QCOMPARE(a->messaggi.mostrati[1].titolo, QStringLiteral("Carattere separazione colonne"));
        QCOMPARE(a->messaggi.mostrati[1].stile, StileMsg::Domanda + StileMsg::SiNo);
        QCOMPARE(messaggi.caratteri, QStringList{carattereRiga}); // asked in the line box's font
        QCOMPARE(Nomi(), (QStringList{"VERDI LUIGI", "ESPOSITO ANNA", "GALLO PIETRO",
                                      "FABBRI & FIGLI SNC", "PELLEGRINI ORNELLA"}));
        QCOMPARE(a->g.Proprietari[1].Millesimi.Pulito(), QStringLiteral("120,5000"));
        QCOMPARE(a->g.Proprietari[4].Millesimi.Pulito(), QStringLiteral("7,1250"));
        QCOMPARE(Indirizzo(), (QStringList{"Condominio Villa Serena", "Viale dei Pini 8",
                                           "40100 Bologna (BO)"}));
        const ImpostazioniConversione& imp = a->g.ImpostazioniConversione;
        QCOMPARE(LeggiTuttoIlFile(a->g.FileImpostazioniConversione), BytesRecord(imp));
        // Not numbered this time, so the stored number start of 2 is replaced with 0.
        QCOMPARE(imp.Opzione, uint8_t(0));
        QCOMPARE(imp.InizioNumero, 0);
        // One line earlier than the stored layout's 9.
        QCOMPARE(imp.PrimaRigaDati, 8);
        QCOMPARE(imp.InizioNome, 3);
        QCOMPARE(imp.LunghezzaNome, 31); // up to the bar
        QCOMPARE(imp.SeparatoreMillesimi.Grezzo(), QStringLiteral("."));
        QCOMPARE(imp.PosizioneSeparatore, 41);
        // Three 66-byte records: the fourth address line is left out.
        QCOMPARE(LeggiTuttoIlFile(a->g.CartellaCondominii + QStringLiteral("/SERENA")).size(),
                 3 * 66);
    }

    // A listing of an old PC program: box-drawing borders, the name closed by the single
    // vertical line (byte 179), numbers from one to two digits.
    void caratteriGraficiDelVecchioPC() {
        // Accepts the separator question, so the name field closes at that character.
        a->messaggi.Rispondi(RispostaMsg::Si);
        Converti(
            QStringLiteral("TIGLI.LST"),
            [&](QWidget* f) {
                Insegna(f, {{FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Altro, FLRDC::Altro,
                             FLRDC::Altro},
                            true,
                            4,
                            8,
                            39});
                Clic(f, QStringLiteral("Command1_1"));
            },
            QStringLiteral("TIGLI"));
        QCOMPARE(Testi(), QStringList{TestiConversione::DomandaSeparatore(QChar(0xB3))});
        QCOMPARE(a->g.Proprietari.n(), 11);
        QCOMPARE(a->g.Proprietari[3].Nome.Pulito(), QStringLiteral("BRAMBILLA ENZO"));
        QCOMPARE(a->g.Proprietari[3].Millesimi.Pulito(), QStringLiteral("102,2500"));
        QCOMPARE(a->g.Proprietari[10].Nome.Pulito(), QStringLiteral("CORTI EMILIO"));
        QCOMPARE(a->g.Proprietari[11].Nome.Pulito(), QStringLiteral("POZZI DANIELA"));
        // The number field starts at 3 and is 3 wide, covering columns 3 to 5 although the double
        // click was at column 4.
        QCOMPARE(a->g.ImpostazioniConversione.InizioNumero, 3);
        QCOMPARE(a->g.ImpostazioniConversione.LunghezzaNumero, 3);
        // Two address lines, as taught.
        QCOMPARE(Indirizzo(),
                 (QStringList{"CONDOMINIO PARCO DEI TIGLI", "VIA MANZONI 21 - 20121 MILANO"}));
    }

    // A rich-text listing is read through its plain-text copy in tmp, which goes away;
    // the name proposed is the copy's, the same as the source's.
    void listatoRtf() {
        Converti(
            QStringLiteral("Ginestre.rtf"),
            [&](QWidget* f) {
                // Inside the layout window the file being converted is already the plain-text
                // copy, named with .TXT.
                QCOMPARE(a->g.NomeFileDaConvertire, QStringLiteral("Ginestre.TXT"));
                // The copy sits in the temporary folder while the layout is taught.
                QVERIFY(QFileInfo::exists(a->g.CartellaTmp + QStringLiteral("/Ginestre.TXT")));
                Insegna(f, {{FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Altro,
                             FLRDC::Altro, FLRDC::Altro},
                            true,
                            4,
                            6,
                            50});
                Clic(f, QStringLiteral("Command1_1"));
            },
            QStringLiteral("Ginestre"));
        // Once the conversion ends, the whole temporary folder is gone, not just the copy.
        QVERIFY(!QFileInfo::exists(a->g.CartellaTmp));
        QCOMPARE(Indirizzo().value(2), QStringLiteral("06012 Città di Castello (PG)"));
        QCOMPARE(a->g.Proprietari.n(), 10);
        QCOMPARE(a->g.Proprietari[2].Nome.Pulito(), QStringLiteral("PERRONE NICOLÒ"));
        QCOMPARE(a->g.Proprietari[2].Millesimi.Pulito(), QStringLiteral("118,2500"));
        QCOMPARE(a->g.Proprietari[4].Nome.Pulito(), QStringLiteral("D'AMICO FELICITÀ"));
        // The owner's name with its accented letter is stored as single-byte cp1252 text, not
        // UTF-8.
        QCOMPARE(
            LeggiTuttoIlFile(a->g.CartellaProprietari + QStringLiteral("/Ginestre")).mid(75 + 8, 7),
            QByteArray("NICOL\xd2 "));
    }

    // Markings refused by their questions and messages; the panel follows the field.
    void marcatureRifiutate() {
        a->g.CartellaFileDaConvertire = kDati;
        a->g.NomeFileDaConvertire = QStringLiteral("ELENCO.2004.TXT");
        // Opened directly on the numbered listing, without the picker, through the file name set
        // in the globals.
        FLRDC finestra(a->g, a->g, a->g, a->g);
        const QList<int> testa{FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Indirizzo,
                               FLRDC::Altro,     FLRDC::Altro,     FLRDC::Altro};
        QuandoModale([&](QWidget* f) {
            auto* frame4 = Figlio<QGroupBox>(f, QStringLiteral("Frame4"));
            auto* esempio1 = Figlio<QLabel>(f, QStringLiteral("LabelEsempio_1"));
            // Number 2 on the line taken as the first owner's: asked; "No" restarts.
            for (int t : testa + QList<int>{FLRDC::Altro}) {
                Clic(f, QStringLiteral("Option1_%1").arg(t));
                Clic(f, QStringLiteral("Command1_0"));
            }
            QVERIFY(Riga(f)->text().startsWith(QStringLiteral("   2 ")));
            Clic(f, QStringLiteral("Option1_1"));
            Clic(f, QStringLiteral("Command1_0"));
            Clic(f, QStringLiteral("Option1_3"));
            // The panel's position at the number step, compared with its later steps.
            const int sinistra = frame4->x();
            QCOMPARE(esempio1->text(), QStringLiteral("1"));
            // The number example is highlighted while the number is asked for.
            QVERIFY(esempio1->autoFillBackground());
            // "No" to the question on owner 2's line: the teaching restarts from the first line,
            // and the address lines already taken are dropped.
            a->messaggi.Rispondi(RispostaMsg::No);
            DoppioClic(f, 4);
            QCOMPARE(Testi().value(0), TestiConversione::NonPrimoCondomino());
            QCOMPARE(Riga(f)->text(), QStringLiteral("CONDOMINIO \"LE GINESTRE\""));
            QVERIFY(a->g.RigheCondominio.Vuoto());
            QVERIFY(!Figlio<QPushButton>(f, QStringLiteral("Command1_0"))->isEnabled());
            QVERIFY(Figlio<QGroupBox>(f, QStringLiteral("Frame2"))->isVisible());

            // A name where the number goes, then blanks: refused, the step stays.
            for (int t : testa) {
                Clic(f, QStringLiteral("Option1_%1").arg(t));
                Clic(f, QStringLiteral("Command1_0"));
            }
            Clic(f, QStringLiteral("Option1_1"));
            Clic(f, QStringLiteral("Command1_0"));
            Clic(f, QStringLiteral("Option1_3"));
            // Column 7 falls in a name; the answer "No" keeps the number step open.
            a->messaggi.Rispondi(RispostaMsg::No);
            DoppioClic(f, 7);
            a->messaggi.Rispondi(RispostaMsg::Ok);
            // Column 3 is blank there; the Ok answers the exclamation message.
            DoppioClic(f, 3);
            QCOMPARE(Testi().mid(1),
                     (QStringList{TestiConversione::NumeroMancante(),
                                  QStringLiteral("Il campo selezionato non contiene nulla\r\n"
                                                 "Posizionare il cursore subito dopo il numero\r\n"
                                                 "del condomino  e fare doppio click.")}));
            QCOMPARE(a->messaggi.mostrati[2].stile, StileMsg::Esclamazione);
            // Column 4 is accepted. The highlight moves to the name example, and the panel leaves
            // its left position.
            DoppioClic(f, 4);
            const int centro = frame4->x();
            QVERIFY(Figlio<QLabel>(f, QStringLiteral("LabelEsempio_2"))->autoFillBackground());
            QVERIFY(!esempio1->autoFillBackground());
            // After the name, the panel moves further right, as the comparison below checks.
            DoppioClic(f, 6);
            QVERIFY(sinistra < centro && centro < frame4->x());
            // A word where the millesimi go: the six-line question; "Si" restarts.
            a->messaggi.Rispondi(RispostaMsg::Si);
            // Column 14 lies in the name, so it is no millesimi. "Si" restarts the teaching from
            // the first line.
            DoppioClic(f, 14);
            QCOMPARE(Testi().value(3), TestiConversione::MillesimiNonValidi());
            QCOMPARE(Riga(f)->text(), QStringLiteral("CONDOMINIO \"LE GINESTRE\""));
            QVERIFY(!Riga(f)->isEnabled());
            // Closes the window with nothing saved.
            Clic(f, QStringLiteral("Command1_2"));
        });
        finestra.exec();
        // Four messages in all: two questions, one warning, and the millesimi question.
        QCOMPARE(a->messaggi.mostrati.size(), size_t(4));
        QVERIFY(a->g.Proprietari.Vuoto());
        QVERIFY(a->g.RigheCondominio.Vuoto());
    }

    // The picker: nothing chosen, the half-second guard, a folder opened, a drive that
    // cannot be read, a file of one line, a name without a point and no address line.
    void selezioneFile() {
        QTemporaryDir cartella;
        // The subfolder holds a one-line listing; the names-only fixture is copied beside it.
        QDir(cartella.path()).mkdir(QStringLiteral("sotto"));
        ScriviTuttoIlFile(cartella.filePath(QStringLiteral("sotto/UNARIGA.TXT")),
                          "   1 ROSSI    1,5\r\n");
        QFile::copy(kDati + QStringLiteral("SOLONOMI"),
                    cartella.filePath(QStringLiteral("SOLONOMI")));
        a->g.CartellaFileDaConvertire = cartella.path() + QLatin1Char('/');
        // Two passes, each with its own picker, both starting in the temporary folder.
        for (int passo : {1, 2}) {
            FSF picker(a->g, a->g, a->g, a->g);
            QuandoModale([&](QWidget* fsf) {
                auto* dir1 = Figlio<ListaCartelle>(fsf, QStringLiteral("Dir1"));
                auto* text1 = Figlio<QLineEdit>(fsf, QStringLiteral("Text1"));
                QCOMPARE(dir1->Percorso(), QDir::cleanPath(cartella.path()));
                if (passo == 1) {
                    // Confirming with nothing chosen shows one exclamation message.
                    a->messaggi.Rispondi(RispostaMsg::Ok);
                    Clic(fsf, QStringLiteral("cmdSelezioneFile_0"));
                    QCOMPARE(Testi(),
                             QStringList{QStringLiteral("SELEZIONARE IL FILE DA CONVERTIRE")});
                    QCOMPARE(a->messaggi.mostrati[0].stile, StileMsg::Esclamazione);
                    // A drive that cannot be read: the report, and the lists stay.
                    auto* drive1 = Figlio<ListaUnita>(fsf, QStringLiteral("Drive1"));
                    // Two entries: the root, and a path inside the temporary folder that does not
                    // exist.
                    drive1->ImpostaVoci(
                        {{QStringLiteral("/"), QStringLiteral("/ [sistema]")},
                         {cartella.filePath(QStringLiteral("USB")), QStringLiteral("USB")}});
                    a->messaggi.Rispondi(RispostaMsg::Ok);
                    // Moving to the path that does not exist shows error 68. The selection returns
                    // to the first entry and the folder list is kept.
                    QTest::keyClick(drive1, Qt::Key_Down);
                    QCOMPARE(Testi().value(1),
                             QStringLiteral(
                                 "Zelmora\r\n\r\nErrore 68\r\n\r\nPeriferica non disponibile"));
                    QCOMPARE(a->messaggi.mostrati[1].titolo, QStringLiteral("Errore "));
                    QCOMPARE(drive1->currentIndex(), 0);
                    QCOMPARE(dir1->Percorso(), QDir::cleanPath(cartella.path()));
                    // A file of one line: nothing to convert, nothing to save.
                    ScegliFile(fsf, QStringLiteral("SOLONOMI"));
                    // Opening the subfolder clears the chosen name, which named a file of the
                    // folder left behind.
                    dir1->Apri(dir1->IndiceDi(cartella.filePath(QStringLiteral("sotto"))));
                    QVERIFY(text1->text().isEmpty()); // it named a file of the folder left
                    ScegliFile(fsf, QStringLiteral("UNARIGA.TXT"));
                    Clic(fsf, QStringLiteral("cmdSelezioneFile_0"));
                    // Nothing follows in this pass: the one-line file ends it without a
                    // conversion.
                    return;
                }
                // Within half a second of the window's activation a double click does nothing.
                auto* file1 = Figlio<ListaFile>(fsf, QStringLiteral("File1"));
                ScegliFile(fsf, QStringLiteral("SOLONOMI"));
                const QPoint p = file1->visualItemRect(file1->item(0)).center();
                // The window counts as just activated at the clock's current time.
                a->g.UltimaAttivazione = static_cast<float>(a->orologio.secondi);
                a->orologio.secondi += 0.4;
                // At 0.4 seconds after activation the double click is ignored and the picker stays
                // open.
                Mouse(file1->viewport(), QEvent::MouseButtonDblClick, p, Qt::LeftButton);
                QVERIFY(fsf->isVisible());
                // Now 0.6 seconds after activation, past the half second.
                a->orologio.secondi += 0.2;
                QuandoFinestra(QStringLiteral("FLRDC"), [&](QWidget* f) {
                    Clic(f, QStringLiteral("Option1_2"));
                    Clic(f, QStringLiteral("Command1_0"));
                    // No header lines, not numbered; name at column 1, millesimi at column 25.
                    Insegna(f, {{}, false, 0, 1, 25});
                    Clic(f, QStringLiteral("Command1_1"));
                });
                QuandoFinestra(QStringLiteral("FRDC"), [&](QWidget* frdc) {
                    QCOMPARE(
                        Figlio<QLineEdit>(frdc, QStringLiteral("txtNomeFileCondominio"))->text(),
                        QStringLiteral("SOLONOMI"));
                    Clic(frdc, QStringLiteral("cmdRegistraAnnulla_0"));
                });
                // This double click opens the layout window, whose handlers are already set.
                Mouse(file1->viewport(), QEvent::MouseButtonDblClick, p, Qt::LeftButton);
            });
            picker.exec();
            if (passo == 1) {
                QCOMPARE(a->messaggi.mostrati.size(), size_t(2));
                // The refused one-line file shows no further message and writes no settings.
                QVERIFY(!QFileInfo::exists(a->g.FileImpostazioniConversione));
                // Reset so that the second pass starts in the temporary folder again, as its first
                // check requires.
                a->g.CartellaFileDaConvertire = cartella.path() + QLatin1Char('/');
            }
        }
        // With no address line, the condominium file holds a single record with the default text.
        QCOMPARE(LeggiTuttoIlFile(a->g.CartellaCondominii + QStringLiteral("/SOLONOMI")),
                 RecordRiga(QStringLiteral("Condominio non definito")));
        QCOMPARE(Nomi(), (QStringList{"BASSI ELIO", "MONTI RITA"}));
        // This conversion writes the settings file, which the refused one-line file in the first
        // pass did not.
        QVERIFY(QFileInfo::exists(a->g.FileImpostazioniConversione));
    }
};

// Runs every private slot, each between init and cleanup.
QTEST_MAIN(ProvaConversione)
#include "test_conversione_finestre.moc"
