#include "RtfDocumento.h"

#include "RtfLettore.h"
#include "Testo1252.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A4 in twips.
constexpr int kLarghezzaFoglio = 11906;
constexpr int kAltezzaFoglio = 16838;
constexpr int kMargineUsuale = 1134; // 2 cm

// The character state last written; Formato compares against it so that only changes are written.
// 24 half-points are 12 points.
struct Corsa {
    int carattere = 0;
    int mezziPunti = 24;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
};

} // namespace

// The first of the font families wins, then the single family property, then the default font's
// family.
QString FamigliaDelFormato(const QTextCharFormat& f, const QFont& predefinito) {
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList famiglie = f.fontFamilies().toStringList();
        if (!famiglie.isEmpty() && !famiglie.first().isEmpty()) return famiglie.first();
    }
    if (f.hasProperty(QTextFormat::FontFamily)) {
        const QString famiglia = f.stringProperty(QTextFormat::FontFamily);
        if (!famiglia.isEmpty()) return famiglia;
    }
    return predefinito.family();
}

double PuntiDelFormato(const QTextCharFormat& f, const QFont& predefinito) {
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    // pointSizeF is -1 for a font sized in pixels; that case and a zero size fall back to 12
    // points.
    return predefinito.pointSizeF() > 0 ? predefinito.pointSizeF() : 12;
}

