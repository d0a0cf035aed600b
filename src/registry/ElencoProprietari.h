#pragma once

#include "Elenco.h"
#include "Record.h"

#include <QLocale>
#include <QString>
#include <functional>

// The owner list tools: alphabetical order and the merge of owners entered twice.
// They give the results of the classic pairwise loops (same order, same questions in
// the same sequence) without comparing every pair, so 32,767 owners take well under a
// second.

// Called at each step of the work with the position reached, for a progress bar.
using Avanzamento = std::function<void(int posizione)>;
// Asks the user whether the two (trimmed) names are the same owner.
using DomandaStessoProprietario = std::function<bool(const QString& a, const QString& b)>;

// The comparison form of a name: spaces, NULs and code-255 characters removed, upper-cased.
QString ChiaveNome(const QString& nome);

// The locale's alphabetical order without regard to case, on trimmed names: < 0, 0, > 0.
class OrdineNomi {
  public:
    explicit OrdineNomi(const QLocale& locale = QLocale());
    ~OrdineNomi();
    OrdineNomi(const OrdineNomi&) = delete;
    OrdineNomi& operator=(const OrdineNomi&) = delete;
    int Confronta(const QString& a, const QString& b) const;

  private:
    friend bool OrdinaAlfabeticamente(Elenco<Proprietario>&, const QLocale&, const Avanzamento&);
    struct Dati;
    Dati* d_;
};

// Sorts the owners by trimmed name (whole records move). Equal names keep their order.
// Returns whether anything moved: false means the list was already in order.
bool OrdinaAlfabeticamente(Elenco<Proprietario>& proprietari, const QLocale& locale = QLocale(),
                           const Avanzamento& avanzamento = {});

// Whether two names denote the same owner: equal comparison forms (case aside) say yes;
// with the point rule, forms equal once their points are removed, when there was a
// point to remove, make a question.
bool StessoProprietario(const QString& a, const QString& b, bool regolaPunto,
                        const DomandaStessoProprietario& chiedi);
// The text of that question.
QString TestoDomandaStessoProprietario(const QString& a, const QString& b);

// The position of the first owner whose comparison form comes again later, or 0.
int CercaNomiRipetuti(const Elenco<Proprietario>& proprietari);

// Merges each group of owners that are the same (asking where the point rule says so)
// into its first member, which carries the group's millesimi summed. `lavoro` is emptied,
// receives the merged list, and then replaces `proprietari`.
void CompattaProprietari(Elenco<Proprietario>& proprietari, Elenco<Proprietario>& lavoro,
                         const QString& separatoreDecimale, const DomandaStessoProprietario& chiedi,
                         const Avanzamento& avanzamento = {});

// The owner, other than the one at `tranne`, who is the same person as `nome` (ChiavePersona:
// blanks and case aside), or 0. The person's several units are each an entry of their own.
int RigaStessaPersona(const Elenco<Proprietario>& proprietari, const QString& nome, int tranne);
// The warning when a name is entered again.
QString TestoNomeGiaPresente(const QString& nome, int riga);

// The refusal of an owner beyond MassimoProprietari: in the editor, or of a whole listing
// in the import (a condominium cut short would pair the wrong total with the owners).
QString MessaggioTroppiProprietari(bool importazione);
