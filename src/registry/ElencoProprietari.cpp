/*
 * Compares owner names and works on owner lists, using positions from 1 to n() throughout.
 * ChiaveNome strips blanks and upper-cases a name, FormaConfronto case-folds that key, and
 * SenzaPunti drops the points used by the point rule. OrdineNomi picks between a case-insensitive
 * comparison for the C locale and the Italian order for any other locale. OrdinaAlfabeticamente,
 * CercaNomiRipetuti and CompattaProprietari work out each name's key once and then sort, hash or
 * group by it. This avoids comparing every pair while keeping list order and the order in which
 * the user is asked.
 */
#include "ElencoProprietari.h"

#include "FunNum.h"
#include "FunStrin.h"
#include "OrdineItaliano.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Equality of comparison forms is equality without regard to case.
QString FormaConfronto(const QString& nome) {
    // For example, "de rossi" and "DeRossi" both become the key "DEROSSI", so their forms are
    // equal.
    return ChiaveNome(nome).toCaseFolded();
}

// Works on a copy. For example, "D.ROSSI" becomes "DROSSI".
QString SenzaPunti(const QString& forma) {
    QString r = forma;
    r.remove(QLatin1Char('.'));
    return r;
}

} // namespace

QString ChiaveNome(const QString& nome) {
    QString r;
    r.reserve(nome.size());
    for (QChar c : nome)
        if (c != QLatin1Char(' ') && c.unicode() != 0 && c.unicode() != 0xFF) r.append(c);
    return r.toUpper();
}

// The C locale has no collation of its own: there, case-folded text in code order. Any
// other sorts in the program's own Italian order, the same on every system.
struct OrdineNomi::Dati {
    // True only for the C locale; OrdinaAlfabeticamente reads it directly as a friend.
    bool semplice = false;
};

// d_ is owned by this object and freed in the destructor. Copying is deleted, so no two objects
// share it.
OrdineNomi::OrdineNomi(const QLocale& locale) : d_(new Dati) {
    d_->semplice = locale.language() == QLocale::C;
}

OrdineNomi::~OrdineNomi() {
    delete d_;
}

int OrdineNomi::Confronta(const QString& a, const QString& b) const {
    if (d_->semplice) return QString::compare(a, b, Qt::CaseInsensitive);
    return ConfrontaOrdineItaliano(a, b);
}

bool OrdinaAlfabeticamente(Elenco<Proprietario>& proprietari, const QLocale& locale,
                           const Avanzamento& avanzamento) {
    const int n = proprietari.n();
    // With fewer than two owners nothing can move: it returns false and makes no progress call.
    if (n < 2) return false;
    OrdineNomi ordine(locale);
    std::vector<int> posto(static_cast<size_t>(n));
    // posto holds the positions 1..n, matching the list's indexing from 1.
    std::iota(posto.begin(), posto.end(), 1);
    if (avanzamento) avanzamento(1);
    // Sort keys once per name: comparing them is a byte comparison.
    if (ordine.d_->semplice) {
        // Sized n+1 so that slot k holds the key of position k. Slot 0 stays unused.
        std::vector<QString> chiavi(static_cast<size_t>(n) + 1);
        for (int k = 1; k <= n; ++k)
            chiavi[static_cast<size_t>(k)] = proprietari[k].Nome.Pulito().toCaseFolded();
        // stable_sort keeps equal keys in list order. In the C locale the keys are case-folded
        // text compared in code-unit order.
        std::stable_sort(posto.begin(), posto.end(), [&](int a, int b) {
            return chiavi[static_cast<size_t>(a)] < chiavi[static_cast<size_t>(b)];
        });
    } else {
        // Each name becomes a vector of quint16, and the vectors compare element by element.
        std::vector<std::vector<quint16>> chiavi(static_cast<size_t>(n) + 1);
        for (int k = 1; k <= n; ++k)
            chiavi[static_cast<size_t>(k)] = ChiaveOrdineItaliano(proprietari[k].Nome.Pulito());
        std::stable_sort(posto.begin(), posto.end(), [&](int a, int b) {
            return chiavi[static_cast<size_t>(a)] < chiavi[static_cast<size_t>(b)];
        });
    }
    bool spostati = false;
    // For example, posto {1,3,2} has 3 in the second place instead of 2, so something moved.
    for (int k = 0; k < n; ++k)
        if (posto[static_cast<size_t>(k)] != k + 1) spostati = true;
    if (!spostati) return false;
    // The sorted list is built apart and then moved in, because copying within one list would
    // overwrite records before they were read.
    Elenco<Proprietario> ordinato;
    ordinato.Ridimensiona(n);
    for (int k = 0; k < n; ++k)
        ordinato[k + 1] = proprietari[posto[static_cast<size_t>(k)]];
    proprietari = std::move(ordinato);
    if (avanzamento) avanzamento(n - 1);
    return true;
}

QString TestoDomandaStessoProprietario(const QString& a, const QString& b) {
    // A blank line separates each part of the question.
    const QString dueA = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Il condomino:") + dueA + a + dueA + QStringLiteral("ed il condomino:") +
           dueA + b + dueA + QStringLiteral("sono lo stesso ?");
}

bool StessoProprietario(const QString& a, const QString& b, bool regolaPunto,
                        const DomandaStessoProprietario& chiedi) {
    const QString fa = FormaConfronto(a), fb = FormaConfronto(b);
    // Equal forms mean the same owner, with no question asked.
    if (fa == fb) return true;
    if (!regolaPunto) return false;
    const QString sa = SenzaPunti(fa), sb = SenzaPunti(fb);
    // The user is asked only when some point was removed. "D.ROSSI" and "DROSSI" differ as forms,
    // match without points, and had a point, so they make a question. Without a `chiedi` the
    // answer is false.
    const bool puntiTolti = sa.size() != fa.size() || sb.size() != fb.size();
    // The names are shown trimmed but otherwise as entered.
    if (puntiTolti && sa == sb && chiedi) return chiedi(PulisciStringa(a), PulisciStringa(b));
    return false;
}

