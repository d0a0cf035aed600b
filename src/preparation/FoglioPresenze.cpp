#include "FoglioPresenze.h"

#include "FrasiDocumenti.h"

#include <array>

namespace F = FrasiDocumenti;

namespace {

constexpr double Mm = FoglioA4::Mm;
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
    double yr = y + (altezza - h * static_cast<double>(righe.size())) / 2;
    for (const QString& r : righe) {
        double x = col.x + 4;
        if (a != Allinea::Sinistra) {
            const double libero = col.larghezza - 8 - m.Larghezza(r, c);
            x += a == Allinea::Centro ? libero / 2 : libero;
        }
        p.scritte.append({x, yr, r, c});
        yr += h;
    }
}

// The rules of a row: its bottom and the columns' edges (some columns joined).
void Bordi(Pagina& p, double y, double altezza, const QList<int>& separatori) {
    for (const int k : separatori) {
        const double x = Colonna(k).x;
        p.tratti.append({x, y, x, y + altezza, false, 0.5});
    }
    p.tratti.append({Sinistra, y, Sinistra, y + altezza, false, 0.8});
    p.tratti.append({Destra, y, Destra, y + altezza, false, 0.8});
    p.tratti.append({Sinistra, y + altezza, Destra, y + altezza, false, 0.5});
}

// The name in at most two lines; what is left over is shortened.
QStringList NomeInCella(const QString& nome, const Metrica& m) {
    const double larghezza = Colonna(CCondomino).larghezza - 8;
    QStringList righe = AndaACapo(nome, larghezza, StileTesto::Normale, m);
    if (righe.size() > 2) {
        righe[1] = Accorcia(righe.mid(1).join(QLatin1Char(' ')), larghezza, StileTesto::Normale, m);
        righe = righe.mid(0, 2);
    }
    return righe;
}

} // namespace

ColonnaFoglio Colonna(int indice) {
    double x = Sinistra;
    for (int k = 0; k < indice; ++k)
        x += Larghezze[static_cast<size_t>(k)];
    const double larghezza =
        indice < NColonne - 1 ? Larghezze[static_cast<size_t>(indice)] : Destra - x;
    return {x, larghezza};
}

QList<int> RighePerPagina(int righe, int capienza) {
    capienza = std::max(capienza, 2);
    QList<int> pagine;
    int resta = std::max(righe, 0);
    while (resta > capienza) {
        pagine.append(capienza);
        resta -= capienza;
    }
    // The last rows and the total: when they do not fit together, the page before gives one row.
    if (resta == capienza) {
        pagine.append(capienza - 1);
        resta = 1;
    }
    pagine.append(resta);
    return pagine;
}

QList<Pagina> ComponiFoglioPresenze(const DatiDocumenti& dati, const Metrica& m) {
    // The heading, the same on every page.
    QList<Pagina> modello;
    Flusso f(modello, m, Sinistra, Destra, Alto, Basso);
    f.NuovaPagina();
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

    const int capienza = static_cast<int>((Basso - yRighe) / AltezzaRiga);
    const QList<int> ripartizione =
        RighePerPagina(static_cast<int>(dati.condomini.size()), capienza);
    QList<Pagina> pagine;
    qsizetype prossimo = 0;
    for (qsizetype k = 0; k < ripartizione.size(); ++k) {
        Pagina p = intestazione;
        double y = yRighe;
        for (int r = 0; r < ripartizione[k]; ++r, ++prossimo, y += AltezzaRiga) {
            const CondominoDocumento& c = dati.condomini[prossimo];
            Cella(p, m, CNumero, y, AltezzaRiga, {QString::number(c.numero)}, StileTesto::Normale,
                  Allinea::Destra);
            Cella(p, m, CCondomino, y, AltezzaRiga, NomeInCella(c.nome, m), StileTesto::Normale,
                  Allinea::Sinistra);
            Cella(p, m, CMillesimi, y, AltezzaRiga, {c.millesimi}, StileTesto::Normale,
                  Allinea::Destra);
            Bordi(p, y, AltezzaRiga, {1, 2, 3, 4, 5});
        }
        if (k == ripartizione.size() - 1) {
            // The total: its label across the number and the name.
            const QString etichetta = F::Totale.arg(dati.condomini.size());
            Cella(p, m, CCondomino, y, AltezzaRiga, {etichetta}, StileTesto::Grassetto,
                  Allinea::Destra);
            Cella(p, m, CMillesimi, y, AltezzaRiga, {dati.TotaleMillesimi()}, StileTesto::Grassetto,
                  Allinea::Destra);
            Bordi(p, y, AltezzaRiga, {2, 3});
            p.tratti.append({Sinistra, y + AltezzaRiga, Destra, y + AltezzaRiga, false, 0.8});
        }
        p.scritte.append(
            PiedeDiPagina(F::PaginaFoglio.arg(k + 1).arg(ripartizione.size()), Destra, Basso, m));
        pagine.append(p);
    }
    return pagine;
}
