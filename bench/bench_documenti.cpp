// The meeting's papers of a condominium of 500 owners: all the notices of convocation with
// their proxy forms, and the attendance sheet, laid out, painted as PDF/A and written (under
// 2 s each).
#include "AccessoFile.h"
#include "DocumentiPdf.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds the data for one meeting: a header, both convocations, seven agenda items including a
// sub-item and a closing "-" item, and the given number of owners.
DatiDocumenti Condominio(int proprietari) {
    DatiDocumenti d;
    d.condominio = QStringLiteral("Grande");
    d.intestazione = {QStringLiteral("Condominio \"Il Grande Parco\""),
                      QStringLiteral("Viale delle Palme 1-27"),
                      QStringLiteral("90143 PALERMO (PA)")};
    d.prima = {QStringLiteral("21-12-2031"), QStringLiteral("08,00"),
               QStringLiteral("Studio dell'amministratore, via Sciuti 40")};
    d.seconda = {QStringLiteral("22-12-2031"), QStringLiteral("21,00"),
                 QStringLiteral("Sala condominiale, viale delle Palme 1")};
    const char* const voci[][2] = {
        {"1)", "Comunicazioni dell'amministratore."},
        {"2)", "Approvazione del rendiconto dell'esercizio 2030 e del relativo riparto."},
        {"2.1)", "Esame dei conguagli dovuti dai singoli condomini."},
        {"3)", "Approvazione del preventivo dell'esercizio 2031 e del relativo riparto."},
        {"4)", "Rifacimento dei prospetti: esame dei preventivi pervenuti, scelta dell'impresa, "
               "delibera dei lavori e della loro ripartizione, costituzione del fondo speciale."},
        {"5)", "Nomina o conferma dell'amministratore e determinazione del compenso."},
        {"-", "Varie ed eventuali."}};
    for (const auto& v : voci)
        d.ordineDelGiorno.append({QString::fromUtf8(v[0]), QString::fromUtf8(v[1])});
    // Owner i is numbered i and has a name that contains i twice, e.g. "Cognome3 Nome3 / Cognome3
    // Altro nome". Every owner has the same millesimi, so the layout cost depends only on the
    // count.
    for (int i = 1; i <= proprietari; ++i)
        d.condomini.append({i, QStringLiteral("Cognome%1 Nome%1 / Cognome%1 Altro nome").arg(i),
                            QStringLiteral("2,0000"), 2});
    return d;
}

// An empty PDF counts as a failure just like a failed write, so a renderer that returns nothing
// cannot pass as fast. The byte counter keeps the size of the last PDF.
void Scrivi(benchmark::State& stato, const QByteArray& pdf, const QString& percorso) {
    if (pdf.isEmpty() || !Disco().ScriviFileSicuro(percorso, pdf).ok())
        stato.SkipWithError("PDF non scritto");
    stato.counters["byte"] = static_cast<double>(pdf.size());
}

void BM_AvvisiConvocazione(benchmark::State& stato) {
    // The owner count comes from the Arg below (500), and the data is built once, outside the
    // timed loop.
    const DatiDocumenti d = Condominio(static_cast<int>(stato.range(0)));
    QTemporaryDir cartella;
    for (auto _ : stato)
        Scrivi(stato, PdfAvvisi(d, {}, QDate(2031, 12, 1)), cartella.filePath("avvisi.pdf"));
}
// Three iterations only, since each one produces a whole set of papers for 500 owners.
BENCHMARK(BM_AvvisiConvocazione)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FoglioPresenze(benchmark::State& stato) {
    const DatiDocumenti d = Condominio(static_cast<int>(stato.range(0)));
    QTemporaryDir cartella;
    for (auto _ : stato)
        Scrivi(stato, PdfFoglioPresenze(d), cartella.filePath("foglio.pdf"));
}
BENCHMARK(BM_FoglioPresenze)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set only when none is given, so a caller can still choose another
    // one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A gui application is needed here, not a core one, because painting text into the PDFs uses
    // Qt's font system.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Shutdown releases the benchmark library's state before the application object is destroyed.
    benchmark::Shutdown();
    return 0;
}