namespace {

// The metric twins installed on Linux in place of the usual Windows fonts: the RTF
// names the font shown and offers the Windows one as alternative.
QString Alternativa(const QString& famiglia) {
    static const QHash<QString, QString> gemelli = {
        {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")},
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")},
        {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")},
        {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")},
    };
    return gemelli.value(famiglia);
}

const char* FamigliaRtf(const QString& famiglia) {
    // Without a QGuiApplication the font database cannot be asked, so the family's kind is left
    // unknown.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return "\\fnil";
    // Fixed-pitch fonts are written as modern and fixed; names containing Serif or Times as roman;
    // all others as swiss; the last two as variable pitch.
    if (QFontDatabase::isFixedPitch(famiglia)) return "\\fmodern\\fprq1";
    if (famiglia.contains(QLatin1String("Serif"), Qt::CaseInsensitive) ||
        famiglia.contains(QLatin1String("Times"), Qt::CaseInsensitive))
        return "\\froman\\fprq2";
    return "\\fswiss\\fprq2";
}

void Numero(QByteArray& out, long long n) {
    out += QByteArray::number(n);
}

void Esadecimale(QByteArray& out, unsigned char b) {
    // Each byte becomes \' and two lower-case hex digits: 0xe9 becomes "\'e9".
    static const char cifre[] = "0123456789abcdef";
    out += "\\'";
    out += cifre[b >> 4];
    out += cifre[b & 15];
}

// Text escaped for RTF: what needs no escape goes as it is.
void Testo(QByteArray& out, QStringView testo) {
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        // Backslash and braces are RTF's own syntax, so they are written with a backslash in
        // front.
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u == QChar::Nbsp) {
            out += "\\~";
        } else if (u == QChar::ObjectReplacementCharacter) {
            // An embedded object: nothing of it is archived.
        } else if (u < 0x20) {
            // Control characters other than the tab are written as hex bytes.
            Esadecimale(out, static_cast<unsigned char>(u));
        } else {
            const char b = CarattereCp1252(c);
            if (b != '?') {
                Esadecimale(out, static_cast<unsigned char>(b));
            } else {
                // Signed 16-bit, as RTF wants it; each half of a surrogate pair on its own.
                out += "\\u";
                Numero(out, u > 32767 ? static_cast<long long>(u) - 65536 : u);
                out += '?';
            }
        }
    }
}

class Scrittore {
  public:
    Scrittore(const QTextDocument& d, const ImpaginazioneRtf& imp) : doc_(d), imp_(imp) {}

    QByteArray Esegui() {
        const QFont predefinito = doc_.defaultFont();
        // The default family is registered first, so it gets index 0, the font \deff0 names and
        // the one Corsa's defaults assume.
        IndiceCarattere(predefinito.family());
        // Every family is registered before anything is written, so the font table is complete
        // ahead of the text.
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                IndiceCarattere(FamigliaDelFormato(it.fragment().charFormat(), predefinito));

        out_.reserve(doc_.characterCount() + doc_.characterCount() / 8 + 1024);
        out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040\\uc1\r\n{\\fonttbl";
        for (int k = 0; k < static_cast<int>(famiglie_.size()); ++k) {
            out_ += "{\\f";
            Numero(out_, k);
            out_ += FamigliaRtf(famiglie_[k]);
            out_ += "\\fcharset0 ";
            Testo(out_, famiglie_[k]);
            // The alternative goes in a \* group, which readers that do not know \falt skip.
            if (const QString alt = Alternativa(famiglie_[k]); !alt.isEmpty()) {
                out_ += "{\\*\\falt ";
                Testo(out_, alt);
                out_ += '}';
            }
            out_ += ";}";
        }
        out_ += "}\r\n";
        Pagina();

        bool primo = true;
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            // \par goes between blocks and not after the last one; CaricaRtf's reader applies the
            // last paragraph's format through FineDocumento, so the number of blocks survives a
            // round trip.
            if (!primo) out_ += "\\par\r\n";
            primo = false;
            Paragrafo(b.blockFormat());
            // An empty paragraph is as tall as its mark's font.
            if (b.length() <= 1) Formato(b.charFormat(), predefinito);
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                Formato(f.charFormat(), predefinito);
                Testo(out_, f.text());
            }
        }
        out_ += "\r\n}";
        return out_;
    }

  private:
    int IndiceCarattere(const QString& famiglia) {
        const auto it = std::find(famiglie_.begin(), famiglie_.end(), famiglia);
        if (it != famiglie_.end()) return static_cast<int>(it - famiglie_.begin());
        famiglie_.push_back(famiglia);
        return static_cast<int>(famiglie_.size()) - 1;
    }

    void Pagina() {
        int margine = kMargineUsuale;
        // The margin centres the wanted line on the sheet, within 360 to 1701 twips. A 9000-twip
        // line gives (11906 - 9000) / 2 = 1453, and 12000 gives 360. Without a width, the margin
        // is 1134.
        if (imp_.larghezzaRigaTwips > 0)
            margine = std::clamp(
                static_cast<int>(std::lround((kLarghezzaFoglio - imp_.larghezzaRigaTwips) / 2)),
                360, 1701);
        out_ += "\\paperw";
        Numero(out_, kLarghezzaFoglio);
        out_ += "\\paperh";
        Numero(out_, kAltezzaFoglio);
        out_ += "\\margl";
        Numero(out_, margine);
        out_ += "\\margr";
        Numero(out_, margine);
        out_ += "\\margt";
        Numero(out_, kMargineUsuale);
        out_ += "\\margb";
        Numero(out_, kMargineUsuale);
        out_ += "\\viewkind1\r\n";
    }

    // With 15 twips per unit, an indent of 20 units becomes 300 twips.
    long long Twips(double unita) const { return std::lround(unita * imp_.twipsPerUnita); }

    void Paragrafo(const QTextBlockFormat& f) {
        // Each paragraph restates its character format: readers that drop it at a
        // paragraph break (some do) still show every run as it is.
        out_ += "\\pard\\plain";
        // \pard\plain resets the paragraph and character state to RTF's defaults, so corsa_ resets
        // too, and the next Formato writes every difference again.
        corsa_ = Corsa{};
        // Left, leading and any other alignment are written as \ql.
        switch (f.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter:
            out_ += "\\qc";
            break;
        case Qt::AlignRight:
            out_ += "\\qr";
            break;
        case Qt::AlignJustify:
            out_ += "\\qj";
            break;
        default:
            out_ += "\\ql";
            break;
        }
        // Zero indents are left out.
        if (const long long li = Twips(f.leftMargin()); li != 0) {
            out_ += "\\li";
            Numero(out_, li);
        }
        if (const long long ri = Twips(f.rightMargin()); ri != 0) {
            out_ += "\\ri";
            Numero(out_, ri);
        }
        if (const long long fi = Twips(f.textIndent()); fi != 0) {
            out_ += "\\fi";
            Numero(out_, fi);
        }
        // The space ends the last control word before any text or formatting follows.
        out_ += ' ';
    }

    void Formato(const QTextCharFormat& f, const QFont& predefinito) {
        Corsa nuova;
        nuova.carattere = IndiceCarattere(FamigliaDelFormato(f, predefinito));
        nuova.mezziPunti = static_cast<int>(std::lround(PuntiDelFormato(f, predefinito) * 2));
        // Only weights heavier than Medium count as bold.
        nuova.grassetto = f.fontWeight() > QFont::Medium;
        nuova.corsivo = f.fontItalic();
        nuova.sottolineato = f.fontUnderline();

        const qsizetype prima = out_.size();
        if (nuova.carattere != corsa_.carattere) {
            out_ += "\\f";
            Numero(out_, nuova.carattere);
        }
        if (nuova.mezziPunti != corsa_.mezziPunti) {
            out_ += "\\fs";
            Numero(out_, nuova.mezziPunti);
        }
        if (nuova.grassetto != corsa_.grassetto) out_ += nuova.grassetto ? "\\b" : "\\b0";
        if (nuova.corsivo != corsa_.corsivo) out_ += nuova.corsivo ? "\\i" : "\\i0";
        if (nuova.sottolineato != corsa_.sottolineato)
            out_ += nuova.sottolineato ? "\\ul" : "\\ulnone";
        // A space is added only after something was written, to part the control word from the
        // text.
        if (out_.size() != prima) out_ += ' ';
        corsa_ = nuova;
    }

    const QTextDocument& doc_;
    ImpaginazioneRtf imp_;
    QByteArray out_;
    std::vector<QString> famiglie_;
    Corsa corsa_; // RTF's own defaults, those of \plain: font 0, 12 points, plain
};

// Builds a document from what the reader finds.
class RiceventeDocumento final : public RiceventeRtf {
  public:
    RiceventeDocumento(QTextDocument& d, const ImpaginazioneRtf& imp)
        : doc_(d), cursore_(&d), imp_(imp) {}

