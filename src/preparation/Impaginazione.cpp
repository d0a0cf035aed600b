/*
 * Measures and wraps text through a Metrica and turns it into Scritta and Tratto records on pages,
 * so nothing is painted here. AndaACapo wraps each of the text's own lines separately. It splits a
 * line into pieces at blanks and after "/", joins pieces while their summed widths fit, and cuts
 * any piece wider than the line. Flusso keeps a running y and writes on the last page of the list
 * it was given. Before each line, Posto checks for room; when the line would pass the bottom
 * margin it opens a page and runs intestazione, and an empty list gets its first page this way.
 */
#include "Impaginazione.h"

#include <QRegularExpression>

// Point size, bold and italic for each style; Normale breaks out of the switch and shares the
// plain 11-point default with any other value.
DescrizioneStile Descrivi(StileTesto c) {
    switch (c) {
    case StileTesto::Grassetto:
        return {11, true, false};
    case StileTesto::Corsivo:
        return {11, false, true};
    case StileTesto::Piccolo:
        return {9, false, false};
    case StileTesto::PiccoloGrassetto:
        return {9, true, false};
    case StileTesto::Titolo:
        return {14, true, false};
    case StileTesto::Normale:
        break;
    }
    return {11, false, false};
}

namespace {

// The longest start of `parola` that fits, at least one character.
qsizetype TagliaParola(const QString& parola, double larghezza, StileTesto c, const Metrica& m) {
    // Starting at one character makes the cut advance even when a single character is wider than
    // the line. With 5-point characters and a 12-point line, "abcdef" gives n = 2.
    qsizetype n = 1;
    while (n < parola.size() && m.Larghezza(parola.left(n + 1), c) <= larghezza)
        ++n;
    return n;
}

// The pieces of a line between which it may break: after a blank, and after a "/" (joint
// owners are written "Rossi Mario/Rossi Anna"). `spazio` tells whether a blank comes before.
struct Pezzo {
    QString testo;
    bool spazio = false;
};
// "Rossi Mario/Rossi Anna" gives "Rossi" (blank), "Mario/" (blank), "Rossi" (no blank), "Anna"
// (blank); a "/" that ends a word stays with it and is not a break.
QList<Pezzo> Pezzi(const QString& riga) {
    static const QRegularExpression spazi(QStringLiteral("\\s+"));
    QList<Pezzo> pezzi;
    for (const QString& parola : riga.split(spazi, Qt::SkipEmptyParts)) {
        qsizetype inizio = 0;
        for (qsizetype i = 0; i < parola.size(); ++i) {
            // A slash at the word's end is left to the final piece, so no empty piece is made
            // after it.
            if (parola[i] != QLatin1Char('/') || i + 1 == parola.size()) continue;
            pezzi.append({parola.mid(inizio, i + 1 - inizio), inizio == 0});
            inizio = i + 1;
        }
        pezzi.append({parola.mid(inizio), inizio == 0});
    }
    return pezzi;
}

// Pieces are measured one by one and their widths added: a line's width is the sum of its
// pieces' and blanks' (the type is set without kerning), which keeps wrapping linear.
void AndaACapoRiga(const QString& riga, double larghezza, StileTesto c, const Metrica& m,
                   QStringList& righe) {
    // The blank is measured once and added between pieces, never measured inside a joined string.
    const double spazio = m.Larghezza(QStringLiteral(" "), c);
    QString corrente;
    double occupata = 0;
    for (Pezzo pezzo : Pezzi(riga)) {
        double l = m.Larghezza(pezzo.testo, c);
        const double prima = pezzo.spazio ? spazio : 0;
        // A piece joins only a line that already has text, so each new line starts with a piece.
        // With a 100-point line holding "Rossi Mario/" at 60 points, a 25-point "Rossi" with no
        // blank before it fits (85) and joins as "Rossi Mario/Rossi".
        if (!corrente.isEmpty() && occupata + prima + l <= larghezza) {
            corrente += (pezzo.spazio ? QStringLiteral(" ") : QString()) + pezzo.testo;
            occupata += prima + l;
            continue;
        }
        // The full line goes out, then any piece wider than a whole line is emitted in chunks of
        // one line each; the remainder starts the next line.
        if (!corrente.isEmpty()) righe.append(corrente);
        while (l > larghezza) {
            const qsizetype n = TagliaParola(pezzo.testo, larghezza, c, m);
            righe.append(pezzo.testo.left(n));
            pezzo.testo = pezzo.testo.mid(n);
            l = m.Larghezza(pezzo.testo, c);
        }
        corrente = pezzo.testo;
        occupata = l;
    }
    // Always appended, even when empty, so a blank line of the text stays a blank line.
    righe.append(corrente);
}

} // namespace

