// The zip reader and writer of the Windows build (zlib's minizip), on its own: the spreadsheets
// written by office programs read part by part, what it writes read back, a damaged part and
// a part past the ceiling refused. On Linux it stands beside the QuaZip one, whose tests are
// the spreadsheet tests; on Windows those run on this one.
#include "FoglioZip.h"
#include "Supporto.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray Fixture(const char* nome) {
    return LeggiTuttoIlFile(QStringLiteral(ZELMORA_DATI_TEST "/fogli/") + QLatin1String(nome));
}

} // namespace

TEST(FoglioZipMinizip, LeggeIFogliDeiProgrammiDUfficio) {
    const struct {
        const char* file;
        const char* parte;
        const char* contiene;
    } casi[] = {{"fogli.xlsx", "xl/workbook.xml", "<sheet"},
                {"fogli.ods", "content.xml", "table:table"},
                {"fogli.ods", "mimetype", "application/vnd.oasis.opendocument.spreadsheet"}};
    for (const auto& c : casi) {
        LettoreZip zip(Fixture(c.file));
        ASSERT_TRUE(zip.Aperto()) << c.file;
        EXPECT_TRUE(zip.Contiene(QString::fromUtf8(c.parte))) << c.file;
        EXPECT_FALSE(zip.Contiene(QString::fromUtf8(c.parte).toUpper())) << "case counts";
        QByteArray dati;
        EXPECT_TRUE(zip.Leggi(QString::fromUtf8(c.parte), 64 << 20, dati).isEmpty()) << c.file;
        EXPECT_TRUE(dati.contains(c.contiene)) << c.file << " " << c.parte;
    }
    // Not a zip at all.
    EXPECT_FALSE(LettoreZip(QByteArray("PK\x03\x04 non proprio")).Aperto());
    EXPECT_FALSE(LettoreZip(QByteArray()).Aperto());
}

TEST(FoglioZipMinizip, ScriveERilegge) {
    QByteArray grande;
    for (int i = 0; i < 20000; ++i)
        grande += "<riga n=\"" + QByteArray::number(i) + "\"/>";
    const QByteArray zip = ScriviZip({{QStringLiteral("mimetype"), "application/x-prova"},
                                      {QStringLiteral("dentro/contenuto.xml"), grande},
                                      {QStringLiteral("vuoto"), QByteArray()}},
                                     true);
    ASSERT_FALSE(zip.isEmpty());
    // An ODS needs its "mimetype" first and stored: its bytes right after the first header.
    EXPECT_EQ(qFromLittleEndian<quint16>(zip.constData() + 8), 0); // stored
    EXPECT_EQ(zip.mid(30, 8), QByteArray("mimetype"));
    EXPECT_LT(zip.size(), grande.size() / 4); // the rest deflated

    LettoreZip lettore(zip);
    ASSERT_TRUE(lettore.Aperto());
    QByteArray dati;
    EXPECT_TRUE(lettore.Leggi(QStringLiteral("dentro/contenuto.xml"), 64 << 20, dati).isEmpty());
    EXPECT_EQ(dati, grande);
    EXPECT_TRUE(lettore.Leggi(QStringLiteral("vuoto"), 64 << 20, dati).isEmpty());
    EXPECT_TRUE(dati.isEmpty());
    EXPECT_FALSE(lettore.Leggi(QStringLiteral("manca"), 64 << 20, dati).isEmpty());

    // Past the ceiling: refused, whatever the directory says, with nothing kept.
    EXPECT_EQ(lettore.Leggi(QStringLiteral("dentro/contenuto.xml"), 1 << 20, dati),
              QString()); // within
    const QString troppo = lettore.Leggi(QStringLiteral("dentro/contenuto.xml"), 1000, dati);
    EXPECT_TRUE(troppo.contains(QStringLiteral("rifiutato"))) << qPrintable(troppo);
    EXPECT_TRUE(dati.isEmpty());

    // A byte of the stored part altered: its checksum refuses it.
    QByteArray rotto = zip;
    rotto[30 + 8 + 3] = static_cast<char>(rotto[30 + 8 + 3] ^ 1);
    LettoreZip danneggiato(rotto);
    ASSERT_TRUE(danneggiato.Aperto());
    EXPECT_EQ(danneggiato.Leggi(QStringLiteral("mimetype"), 64 << 20, dati),
              QStringLiteral("La parte mimetype del file è danneggiata."));
    EXPECT_TRUE(dati.isEmpty());
}
