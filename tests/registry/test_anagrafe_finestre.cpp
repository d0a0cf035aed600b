// The owner's addresses window, offscreen: reached from the owners editor, the fiscal code
// refused with its message, a joint ownership with one address for all, the file written.
#include "Anagrafe.h"
#include "Avvio.h"
#include "FIDP.h"
#include "FRP.h"
#include "MSQRV.h"
#include "Supporto.h"
#include "SupportoFinestre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

class ProvaAnagrafe : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteProva> a;

    void Scrivi(QWidget* w, const char* nome, const QString& testo) {
        auto* t = Figlio<QLineEdit>(w, QString::fromLatin1(nome));
        QVERIFY2(t && t->isEnabled(), nome);
        t->setText(testo);
    }

  private Q_SLOTS:
    void init() {
        a = std::make_unique<AmbienteProva>();
        InattesiFalliscono(a->messaggi);
        PreparaAvvio(a->g, a->g, QLocale(QLocale::Italian));
    }
    void cleanup() { a.reset(); }

    // From the owners editor: the selected owner; a wrong check character is told and keeps
    // the window; once right, the register holds what was typed.
    void DallEditorDeiProprietari() {
        Globali& g = a->g;
        g.NomeCondominio = QStringLiteral("Esempio");
        QVERIFY(LeggiScriviProprietari(g, g, ModoLeggi, g.CartellaProprietari + "/Esempio"));
        FIDP f(g, g, g);
        // Nothing selected: told.
        a->messaggi.Rispondi(RispostaMsg::Ok);
        PremiComando(&f, "cmdIndirizzi");
        QCOMPARE(a->messaggi.mostrati.back().testo, QStringLiteral("SELEZIONARE IL CONDOMINO"));
        f.ClicGriglia(5);
        bool vista = false;
        QuandoFinestra("FRP", [&](QWidget* w) {
            vista = true;
            QCOMPARE(Figlio<QLabel>(w, "lblProprietario")->text(), QStringLiteral("Neri Piero"));
            QVERIFY(!Figlio<QComboBox>(w, "cmbPersona")->isEnabled());
            Scrivi(w, "txtIndirizzo", "Via Roma 1");
            Scrivi(w, "txtCap", "20121");
            Scrivi(w, "txtCitta", "Milano");
            Scrivi(w, "txtProvincia", "mi");
            Scrivi(w, "txtPec", "neri@pec.esempio.it");
            Scrivi(w, "txtCodiceFiscale", "RSSMRA85T10A562T");
            a->messaggi.Rispondi(RispostaMsg::Ok);
            PremiComando(w, "cmdConfermaAnnulla_0");
            QVERIFY(w->isVisible());
            QVERIFY(a->messaggi.mostrati.back().testo.contains(
                "IL CODICE FISCALE RSSMRA85T10A562T NON E' VALIDO"));
            QVERIFY(!QFileInfo::exists(PercorsoAnagrafe(a->g, "Esempio")));
            Scrivi(w, "txtCodiceFiscale", "rssmra85t10a56nh"); // omocodia, small letters
            PremiComando(w, "cmdConfermaAnnulla_0");
        });
        PremiComando(&f, "cmdIndirizzi");
        QVERIFY(vista);
        Anagrafe letta;
        QString errore;
        QVERIFY(LeggiAnagrafe(g, "Esempio", letta, errore));
        QVERIFY(letta.Di("Neri Piero"));
        const Recapito r = letta.Di("Neri Piero")->persone[0];
        QCOMPARE(r.RighePostali(), QStringList({"Via Roma 1", "20121 Milano (MI)"}));
        QCOMPARE(r.codiceFiscale, QStringLiteral("RSSMRA85T10A56NH"));
        QCOMPARE(r.pec, QStringLiteral("neri@pec.esempio.it"));
    }

    // Joint owners: a person each in the list; with one address for all, the others' postal
    // and mail fields are closed, their fiscal codes their own.
    void Comproprietari() {
        FRP w(a->g, a->g, "Esempio", "Bianchi Sofonisba/Neri Ugo");
        auto* persona = Figlio<QComboBox>(&w, "cmbPersona");
        QCOMPARE(persona->count(), 2);
        QVERIFY(w.chkUnoPerTutti->isChecked());
        Scrivi(&w, "txtIndirizzo", "Via Po 2");
        Scrivi(&w, "txtCitta", "Torino");
        persona->setCurrentIndex(1);
        QVERIFY(!Figlio<QLineEdit>(&w, "txtIndirizzo")->isEnabled());
        Scrivi(&w, "txtCodiceFiscale", "BNCNNA90A41F205W");
        w.chkUnoPerTutti->setChecked(false);
        Scrivi(&w, "txtEmail", "ugo@esempio.it");
        PremiComando(&w, "cmdConfermaAnnulla_0");
        Anagrafe letta;
        QString errore;
        QVERIFY(LeggiAnagrafe(a->g, "Esempio", letta, errore));
        const SchedaAnagrafe* s = letta.Di("Bianchi Sofonisba/Neri Ugo");
        QVERIFY(s);
        QVERIFY(!s->unoPerTutti);
        QCOMPARE(s->persone[0].citta, QStringLiteral("Torino"));
        QCOMPARE(s->persone[1].nome, QStringLiteral("Neri Ugo"));
        QCOMPARE(s->persone[1].email, QStringLiteral("ugo@esempio.it"));
        QCOMPARE(s->persone[1].codiceFiscale, QStringLiteral("BNCNNA90A41F205W"));
    }
};

QTEST_MAIN(ProvaAnagrafe)
#include "test_anagrafe_finestre.moc"
