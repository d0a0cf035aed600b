// The start-up: from process start to the main window shown (offscreen), against a bare Qt
// dialog started the same way: the program should stay within 1.2 times of the bare dialog.
// Beside it, the whole start on a new data folder: the main window, then every folder created
// and "Esempio" written.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString g_programma;
QString g_nudo;

void Avvia(const QString& eseguibile, const QStringList& argomenti,
           const QString& finoA = QStringLiteral("finestra")) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("ZELMORA_ESCI_DOPO_AVVIO"), finoA);
    p.setProcessEnvironment(ambiente);
    p.start(eseguibile, argomenti);
    p.waitForFinished(30000);
}

void BM_AvvioDialogoNudo(benchmark::State& s) {
    for (auto _ : s)
        Avvia(g_nudo, {});
}
BENCHMARK(BM_AvvioDialogoNudo)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_AvvioZelmora(benchmark::State& s) {
    for (auto _ : s) {
        // A fresh folder each time: every folder is created and "Esempio" written.
        s.PauseTiming();
        QTemporaryDir cartella;
        s.ResumeTiming();
        Avvia(g_programma, {QStringLiteral("--cartella"), cartella.path()});
    }
}
BENCHMARK(BM_AvvioZelmora)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_AvvioCompletoZelmora(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        QTemporaryDir cartella;
        s.ResumeTiming();
        Avvia(g_programma, {QStringLiteral("--cartella"), cartella.path()},
              QStringLiteral("completo"));
    }
}
BENCHMARK(BM_AvvioCompletoZelmora)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    g_programma = QStringLiteral(ZELMORA_PROGRAMMA);
    g_nudo = QStringLiteral(ZELMORA_NUDO);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
