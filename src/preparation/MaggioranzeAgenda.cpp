/*
 * Keeps each agenda item's majority in a hash keyed by ImprontaVoce of its text, loads it from the
 * agenda's file and builds that file back, numbering items by position.
 */
#include "MaggioranzeAgenda.h"

#include "FunStrin.h"

void MaggioranzeAgenda::Carica(const MaggioranzeODG& file) {
    scelte_.clear();
    for (const MaggioranzeODG::Voce& v : file.voci)
        scelte_.insert(v.impronta, v.maggioranza);
    nelVerbale = file.nelVerbale;
}

Maggioranza MaggioranzeAgenda::Per(const QString& testo) const {
    // An unchosen text gets MaggioranzaSuggerita's answer each time; it is never stored.
    return scelte_.value(ImprontaVoce(testo), MaggioranzaSuggerita(testo));
}

void MaggioranzeAgenda::Scegli(const QString& testo, Maggioranza m) {
    // An empty text is every new item's: no choice is kept for it.
    if (PulisciStringa(testo).isEmpty()) return;
    scelte_.insert(ImprontaVoce(testo), m);
}

MaggioranzeODG MaggioranzeAgenda::PerFile(const Elenco<VoceODG>& voci) const {
    MaggioranzeODG m;
    m.nelVerbale = nelVerbale;
    // Empty items are skipped but keep their index, so each line's number is the item's position
    // in the list.
    for (int i = 1; i <= voci.n(); ++i) {
        const QString testo = voci[i].Testo.Pulito();
        if (testo.isEmpty()) continue;
        m.voci.append({i, ImprontaVoce(testo), Per(testo)});
    }
    return m;
}

bool MaggioranzeAgenda::DaScrivere(const MaggioranzeODG& m) {
    // The minutes' option alone is enough to need the file.
    if (m.nelVerbale) return true;
    for (const MaggioranzeODG::Voce& v : m.voci)
        if (v.maggioranza != Maggioranza::Ordinaria) return true;
    return false;
}
