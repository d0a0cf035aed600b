// The voting window at 5,000 attendees: a vote click (totals, attendance file rewritten
// crash-safely, the changed row repainted) must stay under 50 ms, unanimity over every
// row under 200 ms.
#include "Avvio.h"
#include "FVODG.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include <QRadioButton>

#include "SupportoBench.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPresenti = 5000;

class OrologioFermo final : public Orologio {
  public:
    double SecondiDelGiorno() const override { return 36000; }
    QDateTime Adesso() const override { return QDateTime(QDate(2026, 12, 22), QTime(21, 0)); }
};

// A constituted meeting of 5,000 attendees (one in five represented) at its first item.
struct Assemblea {
    Assemblea() : g(messaggi, orologio) {
        g.ImpostaPercorsi(cartella.path());
        PreparaAvvio(g, QLocale(QLocale::Italian, QLocale::Italy));
        g.CartellaAssembleaInCorso =
            g.CartellaInCorso + QStringLiteral("/Verbale_22-12-2026 Grande");
        QDir().mkpath(g.CartellaAssembleaInCorso);
        g.ImpostaFileAssembleaInCorso();
        g.ImpostaFileVerbale(QStringLiteral("Verbale_22-12-2026 Grande"));
        for (int i = 1; i <= kPresenti; ++i) {
            Presente& p = g.Presenti.Aggiungi();
            p.Numero = static_cast<int16_t>(i);
            p.Nome = QStringLiteral("CONDOMINO %1").arg(i);
            p.Millesimi = 0.2;
            p.Presenza = i % 5 == 0 ? Rappresentato : PresenteDiPersona;
            if (i % 5 == 0) p.Delegato = QStringLiteral("CONDOMINO %1").arg(i - 1);
        }
        VoceODG voce;
        voce.Numero = QStringLiteral("1)");
        voce.Testo = QStringLiteral("Bilancio");
        voce.Votazione = QStringLiteral("S");
        g.VociODG.Aggiungi(voce);
        g.VociODG.Aggiungi(voce);
        g.StatoAssemblea.Stato = 1;
        finestra = std::make_unique<FVODG>(g);
        finestra->show();
        QApplication::processEvents();
    }
    QTemporaryDir cartella;
    MessaggiMuti messaggi;
    OrologioFermo orologio;
    Globali g;
    std::unique_ptr<FVODG> finestra;
};

void BM_ClicDiVoto(benchmark::State& s) {
    Assemblea a;
    int riga = 1;
    int colonna = FVODG::ColSi;
    for (auto _ : s) {
        a.finestra->PremiCella(riga, colonna);
        QApplication::processEvents();
        riga = riga % kPresenti + 37;
        colonna = colonna == FVODG::ColAs ? FVODG::ColSi : colonna + 1;
    }
    s.counters["presenti"] = kPresenti;
}
BENCHMARK(BM_ClicDiVoto)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Unanimita(benchmark::State& s) {
    Assemblea a;
    int bit = 1;
    for (auto _ : s) {
        a.finestra->optUnanimita[bit]->setChecked(true);
        a.finestra->Unanimita();
        QApplication::processEvents();
        bit = bit == 4 ? 1 : bit * 2;
    }
    s.counters["presenti"] = kPresenti;
}
BENCHMARK(BM_Unanimita)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

ZELMORA_BENCHMARK_FINESTRE_MAIN()
