// The file layer's system calls, on the system the suite runs on (Linux, or Windows under
// wine): the durable replace, a write stopped between its flush and its move, long paths,
// binary bytes. A stopped write runs in a child: this program started again with
// "--figlio", since Windows has no fork.
#include "AccessoFile.h"
#include "Avvio.h"
#include "Sistema.h"
#include "Supporto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int UscitaDelFiglio = 42;

// The child that holds the lock of folder a[1] until the file a[2] appears (or a minute
// passes); it says it holds it by writing a[3].
int FiglioBlocco(const QStringList& a) {
    const std::unique_ptr<BloccoCartella> blocco = BloccaCartellaDati(a.value(1));
    if (!blocco) return 3;
    Disco().ScriviFileSicuro(a.value(3), "preso");
    for (int i = 0; i < 6000 && !QFileInfo::exists(a.value(2)); ++i)
        QThread::msleep(10);
    return 0;
}

// The child: writes `dati` over `percorso` and ends the process at `istante` of the write.
int Figlio(const QStringList& a) {
    if (a.value(0) == QStringLiteral("--blocco")) return FiglioBlocco(a);
    const int k = a.value(2).toInt();
    const auto istante = static_cast<ProvaGuasti::Istante>(a.value(3).toInt());
    ProvaGuasti guasti;
    guasti.AvviaConteggio();
    guasti.TerminaAllaScrittura(k, istante, UscitaDelFiglio);
    Disco(&guasti).ScriviFileSicuro(a.value(0), a.value(1).toUtf8());
    return 0; // not stopped: the parent sees the wrong code
}

QStringList Temporanei(const QString& cartella) {
    QStringList r;
    for (const QString& f : QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (FileTemporaneo(f)) r << f;
    return r;
}

} // namespace

// Stopped once the new bytes are flushed and before the move, the write leaves the old file
// whole beside a temporary one that the next start removes; stopped after the move, the new
// file whole.
TEST(Sistema, ScritturaInterrottaLasciaUnFileIntero) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString file = d.filePath(QStringLiteral("Presenti.dat"));
    const QByteArray vecchio("vecchio\r\n\x00\x1a\xff", 12);
    ASSERT_TRUE(Disco().ScriviFileSicuro(file, vecchio).ok());

    const int prima = static_cast<int>(ProvaGuasti::Istante::PrimaDellaRinomina);
    ASSERT_EQ(
        EseguiFiglio({file, QStringLiteral("nuovo"), QStringLiteral("1"), QString::number(prima)}),
        UscitaDelFiglio);
    EXPECT_EQ(LeggiTuttoIlFile(file), vecchio);
    const QStringList rimasti = Temporanei(d.path());
    ASSERT_EQ(rimasti.size(), 1);
    EXPECT_EQ(LeggiTuttoIlFile(d.filePath(rimasti.front())), QByteArray("nuovo"));

    const int dopo = static_cast<int>(ProvaGuasti::Istante::DopoLaRinomina);
    ASSERT_EQ(
        EseguiFiglio({file, QStringLiteral("nuovo"), QStringLiteral("1"), QString::number(dopo)}),
        UscitaDelFiglio);
    EXPECT_EQ(LeggiTuttoIlFile(file), QByteArray("nuovo"));
}

// The replace works over an existing file (the runtime's rename() would refuse it on
// Windows), keeps every byte (no text mode: CR, LF, ^Z and NUL as written) and leaves no
// temporary file.
TEST(Sistema, SostituzioneDurevoleEByteIntatti) {
    QTemporaryDir d;
    QByteArray dati;
    for (int i = 0; i < 256; ++i)
        dati.append(static_cast<char>(i));
    dati += QByteArray("\r\n\n\r\x1a", 5);
    const QString file = d.filePath(QStringLiteral("Proprietari.dat"));
    for (int giro = 0; giro < 3; ++giro) {
        ASSERT_TRUE(Disco().ScriviFileSicuro(file, dati + QByteArray::number(giro)).ok());
        EXPECT_EQ(LeggiTuttoIlFile(file), dati + QByteArray::number(giro));
    }
    EXPECT_TRUE(Temporanei(d.path()).isEmpty());
    QByteArray letto;
    ASSERT_TRUE(LeggiFile(file, letto).ok());
    EXPECT_EQ(letto, dati + "2");
}

// A file 300 characters deep: past the 260 characters of the narrow calls of Windows.
TEST(Sistema, PercorsiLunghi) {
    QTemporaryDir d;
    QString cartella = d.path();
    while (cartella.size() < 300)
        cartella += QStringLiteral("/cartella-dei-dati-di-un-condominio");
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString file = cartella + QStringLiteral("/Condominio con un nome molto lungo.dat");
    ASSERT_TRUE(Disco().ScriviFileSicuro(file, "lungo").ok());
    ASSERT_TRUE(Disco().AggiungiAFile(file, " e intero").ok());
    QByteArray letto;
    ASSERT_TRUE(LeggiFile(file, letto).ok());
    EXPECT_EQ(letto, QByteArray("lungo e intero"));
    EXPECT_TRUE(Temporanei(cartella).isEmpty());
    EXPECT_EQ(Sistema::RimuoviFile(file), 0);
    EXPECT_FALSE(QFileInfo::exists(file));
}

// One program per data folder, with the system's own lock: refused while a running program
// holds it, taken at once when that program is killed (no stale lock to clear).
TEST(Sistema, BloccoDellaCartellaDati) {
    QTemporaryDir d;
    const QString dati = d.filePath(QStringLiteral("dati"));
    const QString preso = d.filePath(QStringLiteral("preso")),
                  fine = d.filePath(QStringLiteral("fine"));
    const std::unique_ptr<QProcess> figlio =
        AvviaFiglio({QStringLiteral("--blocco"), dati, fine, preso});
    for (int i = 0; i < 6000 && !QFileInfo::exists(preso) && figlio->state() == QProcess::Running;
         ++i)
        QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(preso)) << "the child never took the lock";
    QString rifiuto;
    EXPECT_EQ(BloccaCartellaDati(dati, &rifiuto), nullptr);
    EXPECT_EQ(rifiuto, MessaggioCartellaInUso(dati));
    figlio->kill();
    ASSERT_TRUE(figlio->waitForFinished(60000));
    const std::unique_ptr<BloccoCartella> mio = BloccaCartellaDati(dati);
    ASSERT_NE(mio, nullptr);
    EXPECT_TRUE(mio->Preso());
}

// The errors come out as the program's numbers on both systems.
TEST(Sistema, ErroriComeNumeriDelProgramma) {
    QTemporaryDir d;
    QByteArray letto;
    const EsitoFile manca = LeggiFile(d.filePath(QStringLiteral("manca.dat")), letto);
    EXPECT_EQ(manca.errore, ErroreFile::FileNonTrovato);
    const EsitoFile senzaCartella =
        Disco().ScriviFileSicuro(d.filePath(QStringLiteral("non/esiste.dat")), "x");
    EXPECT_EQ(senzaCartella.errore, ErroreFile::PercorsoNonTrovato);
    EXPECT_TRUE(senzaCartella.inApertura);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (const std::optional<QStringList> figlio = ArgomentiDelFiglio()) return Figlio(*figlio);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
