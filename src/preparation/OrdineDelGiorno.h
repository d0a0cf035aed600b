#pragma once

#include "Elenco.h"
#include "Record.h"

#include <QString>
#include <optional>

// The numbering of the agenda: "1)" a main item, "2.1)" a sub-item, "-" an unnumbered one.
enum class TipoNumero { Trattino, SottoVoce, Principale, Altro };

struct NumeroVoce {
    TipoNumero tipo = TipoNumero::Altro;
    int principale = 0;
    int sotto = 0;
    bool operator==(const NumeroVoce&) const = default;
};

// The numeric value of the start of a text, as the classic conversion reads it: blanks
// skipped, digits up to the first other character; "" or "x" give 0.
int ValoreNumerico(const QString& testo);

NumeroVoce AnalizzaNumero(const QString& numero);
// "2)" for (2, 0), "2.1)" for (2, 1).
QString ComponiNumero(int principale, int sotto);
// The nearest numbered item at or above `punt` (main number not 0); Altro when none.
NumeroVoce CercaNumeroPrecedente(const Elenco<VoceODG>& voci, int punt);
// Renumbers main and sub-items in order; dashes and other numbers stay as they are.
void RinumeraVoci(Elenco<VoceODG>& voci);
// The number proposed for the item after one numbered `numero`.
QString NumeroSuccessivo(const QString& numero);

// An empty item as the editor creates it: blank text, flag "S".
VoceODG VoceVuota(const QString& numero = QStringLiteral("1)"));

// Which commands of the agenda editor are available for the item shown.
struct StatoComandiODG {
    std::optional<bool> inserisci; // unset: the command keeps its state
    bool precedente = false;
    bool elimina = false;
};
StatoComandiODG CheckButtonEnable(const Elenco<VoceODG>& voci, int punt,
                                  const StatoModificaODG& stato, const QString& testoMostrato);

// The agenda being edited, item `punt` shown. Each operation follows the editor's command
// of the same name; none shows anything, the window does that.
class EditorODG {
  public:
    EditorODG(Elenco<VoceODG>& voci, VoceODG& voceTagliata, const StatoModificaODG& stato)
        : voci(voci), voceTagliata(voceTagliata), stato(stato) {}

    // The item shown takes what the window holds (text cut to its field).
    void SalvaVoceCorrente(const QString& testo, const QString& numero, bool votoSi);
    // The numbering kind chosen with the option buttons.
    void ImpostaTipo(TipoNumero scelto);
    // Next item, or a new one at the end numbered after the one shown.
    void Successivo();
    // False when the shown item is the first that may be changed.
    bool Precedente();
    void EliminaVoce();
    // A new item after `punt` (after `stato.VoceCorrente` when `primaDiQuella`).
    void InserisciVoce(bool primaDiQuella);
    // Whether "Inserisci voce" asks where the new item goes.
    bool ChiedePosizione() const;
    // Before saving: a blank item shown (not the first) is dropped.
    enum class Esito { Pronta, NessunaVoce, PrimaVoceVuota };
    Esito PreparaRegistrazione();

    VoceODG& Corrente() { return voci[punt]; }
    bool CorrenteVuota() const { return voci[punt].Testo.Vuoto(); }

    Elenco<VoceODG>& voci;
    VoceODG& voceTagliata;
    const StatoModificaODG& stato;
    int punt = 1;

  private:
    void RimuoviCorrenteVuota();
};