// An empty text gives one empty line, because the trimming below stops at one.
QStringList AndaACapo(const QString& testo, double larghezza, StileTesto c, const Metrica& m) {
    QStringList righe;
    static const QRegularExpression aCapo(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString& riga : testo.split(aCapo))
        AndaACapoRiga(riga, larghezza, c, m, righe);
    // Empty lines at the end say nothing.
    while (righe.size() > 1 && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

// Characters are dropped from the end until the rest plus "…" fits, and trailing blanks go before
// the "…"; if not even "…" fits, the result is "…" alone.
QString Accorcia(const QString& testo, double larghezza, StileTesto c, const Metrica& m) {
    if (m.Larghezza(testo, c) <= larghezza) return testo;
    const QString puntini = QStringLiteral("…");
    QString t = testo;
    while (!t.isEmpty() && m.Larghezza(t + puntini, c) > larghezza)
        t.chop(1);
    return t.trimmed() + puntini;
}

// The footer ends exactly at destra and starts 6 points below basso.
Scritta PiedeDiPagina(const QString& testo, double destra, double basso, const Metrica& m) {
    return {destra - m.Larghezza(testo, StileTesto::Piccolo), basso + 6, testo,
            StileTesto::Piccolo};
}

// The page list is held by reference, so it must outlive the Flusso; y starts at the top margin.
Flusso::Flusso(QList<Pagina>& pagine, const Metrica& m, double sinistra, double destra, double alto,
               double basso)
    : metrica(m), sinistra(sinistra), destra(destra), alto(alto), basso(basso), pagine_(pagine),
      y_(alto) {}

// y is reset before intestazione runs, so the heading is written at the top of the new page and
// what follows goes below it.
void Flusso::NuovaPagina() {
    pagine_.append(Pagina{});
    y_ = alto;
    if (intestazione) intestazione(*this);
}

// A line whose bottom falls exactly on basso still fits; Posto(0) only makes sure a page exists.
void Flusso::Posto(double altezza) {
    if (pagine_.isEmpty() || y_ + altezza > basso) NuovaPagina();
}

// With margins 50 and 550 and a 100-point text, Centro leaves 400 free and puts x at 250, and
// Destra puts it at 450 so the text ends at the margin.
void Flusso::Riga(const QString& testo, StileTesto c, Allinea a, double rientro) {
    const double h = metrica.Interlinea(c);
    Posto(h);
    double x = sinistra + rientro;
    if (a != Allinea::Sinistra) {
        const double libero = destra - x - metrica.Larghezza(testo, c);
        x += a == Allinea::Centro ? libero / 2 : libero;
    }
    Corrente().scritte.append({x, y_, testo, c});
    y_ += h;
}

void Flusso::Paragrafo(const QString& testo, StileTesto c, double rientro) {
    for (const QString& r : AndaACapo(testo, destra - sinistra - rientro, c, metrica))
        Riga(r, c, Allinea::Sinistra, rientro);
}

// AndaACapo always returns at least one line, so the number is always written.
void Flusso::ParagrafoNumerato(const QString& numero, const QString& testo, StileTesto c,
                               double rientro, double larghezzaNumero) {
    const QStringList righe =
        AndaACapo(testo, destra - sinistra - rientro - larghezzaNumero, c, metrica);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // The number first, on the line of the text's first line, whatever page that is on.
        if (i == 0) {
            // Room is made before the number is placed, so a first line that moves to a new page
            // takes its number with it; Riga's own check then finds room.
            Posto(metrica.Interlinea(c));
            Corrente().scritte.append({sinistra + rientro, y_, numero, c});
        }
        Riga(righe[i], c, Allinea::Sinistra, rientro + larghezzaNumero);
    }
}

// Clamping to basso means blank space never opens a page, and a page break drops whatever space
// was left.
void Flusso::Spazio(double punti) {
    y_ = std::min(y_ + punti, basso);
}

// The rule runs from the indent to the right margin at the current y and does not advance it.
void Flusso::Linea(double rientro, bool tratteggiata) {
    Posto(0);
    Corrente().tratti.append({sinistra + rientro, y_, destra, y_, tratteggiata, 0.5});
}
