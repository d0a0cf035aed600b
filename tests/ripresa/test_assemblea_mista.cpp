// A mixed meeting run through its windows as the secretary runs it: two owners connected (one
// of them holding a proxy), his connection dropping and coming back during item 2. Its minutes
// must equal tests/dati/e2e/verbale_mista.txt byte for byte; the same script in the room
// leaves no file of the modes behind and the minutes of a meeting held in the room.
#include "AssembleaInCorso.h"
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
};

Esito Corri(bool mista) {
    AmbienteProva a;
    std::string errore;
    a.messaggi.SuInatteso = [&](const MessaggioMostrato& m) {
        errore += "unexpected message: " + m.testo.toStdString() + "; ";
    };
    const std::vector<Passo> passi = CopioneRiunione(3, mista);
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

TEST(AssembleaMista, InPresenzaNessunaTraccia) {
    const Esito e = Corri(false);
    EXPECT_FALSE(e.fileDiLavoro.isEmpty());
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
