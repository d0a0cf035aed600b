#pragma once

#include "DatiDocumenti.h"
#include "Impaginazione.h"

#include <QList>

// The attendance sheet: every owner with his millesimi and empty columns for the presence,
// the proxy holder and the signature, rows tall enough to sign; the meeting's heading and the
// column headings on every page, the total of millesimi after the last row. Joint owners
// ("Rossi Mario/Rossi Anna") get a line each, with a signature cell of their own, and every
// name is printed whole, in as many lines as it needs.
QList<Pagina> ComponiFoglioPresenze(const DatiDocumenti& dati, const Metrica& m);

// How many owners' rows go on each page when rows are `altezze` tall and a page has `spazio`
// for them: pages are filled in order, and the total (`altezzaTotale` tall) never stands on a
// page without rows. There is always at least one page.
QList<int> RighePerPagina(const QList<double>& altezze, double spazio, double altezzaTotale);
// The same for rows of one height, when a page holds `capienza` of them.
QList<int> RighePerPagina(int righe, int capienza);

// The columns of the sheet: left edge and width, in points.
struct ColonnaFoglio {
    double x = 0;
    double larghezza = 0;
};
enum ColonnaPresenze { CNumero, CCondomino, CMillesimi, CPresente, CDelegato, CFirma, NColonne };
ColonnaFoglio Colonna(int indice);
// Rows tall enough to sign in (a centimetre), and the heading row.
inline constexpr double AltezzaRiga = 28.5;
inline constexpr double AltezzaTestata = 18;
