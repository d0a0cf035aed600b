#pragma once

#include "DatiDocumenti.h"
#include "Impaginazione.h"

#include <QDate>
#include <QList>

// The window of a DL envelope (110 x 220 mm, window on the right, 90 x 45 mm) as it falls on
// an A4 sheet folded in three, in points from the sheet's top-left corner, the sheet's play
// in the envelope taken off: what stands inside shows through.
namespace FinestraBustaDL {
inline constexpr double X = 110 * FoglioA4::Mm;
inline constexpr double Y = 50 * FoglioA4::Mm;
inline constexpr double Larghezza = 80 * FoglioA4::Mm;
inline constexpr double Altezza = 35 * FoglioA4::Mm;
} // namespace FinestraBustaDL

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
QString FraseConvocazione(const Convocazione& c, bool prima,
                          const ModalitaAssemblea& modalita = {});
// How to take part in a meeting held by videoconference or mixed: the consent, the platform,
// the link or instructions; empty for a meeting in the room.
QString TestoPartecipazione(const ModalitaAssemblea& modalita);
// The notice's place and date: "Milano, 4 febbraio 2027", the place being the town of the
// condominium's letterhead (its "20121 MILANO (MI)" line); the date alone when there is none.
QString LuogoEData(const DatiDocumenti& dati, const QDate& oggi);
// The proxy form's text for one owner.
QString TestoDelega(const DatiDocumenti& dati, const CondominoDocumento& condomino);
