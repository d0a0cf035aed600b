#pragma once

#include <QList>
#include <QString>
#include <functional>

struct Globali;

// A question of the program's message box (text, style, title) -> answer; windows pass
// one that disables their commands meanwhile.
using Domanda = std::function<int(const QString& testo, int stile, const QString& titolo)>;
// The program's message box as it is, for callers with no commands of their own.
Domanda DomandaDi(Globali& g);

// Before the attendee g.PresenteCorrente stops being present: when he holds proxies, asks
// whether to go on and, on Yes, makes the owners he represents absent and drops their
// proxies (FileDeleghe rewritten). Answers RispostaMsg::Si or RispostaMsg::No.
int VerificaDelegheDelegato(Globali& g, const Domanda& chiedi);
int VerificaDelegheDelegato(Globali& g);
// Removes every proxy held by the given attendee; the others keep their order.
void EliminaDelegheDelegato(Globali& g, int indice);

// The question that withdraws the proxy given by an attendee.
QString TestoAnnullaDelega(const QString& nome, const QString& delegato);
inline constexpr const char* TitoloAnnullaDelega = "ANNULLAMENTO DELEGA";
// Withdraws the proxy given by attendee `indice`: his delegate is blanked and his entry
// leaves Deleghe (FileDeleghe rewritten). His presence is the caller's.
void AnnullaDelega(Globali& g, int indice);

// A candidate of the delegate choice: the name shown and the code recorded (an
// attendee's index, or 1000 + the position of an outside proxy holder).
struct CandidatoDelegato {
    QString nome;
    int codice = 0;
};
// Every attendee but `presente`, whatever his state, then every outside proxy holder.
QList<CandidatoDelegato> CandidatiDelegato(const Globali& g, int presente);

// The delegate named in the choice box. A selected entry is taken as it is; a typed name
// that equals a candidate's (trimmed, in any case) is that candidate, so an owner typed by
// hand is the owner; otherwise an outside holder already used, or a new one, appended
// with the next code (FileDelegatiEsterni rewritten).
CandidatoDelegato IdentificaDelegato(Globali& g, int presente, const QString& testo,
                                     const CandidatoDelegato* selezionato);

// Records the proxy of `presente` to `delegato` after the checks on the delegate's own
// presence (an absent owner may be made present, one who is himself represented needs a
// Yes). Answers whether it was recorded.
bool AssegnaDelega(Globali& g, int presente, const CandidatoDelegato& delegato,
                   const Domanda& chiedi);
