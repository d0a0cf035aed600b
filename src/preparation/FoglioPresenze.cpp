/*
 * Lays out the attendance sheet as pages of positioned texts and rules. ComponiFoglioPresenze
 * writes the heading and the column titles once, on a model page, and then copies that page for
 * each page of owner rows. RighePerPagina decides how many rows each page takes from their
 * heights, so that the last page also has room for the total. An owner's row is as tall as its
 * joint owners' name blocks stacked together. Colonna derives every column's position from the
 * fixed widths, and the last column takes what is left.
 */
#include "FoglioPresenze.h"

#include "FrasiDocumenti.h"

#include <array>

namespace F = FrasiDocumenti;

namespace {

constexpr double Mm = FoglioA4::Mm;
// Margins are 15 mm on both sides, 14 mm at the top and 16 mm at the bottom.
constexpr double Sinistra = 15 * Mm;
constexpr double Destra = FoglioA4::Larghezza - 15 * Mm;
constexpr double Alto = 14 * Mm;
constexpr double Basso = FoglioA4::Altezza - 16 * Mm;
// Widths of the columns but the signature's, which takes what is left.
constexpr std::array<double, NColonne - 1> Larghezze = {26, 178, 62, 48, 98};

// Text in a cell: lines centred on the row's height, aligned in the column.
void Cella(Pagina& p, const Metrica& m, int colonna, double y, double altezza,
           const QStringList& righe, StileTesto c, Allinea a) {
    const ColonnaFoglio col = Colonna(colonna);
    const double h = m.Interlinea(c);
    // The block of lines is centred in the row: with a row 30 high and two lines of 12, the first
    // line starts 3 below y.
    double yr = y + (altezza - h * static_cast<double>(righe.size())) / 2;
    for (const QString& r : righe) {
        // Each side keeps 4 units of padding, so the space left for centred or right-aligned text
        // is the width less 8, less the text's width.
        double x = col.x + 4;
        if (a != Allinea::Sinistra) {
            const double libero = col.larghezza - 8 - m.Larghezza(r, c);
            // In a column 48 wide with text 20 wide, libero is 20: centred text moves 10 from x +
            // 4, right-aligned text moves 20.
            x += a == Allinea::Centro ? libero / 2 : libero;
        }
        p.scritte.append({x, yr, r, c});
        yr += h;
    }
}

// The rules of a row: its bottom and the columns' edges (some columns joined).
void Bordi(Pagina& p, double y, double altezza, const QList<int>& separatori) {
    // Only the listed columns get a left edge, so leaving one out joins it to the column before,
    // as the total row does with {2, 3}.
    for (const int k : separatori) {
        const double x = Colonna(k).x;
        p.tratti.append({x, y, x, y + altezza, false, 0.5});
    }
    p.tratti.append({Sinistra, y, Sinistra, y + altezza, false, 0.8});
    p.tratti.append({Destra, y, Destra, y + altezza, false, 0.8});
    p.tratti.append({Sinistra, y + altezza, Destra, y + altezza, false, 0.5});
}

// The persons of an ownership: joint owners are written "Rossi Mario/Rossi Anna", and each
// signs for himself.
QStringList Persone(const QString& nome) {
    QStringList persone;
    // Blank parts between slashes are dropped: "A//B" gives two persons.
    for (const QString& p : nome.split(QLatin1Char('/')))
        if (const QString t = p.trimmed(); !t.isEmpty()) persone.append(t);
    // A name with no non-blank part still yields one entry, the whole name trimmed, so every owner
    // gets at least one person and therefore a row.
    if (persone.isEmpty()) persone.append(nome.trimmed());
    return persone;
}

// One person's part of an owner's row: his name, whole, in as many lines as it needs, and a
// height that leaves room to sign.
struct Persona {
    QStringList righe;
    double altezza = AltezzaRiga;
};
QList<Persona> PersoneInCella(const QString& nome, const Metrica& m) {
    const double larghezza = Colonna(CCondomino).larghezza - 8;
    const double h = m.Interlinea(StileTesto::Normale);
    QList<Persona> persone;
    for (const QString& p : Persone(nome)) {
        Persona x;
        x.righe = AndaACapo(p, larghezza, StileTesto::Normale, m);
        // A person's height is its lines plus 8, but never less than AltezzaRiga; for example,
        // three lines at 11 give 41 when that exceeds AltezzaRiga.
        x.altezza = std::max(AltezzaRiga, h * static_cast<double>(x.righe.size()) + 8);
        persone.append(x);
    }
    return persone;
}

double Altezza(const QList<Persona>& persone) {
    double a = 0;
    for (const Persona& p : persone)
        a += p.altezza;
    return a;
}

} // namespace

