#include "Impaginazione.h"

#include <QRegularExpression>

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
    qsizetype n = 1;
    while (n < parola.size() && m.Larghezza(parola.left(n + 1), c) <= larghezza)
        ++n;
    return n;
}

// Words are measured one by one and their widths added: a line's width is the sum of its
// words' and blanks' (the type is set without kerning), which keeps wrapping linear.
void AndaACapoRiga(const QString& riga, double larghezza, StileTesto c, const Metrica& m,
                   QStringList& righe) {
    static const QRegularExpression spazi(QStringLiteral("\\s+"));
    const QStringList parole = riga.split(spazi, Qt::SkipEmptyParts);
    const double spazio = m.Larghezza(QStringLiteral(" "), c);
    QString corrente;
    double occupata = 0;
    for (QString parola : parole) {
        double l = m.Larghezza(parola, c);
        if (!corrente.isEmpty() && occupata + spazio + l <= larghezza) {
            corrente += QLatin1Char(' ') + parola;
            occupata += spazio + l;
            continue;
        }
        if (!corrente.isEmpty()) righe.append(corrente);
        while (l > larghezza) {
            const qsizetype n = TagliaParola(parola, larghezza, c, m);
            righe.append(parola.left(n));
            parola = parola.mid(n);
            l = m.Larghezza(parola, c);
        }
        corrente = parola;
        occupata = l;
    }
    righe.append(corrente);
}

} // namespace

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

QString Accorcia(const QString& testo, double larghezza, StileTesto c, const Metrica& m) {
    if (m.Larghezza(testo, c) <= larghezza) return testo;
    const QString puntini = QStringLiteral("…");
    QString t = testo;
    while (!t.isEmpty() && m.Larghezza(t + puntini, c) > larghezza)
        t.chop(1);
    return t.trimmed() + puntini;
}

Scritta PiedeDiPagina(const QString& testo, double destra, double basso, const Metrica& m) {
    return {destra - m.Larghezza(testo, StileTesto::Piccolo), basso + 6, testo,
            StileTesto::Piccolo};
}

Flusso::Flusso(QList<Pagina>& pagine, const Metrica& m, double sinistra, double destra, double alto,
               double basso)
    : metrica(m), sinistra(sinistra), destra(destra), alto(alto), basso(basso), pagine_(pagine),
      y_(alto) {}

void Flusso::NuovaPagina() {
    pagine_.append(Pagina{});
    y_ = alto;
    if (intestazione) intestazione(*this);
}

void Flusso::Posto(double altezza) {
    if (pagine_.isEmpty() || y_ + altezza > basso) NuovaPagina();
}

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

void Flusso::ParagrafoNumerato(const QString& numero, const QString& testo, StileTesto c,
                               double rientro, double larghezzaNumero) {
    const QStringList righe =
        AndaACapo(testo, destra - sinistra - rientro - larghezzaNumero, c, metrica);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // The number first, on the line of the text's first line, whatever page that is on.
        if (i == 0) {
            Posto(metrica.Interlinea(c));
            Corrente().scritte.append({sinistra + rientro, y_, numero, c});
        }
        Riga(righe[i], c, Allinea::Sinistra, rientro + larghezzaNumero);
    }
}

void Flusso::Spazio(double punti) {
    y_ = std::min(y_ + punti, basso);
}

void Flusso::Linea(double rientro, bool tratteggiata) {
    Posto(0);
    Corrente().tratti.append({sinistra + rientro, y_, destra, y_, tratteggiata, 0.5});
}
