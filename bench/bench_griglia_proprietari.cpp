// The owners editor at the store's limit of 32,767 owners: the grid refill and total,
// the alphabetical order and the search for repeated names, each beside the plain
// pairwise loops (the "Naive" runs, on smaller lists: at full size they take minutes).
#include "ElencoProprietari.h"
#include "FIDP.h"
#include "Globali.h"
#include "RiferimentoElenco.h"
#include "Servizi.h"

#include <QApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMassimo = 32767;

// Every message is answered Ok with no dialog, so the editor never stops a timed pass to wait for
// input.
class SenzaMessaggi final : public Messaggi {
  public:
    int MostraMessaggio(const QString&, int, const QString&, std::optional<QPoint>) override {
        return RispostaMsg::Ok;
    }
};

Elenco<Proprietario> Proprietari(int n, bool ripetuti = false) {
    // The fixed seed 7 gives the same list on every run, so results can be compared between runs.
    QRandomGenerator caso(7);
    Elenco<Proprietario> e;
    for (int k = 1; k <= n; ++k) {
        Proprietario p;
        // With ripetuti, the number is drawn from 0 to n/2 (0 to 1000 for n = 2000), so many
        // numbers repeat. Two full names match only when the random leading letter matches too.
        const int numero = ripetuti ? static_cast<int>(caso.bounded(n / 2 + 1)) : k;
        p.Nome = QStringLiteral("%1 Condomino %2")
                     .arg(QChar(u'A' + caso.bounded(26)))
                     .arg(numero * 7919 % 100003);
        p.Separatore = ";";
        p.Millesimi = QStringLiteral("0,0305");
        p.FineRiga = "\r\n";
        e.Aggiungi(p);
    }
    return e;
}

void BM_AggiornaElenco(benchmark::State& s) {
    SenzaMessaggi m;
    OrologioDiSistema o;
    Globali g(m, o);
    g.Proprietari = Proprietari(kMassimo);
    // The editor is shown and the events are handled before the loop, so the first fill and paint
    // stay out of the timing.
    FIDP f(g, g, g);
    f.show();
    QApplication::processEvents();
    for (auto _ : s) {
        // Every row changes, as after a sort.
        std::swap(g.Proprietari[1], g.Proprietari[kMassimo]);
        f.AggiornaElenco(false);
        // repaint paints right away instead of waiting for the event loop, so the painting falls
        // inside the timed pass.
        f.repaint();
    }
}
BENCHMARK(BM_AggiornaElenco)->Unit(benchmark::kMillisecond);

void BM_OrdinaAlfabeticamente(benchmark::State& s) {
    const Elenco<Proprietario> base = Proprietari(static_cast<int>(s.range(0)));
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    for (auto _ : s) {
        // The sort works on a fresh copy each pass, so every pass starts from the same unsorted
        // order. The copy is timed in both the fast and the naive runs, so the two stay
        // comparable.
        Elenco<Proprietario> e = base;
        benchmark::DoNotOptimize(OrdinaAlfabeticamente(e, italiano));
    }
}
BENCHMARK(BM_OrdinaAlfabeticamente)->Arg(2000)->Arg(kMassimo)->Unit(benchmark::kMillisecond);

void BM_OrdinaAScambiNaive(benchmark::State& s) {
    const Elenco<Proprietario> base = Proprietari(static_cast<int>(s.range(0)));
    const OrdineNomi ordine(QLocale(QLocale::Italian, QLocale::Italy));
    for (auto _ : s) {
        Elenco<Proprietario> e = base;
        benchmark::DoNotOptimize(OrdinaAScambi(e, ordine));
    }
}
// Only 2,000 owners and one iteration, because the pairwise sort grows with the square of the
// list.
BENCHMARK(BM_OrdinaAScambiNaive)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Verifica nomi ripetuti" on a list without repeats: the search finds none.
void BM_CercaNomiRipetuti(benchmark::State& s) {
    const Elenco<Proprietario> e = Proprietari(static_cast<int>(s.range(0)));
    for (auto _ : s)
        benchmark::DoNotOptimize(CercaNomiRipetuti(e));
}
BENCHMARK(BM_CercaNomiRipetuti)->Arg(2000)->Arg(kMassimo)->Unit(benchmark::kMillisecond);

void BM_CercaNomiRipetutiNaive(benchmark::State& s) {
    const Elenco<Proprietario> e = Proprietari(static_cast<int>(s.range(0)));
    for (auto _ : s)
        benchmark::DoNotOptimize(CercaNomiRipetutiACoppie(e));
}
BENCHMARK(BM_CercaNomiRipetutiNaive)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The merge of a list where about half the names come twice.
void BM_CompattaProprietari(benchmark::State& s) {
    // Lists built with repeated numbers, so the merge has names to join.
    const Elenco<Proprietario> base = Proprietari(static_cast<int>(s.range(0)), true);
    Elenco<Proprietario> lavoro;
    for (auto _ : s) {
        Elenco<Proprietario> e = base;
        // The merge is handed a fresh copy each pass, while lavoro is reused across passes. The
        // check passed in answers yes for every pair of names.
        CompattaProprietari(e, lavoro, QStringLiteral(","),
                            [](const QString&, const QString&) { return true; });
    }
}
BENCHMARK(BM_CompattaProprietari)->Arg(2000)->Arg(kMassimo)->Unit(benchmark::kMillisecond);

void BM_CompattaACoppieNaive(benchmark::State& s) {
    const Elenco<Proprietario> base = Proprietari(static_cast<int>(s.range(0)), true);
    Elenco<Proprietario> lavoro;
    for (auto _ : s) {
        Elenco<Proprietario> e = base;
        CompattaACoppie(e, lavoro, QStringLiteral(","),
                        [](const QString&, const QString&) { return true; });
    }
}
// As with the other naive runs, one pass at 2,000 owners keeps the run short.
BENCHMARK(BM_CompattaACoppieNaive)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
