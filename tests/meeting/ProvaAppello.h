#pragma once

#include "AssembleaInCorso.h"
#include "Supporto.h"

#include <gtest/gtest.h>

#include <QStringList>

// A meeting of "Esempio" ready for its roll call: the example condominium written, a
// meeting of 22-12-2001 at 21,00 saved, its working folder created, and the meeting in
// course started from the owners. Its agenda: one item put to the vote, or `voci`.
void PreparaAppello(AmbienteProva& a, AssembleaInCorso& assemblea, bool straordinaria = false,
                    const QStringList& voci = {});

// Replaces the current condominium's owners with these (name, millesimi text) and starts
// the meeting again from them.
void ImpostaProprietari(AmbienteProva& a, AssembleaInCorso& assemblea,
                        const QList<QPair<QString, QString>>& proprietari);

// Compares a file with a golden file of tests/dati/meeting byte for byte; on a difference
// the actual bytes are left beside the test binary as <nome>.effettivo.
::testing::AssertionResult UgualeAlDatoDiProva(const QByteArray& effettivo, const QString& nome);

// The meeting's rules hold, and its working folder read back gives the same meeting.
::testing::AssertionResult ComeSalvata(const AssembleaInCorso& assemblea);