ColonnaFoglio Colonna(int indice) {
    double x = Sinistra;
    // The x of a column is the left margin plus the widths of the columns before it: column 2
    // starts at Sinistra + 26 + 178.
    for (int k = 0; k < indice; ++k)
        x += Larghezze[static_cast<size_t>(k)];
    const double larghezza =
        indice < NColonne - 1 ? Larghezze[static_cast<size_t>(indice)] : Destra - x;
    return {x, larghezza};
}

QList<int> RighePerPagina(const QList<double>& altezze, double spazio, double altezzaTotale) {
    // The list starts with one page of zero rows, so no rows gives {0}: a single page holding the
    // heading and the total.
    QList<int> pagine{0};
    double occupato = 0;
    for (const double h : altezze) {
        // A page breaks only once it holds a row, so a row taller than the space still gets a page
        // of its own.
        if (pagine.last() > 0 && occupato + h > spazio) {
            pagine.append(0);
            occupato = 0;
        }
        ++pagine.last();
        occupato += h;
    }
    // The last rows and the total: when they do not fit together, the page before gives one row.
    if (pagine.last() > 1 && occupato + altezzaTotale > spazio) {
        --pagine.last();
        pagine.append(1);
    }
    return pagine;
}

QList<int> RighePerPagina(int righe, int capienza) {
    // Every row counts as 1 and the total as 1 more, and a capienza below 2 is raised to 2. For
    // example, 5 rows with capienza 3 gives {3, 2}, because 2 + 1 fits.
    return RighePerPagina(QList<double>(std::max(righe, 0), 1.0), std::max(capienza, 2), 1.0);
}

