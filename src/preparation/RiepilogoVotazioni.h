#pragma once

#include "DatiDocumenti.h"
#include "Impaginazione.h"
#include "RiepilogoVoti.h"

#include <QList>

// The vote summary: a page for each item put to the vote (more when its lists do not fit),
// with those in favour, against and abstaining, each with his millesimi, the totals of each,
// and the majority required with its verdict by heads and by millesimi.
QList<Pagina> ComponiRiepilogoVotazioni(const DatiDocumenti& dati, const QList<VotazioneVoce>& voci,
                                        const Metrica& m);
// "1234,5678" from ten-thousandths, with the decimal separator given.
QString TestoMillesimiEsatti(int64_t valore, const QString& separatoreDecimale);