// Returns the smallest first position among the forms that repeat. Forms A,B,B,A: at k=3 B's first
// is 2; at k=4 A's first is 1, which is smaller, so the result is 1. Blank names share the empty
// form, so two of them count as a repeat.
int CercaNomiRipetuti(const Elenco<Proprietario>& proprietari) {
    QHash<QString, int> primo;
    primo.reserve(proprietari.n());
    int migliore = 0;
    for (int k = 1; k <= proprietari.n(); ++k) {
        const QString f = FormaConfronto(proprietari[k].Nome.Pulito());
        const auto it = primo.constFind(f);
        if (it == primo.cend())
            primo.insert(f, k);
        else if (migliore == 0 || it.value() < migliore)
            migliore = it.value();
    }
    return migliore;
}

void CompattaProprietari(Elenco<Proprietario>& proprietari, Elenco<Proprietario>& lavoro,
                         const QString& sep, const DomandaStessoProprietario& chiedi,
                         const Avanzamento& avanzamento) {
    // The merged list is built in `lavoro`, which is emptied first.
    lavoro.Svuota();
    const int n = proprietari.n();
    // Only names with the same form without points can be the same owner, so each name
    // is compared with the later members of its group alone, in list order.
    std::vector<QString> gruppoDi(static_cast<size_t>(n) + 1);
    QHash<QString, std::vector<int>> gruppi;
    for (int k = 1; k <= n; ++k) {
        gruppoDi[static_cast<size_t>(k)] = SenzaPunti(FormaConfronto(proprietari[k].Nome.Pulito()));
        // Names whose form without points is empty join no group; the full scan below handles
        // them.
        if (!gruppoDi[static_cast<size_t>(k)].isEmpty())
            gruppi[gruppoDi[static_cast<size_t>(k)]].push_back(k);
    }
    auto nome = [&](int k) { return proprietari[k].Nome.Pulito(); };

    // The loop stops at n-1, because the last owner has no later name to compare with and is
    // handled after the loop.
    for (int i = 1; i <= n - 1; ++i) {
        if (avanzamento) avanzamento(i);
        // A blanked name was merged into an earlier owner, so it gets no entry of its own.
        if (nome(i).isEmpty()) continue; // merged earlier, or never named
        lavoro.Aggiungi(proprietari[i]);
        SommaEsattaMillesimi somma;
        // The sum starts from the raw text of this owner's millesimi.
        somma.Aggiungi(proprietari[i].Millesimi.Grezzo(), sep);
        auto prova = [&](int j) {
            if (!StessoProprietario(nome(i), nome(j), true, chiedi)) return;
            somma.Aggiungi(proprietari[j].Millesimi.Grezzo(), sep);
            // Blanking the merged owner marks it as done for the rest of the loop.
            proprietari[j].Nome = QString();
            // The merged entry, the last one added, takes the running total after each match. With
            // no match it keeps its own millesimi.
            lavoro[lavoro.n()].Millesimi = somma.Testo(sep);
        };
        const QString& g = gruppoDi[static_cast<size_t>(i)];
        if (g.isEmpty()) {
            // A name made of points alone matches blank names too: every later one counts.
            for (int j = i + 1; j <= n; ++j)
                prova(j);
            continue;
        }
        const std::vector<int>& membri = gruppi[g];
        // upper_bound skips to the members after i, so each later member is tried once, in list
        // order. The questions come in the same sequence as in a loop over every pair.
        for (auto it = std::upper_bound(membri.begin(), membri.end(), i); it != membri.end(); ++it)
            if (!nome(*it).isEmpty()) prova(*it); // a blanked one can no longer match
    }
    // The last owner is kept unless it was merged. The n >= 1 test covers an empty list, which
    // gives an empty result.
    if (n >= 1 && !nome(n).isEmpty()) lavoro.Aggiungi(proprietari[n]);
    // Copy assignment, so `lavoro` still holds the merged list afterwards.
    proprietari = lavoro;
}

QString MessaggioTroppiProprietari(bool importazione) {
    const QString limite = QStringLiteral("UN CONDOMINIO PUO' AVERE AL MASSIMO %1 PROPRIETARI")
                               .arg(MassimoProprietari);
    if (importazione)
        return QStringLiteral("IL FILE CONTIENE PIU' DI %1 PROPRIETARI.\r\n")
                   .arg(MassimoProprietari) +
               limite + QStringLiteral(":\r\nLA CONVERSIONE NON E' STATA EFFETTUATA");
    return limite + QStringLiteral(":\r\nNON E' POSSIBILE AGGIUNGERNE ALTRI");
}

int RigaStessaPersona(const Elenco<Proprietario>& proprietari, const QString& nome, int tranne) {
    const QString chiave = ChiavePersona(nome);
    // A name with an empty person key matches nobody.
    if (chiave.isEmpty()) return 0;
    for (int i = 1; i <= proprietari.n(); ++i)
        if (i != tranne && ChiavePersona(proprietari[i].Nome.Pulito()) == chiave) return i;
    return 0;
}

QString TestoNomeGiaPresente(const QString& nome, int riga) {
    return QStringLiteral("%1 (riga %2)\r\n\r\nè già presente: stesso proprietario di più "
                          "unità?")
        .arg(PulisciStringa(nome))
        .arg(riga);
}
