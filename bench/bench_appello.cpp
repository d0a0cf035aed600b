// A click on the roll-call grid at 5,000 owners: the state changes, the attendance file is
// rewritten crash-safely and the changed row repainted. It must cost at most 1.5 times one
// durable rewrite of the attendance file (bench_votazione's BM_RiscritturaPresenti).
#include "AssembleaInCorso.h"
#include "Assemblee.h"
#include "Avvio.h"
#include "CatenaAssemblea.h"
#include "FAA.h"
#include "Globali.h"
#include "GrigliaFlex.h"
#include "MSQRV.h"

#include "SupportoBench.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProprietari = 5000;

// Every reading is a second later, so the click guard never holds a click back.
class OrologioCheCorre final : public Orologio {
  public:
    double SecondiDelGiorno() const override { return secondi += 1; }
    QDateTime Adesso() const override { return QDateTime(QDate(2001, 12, 22), QTime(21, 0)); }
    mutable double secondi = 0;
};

void BM_ClicSullAppello(benchmark::State& s) {
    QTemporaryDir cartella;
    MessaggiMuti messaggi;
    OrologioCheCorre orologio;
    Globali g(messaggi, orologio);
    g.ImpostaPercorsi(cartella.path());
    PreparaAvvio(g, g, QLocale(QLocale::Italian, QLocale::Italy));
    g.Proprietari.Svuota();
    for (int i = 1; i <= kProprietari; ++i) {
        Proprietario& p = g.Proprietari.Aggiungi();
        p.Nome = QStringLiteral("CONDOMINO %1").arg(i);
        p.Separatore = QStringLiteral(";");
        p.Millesimi = QStringLiteral("0,2000");
        p.FineRiga = QStringLiteral("\r\n");
    }
    LeggiScriviProprietari(g, g, ModoScrivi, g.CartellaProprietari + QStringLiteral("/Grande"));
    g.AssembleaCorrente.Condominio = QStringLiteral("Grande");
    g.AssembleaCorrente.DataSecondaConvocazione = QStringLiteral("22-12-2001");
    g.AssembleaCorrente.OraSecondaConvocazione = QStringLiteral("21,00");
    g.ImpostaNomeVerbale();
    ImpostaAssembleaInCorso(g, g);

    AssembleaInCorso assemblea(messaggi, g.disco, g.SeparatoreDecimale);
    ServiziAppello servizi;
    servizi.SelezioneAssemblea = [&](QWidget*) { return IniziaAssemblea(g.Catena(), assemblea); };
    FAA f(assemblea, messaggi, g.Clic(), servizi);
    f.Carica();
    f.show();
    QApplication::processEvents();

    int riga = 1;
    for (auto _ : s) {
        // Present, then absent again, on rows spread over the list.
        f.PremutoSullaGriglia(riga, 1, Qt::LeftButton);
        QApplication::processEvents();
        riga = riga % kProprietari + 37;
    }
    s.counters["proprietari"] = kProprietari;
}
BENCHMARK(BM_ClicSullAppello)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

ZELMORA_BENCHMARK_FINESTRE_MAIN()
