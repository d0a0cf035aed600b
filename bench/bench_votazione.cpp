// The voting window at 5,000 attendees: a vote click (totals, attendance file rewritten
// crash-safely, the changed row repainted) must cost at most 1.5 times the floor measured
// here, one durable rewrite of an attendance file of that size; unanimity over every row
// under 200 ms.
#include "AccessoFile.h"
#include "AssembleaInCorso.h"
#include "Avvio.h"
#include "FVODG.h"
#include "Globali.h"
#include "MSQRV.h"
#include <QRadioButton>

#include "SupportoBench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPresenti = 5000;

QByteArray LeggiTuttoIlFile(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OrologioFermo final : public Orologio {
  public:
    double SecondiDelGiorno() const override { return 36000; }
    QDateTime Adesso() const override { return QDateTime(QDate(2026, 12, 22), QTime(21, 0)); }
};

// A constituted meeting of 5,000 attendees (one in five represented) at its first item.
struct Assemblea {
    Assemblea() : g(messaggi, orologio) {
        g.ImpostaPercorsi(cartella.path());
        PreparaAvvio(g, g, QLocale(QLocale::Italian, QLocale::Italy));
        g.CartellaAssembleaInCorso =
            g.CartellaInCorso + QStringLiteral("/Verbale_22-12-2026 Grande");
        QDir().mkpath(g.CartellaAssembleaInCorso);
        g.ImpostaFileAssembleaInCorso();
        g.ImpostaFileVerbale(QStringLiteral("Verbale_22-12-2026 Grande"));
        Elenco<Proprietario> proprietari;
        for (int i = 1; i <= kPresenti; ++i) {
            Proprietario& p = proprietari.Aggiungi();
            p.Nome = QStringLiteral("CONDOMINO %1").arg(i);
            p.Millesimi = QStringLiteral("0,2000");
        }
        assemblea.ImpostaFile(FileDiLavoroDi(g));
        assemblea.Inizia(proprietari, g.StatoAssemblea);
        {
            AssembleaInCorso::Passo passo(assemblea);
            for (int i = 1; i <= kPresenti; ++i)
                if (i % 5 == 0)
                    assemblea.DaiDelega(i, {QStringLiteral("CONDOMINO %1").arg(i - 1), i - 1});
                else
                    assemblea.Arriva(i);
            AggiuntaVerbale apertura;
            apertura.record << QStringLiteral("APERTURA");
            assemblea.ApriVerbale(apertura, true);
            passo.Chiudi();
        }
        VoceODG voce;
        voce.Numero = QStringLiteral("1)");
        voce.Testo = QStringLiteral("Bilancio");
        voce.Votazione = QStringLiteral("S");
        g.VociODG.Aggiungi(voce);
        g.VociODG.Aggiungi(voce);
        assemblea.ImpostaODG(g.VociODG);
        finestra = std::make_unique<FVODG>(assemblea, messaggi, g.Clic());
        finestra->show();
        QApplication::processEvents();
    }
    QTemporaryDir cartella;
    MessaggiMuti messaggi;
    OrologioFermo orologio;
    Globali g;
    AssembleaInCorso assemblea{messaggi, g.disco, QStringLiteral(",")};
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

// The floor of a click: one durable rewrite of the attendance file of 5,000 attendees (a
// temporary file written and synced, renamed over the old one, the folder synced).
void BM_RiscritturaPresenti(benchmark::State& s) {
    Assemblea a;
    QByteArray dati = LeggiTuttoIlFile(a.g.FilePresenti);
    for (auto _ : s) {
        dati[0] = static_cast<char>(dati[0] ^ 1);
        benchmark::DoNotOptimize(a.g.disco.ScriviFileSicuro(a.g.FilePresenti, dati));
    }
    s.counters["byte"] = static_cast<double>(dati.size());
}
BENCHMARK(BM_RiscritturaPresenti)->Unit(benchmark::kMillisecond)->Iterations(200);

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
