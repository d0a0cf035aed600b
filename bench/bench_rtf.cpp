// Minutes of about 1 MB (100 items, 1,000 attendees) with 1,000 bold strings: the editor
// opens and shows them, and "FINE" writes their RTF.
#include "AccessoFile.h"
#include "FVA.h"
#include "Globali.h"
#include "RtfLettore.h"
#include "Testo1252.h"
#include "TestoRicco.h"
#include "VerbalePdf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every message is answered Ok with no dialog, so opening the editor and writing the files never
// wait for input.
class MessaggiMuti final : public Messaggi {
  public:
    int MostraMessaggio(const QString&, int, const QString&, std::optional<QPoint>) override {
        return RispostaMsg::Ok;
    }
};

struct Verbale {
    QTemporaryDir cartella;
    MessaggiMuti messaggi;
    OrologioDiSistema orologio;
    Globali g{messaggi, orologio};
    // The size in bytes of the encoded text as written to disk, reported beside the first
    // benchmark.
    qsizetype byte = 0;

    Verbale() {
        g.ImpostaPercorsi(cartella.path());
        // The minutes folder is created first, so the text file written at the end of the
        // constructor has a folder to go in.
        QDir().mkpath(g.CartellaVerbali);
        g.ImpostaFileVerbale(QStringLiteral("Verbale_22-12-2001 Grande"));
        QString testo = QStringLiteral("\r\nVERBALE DI ASSEMBLEA STRAORDINARIA\r\n\r\n");
        // The bold list starts with an empty string, and the count used to top the list up to
        // 1,000 includes it.
        g.StringheGrassetto.Aggiungi(QString());
        g.StringheGrassetto.Aggiungi(QStringLiteral("VERBALE DI ASSEMBLEA STRAORDINARIA"));
        const QString riga = QStringLiteral("Condomino %1 Cognome Nome  (mill.:   1,0000) presente "
                                            "in proprietà e per delega\r\n");
        // One line per attendee, with the number right-aligned in 4 columns: attendee 7 is written
        // as "   7".
        for (int p = 1; p <= 1000; ++p)
            testo += riga.arg(p, 4);
        for (int v = 1; v <= 100; ++v) {
            const QString voce = QStringLiteral("%1) Punto all'ordine del giorno numero %1").arg(v);
            testo += QStringLiteral("\r\n\r\n") + voce + QStringLiteral("\r\n");
            g.StringheGrassetto.Aggiungi(voce);
            // Every attendee is named under one of the three results, 75 columns a line.
            const int quanti[] = {700, 200, 100};
            // primo is reset for each item, so every item names attendees 1 to 1,000: 700 in
            // favour, 200 against, 100 abstaining.
            int primo = 1;
            for (int r = 0; r < 3; ++r) {
                const char* l = r == 0 ? "Favorevoli" : r == 1 ? "Contrari" : "Astenuti: ";
                QString paragrafo = QLatin1String(l) + QStringLiteral(" %1: ").arg(quanti[r]);
                for (int p = primo; p < primo + quanti[r]; ++p)
                    paragrafo += QStringLiteral("Rossi %1, ").arg(p);
                primo += quanti[r];
                paragrafo += QStringLiteral("(mill.: 333,3333).");
                // Each result paragraph is cut into lines of at most 75 characters, each ending in
                // CR LF.
                for (qsizetype i = 0; i < paragrafo.size(); i += 75)
                    testo += paragrafo.mid(i, 75) + QStringLiteral("\r\n");
                g.StringheGrassetto.Aggiungi(QLatin1String(l));
            }
        }
        // Up to 1,000 bold strings in all.
        for (int k = g.StringheGrassetto.n(); k < 1000; ++k) {
            const QString s = QStringLiteral("Nota finale %1").arg(k);
            testo += s + QStringLiteral(" del segretario.\r\n");
            g.StringheGrassetto.Aggiungi(s);
        }
        const QByteArray dati = ACp1252(testo);
        byte = dati.size();
        g.disco.ScriviFileSicuro(g.FileVerbaleTXT, dati);
    }
};

