// A mixed meeting run through its windows as the secretary runs it: two owners connected (one
// of them holding a proxy), his connection dropping and coming back during item 2, the
// connected called by name in item 3. Its minutes must equal tests/dati/e2e/verbale_mista.txt
// byte for byte, a text written out by hand from the rules of the minutes (not taken from the
// program); the same script in the room leaves no file of the modes behind and the minutes of
// a meeting held in the room.
#include "AssembleaInCorso.h"
#include "Avvio.h"
#include "CatenaAssemblea.h"
#include "FVA.h"
#include "MSQRV.h"
#include "Riunione.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct Esito {
    QByteArray verbale;
    QStringList fileDiLavoro; // every file the working folder held at the closing
    // The minutes sent (accepted after "FINE"): the files written, and whether every PDF is
    // the archived minutes; the last message shown.
    QStringList fileInvio;
    bool pdfComeArchiviato = true;
    QString ultimoMessaggio;
};

Esito Corri(bool mista, bool invia = false) {
    AmbienteProva a;
    std::string errore;
    a.messaggi.SuInatteso = [&](const MessaggioMostrato& m) {
        errore += "unexpected message: " + m.testo.toStdString() + "; ";
    };
    const std::vector<Passo> passi = CopioneRiunione(3, mista, invia);
    const QString nome = PreparaRiunione(a, 3, mista ? RiunioneMista() : ModalitaAssemblea{});
    Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
    Esito e;
    c.AllInizioDelPasso = [&](size_t i) {
        if (QByteArray(passi[i].nome) == "FINE")
            e.fileDiLavoro = QDir(a.g.CartellaAssembleaInCorso).entryList(QDir::Files);
    };
    c.Esegui();
    EXPECT_EQ(errore, std::string());
    EXPECT_EQ(c.prossimo, passi.size());
    e.verbale = LeggiTuttoIlFile(a.g.FileVerbaleTXT);
    if (!a.messaggi.mostrati.empty()) e.ultimoMessaggio = a.messaggi.mostrati.back().testo;
    const QDir invio(a.g.PercorsoProgramma +
                     QStringLiteral("/Documenti/22-12-2001 Esempio - Invio del verbale"));
    e.fileInvio = invio.entryList(QDir::Files, QDir::Name);
    const QByteArray archiviato = LeggiTuttoIlFile(PercorsoVerbalePdf(a.g.FileVerbaleRTF));
    for (const QString& f : invio.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        e.pdfComeArchiviato = e.pdfComeArchiviato && !archiviato.isEmpty() &&
                              LeggiTuttoIlFile(invio.filePath(f)) == archiviato;
    return e;
}

TEST(AssembleaMista, VerbaleComeScrittoAMano) {
    const Esito e = Corri(true);
    const QString nomeDato = QStringLiteral("verbale_mista.txt");
    const QByteArray atteso =
        LeggiTuttoIlFile(QStringLiteral(ZELMORA_DATI_TEST "/e2e/") + nomeDato);
    if (e.verbale != atteso)
        ScriviTuttoIlFile(QDir::currentPath() + QLatin1Char('/') + nomeDato +
                              QStringLiteral(".effettivo"),
                          e.verbale);
    EXPECT_EQ(e.verbale, atteso) << "copy in " << nomeDato.toStdString() << ".effettivo";
    EXPECT_TRUE(e.fileDiLavoro.contains(QStringLiteral("Modalita.txt")));
    EXPECT_TRUE(e.fileDiLavoro.contains(QStringLiteral("Collegamenti.txt")));
}

// After "FINE" the minutes go to every owner as the notice did: a PDF each (the register of
// "Esempio" has no mail addresses: all on paper), and the summary.
TEST(AssembleaMista, InvioDelVerbaleDopoLaFine) {
    const Esito e = Corri(true, true);
    EXPECT_EQ(e.fileInvio.size(), 10);
    EXPECT_TRUE(e.fileInvio.contains(QStringLiteral("005 Neri Piero.pdf")));
    EXPECT_TRUE(e.pdfComeArchiviato);
    EXPECT_TRUE(e.ultimoMessaggio.startsWith(
        QStringLiteral("I FILE PER L'INVIO DEL VERBALE SONO NELLA CARTELLA:")));
    EXPECT_TRUE(
        e.ultimoMessaggio.contains(QStringLiteral("VERBALI DA SPEDIRE O CONSEGNARE SU CARTA: 10")));
}

// The program stopped with the minutes in the editor: the editor reopened by the next start
// offers the sending after its "FINE" as well.
TEST(AssembleaMista, InvioDopoLaRipresaDellEditor) {
    AmbienteProva a;
    a.messaggi.accettaTutti = true;
    const std::vector<Passo> passi = CopioneRiunione(3, true);
    const QString nome = PreparaRiunione(a, 3, RiunioneMista());
    {
        Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
        c.AllInizioDelPasso = [&](size_t i) {
            if (QByteArray(passi[i].nome) == "FINE") c.fermata = true;
        };
        c.Esegui();
    }
    ASSERT_TRUE(QFileInfo::exists(a.g.CartellaAssembleaInCorso));

    AmbienteProva b(a.g.PercorsoProgramma);
    std::string errore;
    b.messaggi.SuInatteso = [&](const MessaggioMostrato& m) {
        errore += "unexpected message: " + m.testo.toStdString() + "; ";
    };
    PreparaAvvio(b.g, b.g, QLocale(QLocale::Italian, QLocale::Italy));
    bool riaperto = false;
    b.messaggi.Rispondi(RispostaMsg::Si); // resume
    CercaRipresa(b.g.Catena(), {{}, {}, [&] {
                                    RiprendiEditor(b.g.Catena(), [&] {
                                        riaperto = true;
                                        FVA f(ConsegnaVerbaleDi(b.g, b.g), b.messaggi, b.g.disco,
                                              b.g.Clic());
                                        b.g.RipresaInCorso = StatoRipresa::Nessuna;
                                        b.messaggi.Rispondi(RispostaMsg::Ok); // archived
                                        b.messaggi.Rispondi(RispostaMsg::Si); // send
                                        b.messaggi.Rispondi(RispostaMsg::Ok); // summary
                                        b.orologio.secondi += 1;
                                        f.PremiComando(FVA::Fine);
                                    });
                                }});
    EXPECT_TRUE(riaperto);
    EXPECT_EQ(errore, std::string());
    ASSERT_FALSE(b.messaggi.mostrati.empty());
    EXPECT_EQ(b.messaggi.mostrati.back().titolo, QStringLiteral("INVIO DEL VERBALE"));
    EXPECT_EQ(QDir(b.g.PercorsoProgramma +
                   QStringLiteral("/Documenti/22-12-2001 Esempio - Invio del verbale"))
                  .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                  .size(),
              10);
}

TEST(AssembleaMista, InPresenzaNessunaTraccia) {
    const Esito e = Corri(false);
    EXPECT_FALSE(e.fileDiLavoro.isEmpty());
    EXPECT_TRUE(e.fileInvio.isEmpty()); // nothing offered after "FINE"
    EXPECT_FALSE(e.fileDiLavoro.contains(QStringLiteral("Modalita.txt")));
    EXPECT_FALSE(e.fileDiLavoro.contains(QStringLiteral("Collegamenti.txt")));
    for (const char* parola : {"videoconferenza", "collegat", "trasmesso"})
        EXPECT_FALSE(e.verbale.contains(parola)) << parola;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
