#pragma once

#include "DatiDocumenti.h"
#include "Impaginazione.h"

#include <QDate>
#include <QList>

// The notices of convocation: one per owner, each starting on a page of its own, the proxy
// form to cut off at the foot of its last page.
struct Avvisi {
    QList<Pagina> pagine;
    // The index in `pagine` of each notice's first page, in the order asked.
    QList<qsizetype> primaPagina;
};

// The notices for the owners at positions `quali` of dati.condomini (all of them when
// `quali` is empty), dated `oggi`.
Avvisi ComponiAvvisi(const DatiDocumenti& dati, const QList<qsizetype>& quali, const QDate& oggi,
                     const Metrica& m);

// "in prima convocazione il giorno sabato 21 dicembre 2001 alle ore 20,00 presso ...;" and the
// second's.
QString FraseConvocazione(const Convocazione& c, bool prima);
// The proxy form's text for one owner.
QString TestoDelega(const DatiDocumenti& dati, const CondominoDocumento& condomino);
