#pragma once

#include "Elenco.h"
#include "Maggioranze.h"
#include "Record.h"

#include <QHash>

// The majority of each item while the agenda is edited. An item has the one chosen for it or,
// until one is chosen, the one its words suggest (the ordinary one when they suggest none).
// Choices are kept by the item's text, so that moving, cutting and pasting an item keep them.
class MaggioranzeAgenda {
  public:
    // The choices of the agenda's file: each of its items counts as chosen.
    void Carica(const MaggioranzeODG& file);
    Maggioranza Per(const QString& testo) const;
    bool Scelta(const QString& testo) const { return scelte_.contains(ImprontaVoce(testo)); }
    // The choice for the item whose text is `testo` (the window gives it again as the text is
    // corrected, so that it follows the item).
    void Scegli(const QString& testo, Maggioranza m);
    // The file of the agenda `voci`, one line per item.
    MaggioranzeODG PerFile(const Elenco<VoceODG>& voci) const;
    // Whether anything differs from an agenda without the feature: a majority other than the
    // ordinary one, or the minutes' option.
    static bool DaScrivere(const MaggioranzeODG& m);

    bool nelVerbale = false;

  private:
    QHash<QByteArray, Maggioranza> scelte_;
};
