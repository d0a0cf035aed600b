#pragma once

#include "DatiDocumenti.h"
#include "RiepilogoVoti.h"

#include <QByteArray>
#include <QDate>
#include <QList>

// The meeting's papers as PDF/A-1b bytes, ready to be written: laid out with the metrics of
// the type they are painted in, every font embedded. Empty when painting failed.
QByteArray PdfAvvisi(const DatiDocumenti& dati, const QList<qsizetype>& quali, const QDate& oggi);
QByteArray PdfFoglioPresenze(const DatiDocumenti& dati);
QByteArray PdfRiepilogoVotazioni(const DatiDocumenti& dati, const QList<VotazioneVoce>& voci);
