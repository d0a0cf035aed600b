#pragma once

#include "Supporto.h"

#include <gtest/gtest.h>

#include <QStringList>

// A meeting of "Esempio" ready for its roll call: the example condominium written, a
// meeting of 22-12-2001 at 21,00 saved, its working folder created, the attendance list
// built from the owners.
void PreparaAppello(AmbienteProva& a, bool straordinaria = false);

// Replaces the current condominium's owners with these (name, millesimi text) and
// rebuilds the attendance list.
void ImpostaProprietari(AmbienteProva& a, const QList<QPair<QString, QString>>& proprietari);

// Compares a file with a golden file of tests/dati/meeting byte for byte; on a difference
// the actual bytes are left beside the test binary as <nome>.effettivo.
::testing::AssertionResult UgualeAlDatoDiProva(const QByteArray& effettivo, const QString& nome);

// The working files read back equal what is in memory (attendance, proxies, outside
// holders, officers).
::testing::AssertionResult FileDiLavoroComeMemoria(Globali& g);
// Presenti and Deleghe agree: a proxy exactly for each represented attendee, with the
// same delegate's name, at most one per attendee.
::testing::AssertionResult DelegheCoerenti(const Globali& g);
