/*
 * Provides the test seams and helpers. MessaggiScriptati answers messages from a queue and records
 * each one, AmbienteProva binds Globali to a program folder, and some helpers read and write whole
 * files. EseguiProgramma runs external checkers, and ParolePdf parses pdftotext's word boxes. The
 * child-process helpers restart this same test binary with "--figlio", and main() passes the
 * arguments that follow it, taken from ArgomentiDelFiglio, to the child's own code.
 */
#include "Supporto.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>

int MessaggiScriptati::MostraMessaggio(const QString& testo, int stile, const QString& titolo,
                                       std::optional<QPoint> posizione) {
    MessaggioMostrato m{testo, stile, titolo, posizione};
    mostrati.push_back(m);
    // AlMessaggio sees every message, scripted or not, before the answer is chosen.
    if (AlMessaggio) AlMessaggio(m);
    // Queued answers are used first in, first out, one per message, even while accettaTutti is
    // set.
    if (!risposte.empty()) {
        const int r = risposte.front();
        risposte.pop_front();
        return r;
    }
    // The first button of the style.
    static const int primo[] = {1, 1, 3, 6, 6, 4, 1, 1};
    // An unscripted message still gets an answer. It is only counted as unexpected, and reported
    // to SuInatteso if one is set or else printed to stderr. Only the low three bits of the style
    // pick the answer: for a style of 36, 36 & 7 is 4, which gives 6.
    if (!accettaTutti) {
        ++inattesi;
        if (SuInatteso)
            SuInatteso(m);
        else
            std::fprintf(stderr, "Messaggio inatteso: %s\n", qPrintable(testo));
    }
    return primo[stile & 7];
}

AmbienteProva::AmbienteProva() {
    // Points the paths at the fresh temporary directory. The other constructor reuses a folder
    // made by another process.
    g.ImpostaPercorsi(cartella.path());
}

AmbienteProva::AmbienteProva(const QString& programma) {
    g.ImpostaPercorsi(programma);
}

QByteArray LeggiTuttoIlFile(const QString& percorso) {
    QFile f(percorso);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void ScriviTuttoIlFile(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    // If the file cannot be opened, nothing is written and no error is reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(dati);
}

QByteArray EseguiProgramma(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    // Returns empty after 60 seconds without an exit. Only standard output is read.
    if (!p.waitForFinished(60000)) return {};
    return p.readAllStandardOutput();
}

QList<ParolaPdf> ParolePdf(const QString& percorso) {
    const QString xml =
        QString::fromUtf8(EseguiProgramma(QStringLiteral("pdftotext"), {"-bbox", percorso, "-"}));
    // Each match is either a page's opening tag or a word element. Each page tag moves the counter
    // on, so words are numbered from page 1.
    static const QRegularExpression elemento(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
                       "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<ParolaPdf> parole;
    int pagina = 0;
    for (auto it = elemento.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++pagina;
            continue;
        }
        QString testo = m.captured(5);
        // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
        testo.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        parole.append({pagina, m.captured(1).toDouble(), m.captured(2).toDouble(),
                       m.captured(3).toDouble(), m.captured(4).toDouble(), testo});
    }
    return parole;
}

QString TestoPagina(const QList<ParolaPdf>& parole, int pagina) {
    QStringList t;
    for (const ParolaPdf& p : parole)
        if (p.pagina == pagina) t << p.testo;
    return t.join(QLatin1Char(' '));
}

std::unique_ptr<QProcess> AvviaFiglio(const QStringList& argomenti) {
    auto p = std::make_unique<QProcess>();
    // The child's output and errors go straight to the test's own console.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             QStringList{QStringLiteral("--figlio")} + argomenti);
    p->waitForStarted(120000);
    return p;
}

int EseguiFiglio(const QStringList& argomenti, int attesaMs) {
    const std::unique_ptr<QProcess> p = AvviaFiglio(argomenti);
    // A timeout or crash kills the child and returns -1. An _exit(42) counts as a normal exit and
    // returns 42.
    if (!p->waitForFinished(attesaMs) || p->exitStatus() != QProcess::NormalExit) {
        p->kill();
        p->waitForFinished(60000);
        return -1;
    }
    return p->exitCode();
}

std::optional<QStringList> ArgomentiDelFiglio() {
    const QStringList a = QCoreApplication::arguments();
    // Only a first argument of "--figlio" marks a child. The arguments after it are returned in
    // their order.
    if (a.size() > 1 && a.at(1) == QStringLiteral("--figlio")) return a.mid(2);
    return std::nullopt;
}
