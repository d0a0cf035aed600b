/*
 * Builds the sentences the minutes add for a meeting held by videoconference or in mixed form.
 * They cover the opening's mode with its consent and article, the tally of who attends linked, in
 * the room or by proxy, and the closing note on sending the minutes. Each function returns an
 * empty string for a meeting held in presence.
 */
#include "TestiVideoconferenza.h"

#include "FunNum.h"

#include <QStringList>

namespace {

const QString kArticolo = QStringLiteral(" (art. 66, sesto comma, disp. att. c.c.)");

// "n° 2 partecipano" or "n° 1 partecipa".
QString Quanti(int n, const QString& singolare, const QString& plurale) {
    return QStringLiteral("n° ") + QString::number(n) + QLatin1Char(' ') +
           (n == 1 ? singolare : plurale);
}

} // namespace

QString TestoModalitaApertura(const ModalitaAssemblea& m) {
    if (m.InPresenza()) return QString();
    const QString piattaforma = m.piattaforma.trimmed();
    const QString dove =
        m.modalita == Modalita::Mista
            ? QStringLiteral("L'assemblea si svolge in forma mista, in parte nel luogo sopra "
                             "indicato e in parte in videoconferenza")
            : QStringLiteral("L'assemblea si svolge in videoconferenza");
    // The platform clause is dropped when the trimmed name is empty. For example, a mixed meeting
    // on platform X reads "…in parte in videoconferenza sulla piattaforma X, ", then the consent
    // text, the article and a full stop.
    return dove +
           (piattaforma.isEmpty() ? QString()
                                  : QStringLiteral(" sulla piattaforma ") + piattaforma) +
           QStringLiteral(", ") + TestoConsenso(m) + kArticolo + QLatin1Char('.');
}

QString TestoCollegatiApertura(const AssembleaInCorso& a) {
    if (a.Svolgimento().InPresenza()) return QString();
    const QString& sep = a.SeparatoreDecimale();
    QStringList nomi;
    int collegati = 0, inSala = 0, perDelega = 0;
    double mCollegati = 0, mInSala = 0, mPerDelega = 0;
    // Entries run from 1 to n. Proxies are counted whatever their link, and entries neither
    // present in person nor represented are skipped. A person present counts as linked only when
    // CollegamentoDi gives Collegato; otherwise they count as in the room.
    for (int i = 1; i <= a.n(); ++i) {
        const Presente& p = a.Presente(i);
        if (p.Presenza == Rappresentato) {
            ++perDelega;
            mPerDelega += p.Millesimi;
        } else if (p.Presenza != PresenteDiPersona) {
            continue;
        } else if (a.CollegamentoDi(i) == Collegamento::Collegato) {
            ++collegati;
            mCollegati += p.Millesimi;
            nomi << p.Nome.Pulito();
        } else {
            ++inSala;
            mInSala += p.Millesimi;
        }
    }
    // With nobody present in any way, no sentence is written.
    if (collegati + inSala + perDelega == 0) return QString();
    QStringList parti;
    // The linked clause is always written, either naming the linked people in entry order or
    // saying nobody is linked. The room and proxy clauses appear only when their counts are
    // non-zero, and the clauses are joined with "; ".
    if (collegati > 0)
        parti << Quanti(collegati, QStringLiteral("partecipa collegato"),
                        QStringLiteral("partecipano collegati")) +
                     QStringLiteral(" in videoconferenza (") + nomi.join(QStringLiteral(", ")) +
                     QStringLiteral("), per millesimi ") + TestoMillesimi(mCollegati, sep);
    else
        parti << QStringLiteral("nessuno partecipa collegato in videoconferenza");
    if (inSala > 0)
        parti << Quanti(inSala, QStringLiteral("è presente"), QStringLiteral("sono presenti")) +
                     QStringLiteral(" in sala, per millesimi ") + TestoMillesimi(mInSala, sep);
    if (perDelega > 0)
        parti << Quanti(perDelega, QStringLiteral("è rappresentato"),
                        QStringLiteral("sono rappresentati")) +
                     QStringLiteral(" per delega, per millesimi ") +
                     TestoMillesimi(mPerDelega, sep);
    return QStringLiteral("Dei condomini intervenuti, ") + parti.join(QStringLiteral("; ")) +
           QLatin1Char('.');
}

QString TestoInvioVerbale(const ModalitaAssemblea& m) {
    if (m.InPresenza()) return QString();
    return QStringLiteral("Il presente verbale, redatto dal segretario e sottoscritto dal "
                          "presidente, viene trasmesso all'amministratore e a tutti i condomini "
                          "con le stesse modalità previste per la convocazione.");
}
