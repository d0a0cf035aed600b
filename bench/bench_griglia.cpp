// The grid filled and refreshed at 32,767 rows, the most a condominium can hold.
#include "GrigliaFlex.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRighe = 32767;

void Riempi(GrigliaFlex& g) {
    g.ImpostaRidisegno(false);
    g.ImpostaRighe(kRighe + 1);
    for (int r = 1; r <= kRighe; ++r) {
        g.ImpostaTesto(r, 0, QString::number(r));
        g.ImpostaTesto(r, 1, QStringLiteral("CONDOMINO %1").arg(r));
        g.ImpostaTesto(r, 2, QStringLiteral("0,0305"));
    }
    g.ImpostaRidisegno(true);
}

GrigliaFlex* NuovaGriglia() {
    auto* g = new GrigliaFlex;
    g->resize(700, 400);
    g->ImpostaFormato(QStringLiteral("<N°|<Nome|>Millesimi"));
    g->show();
    QApplication::processEvents();
    return g;
}

// From an empty grid to every row filled and painted.
void BM_RiempiGriglia(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        GrigliaFlex* g = NuovaGriglia();
        s.ResumeTiming();
        Riempi(*g);
        g->repaint();
        s.PauseTiming();
        delete g;
        s.ResumeTiming();
    }
}
BENCHMARK(BM_RiempiGriglia)->Unit(benchmark::kMillisecond);

// Every row rewritten with new texts and colours (a full refill of a filled grid).
void BM_AggiornaGriglia(benchmark::State& s) {
    GrigliaFlex* g = NuovaGriglia();
    Riempi(*g);
    int giro = 0;
    for (auto _ : s) {
        ++giro;
        g->ImpostaRidisegno(false);
        for (int r = 1; r <= kRighe; ++r) {
            g->ImpostaTesto(r, 2, QString::number(giro));
            g->ImpostaSfondo(r, 2, (r + giro) % 2 ? QColor(0, 128, 0) : QColor());
        }
        g->ImpostaRidisegno(true);
        g->repaint();
    }
    delete g;
}
BENCHMARK(BM_AggiornaGriglia)->Unit(benchmark::kMillisecond);

// One row changed and repainted, as a click on a vote does.
void BM_CambiaUnaRiga(benchmark::State& s) {
    GrigliaFlex* g = NuovaGriglia();
    Riempi(*g);
    g->ImpostaRigaInAlto(kRighe - 10);
    int giro = 0;
    for (auto _ : s) {
        ++giro;
        g->ImpostaSfondo(kRighe - 5, 2, giro % 2 ? QColor(255, 255, 0) : QColor());
        g->repaint();
    }
    delete g;
}
BENCHMARK(BM_CambiaUnaRiga)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
