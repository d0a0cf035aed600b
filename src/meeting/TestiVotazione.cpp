/*
 * Builds the paragraphs that the voting steps add to the minutes. Each function returns an
 * AggiuntaVerbale with the records to write and the strings to set in bold, and the caller joins
 * them with Accoda. The roll-call result takes its sums and the set of vote kinds from a Totali
 * computed beforehand. It takes the names from the attendance list, grouped in kEsiti order, so
 * the paragraphs, the names and the sums line up by index.
 */
#include "TestiVotazione.h"

#include "FunStrin.h"
#include "RigheVerbale.h"

namespace {

// A leading kACapo adds a line break before the record's own text. Each record is also written
// followed by CR LF, so one prefix leaves a blank line between paragraphs.
const QString kACapo = QStringLiteral("\r\n");

// One vote kind: its TipoVoto bit, the label that opens its paragraph (the trailing space comes
// before the count), and the end of the unanimity sentence.
struct Esito {
    int bit;
    const char* etichetta;
    const char* unanimita;
};
// In the order the paragraphs are written.
constexpr Esito kEsiti[] = {
    {TipoVoto::Favorevole, "Favorevoli ", ") approva."},
    {TipoVoto::Contrario, "Contrari ", ") si dichiara contraria."},
    {TipoVoto::Astenuto, "Astenuti ", ") si astiene."},
};

} // namespace

// The heading goes into both lists, so the editor finds the same text in the record and sets it in
// bold. Notes that are empty after PulisciStringa add no record.
AggiuntaVerbale TestoVoceVerbale(const VoceODG& voce, const QString& note) {
    AggiuntaVerbale a;
    const QString intestazione = voce.Numero.Pulito() + QLatin1Char(' ') + voce.Testo.Pulito();
    a.record << kACapo + kACapo + intestazione;
    a.grassetto << intestazione;
    const QString testoNote = PulisciStringa(note);
    if (!testoNote.isEmpty()) a.record << kACapo + testoNote;
    return a;
}

AggiuntaVerbale TestoRisultatoVotazione(const VoceODG& voce, const Elenco<Presente>& presenti,
                                        const Totali& totali, const QString& separatoreDecimale) {
    AggiuntaVerbale a;
    // Only an item marked "S" for roll call gets a result; any other item returns an empty
    // addition.
    if (voce.Votazione.Pulito() != QLatin1String("S")) return a;
    a.record << FormattaRighe(
        QStringLiteral("Si procede alla votazione nominale (sono presenti "
                       "o rappresentati ") +
        QString::number(totali.NumeroPresenti) + QStringLiteral(" condomini su ") +
        QString::number(totali.NumeroProprietari) + QStringLiteral(") con il seguente risultato:"));

    // Names by kind, indexed like kEsiti, taken only from those present in person or represented.
    // A vote other than S, N or A gives bit 0, which matches no entry, so that name is left out.
    QStringList nomi[3];
    for (const Presente& p : presenti) {
        if (p.Presenza != PresenteDiPersona && p.Presenza != Rappresentato) continue;
        const int bit = BitDelVoto(p.Voto.Pulito());
        for (int k = 0; k < 3; ++k)
            if (kEsiti[k].bit == bit) nomi[k] << p.Nome.Pulito();
    }
    const double somme[3] = {totali.Favorevoli, totali.Contrari, totali.Astenuti};
    const uint8_t tipi = totali.TipiVotoUsati;
    // Unanimity means exactly one kind is in use. For example, all favourable gives tipi 1 and the
    // line "L'unanimità dei presenti (mill.: <Totale>) approva.". It quotes Totale, the millesimi
    // of everyone present, and returns with nothing in bold. With no votes (0) or with two or
    // three kinds, the three paragraphs follow.
    if (tipi == TipoVoto::Favorevole || tipi == TipoVoto::Contrario || tipi == TipoVoto::Astenuto) {
        for (const Esito& e : kEsiti)
            if (e.bit == tipi)
                a.record << kACapo + QStringLiteral("L'unanimità dei presenti (mill.: ") +
                                TestoMillesimi(totali.Totale, separatoreDecimale) +
                                QLatin1String(e.unanimita);
        return a;
    }
    // Every label goes to the bold list, used or not. A used kind reads, for example, "Favorevoli
    // 3: A, B, C (mill.: ...)." with the count taken from the names and the millesimi from the
    // matching sum.
    for (int k = 0; k < 3; ++k) {
        const QString etichetta = QLatin1String(kEsiti[k].etichetta);
        a.grassetto << PulisciStringa(etichetta);
        if (!nomi[k].isEmpty()) {
            a.record << kACapo + FormattaRighe(etichetta + QString::number(nomi[k].size()) +
                                               QStringLiteral(": ") +
                                               nomi[k].join(QStringLiteral(", ")) +
                                               QStringLiteral(" (mill.: ") +
                                               TestoMillesimi(somme[k], separatoreDecimale) +
                                               QStringLiteral(")."));
        } else {
            // With the label's trailing space this reads, for example, "Contrari : nessuno.".
            a.record << kACapo + etichetta + QStringLiteral(": nessuno.");
            // The colon of the abstained label is set in bold too.
            if (kEsiti[k].bit == TipoVoto::Astenuto)
                a.grassetto.last() = etichetta + QStringLiteral(": ");
        }
    }
    return a;
}

// A blank line, then the postponement sentence.
AggiuntaVerbale TestoRinvio() {
    AggiuntaVerbale a;
    a.record << kACapo
             << FormattaRighe(QStringLiteral(
                    "La delibera verrà rinviata per la mancanza del quorum richiesto."));
    return a;
}

// The column is max(20, president's name length + 10), so the secretary's title and name start at
// the same column on both lines. For example, a 14-character name gives column 24. The name line
// is not passed through FormattaRighe.
AggiuntaVerbale TestoChiusuraVerbale(const QTime& ora, const QString& presidente,
                                     const QString& segretario, const QString& invio) {
    // "HH:mm:ss" cut to five characters leaves "HH:mm".
    const QString orario = ora.toString(QStringLiteral("HH:mm:ss")).left(5);
    const QString nomePresidente = PulisciStringa(presidente);
    const int colonna = std::max(20, static_cast<int>(nomePresidente.size()) + 10);
    AggiuntaVerbale a;
    a.record << kACapo
             << FormattaRighe(QStringLiteral("Alle ore ") + orario +
                              QStringLiteral(", null'altro avendo da deliberare, il Presidente "
                                             "dichiara chiusa l'assemblea."));
    if (!invio.isEmpty()) a.record << kACapo << FormattaRighe(invio);
    a.record << kACapo
             << FormattaRighe(AllineaSinistra(QStringLiteral("Il Presidente"), colonna) +
                              QStringLiteral("Il Segretario"))
             << AllineaSinistra(nomePresidente, colonna) + PulisciStringa(segretario);
    return a;
}
