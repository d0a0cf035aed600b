// The import of a listing of 32,767 owners (the store's largest list): the full reading
// after the marking, and the automatic reading with stored settings. Target: under 1 s.
#include "Conversione.h"
#include "Globali.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every message is answered "Si" with no dialog, so any question the conversion asks gets a yes
// and the timed passes never wait for input.
class MessaggiMuti final : public Messaggi {
  public:
    int MostraMessaggio(const QString&, int, const QString&, std::optional<QPoint>) override {
        return RispostaMsg::Si;
    }
};

// A clock that reads 0 seconds and a null date and time, so nothing the conversion reads from it
// changes from one pass to the next.
class OrologioFermo final : public Orologio {
  public:
    double SecondiDelGiorno() const override { return 0; }
    QDateTime Adesso() const override { return {}; }
};

constexpr int kProprietari = 32767;

// A numbered listing, right-aligned numbers and millesimi, the name closed by "|".
struct Ambiente {
    // The folder is declared first because the constructor's first step is to point the paths into
    // it.
    QTemporaryDir cartella;
    MessaggiMuti messaggi;
    OrologioFermo orologio;
    // g keeps the message box and clock it is built with, so messaggi and orologio have to be
    // declared above it: members are built in declaration order.
    Globali g{messaggi, orologio};
    ImpostazioniConversione marcate;

    Ambiente() {
        g.ImpostaPercorsi(cartella.path());
        g.SeparatoreDecimale = QStringLiteral(",");
        g.CartellaFileDaConvertire = cartella.path() + QLatin1Char('/');
        g.NomeFileDaConvertire = QStringLiteral("ELENCO.TXT");
        // The listing starts with two heading lines and a blank line, then one owner per line,
        // each ending in CR LF.
        QByteArray t = "CONDOMINIO GRANDE\r\nVia Lunga, 1\r\n\r\n";
        for (int i = 1; i <= kProprietari; ++i) {
            const QByteArray nome = "PROPRIETARIO NUMERO " + QByteArray::number(i);
            // i = 1 gives "1,101" and i = 7 gives "107,107": every seventh owner gets a
            // three-digit whole part, so the right-aligned values do not all have the same width.
            const QByteArray millesimi = QByteArray::number(i % 7 == 0 ? 100 + i % 900 : i % 90) +
                                         "," + QByteArray::number(100 + i % 900);
            t += QByteArray::number(i).rightJustified(6) + " " + nome.leftJustified(40) + "|" +
                 millesimi.rightJustified(10) + "\r\n";
        }
        QFile f(g.CartellaFileDaConvertire + g.NomeFileDaConvertire);
        // Without the listing on disk there is nothing to measure, so a failed or short write ends
        // the process.
        if (!f.open(QIODevice::WriteOnly) || f.write(t) != t.size()) std::abort();
        f.close();
        // As the marking of line 3 ("     1 PROPRIETARIO NUMERO 1 ... 1,101") leaves them.
        marcate.RigaEsclusa1 = 1;
        marcate.RigaEsclusa2 = 2;
        marcate.Opzione = 1;
        // Counting columns from 1 in the first owner's row, the number "1" is at 6, the name
        // starts at 8, and "1,101" fills 54 to 58 with its comma at 55.
        marcate.InizioNumero = 6;
        marcate.LunghezzaNumero = 2;
        marcate.InizioNome = 8;
        marcate.InizioMillesimi = 54;
        marcate.LunghezzaNome = 54 - 8;
        marcate.LunghezzaMillesimi = 5;
        marcate.SeparatoreMillesimi = ",";
        marcate.PosizioneSeparatore = 55;
    }
};

void BM_ConvertiProprietari(benchmark::State& stato) {
    Ambiente a;
    for (auto _ : stato) {
        // Each pass empties the list and puts back the marked settings, so every pass starts from
        // the same state and the count check below covers one import only.
        a.g.Proprietari.Svuota();
        a.g.ImpostazioniConversione = a.marcate;
        FileDaConvertire file(a.g, a.g);
        ConvertiProprietari(a.g, a.g, a.g, file, [](QChar) { return true; }, {});
        // The pass is marked as failed, and not just slow, when the import does not produce every
        // owner.
        if (a.g.Proprietari.n() != kProprietari) stato.SkipWithError("proprietari mancanti");
    }
}
BENCHMARK(BM_ConvertiProprietari)->Unit(benchmark::kMillisecond);

void BM_ConversioneAutomatica(benchmark::State& stato) {
    Ambiente a;
    a.g.ImpostazioniConversione = a.marcate;
    {
        FileDaConvertire file(a.g, a.g);
        ConvertiProprietari(a.g, a.g, a.g, file, [](QChar) { return true; }, {});
    }
    // The settings as the first full conversion leaves them stand in for the stored ones. They are
    // put back before each automatic pass, so a pass that changes them cannot affect the next.
    const ImpostazioniConversione memorizzate = a.g.ImpostazioniConversione;
    for (auto _ : stato) {
        a.g.ImpostazioniConversione = memorizzate;
        FileDaConvertire file(a.g, a.g);
        ConversioneAutomatica(a.g, a.g, a.g, file, {});
        if (a.g.Proprietari.n() != kProprietari) stato.SkipWithError("proprietari mancanti");
    }
}
BENCHMARK(BM_ConversioneAutomatica)->Unit(benchmark::kMillisecond);

} // namespace

// No Qt application object is made here; only the conversion functions are measured, with no
// window.
BENCHMARK_MAIN();
