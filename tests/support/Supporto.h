#pragma once

#include "Globali.h"
#include "ProvaGuasti.h"
#include "Servizi.h"

#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

// GoogleTest prints a QString or a QByteArray that differs as text, not as bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << '"' << b.toStdString() << '"';
}

// A message shown during a test.
struct MessaggioMostrato {
    QString testo;
    int stile = 0;
    QString titolo;
    std::optional<QPoint> posizione;
};

// Answers messages from a script and keeps every one shown. A message with no answer
// queued is unexpected: it is answered with the first button and reported through
// SuInatteso (tests make that a failure).
class MessaggiScriptati final : public Messaggi {
  public:
    int MostraMessaggio(const QString& testo, int stile, const QString& titolo,
                        std::optional<QPoint> posizione) override;
    void Rispondi(int risultato) { risposte.push_back(risultato); }

    std::deque<int> risposte;
    std::vector<MessaggioMostrato> mostrati;
    int inattesi = 0;
    std::function<void(const MessaggioMostrato&)> SuInatteso;
    // Called for every message, expected or not, as it is shown.
    std::function<void(const MessaggioMostrato&)> AlMessaggio;
    // While true, every message is answered with its first button and counted as expected.
    bool accettaTutti = false;
};

class OrologioFisso final : public Orologio {
  public:
    double SecondiDelGiorno() const override { return secondi; }
    QDateTime Adesso() const override { return adesso; }
    double secondi = 36000;
    QDateTime adesso = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
};

// A fresh program folder in a temporary directory, with its scripted seams.
struct AmbienteProva {
    AmbienteProva();
    // The program folder made by another process (a child of the test, on its parent's folder):
    // the seams are fresh, the folder is left as it is.
    explicit AmbienteProva(const QString& programma);
    QString Percorso(const QString& relativo) const { return cartella.filePath(relativo); }

    QTemporaryDir cartella;
    MessaggiScriptati messaggi;
    OrologioFisso orologio;
    // The program's disk, with no fault until the test plans one.
    ProvaGuasti guasti;
    Globali g{messaggi, orologio, &guasti};
};

QByteArray LeggiTuttoIlFile(const QString& percorso);
// The standard output of a program run to its end (empty when it could not run): the
// independent readers that check what the program writes (pdftotext, pdffonts, unrtf).
QByteArray EseguiProgramma(const QString& programma, const QStringList& argomenti);

// Windows has no fork: a test whose process must stop midway (killed, or ended at a write) runs
// that part in a child, its own program started again with "--figlio" and the arguments; the
// test's main() hands those to its child function (ArgomentiDelFiglio). The child's exit code;
// -1 when it crashed or did not end within `attesaMs`.
int EseguiFiglio(const QStringList& argomenti, int attesaMs = 300000);
// The child started and left running: the caller waits for a sign of it, then kills it.
std::unique_ptr<QProcess> AvviaFiglio(const QStringList& argomenti);
// The arguments after "--figlio" when this program was started as a child; nothing otherwise.
std::optional<QStringList> ArgomentiDelFiglio();
void ScriviTuttoIlFile(const QString& percorso, const QByteArray& dati);

// One word of a PDF as pdftotext -bbox reads it back: its page (from 1) and its box, in points
// from the page's top-left corner.
struct ParolaPdf {
    int pagina = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    QString testo;
};
// Every word of the PDF, page by page in reading order; empty when pdftotext is missing.
QList<ParolaPdf> ParolePdf(const QString& percorso);
// The words of one page joined by blanks, in pdftotext's reading order.
QString TestoPagina(const QList<ParolaPdf>& parole, int pagina);

// The millesimi of n owners ("11,4943", comma-separated, four decimals) that add up to exactly
// 1000 in decimal: as even as four decimals allow, the odd ten-thousandths to the first ones.
inline QStringList QuoteCheFannoMille(int n) {
    QStringList quote;
    const long long tutte = 10000000, base = tutte / n, resto = tutte % n;
    for (int i = 0; i < n; ++i) {
        const long long q = base + (i < resto ? 1 : 0);
        quote << QStringLiteral("%1,%2").arg(q / 10000).arg(q % 10000, 4, 10, QLatin1Char('0'));
    }
    return quote;
}
