#include "AccessoFile.h"
#include "Avvio.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString kDati = QStringLiteral(ZELMORA_DATI_TEST "/import/");

// The next modal window of that name (others that come first are waited through).
void QuandoFinestra(const QString& nome, std::function<void(QWidget*)> azione) {
    QuandoModale([nome, azione](QWidget* w) {
        if (w->objectName() == nome)
            azione(w);
        else
            QuandoFinestra(nome, azione);
    });
}

void Clic(QWidget* w, const QString& nome) {
    auto* b = Figlio<QAbstractButton>(w, nome);
    QVERIFY2(b, qPrintable(nome));
    QVERIFY2(b->isEnabled() && b->isVisible(), qPrintable(nome));
    b->click();
}

void Mouse(QWidget* w, QEvent::Type t, QPoint p, Qt::MouseButton b) {
    QMouseEvent e(t, p, w->mapToGlobal(p), b, t == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A press of the left button on a file of the picker's list.
void ScegliFile(QWidget* fsf, const QString& nome) {
    auto* lista = Figlio<ListaFile>(fsf, QStringLiteral("File1"));
    for (int i = 0; i < lista->Conteggio(); ++i)
        if (lista->Voce(i) == nome) {
            Mouse(lista->viewport(), QEvent::MouseButtonPress,
                  lista->visualItemRect(lista->item(i)).center(), Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("file non in elenco: ") + nome));
}

QLineEdit* Riga(QWidget* flrdc) { return Figlio<QLineEdit>(flrdc, QStringLiteral("TxtRigaDaConvertire")); }

// A double click on the character at a 1-based column of the line box.
void DoppioClic(QWidget* flrdc, int colonna) {
    QLineEdit* e = Riga(flrdc);
    const int y = e->height() / 2;
    // The cursor goes after the character once the pointer passes its middle.
    int x = 0;
    while (x < e->width() && e->cursorPositionAt(QPoint(x, y)) < colonna) ++x;
    QVERIFY2(x < e->width(), "colonna fuori dalla casella");
    QTest::mouseDClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

QString Istruzioni(QWidget* flrdc) { return Figlio<QLabel>(flrdc, QStringLiteral("lblIstruzioni"))->text(); }

// Teaching a layout as a user does: the lines before the first owner classified one by
// one, then the numbering answer and the double clicks on number, name and millesimi.
struct Lezione {
    QList<int> righe; // FLRDC::Indirizzo or FLRDC::Altro, one per line shown
    bool numerata = false;
    int colonnaNumero = 0;
    int colonnaNome = 0;
    int colonnaMillesimi = 0;
};

void Insegna(QWidget* f, const Lezione& l) {
    for (int tipo : l.righe) {
        Clic(f, QStringLiteral("Option1_%1").arg(tipo));
        Clic(f, QStringLiteral("Command1_0"));
    }
    Clic(f, QStringLiteral("Option1_1"));
    QCOMPARE(Figlio<QPushButton>(f, QStringLiteral("Command1_0"))->text(), QStringLiteral("Avanti"));
    Clic(f, QStringLiteral("Command1_0"));
    Clic(f, QString::fromLatin1(l.numerata ? "Option1_3" : "Option1_4"));
    if (l.numerata) DoppioClic(f, l.colonnaNumero);
    DoppioClic(f, l.colonnaNome);
    DoppioClic(f, l.colonnaMillesimi);
    QVERIFY(Figlio<QPushButton>(f, QStringLiteral("Command1_1"))->isVisible());
}

QByteArray RecordRiga(const QString& testo) { return ACp1252(testo).leftJustified(64, ' ', true) + "\r\n"; }

// Records the font the column-separator question was asked in.
class MessaggiConCarattere final : public Messaggi {
public:
    explicit MessaggiConCarattere(Messaggi& base) : base_(base) {}
    int MostraMessaggio(const QString& t, int s, const QString& ti, std::optional<QPoint> p) override {
        return base_.MostraMessaggio(t, s, ti, p);
    }
    int MostraMessaggioInCarattere(const QString& t, int s, const QString& ti, const QString& c) override {
        caratteri << c;
        return base_.MostraMessaggio(t, s, ti);
    }
    QStringList caratteri;

private:
    Messaggi& base_;
};

} // namespace

class ProvaConversione : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteProva> a;

    QStringList Testi() const {
        QStringList t;
        for (const auto& m : a->messaggi.mostrati) t << m.testo;
        return t;
    }
    QStringList Nomi() const {
        QStringList n;
        for (const Proprietario& p : a->g.Proprietari) n << p.Nome.Pulito();
        return n;
    }
    QStringList Indirizzo() const {
        QStringList n;
        for (const RigaDescrizione& r : a->g.RigheCondominio) n << r.Testo.Pulito();
        return n;
    }
    // Runs the picker on a file of the fixtures; `conversione` drives FLRDC when it shows.
    void Converti(const QString& file, std::function<void(QWidget*)> conversione,
                  const QString& salvaCome = QString()) {
        FSF picker(a->g);
        QuandoModale([&](QWidget* fsf) {
            ScegliFile(fsf, file);
            QCOMPARE(Figlio<QLineEdit>(fsf, QStringLiteral("Text1"))->text(), file);
            if (conversione) QuandoFinestra(QStringLiteral("FLRDC"), conversione);
            if (!salvaCome.isNull())
                QuandoFinestra(QStringLiteral("FRDC"), [&](QWidget* frdc) {
                    auto* nome = Figlio<QLineEdit>(frdc, QStringLiteral("txtNomeFileCondominio"));
                    QCOMPARE(nome->text(), salvaCome);
                    Clic(frdc, QStringLiteral("cmdRegistraAnnulla_0"));
                });
            Clic(fsf, QStringLiteral("cmdSelezioneFile_0"));
        });
        picker.exec();
    }

private Q_SLOTS:
    void init() {
        a = std::make_unique<AmbienteProva>();
        a->messaggi.SuInatteso = [](const MessaggioMostrato& m) {
            QFAIL(qPrintable(QStringLiteral("messaggio inatteso: ") + m.testo));
        };
        PreparaAvvio(a->g, QLocale(QLocale::Italian));
        a->g.CartellaFileDaConvertire = kDati; // where the picker starts
    }
    void cleanup() { a.reset(); }

    // From the menu: the layout taught on a numbered listing, the owners saved; then a
    // second listing of the same program converted by itself after one question.
    void elencoNumeratoPoiConversioneAutomatica() {
        bool vista = false;
        QuandoModale([&](QWidget* menu) {
            QuandoFinestra(QStringLiteral("FSF"), [&](QWidget* fsf) {
                ScegliFile(fsf, QStringLiteral("ELENCO.2004.TXT"));
                QuandoFinestra(QStringLiteral("FLRDC"), [&](QWidget* f) {
                    vista = true;
                    auto* frame4 = Figlio<QGroupBox>(f, QStringLiteral("Frame4"));
                    QCOMPARE(Riga(f)->text(), QStringLiteral("CONDOMINIO \"LE GINESTRE\""));
                    QVERIFY(!Riga(f)->isEnabled());
                    QVERIFY(!Figlio<QPushButton>(f, QStringLiteral("Command1_0"))->isEnabled());
                    Clic(f, QStringLiteral("Option1_0"));
                    QCOMPARE(Istruzioni(f),
                             QStringLiteral("Definire il contenuto della riga visualizzata facendo click "
                                            "su una delle opzioni del riquadro a sinistra.\nPoi fare "
                                            "click su 'Riga successiva'"));
                    const int destra = frame4->x();
                    Insegna(f, {{FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Indirizzo, FLRDC::Altro,
                                 FLRDC::Altro, FLRDC::Altro},
                                true, 4, 6, 50});
                    QCOMPARE(Istruzioni(f), QStringLiteral("Fare click su  'Fine' per effettuare la conversione"));
                    QVERIFY(frame4->x() < destra);
                    QCOMPARE(Riga(f)->selectedText(), QStringLiteral("25,574"));
                    QuandoFinestra(QStringLiteral("FRDC"), [&](QWidget* frdc) {
                        auto* nome = Figlio<QLineEdit>(frdc, QStringLiteral("txtNomeFileCondominio"));
                        QCOMPARE(nome->text(), QStringLiteral("ELENCO"));
                        Clic(frdc, QStringLiteral("cmdRegistraAnnulla_0"));
                    });
                    Clic(f, QStringLiteral("Command1_1"));
                });
                Clic(fsf, QStringLiteral("cmdSelezioneFile_0"));
            });
            Clic(menu, QStringLiteral("cmdModDatiCond_2"));
        });
        FMMC menu(a->g);
        menu.exec(); // the menu closes after the picker
        QVERIFY(vista);
        QVERIFY(a->messaggi.mostrati.empty());
        QCOMPARE(a->g.TornaAlMenu, uint8_t(0));

        a->g.Proprietari.Svuota();
        QVERIFY(LeggiScriviProprietari(a->g, ModoLeggi, a->g.CartellaProprietari + QStringLiteral("/ELENCO")));
        QCOMPARE(a->g.Proprietari.n(), 105);
        QCOMPARE(a->g.Proprietari[1].Nome.Pulito(), QStringLiteral("ROSSI GIOVANNI"));
        QCOMPARE(a->g.Proprietari[1].Millesimi.Pulito(), QStringLiteral("25,5740"));
        QCOMPARE(a->g.Proprietari[4].Millesimi.Pulito(), QStringLiteral("135,1300"));
        QCOMPARE(a->g.Proprietari[100].Nome.Pulito(), QStringLiteral("GRECO GIOVANNI"));
        QCOMPARE(a->g.Proprietari[105].Nome.Pulito(), QStringLiteral("MANCINI ROBERTO"));
        QCOMPARE(a->g.Proprietari[105].Millesimi.Pulito(), QStringLiteral("8,0740"));
        QCOMPARE(LeggiTuttoIlFile(a->g.CartellaCondominii + QStringLiteral("/ELENCO")),
                 RecordRiga(QStringLiteral("CONDOMINIO \"LE GINESTRE\"")) +
                     RecordRiga(QStringLiteral("Via delle Ginestre, 14")) +
                     RecordRiga(QStringLiteral("00199 ROMA (RM)")));
        const QByteArray impostazioni = LeggiTuttoIlFile(a->g.FileImpostazioniConversione);
        QCOMPARE(impostazioni, BytesRecord(a->g.ImpostazioniConversione));
        const ImpostazioniConversione& imp = a->g.ImpostazioniConversione;
        QCOMPARE(imp.RigaEsclusa1, 1);
        QCOMPARE(imp.RigaEsclusa2, 2);
        QCOMPARE(imp.RigaEsclusa3, 3);
        QCOMPARE(imp.PrimaRigaDati, 9);
        QCOMPARE(imp.Opzione, uint8_t(1));
        QCOMPARE(imp.InizioNumero, 2); // widened by the numbers of two and three digits
        QCOMPARE(imp.LunghezzaNumero, 4); // "1" and the blank after it, then two more digits
        QCOMPARE(imp.InizioNome, 6);
        QCOMPARE(imp.SeparatoreMillesimi.Grezzo(), QStringLiteral(","));
        QCOMPARE(imp.PosizioneSeparatore, 52);

        // The next listing of the same program: the offer, then straight to saving.
        a->messaggi.Rispondi(RispostaMsg::Si);
        Converti(QStringLiteral("ELENCO.2005.TXT"), [](QWidget*) { QFAIL("la conversione automatica non si mostra"); },
                 QStringLiteral("ELENCO"));
        QCOMPARE(Testi(), QStringList{QStringLiteral(
                              "Indirizzo condominio:\r\nCONDOMINIO \"IL PORTO\"\r\nLargo del Porto, 2\r\n"
                              "16126 GENOVA (GE)\r\n\r\nNome      1° proprietario: \r\n\r\nROSSI GIOVANNI\r\n\r\n"
                              "Millesimi 1° proprietario: \r\n\r\n25,5740\r\n\r\n\r\nVa bene ?")});
        QCOMPARE(a->messaggi.mostrati[0].titolo, QStringLiteral("Conversione dati automatica"));
        QCOMPARE(a->messaggi.mostrati[0].stile, StileMsg::Domanda + StileMsg::SiNo);
        QCOMPARE(a->g.Proprietari.n(), 12);
        QCOMPARE(a->g.Proprietari[12].Nome.Pulito(), QStringLiteral("GALLO ROBERTO"));
        QCOMPARE(Indirizzo(), (QStringList{QStringLiteral("CONDOMINIO \"IL PORTO\""), QStringLiteral("Largo del Porto, 2"),
                               QStringLiteral("16126 GENOVA (GE)")}));
        // Stored again: only the millesimi field moves with the lines read.
        const QByteArray dopo = LeggiTuttoIlFile(a->g.FileImpostazioniConversione);
        QCOMPARE(dopo, BytesRecord(a->g.ImpostazioniConversione));
        QCOMPARE(dopo.left(17), impostazioni.left(17));
        QCOMPARE(dopo.right(3), impostazioni.right(3));
    }
};

QTEST_MAIN(ProvaConversione)
#include "test_conversione_finestre.moc"
