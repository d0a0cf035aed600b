// The owners' register beside the condominium's files: its file, read back equal; the
// condominium's own files untouched; the fiscal code's check.
#include "Anagrafe.h"
#include "Avvio.h"
#include "Supporto.h"

#include <QDirIterator>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// Every file under the program's folder with its bytes.
QMap<QString, QByteArray> Fotografia(const QString& cartella) {
    QMap<QString, QByteArray> f;
    for (QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString p = it.next();
        f.insert(p, LeggiTuttoIlFile(p));
    }
    return f;
}

} // namespace

TEST(Anagrafe, RiletturaUgualeEFileDelCondominioIntatti) {
    AmbienteProva a;
    PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian));
    const QMap<QString, QByteArray> prima = Fotografia(a.g.PercorsoProgramma);

    // A condominium without it: an empty register, and nothing written.
    Anagrafe vuota;
    QString errore;
    ASSERT_TRUE(LeggiAnagrafe(a.g, "Esempio", vuota, errore)) << errore.toStdString();
    EXPECT_TRUE(vuota.schede.isEmpty());
    EXPECT_EQ(Fotografia(a.g.PercorsoProgramma), prima);

    Anagrafe an;
    SchedaAnagrafe& uno = an.Scheda("Neri Piero");
    ASSERT_EQ(uno.persone.size(), 1);
    uno.persone[0].indirizzo = QString::fromUtf8("Via Sant'Agnese 4/B, scala C");
    uno.persone[0].cap = "20121";
    uno.persone[0].citta = QString::fromUtf8("Milano");
    uno.persone[0].provincia = "MI";
    uno.persone[0].pec = "neri.piero@pec.example.it";
    uno.persone[0].codiceFiscale = "RSSMRA85T10A562S";
    SchedaAnagrafe& due = an.Scheda(" Bianchi Sofonisba/Neri  Ugo ");
    EXPECT_EQ(due.proprietario, "Bianchi Sofonisba/Neri Ugo");
    ASSERT_EQ(due.persone.size(), 2);
    EXPECT_EQ(due.persone[1].nome, "Neri Ugo");
    due.unoPerTutti = false;
    due.persone[0].email = QString::fromUtf8("sofonisba@esempio.it");
    due.persone[1].indirizzo = QString::fromUtf8("Corso Città 1");
    due.persone[1].citta = QString::fromUtf8("Forlì");
    an.Scheda("Blu Celeste"); // no details: not written
    ASSERT_TRUE(ScriviAnagrafe(a.g.disco, a.g, "Esempio", an).ok());

    Anagrafe letta;
    ASSERT_TRUE(LeggiAnagrafe(a.g, "Esempio", letta, errore)) << errore.toStdString();
    Anagrafe attesa = an;
    attesa.schede.removeLast();
    EXPECT_EQ(letta, attesa);
    ASSERT_TRUE(letta.Di("Neri Piero"));
    EXPECT_EQ(
        letta.Di("Neri Piero")->persone[0].RighePostali(),
        QStringList({QString::fromUtf8("Via Sant'Agnese 4/B, scala C"), "20121 Milano (MI)"}));
    EXPECT_EQ(letta.Di("Bianchi Sofonisba/Neri Ugo")->Destinatari().size(), 2);
    // The condominium's own files stay byte for byte; only the register's file is new.
    QMap<QString, QByteArray> dopo = Fotografia(a.g.PercorsoProgramma);
    EXPECT_EQ(dopo.take(PercorsoAnagrafe(a.g, "Esempio")).isEmpty(), false);
    EXPECT_EQ(dopo, prima);

    // A damaged file: told, nothing read, the file left as it is.
    ScriviTuttoIlFile(PercorsoAnagrafe(a.g, "Esempio"), "{ non è json");
    EXPECT_FALSE(LeggiAnagrafe(a.g, "Esempio", letta, errore));
    EXPECT_TRUE(letta.schede.isEmpty());
    EXPECT_TRUE(errore.contains(PercorsoAnagrafe(a.g, "Esempio"))) << errore.toStdString();
    EXPECT_EQ(LeggiTuttoIlFile(PercorsoAnagrafe(a.g, "Esempio")), QByteArray("{ non è json"));
}

TEST(Anagrafe, CodiceFiscale) {
    const struct {
        const char* codice;
        EsitoCodiceFiscale esito;
    } casi[] = {
        {"RSSMRA85T10A562S", EsitoCodiceFiscale::Valido},
        {"rssmra85t10a562s", EsitoCodiceFiscale::Valido}, // typed in small letters
        {" BNCNNA90A41F205W ", EsitoCodiceFiscale::Valido},
        {"RSSMRA85T10A56NH", EsitoCodiceFiscale::Valido}, // omocodia: the last digit a letter
        {"RSSMRA85T10A5SNT", EsitoCodiceFiscale::Valido},
        {"RSSMRAURTMLARSNL", EsitoCodiceFiscale::Valido}, // every digit a letter
        {"RSSMRA85T10A562T", EsitoCodiceFiscale::Controllo},
        {"RSSMRA85T10A56NS", EsitoCodiceFiscale::Controllo},
        {"RSSMRA85T10A562", EsitoCodiceFiscale::Lunghezza},
        {"RSSMRA85Z10A562S", EsitoCodiceFiscale::Forma}, // no month Z
        {"RSSMRA85T10A5A2S", EsitoCodiceFiscale::Forma}, // A is no omocodia letter
        {"01234567897", EsitoCodiceFiscale::Valido},     // a company's, eleven digits
        {"80012345676", EsitoCodiceFiscale::Valido},
        {"80012345677", EsitoCodiceFiscale::Controllo},
        {"8001234567X", EsitoCodiceFiscale::Forma},
        {"", EsitoCodiceFiscale::Vuoto},
    };
    for (const auto& c : casi) {
        const QString codice = QString::fromUtf8(c.codice);
        EXPECT_EQ(ControllaCodiceFiscale(codice), c.esito) << c.codice;
        EXPECT_EQ(MessaggioCodiceFiscale(c.esito, codice).isEmpty(),
                  c.esito == EsitoCodiceFiscale::Valido || c.esito == EsitoCodiceFiscale::Vuoto);
    }
    EXPECT_TRUE(MessaggioCodiceFiscale(EsitoCodiceFiscale::Controllo, "rssmra85t10a562t")
                    .contains("RSSMRA85T10A562T NON E' VALIDO"));
    for (const char* e : {"a@b.it", "nome.cognome@pec.esempio.it"})
        EXPECT_TRUE(EmailPlausibile(e)) << e;
    for (const char* e : {"", "a@b", "a b@c.it", "@c.it", "a@@c.it", "a@c.it>"})
        EXPECT_FALSE(EmailPlausibile(e)) << e;
}
