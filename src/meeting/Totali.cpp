/*
 * Converts votes between their text and their TipoVoto bit, and computes an item's figures from
 * the attendance list. Only entries present in person or represented count. Their millesimi are
 * split by presence and by vote, and the kinds in use are OR-ed into a bit set. That bit set then
 * drives the preselected remaining-votes option, and TuttiHannoVotato checks that no counted entry
 * is still without a vote.
 */
#include "Totali.h"

#include "FunNum.h"

// The match is exact, so empty or lower-case text gives 0.
int BitDelVoto(const QString& voto) {
    if (voto == QLatin1String("S")) return TipoVoto::Favorevole;
    if (voto == QLatin1String("N")) return TipoVoto::Contrario;
    if (voto == QLatin1String("A")) return TipoVoto::Astenuto;
    return 0;
}

QString VotoDelBit(int bit) {
    switch (bit) {
    case TipoVoto::Favorevole:
        return QStringLiteral("S");
    case TipoVoto::Contrario:
        return QStringLiteral("N");
    case TipoVoto::Astenuto:
        return QStringLiteral("A");
    default:
        return QString();
    }
}

// NumeroProprietari counts every entry in the list, absent ones included. NumeroPresenti counts
// only those present or represented.
Totali CalcolaTotali(const Elenco<Presente>& presenti) {
    Totali t;
    t.NumeroProprietari = presenti.n();
    // Added exactly, so that a full house reads 1000,0000 however many the owners.
    SommaEsattaMillesimi presenza, delega, totale, favorevoli, contrari, astenuti, voti;
    for (const Presente& p : presenti) {
        if (p.Presenza != PresenteDiPersona && p.Presenza != Rappresentato) continue;
        (p.Presenza == PresenteDiPersona ? presenza : delega).Aggiungi(p.Millesimi);
        totale.Aggiungi(p.Millesimi);
        ++t.NumeroPresenti;
        const int bit = BitDelVoto(p.Voto.Pulito());
        // An attendee without a vote still counts in Totale and in the head count, but in no vote
        // sum and not in TotaleVoti.
        if (bit == 0) continue;
        t.TipiVotoUsati |= static_cast<uint8_t>(bit);
        (bit == TipoVoto::Favorevole  ? favorevoli
         : bit == TipoVoto::Contrario ? contrari
                                      : astenuti)
            .Aggiungi(p.Millesimi);
        voti.Aggiungi(p.Millesimi);
    }
    t.Presenti = presenza.Valore();
    t.Delega = delega.Valore();
    t.Totale = totale.Valore();
    t.Favorevoli = favorevoli.Valore();
    t.Contrari = contrari.Valore();
    t.Astenuti = astenuti.Valore();
    t.TotaleVoti = voti.Valore();
    // An empty list cannot be constituted; 0% keeps the box readable all the same.
    t.PercentualePresenti =
        t.NumeroProprietari > 0 ? t.NumeroPresenti * 100.0 / t.NumeroProprietari : 0.0;
    return t;
}

// The percentage text is cut to five characters, which gives the header's "58,33".
QString TestoTotalePresenti(const Totali& t, const QString& separatoreDecimale) {
    return QStringLiteral(" ") + QString::number(t.NumeroPresenti) + QStringLiteral(" su ") +
           QString::number(t.NumeroProprietari) + QStringLiteral("  (") +
           TestoMillesimi(t.PercentualePresenti, separatoreDecimale).left(5) + QStringLiteral("%)");
}

// mancanti is the kinds not yet used. Used 3 (favourable and contrary) leaves 4, so Astenuto is
// returned. Used 1 leaves 6, two kinds, so the answer falls back to Astenuto. Used 7 leaves 0,
// also Astenuto.
int OpzioneVotiRimanenti(uint8_t tipiVotoUsati) {
    if (tipiVotoUsati == 0) return 0;
    const int mancanti = TipoVoto::Tutti & ~tipiVotoUsati;
    if (mancanti == TipoVoto::Favorevole || mancanti == TipoVoto::Contrario ||
        mancanti == TipoVoto::Astenuto)
        return mancanti;
    return TipoVoto::Astenuto;
}

// An empty list, or one with nobody present or represented, gives true.
bool TuttiHannoVotato(const Elenco<Presente>& presenti) {
    for (const Presente& p : presenti)
        if ((p.Presenza == PresenteDiPersona || p.Presenza == Rappresentato) &&
            BitDelVoto(p.Voto.Pulito()) == 0)
            return false;
    return true;
}
