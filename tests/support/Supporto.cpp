#include "Supporto.h"

#include <QFile>
#include <QProcess>
#include <cstdio>

int MessaggiScriptati::MostraMessaggio(const QString& testo, int stile, const QString& titolo,
                                       std::optional<QPoint> posizione) {
    MessaggioMostrato m{testo, stile, titolo, posizione};
    mostrati.push_back(m);
    if (AlMessaggio) AlMessaggio(m);
    if (!risposte.empty()) {
        const int r = risposte.front();
        risposte.pop_front();
        return r;
    }
    // The first button of the style.
    static const int primo[] = {1, 1, 3, 6, 6, 4, 1, 1};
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
    g.ImpostaPercorsi(cartella.path());
}

QByteArray LeggiTuttoIlFile(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void ScriviTuttoIlFile(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(dati);
}

QByteArray EseguiProgramma(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(60000)) return {};
    return p.readAllStandardOutput();
}
