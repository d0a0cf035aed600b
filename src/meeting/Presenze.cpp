/*
 * Turns clicks in the attendance grids into requested presence states, and splits a joint entry's
 * name into its owners.
 */
#include "Presenze.h"

#include "FunStrin.h"
#include "Record.h"

std::optional<int> PresenzaRichiestaDalClic(int presenza, int colonna) {
    if (colonna == ColonnaPresenze::Nome)
        return presenza == PresenteDiPersona ? Assente : PresenteDiPersona;
    if (colonna == ColonnaPresenze::Delegato)
        return presenza == Rappresentato ? Assente : Rappresentato;
    return std::nullopt;
}

QStringList NomiDaNomePresente(const QString& nomePresente) {
    const QString nome = PulisciStringa(nomePresente);
    // A name without '/' yields itself, or an empty list when blank after PulisciStringa. For
    // example, "A/ /B" yields A and B.
    if (!nome.contains(QLatin1Char('/'))) return nome.isEmpty() ? QStringList() : QStringList{nome};
    QStringList nomi;
    for (const QString& parte : nome.split(QLatin1Char('/'))) {
        const QString p = PulisciStringa(parte);
        if (!p.isEmpty()) nomi.append(p);
    }
    return nomi;
}