// The minutes are built on the first call and shared by all the benchmarks below. Each benchmark
// calls this before its timed loop, so building the text is never timed.
Verbale& Dati() {
    static Verbale v;
    return v;
}

void BM_ApreEMostraIlVerbale(benchmark::State& stato) {
    Verbale& v = Dati();
    for (auto _ : stato) {
        // The window is built inside the loop, so opening it, loading the minutes and the first
        // paint are all timed.
        FVA w(ConsegnaVerbaleDi(v.g, v.g), *v.g.messaggi, v.g.disco, v.g.Clic());
        w.show();
        QCoreApplication::processEvents();
        // The character count goes to DoNotOptimize, so the loaded document is read and its
        // loading cannot be optimised away.
        benchmark::DoNotOptimize(w.RichTextBox1->document()->characterCount());
    }
    stato.counters["byte"] = static_cast<double>(v.byte);
    stato.counters["grassetti"] = v.g.StringheGrassetto.n();
}
BENCHMARK(BM_ApreEMostraIlVerbale)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same, with the whole text laid out (not only what the window shows first).
void BM_ApreEImpaginaTutto(benchmark::State& stato) {
    Verbale& v = Dati();
    for (auto _ : stato) {
        FVA w(ConsegnaVerbaleDi(v.g, v.g), *v.g.messaggi, v.g.disco, v.g.Clic());
        w.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.RichTextBox1->document()->documentLayout()->pageCount());
    }
}
BENCHMARK(BM_ApreEImpaginaTutto)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FineScriveRtf(benchmark::State& stato) {
    Verbale& v = Dati();
    // Here the window is built once, outside the loop, so only producing the RTF and the durable
    // write are timed.
    FVA w(ConsegnaVerbaleDi(v.g, v.g), *v.g.messaggi, v.g.disco, v.g.Clic());
    qsizetype dimensione = 0;
    for (auto _ : stato) {
        const QByteArray rtf = w.RichTextBox1->Rtf();
        // Each pass overwrites the same RTF file, and a failed write marks the benchmark as
        // failed.
        const EsitoFile esito = v.g.disco.ScriviFileSicuro(v.g.FileVerbaleRTF, rtf);
        if (!esito.ok()) stato.SkipWithError("scrittura dell'RTF fallita");
        dimensione = rtf.size();
    }
    stato.counters["byte_rtf"] = static_cast<double>(dimensione);
}
BENCHMARK(BM_FineScriveRtf)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same minutes archived as PDF/A beside the RTF, paged as the printout.
void BM_FineScriveVerbalePdf(benchmark::State& stato) {
    Verbale& v = Dati();
    FVA w(ConsegnaVerbaleDi(v.g, v.g), *v.g.messaggi, v.g.disco, v.g.Clic());
    // The PDF path is derived from the RTF's path, and every pass writes the same file.
    const QString percorso = PercorsoVerbalePdf(v.g.FileVerbaleRTF);
    for (auto _ : stato) {
        const EsitoFile esito =
            ArchiviaVerbalePdf(v.g.disco, *w.RichTextBox1->document(), percorso, v.g.NomeVerbale);
        if (!esito.ok()) stato.SkipWithError("scrittura del PDF fallita");
    }
    // The size is read from the file on disk after the last pass.
    stato.counters["byte_pdf"] = static_cast<double>(QFileInfo(percorso).size());
}
BENCHMARK(BM_FineScriveVerbalePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TestoDaRtf(benchmark::State& stato) {
    Verbale& v = Dati();
    FVA w(ConsegnaVerbaleDi(v.g, v.g), *v.g.messaggi, v.g.disco, v.g.Clic());
    // The RTF is produced once, before the loop, so only parsing it back to text is timed.
    const QByteArray rtf = w.RichTextBox1->Rtf();
    for (auto _ : stato)
        benchmark::DoNotOptimize(TestoDaRtf(rtf).testo.size());
    // The bytes reported are passes times RTF size: 10 passes over about 1 MB give about 10 MB,
    // from which the library reports a rate.
    stato.SetBytesProcessed(static_cast<int64_t>(stato.iterations()) * rtf.size());
}
BENCHMARK(BM_TestoDaRtf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless one is already set, and a full QApplication is created
    // because the editor is a widget window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
