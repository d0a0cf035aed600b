/*
 * Reads, composes and rewrites the numbers of agenda items and runs the editor that moves a
 * 1-based cursor punt over voci. AnalizzaNumero sorts a number into main item, sub-item, dash or
 * other. RinumeraVoci rewrites every main and sub-item number in list order, leaving dashes and
 * other numbers alone. Editing steps that can shift the numbers end by calling RinumeraVoci. The
 * editing methods index voci[punt], so punt must name an existing item.
 */
#include "OrdineDelGiorno.h"

#include "FunStrin.h"

#include <algorithm>

// Blanks are skipped anywhere, one leading "+" is allowed, and digits are read up to the first
// other character: " 1 2)" gives 12, "+3" gives 3, and text that starts without a digit gives 0.
int ValoreNumerico(const QString& testo) {
    long long valore = 0;
    bool inizio = true;
    for (const QChar c : testo) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            continue;
        if (inizio && c == QLatin1Char('+')) {
            inizio = false;
            continue;
        }
        inizio = false;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        // A number field is six characters: anything longer is not a number of ours.
        if (valore < 1000000) valore = valore * 10 + (c.unicode() - '0');
    }
    return static_cast<int>(valore);
}

// A dash anywhere wins. A dot makes a sub-item whatever its parts are ("2.3)" gives 2 and 3). A
// plain number of 0, or one with no digits, gives the default NumeroVoce.
NumeroVoce AnalizzaNumero(const QString& numero) {
    if (numero.contains(QLatin1Char('-'))) return {TipoNumero::Trattino, 0, 0};
    const qsizetype punto = numero.indexOf(QLatin1Char('.'));
    if (punto >= 0)
        return {TipoNumero::SottoVoce, ValoreNumerico(numero.left(punto)),
                ValoreNumerico(numero.mid(punto + 1))};
    const int valore = ValoreNumerico(numero);
    if (valore != 0) return {TipoNumero::Principale, valore, 0};
    return {};
}

QString ComponiNumero(int principale, int sotto) {
    QString n = QString::number(principale);
    if (sotto != 0) n += QLatin1Char('.') + QString::number(sotto);
    return n + QLatin1Char(')');
}

// The search starts at punt itself, clamped to the list's end, and sub-items count because they
// carry a main number.
NumeroVoce CercaNumeroPrecedente(const Elenco<VoceODG>& voci, int punt) {
    for (int i = std::min(punt, voci.n()); i >= 1; --i) {
        const NumeroVoce n = AnalizzaNumero(voci[i].Numero.Pulito());
        if (n.principale != 0) return n;
    }
    return {};
}

// "5)", "-", "7.2)", "9)" become "1)", "-", "1.1)", "2)"; a sub-item before any main item is put
// under 1.
void RinumeraVoci(Elenco<VoceODG>& voci) {
    int principale = 0;
    int sotto = 0;
    for (VoceODG& v : voci) {
        switch (AnalizzaNumero(v.Numero.Pulito()).tipo) {
        case TipoNumero::Principale:
            ++principale;
            sotto = 0;
            v.Numero = ComponiNumero(principale, 0);
            break;
        case TipoNumero::SottoVoce:
            if (principale == 0) principale = 1;
            ++sotto;
            v.Numero = ComponiNumero(principale, sotto);
            break;
        default:
            break;
        }
    }
}

// "3)" gives "4)", "3.2)" gives "3.3)", a dash stays a dash, and anything else comes back
// unchanged.
QString NumeroSuccessivo(const QString& numero) {
    const NumeroVoce n = AnalizzaNumero(numero);
    switch (n.tipo) {
    case TipoNumero::Principale:
        return ComponiNumero(n.principale + 1, 0);
    case TipoNumero::SottoVoce:
        return ComponiNumero(n.principale, n.sotto + 1);
    case TipoNumero::Trattino:
        return QStringLiteral("-");
    default:
        return numero;
    }
}

VoceODG VoceVuota(const QString& numero) {
    VoceODG v;
    v.Numero = numero;
    v.Testo = QString();
    v.Votazione = QStringLiteral("S");
    return v;
}

// Inserting needs visible text, and at the last item it also needs an item in editing; deleting
// needs more than one item and the cursor past the first editable one.
StatoComandiODG CheckButtonEnable(const Elenco<VoceODG>& voci, int punt,
                                  const StatoModificaODG& stato, const QString& testoMostrato) {
    StatoComandiODG s;
    const bool conTesto = !PulisciStringa(testoMostrato).isEmpty();
    if (conTesto) s.inserisci = punt < voci.n() || (punt == voci.n() && stato.InModifica != 0);
    s.precedente = stato.PrimaVoceModificabile < punt;
    s.elimina = voci.n() > 1 && conTesto && stato.PrimaVoceModificabile < punt;
    return s;
}

