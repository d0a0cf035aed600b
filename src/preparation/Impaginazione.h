#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The meeting's papers are laid out here, in points (1/72 inch) from the top-left corner of an
// A4 sheet, so that what goes on which page is decided, and tested, without painting; the
// painter only draws each page's texts and rules where they stand.

// The kinds of type the papers use.
enum class StileTesto { Normale, Grassetto, Corsivo, Piccolo, PiccoloGrassetto, Titolo };
inline constexpr int NumeroStili = 6;

struct DescrizioneStile {
    double punti = 11;
    bool grassetto = false;
    bool corsivo = false;
};
DescrizioneStile Descrivi(StileTesto c);

// How wide a text and how tall a line of each type is, in points.
class Metrica {
  public:
    virtual ~Metrica() = default;
    virtual double Larghezza(const QString& testo, StileTesto c) const = 0;
    // The height of one line, leading included.
    virtual double Interlinea(StileTesto c) const = 0;
};

// A text on one line; y is the top of its line.
struct Scritta {
    double x = 0;
    double y = 0;
    QString testo;
    StileTesto stile = StileTesto::Normale;
};

struct Tratto {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool tratteggiato = false;
    double spessore = 0.5;
};

struct Pagina {
    QList<Scritta> scritte;
    QList<Tratto> tratti;
};

namespace FoglioA4 {
inline constexpr double Larghezza = 595.276;
inline constexpr double Altezza = 841.89;
inline constexpr double Mm = 72 / 25.4;
} // namespace FoglioA4

// The lines of a text no wider than `larghezza`, broken between words or after a "/"; a word
// longer than a line is cut where it must be, and the text's own line breaks are kept.
QStringList AndaACapo(const QString& testo, double larghezza, StileTesto c, const Metrica& m);
// The text, shortened with "…" until it fits.
QString Accorcia(const QString& testo, double larghezza, StileTesto c, const Metrica& m);

// A page's footer ("pagina 1 di 3"): small type, flush with the right margin `destra`, just
// under the bottom margin `basso`.
Scritta PiedeDiPagina(const QString& testo, double destra, double basso, const Metrica& m);

enum class Allinea { Sinistra, Centro, Destra };

// A column of text running down the pages between the margins: a line that does not fit goes
// to a new page, which first gets the heading that `intestazione` writes.
class Flusso {
  public:
    Flusso(QList<Pagina>& pagine, const Metrica& m, double sinistra, double destra, double alto,
           double basso);

    std::function<void(Flusso&)> intestazione;

    void NuovaPagina();
    void Riga(const QString& testo, StileTesto c, Allinea a = Allinea::Sinistra,
              double rientro = 0);
    void Paragrafo(const QString& testo, StileTesto c, double rientro = 0);
    // A text hanging after its number: "1)  Approvazione del ...", the following lines under
    // the text.
    void ParagrafoNumerato(const QString& numero, const QString& testo, StileTesto c,
                           double rientro, double larghezzaNumero);
    // A new page unless `altezza` points are left on this one: what follows stays together.
    void TieniInsieme(double altezza) { Posto(altezza); }
    // Blank space; it does not carry over to a new page.
    void Spazio(double punti);
    void Linea(double rientro = 0, bool tratteggiata = false);

    double Y() const { return y_; }
    void ImpostaY(double y) { y_ = y; }
    double Resta() const { return basso - y_; }
    Pagina& Corrente() { return pagine_.last(); }
    qsizetype NumeroPagina() const { return pagine_.size(); }
    const Metrica& metrica;

    const double sinistra, destra, alto, basso;

  private:
    void Posto(double altezza);
    QList<Pagina>& pagine_;
    double y_;
};