QList<Pagina> ComponiFoglioPresenze(const DatiDocumenti& dati, const Metrica& m) {
    // The heading, the same on every page.
    QList<Pagina> modello;
    Flusso f(modello, m, Sinistra, Destra, Alto, Basso);
    f.NuovaPagina();
    // Only the first heading line is bold; the others are joined with commas into one line, and
    // each line is shortened to the width between the margins.
    if (!dati.intestazione.isEmpty()) {
        f.Riga(Accorcia(dati.intestazione.first(), Destra - Sinistra, StileTesto::Grassetto, m),
               StileTesto::Grassetto);
        if (dati.intestazione.size() > 1)
            f.Riga(Accorcia(dati.intestazione.mid(1).join(QStringLiteral(", ")), Destra - Sinistra,
                            StileTesto::Normale, m),
                   StileTesto::Normale);
    }
    f.Spazio(6);
    f.Riga(F::TitoloFoglio, StileTesto::Titolo, Allinea::Centro);
    f.Riga(F::Assemblea + dati.Tipo() + F::DeiCondomini, StileTesto::Normale, Allinea::Centro);
    f.Spazio(4);
    f.Paragrafo(F::Prima + DescriviConvocazione(dati.prima), StileTesto::Piccolo);
    f.Paragrafo(F::Seconda + DescriviConvocazione(dati.seconda), StileTesto::Piccolo);
    f.Spazio(8);
    const double yTestata = f.Y();
    // The table heading is added to the page the flow filled, so every copy of it carries both.
    Pagina& intestazione = f.Corrente();
    intestazione.tratti.append({Sinistra, yTestata, Destra, yTestata, false, 0.8});
    const std::array<QString, NColonne> titoli = {F::ColonnaNumero,    F::ColonnaCondomino,
                                                  F::ColonnaMillesimi, F::ColonnaPresente,
                                                  F::ColonnaDelegato,  F::ColonnaFirma};
    for (int k = 0; k < NColonne; ++k)
        Cella(intestazione, m, k, yTestata, AltezzaTestata, {titoli[static_cast<size_t>(k)]},
              StileTesto::PiccoloGrassetto, k == CCondomino ? Allinea::Sinistra : Allinea::Centro);
    Bordi(intestazione, yTestata, AltezzaTestata, {1, 2, 3, 4, 5});
    const double yRighe = yTestata + AltezzaTestata;

    QList<QList<Persona>> persone;
    QList<double> altezze;
    // Heights are measured once, before paging, and these lists are read by prossimo while
    // drawing, so they follow the order of dati.condomini.
    for (const CondominoDocumento& c : dati.condomini) {
        persone.append(PersoneInCella(c.nome, m));
        altezze.append(Altezza(persone.last()));
    }
    // The space for rows runs from under the column titles to the bottom margin, and the total
    // takes one AltezzaRiga.
    const QList<int> ripartizione = RighePerPagina(altezze, Basso - yRighe, AltezzaRiga);
    QList<Pagina> pagine;
    qsizetype prossimo = 0;
    for (qsizetype k = 0; k < ripartizione.size(); ++k) {
        Pagina p = intestazione;
        double y = yRighe;
        // prossimo carries across pages, so the per-page counts, which add up to the number of
        // owners, use up dati.condomini in order.
        for (int r = 0; r < ripartizione[k]; ++r, ++prossimo) {
            const CondominoDocumento& c = dati.condomini[prossimo];
            const double altezza = altezze[prossimo];
            Cella(p, m, CNumero, y, altezza, {QString::number(c.numero)}, StileTesto::Normale,
                  Allinea::Destra);
            Cella(p, m, CMillesimi, y, altezza, {c.millesimi}, StileTesto::Normale,
                  Allinea::Destra);
            // A proxy the meeting recorded beyond art. 67: its holder, marked.
            if (!c.delegaOltreLimiti.isEmpty())
                Cella(p, m, CDelegato, y, altezza,
                      {Accorcia(c.delegaOltreLimiti, Colonna(CDelegato).larghezza - 8,
                                StileTesto::Piccolo, m),
                       F::OltreLimitiArt67},
                      StileTesto::Piccolo, Allinea::Sinistra);
            // Each joint owner his own line across the name, presence, proxy and signature.
            double yp = y;
            for (const Persona& x : persone[prossimo]) {
                Cella(p, m, CCondomino, yp, x.altezza, x.righe, StileTesto::Normale,
                      Allinea::Sinistra);
                // Between one joint owner and the next, a 0.3 rule marked true crosses the name
                // column and runs from Presente to the right edge, leaving the number and
                // millesimi cells whole.
                if (yp > y) {
                    p.tratti.append(
                        {Colonna(CCondomino).x, yp, Colonna(CMillesimi).x, yp, true, 0.3});
                    p.tratti.append({Colonna(CPresente).x, yp, Destra, yp, true, 0.3});
                }
                yp += x.altezza;
            }
            Bordi(p, y, altezza, {1, 2, 3, 4, 5});
            y += altezza;
        }
        // The total goes only on the last page, where RighePerPagina left room for it.
        if (k == ripartizione.size() - 1) {
            // The total: its label across the number and the name.
            const QString etichetta = F::Totale.arg(dati.condomini.size());
            Cella(p, m, CCondomino, y, AltezzaRiga, {etichetta}, StileTesto::Grassetto,
                  Allinea::Destra);
            Cella(p, m, CMillesimi, y, AltezzaRiga, {dati.TotaleMillesimi()}, StileTesto::Grassetto,
                  Allinea::Destra);
            // Only edges 2 and 3 are drawn, so the label spans the number and name columns and
            // everything from Presente on forms one cell; a 0.8 line closes the table.
            Bordi(p, y, AltezzaRiga, {2, 3});
            p.tratti.append({Sinistra, y + AltezzaRiga, Destra, y + AltezzaRiga, false, 0.8});
        }
        // Pages are numbered from 1, out of the total number of pages.
        p.scritte.append(
            PiedeDiPagina(F::PaginaFoglio.arg(k + 1).arg(ripartizione.size()), Destra, Basso, m));
        pagine.append(p);
    }
    return pagine;
}
