/*
 * Turns two snapshots of the attendance list into the sentence that reports presence changes
 * during an item. Entries are paired by index up to the shorter list, and each pair whose state
 * (or proxy holder) differs is sorted into one of five groups. `prima` is a working copy: when a
 * holder arrives or leaves, NomiDeleganti names those tied to him by proxy and overwrites their
 * old state with the new one. Their entries then read as unchanged when the loop reaches them.
 * FraseVariazioni adds the time and the new millesimi, and FraseCollegamento words a dropped or
 * restored connection the same way.
 */
#include "VariazioniPresenze.h"

#include <QStringList>

namespace {

// Absent and not called both count as not in the room.
bool Mancante(int presenza) {
    return presenza == StatoPresenza::Assente || presenza == StatoPresenza::NonChiamato;
}

// The owners who had given their proxy to `nome` (after the change, or before it). Each is
// then taken as unchanged, so that his own change is not reported a second time; but an owner
// whom a departing holder left behind and who then did something of his own (arrived in
// person, gave his proxy to another) keeps that change, to be reported.
QString NomiDeleganti(const QString& nome, bool dopoLaVariazione, Elenco<Presente>& prima,
                      const Elenco<Presente>& dopo) {
    // On an arrival the delegators are those naming `nome` after the change. On a departure they
    // are those who named him before it.
    QStringList deleganti;
    for (int k = 1; k <= dopo.n() && k <= prima.n(); ++k) {
        const Presente& fonte = dopoLaVariazione ? dopo[k] : prima[k];
        if (fonte.Delegato.Pulito() != nome) continue;
        deleganti << fonte.Nome.Pulito();
        // A departing holder's delegator who is present or represented afterwards acted on his
        // own, so his old state is kept and the loop still reports him.
        if (!dopoLaVariazione && !Mancante(dopo[k].Presenza)) continue;
        // Copying the new state over the old one makes this index read as unchanged in
        // CostruisciTestoVariazioni.
        prima[k].Presenza = dopo[k].Presenza;
        prima[k].DetieneDeleghe = dopo[k].DetieneDeleghe;
        prima[k].Delegato = dopo[k].Delegato;
    }
    if (deleganti.isEmpty()) return QString();
    return QStringLiteral(" (avente delega di ") + deleganti.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

} // namespace

QString CostruisciTestoVariazioni(Elenco<Presente> prima, const Elenco<Presente>& dopo) {
    QStringList arrivi, uscite, usciteConDelega, nuoveDeleghe, delegheAnnullate;
    // Pairs only indices that exist in both lists, counting from 1.
    for (int j = 1; j <= dopo.n() && j <= prima.n(); ++j) {
        const int vecchia = prima[j].Presenza;
        const int nuova = dopo[j].Presenza;
        // A proxy handed to someone else is a new proxy.
        const bool altroDelegato = vecchia == Rappresentato && nuova == Rappresentato &&
                                   prima[j].Delegato.Pulito() != dopo[j].Delegato.Pulito();
        // Same state with the same holder (or same non-proxy state) reports nothing.
        if (vecchia == nuova && !altroDelegato) continue;
        const QString nome = dopo[j].Nome.Pulito();
        if (nuova == PresenteDiPersona && Mancante(vecchia)) {
            arrivi << nome + NomiDeleganti(nome, true, prima, dopo);
        } else if (nuova == PresenteDiPersona && vecchia == Rappresentato) {
            arrivi << nome;
        } else if (vecchia == PresenteDiPersona && Mancante(nuova)) {
            uscite << nome + NomiDeleganti(nome, false, prima, dopo);
        } else if (vecchia == PresenteDiPersona && nuova == Rappresentato) {
            usciteConDelega << nome + QStringLiteral(" abbandona e delega ") +
                                   dopo[j].Delegato.Pulito();
        } else if ((Mancante(vecchia) || altroDelegato) && nuova == Rappresentato) {
            nuoveDeleghe << nome + QStringLiteral(" delega ") + dopo[j].Delegato.Pulito();
        } else if (vecchia == Rappresentato && Mancante(nuova)) {
            // Starts with a space, unlike the other groups, and the parts are joined as they
            // stand. Any pair of states not matched above adds nothing.
            delegheAnnullate << QStringLiteral(" la delega di ") + nome + QStringLiteral(" a ") +
                                    prima[j].Delegato.Pulito() + QStringLiteral(" è annullata");
        }
    }
    QStringList parti;
    const QString virgola = QStringLiteral(", ");
    // Verb agreement: one arrival gives "interviene A", two or more give "intervengono A, B".
    if (!arrivi.isEmpty())
        parti << QStringLiteral("interv") +
                     (arrivi.size() > 1 ? QStringLiteral("engono ") : QStringLiteral("iene ")) +
                     arrivi.join(virgola);
    // "abbandona A" for one, "abbandonano A, B" for more.
    if (!uscite.isEmpty())
        parti << QStringLiteral("abbandona") +
                     (uscite.size() > 1 ? QStringLiteral("no ") : QStringLiteral(" ")) +
                     uscite.join(virgola);
    for (const QStringList* elenco : {&usciteConDelega, &nuoveDeleghe, &delegheAnnullate})
        if (!elenco->isEmpty()) parti << elenco->join(virgola);
    // The groups are joined with "; ", for example "interviene A (avente delega di B); abbandona
    // C". With no changes this is empty.
    return parti.join(QStringLiteral("; "));
}

QString FraseVariazioni(const QString& variazioni, const QString& orario,
                        const QString& millesimiTotali) {
    // No changes, no sentence, so the caller can skip writing anything. The time is cut to
    // "HH:mm".
    if (variazioni.isEmpty()) return QString();
    return QStringLiteral("Alle ore ") + orario.left(5) + QLatin1Char(' ') + variazioni +
           QStringLiteral(". I millesimi diventano: ") + millesimiTotali;
}

QString FraseCollegamento(bool scollega, const QString& nome, const QStringList& deleganti,
                          const QString& orario, const QString& millesimiTotali) {
    // The delegators come from the caller here, not from the lists. The result then goes through
    // FraseVariazioni like any other change.
    QString cambio =
        (scollega ? QStringLiteral("si scollega ") : QStringLiteral("si ricollega ")) + nome;
    if (!deleganti.isEmpty())
        cambio += QStringLiteral(" (avente delega di ") + deleganti.join(QStringLiteral(", ")) +
                  QLatin1Char(')');
    return FraseVariazioni(cambio, orario, millesimiTotali);
}