void EditorODG::SalvaVoceCorrente(const QString& testo, const QString& numero, bool votoSi) {
    VoceODG& v = voci[punt];
    v.Testo = testo; // the field keeps its first 506 characters
    v.Numero = numero;
    v.Votazione = votoSi ? QStringLiteral("S") : QStringLiteral("N");
}

void EditorODG::ImpostaTipo(TipoNumero scelto) {
    VoceODG& v = voci[punt];
    const NumeroVoce attuale = AnalizzaNumero(v.Numero.Pulito());
    if (attuale.tipo == scelto) return;
    switch (scelto) {
    case TipoNumero::Principale: {
        const NumeroVoce prec = CercaNumeroPrecedente(voci, punt);
        // Falls back to 1, because "0)" would read back as no number and the renumbering would
        // skip it.
        v.Numero = ComponiNumero(prec.principale != 0 ? prec.principale : 1, 0);
        break;
    }
    case TipoNumero::SottoVoce:
        if (attuale.tipo == TipoNumero::Principale) {
            v.Numero = ComponiNumero(attuale.principale, 1);
        } else {
            const NumeroVoce prec = CercaNumeroPrecedente(voci, punt);
            v.Numero = prec.tipo == TipoNumero::SottoVoce
                           ? ComponiNumero(prec.principale, prec.sotto + 1)
                           : ComponiNumero(prec.principale, 1);
        }
        break;
    case TipoNumero::Trattino:
        v.Numero = QStringLiteral("-");
        break;
    case TipoNumero::Altro:
        return;
    }
    // Renumbering settles the actual values, so the numbers set above only need the right form.
    RinumeraVoci(voci);
}

// The next number is taken before the cursor moves; an empty item is appended only when the cursor
// passes the end.
void EditorODG::Successivo() {
    const QString prossimo = NumeroSuccessivo(voci[punt].Numero.Pulito());
    ++punt;
    if (punt > voci.n()) voci.Aggiungi(VoceVuota(prossimo));
}

// Refuses at the first editable item; an empty current item is removed before stepping back.
bool EditorODG::Precedente() {
    if (punt <= stato.PrimaVoceModificabile) return false;
    RimuoviCorrenteVuota();
    --punt;
    return true;
}

void EditorODG::RimuoviCorrenteVuota() {
    if (!CorrenteVuota()) return;
    voci.Rimuovi(punt);
    // An empty item inserted in the middle had moved the numbers after it.
    RinumeraVoci(voci);
}

// Text and voting are kept for the next InserisciVoce to paste. The last remaining item is
// replaced by an empty one, so the list never becomes empty; otherwise the cursor is held within
// the list.
void EditorODG::EliminaVoce() {
    const VoceODG& v = voci[punt];
    voceTagliata.Testo = v.Testo.Grezzo();
    voceTagliata.Votazione = v.Votazione.Grezzo();
    if (voci.n() <= 1) {
        voci.Svuota();
        voci.Aggiungi(VoceVuota());
        punt = 1;
        return;
    }
    voci.Rimuovi(punt);
    if (punt > voci.n()) punt = voci.n();
}

bool EditorODG::ChiedePosizione() const {
    return (stato.InModifica != 0 && stato.VoceCorrente > 0) || punt == 1;
}

// punt is incremented before inserting, so the new item goes after position punt; a VoceCorrente
// of 0 puts it first. A cut item is pasted once and then cleared.
void EditorODG::InserisciVoce(bool primaDiQuella) {
    if (primaDiQuella) punt = std::clamp<int>(stato.VoceCorrente, 0, voci.n());
    VoceODG nuova = VoceVuota();
    if (!voceTagliata.Testo.Vuoto()) {
        nuova.Testo = voceTagliata.Testo.Grezzo();
        nuova.Votazione = voceTagliata.Votazione.Grezzo();
        voceTagliata = VoceODG{};
    }
    ++punt;
    voci.Inserisci(punt, nuova);
    RinumeraVoci(voci);
}

// An empty current item is dropped and the cursor steps back, unless it is the first item, which
// is reported instead.
EditorODG::Esito EditorODG::PreparaRegistrazione() {
    if (voci.n() == 0) return Esito::NessunaVoce;
    if (CorrenteVuota()) {
        if (punt == 1) return Esito::PrimaVoceVuota;
        RimuoviCorrenteVuota();
        --punt;
    }
    return Esito::Pronta;
}