    void Testo(const QString& t, const FormatoCarattereRtf& f) override {
        QTextCharFormat cf;
        // A negative font number reads as font 0. A number absent from the table leaves the family
        // unset, so the document's default font applies.
        const QString famiglia = caratteri_.value(f.carattere < 0 ? 0 : f.carattere);
        if (!famiglia.isEmpty()) cf.setFontFamilies({famiglia});
        // Half-points: \fs24 gives 12.0 points.
        cf.setFontPointSize(f.mezziPunti / 2.0);
        cf.setFontWeight(f.grassetto ? QFont::Bold : QFont::Normal);
        cf.setFontItalic(f.corsivo);
        cf.setFontUnderline(f.sottolineato);
        QString testo = t;
        // Line breaks inside the text become line separators, so they stay within the paragraph
        // instead of starting new blocks.
        testo.replace(QLatin1Char('\n'), QChar::LineSeparator);
        testo.replace(QLatin1Char('\r'), QChar::LineSeparator);
        cursore_.insertText(testo, cf);
    }
    void FineParagrafo(const FormatoParagrafoRtf& f) override {
        // The format goes on the block being closed; the new block inserted after it gets its own
        // format at its own end.
        cursore_.setBlockFormat(FormatoBlocco(f));
        cursore_.insertBlock();
    }
    void FineRiga() override { cursore_.insertText(QString(QChar::LineSeparator)); }
    void Carattere(int numero, const QString& nome) override { caratteri_.insert(numero, nome); }
    // The last paragraph has no closing mark, so its format goes on the block the cursor is in.
    void FineDocumento(const FormatoParagrafoRtf& f) override {
        cursore_.setBlockFormat(FormatoBlocco(f));
    }

  private:
    QTextBlockFormat FormatoBlocco(const FormatoParagrafoRtf& f) const {
        QTextBlockFormat bf;
        switch (f.allineamento) {
        case 'c':
            bf.setAlignment(Qt::AlignHCenter);
            break;
        case 'r':
            bf.setAlignment(Qt::AlignRight);
            break;
        case 'j':
            bf.setAlignment(Qt::AlignJustify);
            break;
        default:
            bf.setAlignment(Qt::AlignLeft);
            break;
        }
        // When twipsPerUnita is not positive, 15 is used: 300 twips become 20 units.
        const double unita = imp_.twipsPerUnita > 0 ? imp_.twipsPerUnita : 15;
        bf.setLeftMargin(f.rientroSinistro / unita);
        bf.setRightMargin(f.rientroDestro / unita);
        bf.setTextIndent(f.primaRiga / unita);
        return bf;
    }

    QTextDocument& doc_;
    QTextCursor cursore_;
    ImpaginazioneRtf imp_;
    QHash<int, QString> caratteri_;
};

} // namespace

QByteArray ScriviRtf(const QTextDocument& documento, const ImpaginazioneRtf& impaginazione) {
    return Scrittore(documento, impaginazione).Esegui();
}

bool CaricaRtf(QTextDocument& documento, const QByteArray& rtf,
               const ImpaginazioneRtf& impaginazione, QString* errore) {
    QTextDocument nuovo;
    // The same default font lets text without a family or size read the same in the scratch
    // document as in the target.
    nuovo.setDefaultFont(documento.defaultFont());
    RiceventeDocumento ricevente(nuovo, impaginazione);
    const EsitoLetturaRtf esito = LeggiRtf(rtf, ricevente);
    if (!esito.ok) {
        if (errore) *errore = esito.errore;
        return false;
    }
    documento.clear();
    // Clearing only after a successful read means a failure keeps the target's old content.
    QTextCursor(&documento).insertFragment(QTextDocumentFragment(&nuovo));
    // The fragment does not carry the first block's format into an empty document.
    QTextCursor inizio(&documento);
    inizio.setBlockFormat(nuovo.begin().blockFormat());
    return true;
}
