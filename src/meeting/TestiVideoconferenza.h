#pragma once

#include "AssembleaInCorso.h"

#include <QString>

// What the minutes of a meeting not held in the room only add to the others, in their words:
// nothing for a meeting in the room.

// After the second convocation: how the meeting is held, on which platform, with what consent.
QString TestoModalitaApertura(const ModalitaAssemblea& m);
// After the list of those present: the owners connected, named, with their number and
// millesimi, beside those in the room and those represented. Empty when nobody takes part.
QString TestoCollegatiApertura(const AssembleaInCorso& assemblea);
// Before the signatures: the minutes are sent as the notice was.
QString TestoInvioVerbale(const ModalitaAssemblea& m);
