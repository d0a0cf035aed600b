#include "FoglioZip.h"
#include "OdsDiProva.h"
#include "Supporto.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Consumo {
    int codice = -1;
    double secondiCpu = 0;
    long kbMassimi = 0;
    QByteArray errore;
};

// Runs the program on its own and takes what the system counted for it alone.
Consumo Importa(const QTemporaryDir& cartella, const QString& file) {
    const QByteArray programma = ZELMORA_PROGRAMMA;
    const QByteArray dati = cartella.filePath(QStringLiteral("dati")).toLocal8Bit();
    const QByteArray percorso = file.toLocal8Bit();
    const QByteArray uscitaErrori = cartella.filePath(QStringLiteral("errori.txt")).toLocal8Bit();
    std::vector<QByteArray> argomenti = {programma, "--cartella",   dati,   "--importa",
                                         percorso,  "--condominio", "Prova"};
    std::vector<char*> argv;
    for (QByteArray& a : argomenti)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Consumo c;
    // fork and not posix_spawn: a child that shares this process's memory until exec inherits
    // its peak, which the files built here would make large.
    const pid_t pid = fork();
    if (pid < 0) return c;
    if (pid == 0) {
        const int nulla = open("/dev/null", O_WRONLY);
        const int errori = open(uscitaErrori.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (nulla < 0 || errori < 0 || dup2(nulla, 1) < 0 || dup2(errori, 2) < 0) _exit(127);
        execve(programma.constData(), argv.data(), environ);
        _exit(127);
    }
    int stato = 0;
    rusage uso{};
    if (wait4(pid, &stato, 0, &uso) != pid) return c;
    c.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    c.secondiCpu = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
                   double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    c.kbMassimi = uso.ru_maxrss;
    c.errore = LeggiTuttoIlFile(QString::fromLocal8Bit(uscitaErrori));
    return c;
}

QByteArray Xlsx(const QByteArray& foglio) {
    return ScriviZip(
        {{"xl/workbook.xml",
          "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "relationships\"><sheets><sheet name=\"Foglio1\" r:id=\"rId1\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
          "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
         {"xl/worksheets/sheet1.xml", foglio}},
        false);
}

} // namespace

// Small files that expand: a row of 1,024 cells repeated 65,536 times, nine million nested
// elements, a CSV of 63 MB in tiny cells, one line of 50 MB. Each is refused with a message
// that names the limit, in under a second of CPU and 100 MB of memory.
TEST(FogliOstili, RifiutatiEntroIlBilancio) {
    QTemporaryDir cartella;
    struct Caso {
        const char* nome;
        QByteArray contenuto;
        const char* perche;
    };
    std::vector<Caso> casi;
    casi.push_back({"righe.ods",
                    Ods("<table:table-row table:number-rows-repeated=\"65536\"><table:table-cell "
                        "table:number-columns-repeated=\"1024\" office:value-type=\"float\" "
                        "office:value=\"1\"/></table:table-row>"),
                    "più di 250.000 celle"});
    {
        const QByteArray annidati =
            "<worksheet><sheetData><row><c><is>" + QByteArray("<t>").repeated(9000000);
        casi.push_back({"annidati.xlsx", Xlsx(annidati), "annidati per più di 64 livelli"});
    }
    {
        QByteArray riga = QByteArray("1;").repeated(999) + "1\r\n";
        casi.push_back(
            {"celle.csv", riga.repeated(int((63 << 20) / riga.size())), "più di 250.000 celle"});
    }
    casi.push_back({"nome.csv", "Nome;Millesimi\r\n" + QByteArray(50 << 20, 'R') + ";1000\r\n",
                    "una cella di più di 32.767 caratteri"});
    // Written first and let go: the program starts as a copy of this process, whose memory
    // would count as its own.
    std::vector<qint64> dimensioni;
    for (Caso& c : casi) {
        ScriviTuttoIlFile(cartella.filePath(QString::fromLatin1(c.nome)), c.contenuto);
        dimensioni.push_back(c.contenuto.size());
        c.contenuto = QByteArray();
    }
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString file = cartella.filePath(QString::fromLatin1(c.nome));
        const Consumo consumo = Importa(cartella, file);
        EXPECT_EQ(consumo.codice, 1);
        EXPECT_TRUE(consumo.errore.contains(c.perche)) << consumo.errore.toStdString();
        EXPECT_LT(consumo.errore.size(), 1000);
        EXPECT_LT(consumo.secondiCpu, 1.0);
        EXPECT_LT(consumo.kbMassimi, 100 * 1024);
        std::printf("%s (%lld byte): %.3f s di CPU, %ld MB\n", c.nome,
                    dimensioni[size_t(&c - casi.data())], consumo.secondiCpu,
                    consumo.kbMassimi / 1024);
    }
}
