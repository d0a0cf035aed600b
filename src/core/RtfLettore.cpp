#include "RtfLettore.h"

#include "Testo1252.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Testo sends characters to the receiver, Salta drops everything, and TabellaCaratteri builds font
// names. Since each group has its own, a destination ends when its group closes.
enum class Destinazione : unsigned char { Testo, Salta, TabellaCaratteri };

struct StatoGruppo {
    FormatoCarattereRtf carattere;
    FormatoParagrafoRtf paragrafo;
    int uc = 1;
    Destinazione destinazione = Destinazione::Testo;
};

// Destinations whose content is not text of the document.
constexpr std::string_view kDaSaltare[] = {
    "annotation",
    "atnid",
    "author",
    "buptim",
    "colortbl",
    "colorschememapping",
    "comment",
    "creatim",
    "datastore",
    "doccomm",
    "fldinst",
    "filetbl",
    "footer",
    "footerf",
    "footerl",
    "footerr",
    "footnote",
    "ftncn",
    "ftnsep",
    "ftnsepc",
    "generator",
    "header",
    "headerf",
    "headerl",
    "headerr",
    "info",
    "keywords",
    "latentstyles",
    "listoverridetable",
    "listtable",
    "mmathPr",
    "nonshppict",
    "object",
    "objdata",
    "operator",
    "pgdsctbl",
    "pict",
    "printim",
    "private",
    "revtbl",
    "revtim",
    "rsidtbl",
    "stylesheet",
    "subject",
    "themedata",
    "title",
    "xmlnstbl",
};

// An exact, case-sensitive match against the list.
bool DaSaltare(std::string_view parola) {
    return std::find(std::begin(kDaSaltare), std::end(kDaSaltare), parola) != std::end(kDaSaltare);
}

// -1 for any byte that is not a hex digit, which stops the \' loop.
int ValoreEsadecimale(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One decoding per byte value, shared by every reading.
const std::array<char16_t, 256>& TabellaCp1252() {
    // A function-local static, so the table is filled once, on first use. Each byte is decoded on
    // its own and its first UTF-16 unit is kept.
    static const std::array<char16_t, 256> tabella = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            t[b] = DaCp1252(&c, 1).at(0).unicode();
        }
        return t;
    }();
    return tabella;
}

bool Lettera(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

// A lone half of a surrogate pair would travel on as garbage: it becomes U+FFFD.
void RipulisciSurrogati(QString& s) {
    // A valid pair advances past both halves. A high half at the end, or a low half alone, is
    // replaced.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            s[i] = QChar::ReplacementCharacter;
        }
    }
}

class Lettore {
  public:
    Lettore(const QByteArray& dati, RiceventeRtf& ricevente)
        : d_(dati.constData()), n_(dati.size()), r_(ricevente) {}

    EsitoLetturaRtf Esegui();

  private:
    // The stack is never empty while content is read: the input must start with "{\rtf", and
    // reading stops when the outermost group closes.
    StatoGruppo& Stato() { return pila_.back(); }
    void Carattere(char16_t c);
    void CarattereDaByte(unsigned char b) { Carattere(TabellaCp1252()[b]); }
    void Svuota();
    void Paragrafo();
    void Riga();
    // Returns false (with errore_ set) when the file must be refused.
    bool ParolaDiControllo();
    void Applica(std::string_view parola, bool conParametro, long long parametro);
    EsitoLetturaRtf Errore(const char* cosa);

    const char* d_;
    qsizetype n_;
    qsizetype i_ = 0;
    RiceventeRtf& r_;
    std::vector<StatoGruppo> pila_;

    QString corsa_; // text not yet handed over, all in formatoCorsa_
    FormatoCarattereRtf formatoCorsa_;
    // The paragraph format last seen with text or a break; FineDocumento gets it for a final
    // paragraph without \par.
    FormatoParagrafoRtf ultimoParagrafo_;
    // True at the start and after each break, so \page ends a paragraph only when text is pending.
    bool rigaVuota_ = true;
    long long daSaltare_ = 0; // fallback characters after \u still to skip

    // The \fN of the font-table entry being read; while it is -1, names ending in ';' are not
    // reported.
    int numeroCarattere_ = -1;
    QString nomeCarattere_;
    QString errore_;
};

// The message carries the byte offset where reading stopped.
EsitoLetturaRtf Lettore::Errore(const char* cosa) {
    EsitoLetturaRtf e;
    e.errore = QStringLiteral("Il file RTF non è valido: %1 (byte %2).")
                   .arg(QString::fromUtf8(cosa))
                   .arg(i_);
    return e;
}

// Called before every format change, break and group boundary, so runs reach the receiver in
// document order, each under one format.
void Lettore::Svuota() {
    if (corsa_.isEmpty()) return;
    RipulisciSurrogati(corsa_);
    r_.Testo(corsa_, formatoCorsa_);
    corsa_.clear();
}

// In the font table, ';' closes an entry and the name is trimmed. Names stop growing at 256
// characters. Hidden (\v) text is dropped.
void Lettore::Carattere(char16_t c) {
    StatoGruppo& s = Stato();
    if (s.destinazione == Destinazione::TabellaCaratteri) {
        if (c == u';') {
            if (numeroCarattere_ >= 0) r_.Carattere(numeroCarattere_, nomeCarattere_.trimmed());
            nomeCarattere_.clear();
        } else if (nomeCarattere_.size() < 256) {
            nomeCarattere_.append(QChar(c));
        }
        return;
    }
    if (s.destinazione != Destinazione::Testo || s.carattere.nascosto) return;
    if (!(formatoCorsa_ == s.carattere)) {
        Svuota();
        formatoCorsa_ = s.carattere;
    }
    corsa_.append(QChar(c));
    ultimoParagrafo_ = s.paragrafo;
    rigaVuota_ = false;
}

// Reports the paragraph format of the current group, the one in force when the break came.
void Lettore::Paragrafo() {
    if (Stato().destinazione != Destinazione::Testo) return;
    Svuota();
    r_.FineParagrafo(Stato().paragrafo);
    ultimoParagrafo_ = Stato().paragrafo;
    rigaVuota_ = true;
}

void Lettore::Riga() {
    if (Stato().destinazione != Destinazione::Testo) return;
    Svuota();
    r_.FineRiga();
    rigaVuota_ = true;
}

// attivo follows the RTF toggle rule: \b and \b1 turn bold on, and \b0 turns it off. valore is the
// parameter clamped into int.
void Lettore::Applica(std::string_view w, bool conParametro, long long p) {
    StatoGruppo& s = Stato();
    const bool attivo = !conParametro || p != 0;
    const int valore = static_cast<int>(std::clamp<long long>(p, INT_MIN, INT_MAX));

    if (w == "u") {
        if (!conParametro || p == 0) return;
        long long c = p;
        if (c < 0) c += 65536;
        Carattere(c >= 0 && c <= 0xFFFF ? static_cast<char16_t>(c) : u'\uFFFD');
        daSaltare_ = s.uc;
        return;
    }
    // Inside the font table only \f and the skipped destinations matter; formatting words are
    // ignored.
    if (s.destinazione == Destinazione::TabellaCaratteri) {
        if (w == "f") {
            numeroCarattere_ = valore;
            nomeCarattere_.clear();
        } else if (DaSaltare(w)) {
            s.destinazione = Destinazione::Salta;
        }
        return;
    }
    if (w == "par" || w == "sect") {
        Paragrafo();
    } else if (w == "line") {
        Riga();
    } else if (w == "row") {
        Paragrafo();
    } else if (w == "page") {
        // After \par a page break adds no empty paragraph.
        if (!rigaVuota_) Paragrafo();
    } else if (w == "tab" || w == "cell") {
        Carattere(u'\t');
    } else if (w == "emdash") {
        Carattere(u'\u2014');
    } else if (w == "endash") {
        Carattere(u'\u2013');
    } else if (w == "lquote") {
        Carattere(u'\u2018');
    } else if (w == "rquote") {
        Carattere(u'\u2019');
    } else if (w == "ldblquote") {
        Carattere(u'\u201C');
    } else if (w == "rdblquote") {
        Carattere(u'\u201D');
    } else if (w == "bullet") {
        Carattere(u'\u2022');
    } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
        Carattere(u' ');
    } else if (w == "uc") {
        // Kept within 0..16.
        s.uc = std::clamp(valore, 0, 16);
    } else if (w == "fonttbl") {
        s.destinazione = Destinazione::TabellaCaratteri;
    } else if (DaSaltare(w)) {
        s.destinazione = Destinazione::Salta;
    } else if (w == "pard") {
        s.paragrafo = FormatoParagrafoRtf{};
    } else if (w == "plain") {
        s.carattere = FormatoCarattereRtf{};
    } else if (w == "b") {
        s.carattere.grassetto = attivo;
    } else if (w == "i") {
        s.carattere.corsivo = attivo;
    } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" ||
               w == "ulth" || w == "ulwave" || w == "uldashd" || w == "uldashdd") {
        s.carattere.sottolineato = attivo;
    } else if (w == "ulnone") {
        s.carattere.sottolineato = false;
    } else if (w == "v") {
        s.carattere.nascosto = attivo;
    } else if (w == "f") {
        // A negative font number becomes 0.
        s.carattere.carattere = std::max(valore, 0);
    } else if (w == "fs") {
        // Sizes of zero or less are ignored, and larger ones are capped at 3276 half-points.
        if (valore > 0) s.carattere.mezziPunti = std::min(valore, 3276);
    } else if (w == "ql") {
        s.paragrafo.allineamento = 'l';
    } else if (w == "qc") {
        s.paragrafo.allineamento = 'c';
    } else if (w == "qr") {
        s.paragrafo.allineamento = 'r';
    } else if (w == "qj") {
        s.paragrafo.allineamento = 'j';
    } else if (w == "li") {
        s.paragrafo.rientroSinistro = valore;
    } else if (w == "ri") {
        s.paragrafo.rientroDestro = valore;
    } else if (w == "fi") {
        s.paragrafo.primaRiga = valore;
    }
}

// Reads at most 32 letters, an optional '-' only when a digit follows, and at most 10 digits,
// which always fit in a long long. One space after the word is its delimiter and is consumed. For
// example, "\fs24 x" gives the word "fs" and the parameter 24, and stops at 'x'.
bool Lettore::ParolaDiControllo() {
    // At the letter after the backslash.
    const qsizetype inizio = i_;
    while (i_ < n_ && Lettera(d_[i_])) {
        if (i_ - inizio >= LimitiRtf::LunghezzaParolaMassima) {
            errore_ = QStringLiteral("parola di controllo troppo lunga");
            return false;
        }
        ++i_;
    }
    const std::string_view parola(d_ + inizio, static_cast<size_t>(i_ - inizio));
    bool negativo = false;
    bool conParametro = false;
    long long parametro = 0;
    if (i_ + 1 < n_ && d_[i_] == '-' && Cifra(d_[i_ + 1])) {
        negativo = true;
        ++i_;
    }
    const qsizetype inizioCifre = i_;
    while (i_ < n_ && Cifra(d_[i_])) {
        if (i_ - inizioCifre >= LimitiRtf::CifreParametroMassime) {
            errore_ = QStringLiteral("parametro numerico troppo lungo");
            return false;
        }
        parametro = parametro * 10 + (d_[i_] - '0');
        conParametro = true;
        ++i_;
    }
    if (negativo) parametro = -parametro;
    if (i_ < n_ && d_[i_] == ' ') ++i_;

    // Skips the parameter's count of bytes, capped at what is left. The whole \bin counts as one
    // fallback character.
    if (parola == "bin") {
        // Binary data is never text, whatever the destination.
        const long long lunghezza = conParametro && parametro > 0 ? parametro : 0;
        i_ += static_cast<qsizetype>(std::min<long long>(lunghezza, n_ - i_));
        if (daSaltare_ > 0) --daSaltare_;
        return true;
    }
    if (daSaltare_ > 0) {
        --daSaltare_;
        return true;
    }
    // In a skipped destination no word is applied, so nothing inside can change the state.
    if (Stato().destinazione == Destinazione::Salta) return true;
    Applica(parola, conParametro, parametro);
    return true;
}

// Stops at the '}' that closes the outermost group; any bytes after it are ignored.
EsitoLetturaRtf Lettore::Esegui() {
    // Leading blanks and a UTF-8 byte order mark are tolerated before "{\rtf".
    if (n_ >= 3 && std::memcmp(d_, "\xEF\xBB\xBF", 3) == 0) i_ = 3;
    while (i_ < n_ && (d_[i_] == ' ' || d_[i_] == '\r' || d_[i_] == '\n' || d_[i_] == '\t'))
        ++i_;
    if (n_ - i_ < 5 || std::memcmp(d_ + i_, "{\\rtf", 5) != 0) {
        EsitoLetturaRtf e;
        e.errore = QStringLiteral("Il file non è in formato RTF.");
        return e;
    }
    pila_.reserve(64);

    while (i_ < n_) {
        const char c = d_[i_];
        if (c == '{') {
            ++i_;
            // Checked before the push: the 1001st nested '{' fails.
            if (static_cast<int>(pila_.size()) >= LimitiRtf::ProfonditaMassima)
                return Errore("gruppi annidati oltre il limite");
            Svuota();
            // Fallback counting never crosses a group boundary.
            daSaltare_ = 0;
            // Only the outermost group starts from the default state.
            pila_.push_back(pila_.empty() ? StatoGruppo{} : pila_.back());
            continue;
        }
        if (c == '}') {
            ++i_;
            Svuota();
            daSaltare_ = 0;
            // An entry left without its ';' is dropped, so it does not run into the next one.
            if (Stato().destinazione == Destinazione::TabellaCaratteri) nomeCarattere_.clear();
            pila_.pop_back();
            if (pila_.empty()) {
                r_.FineDocumento(ultimoParagrafo_);
                EsitoLetturaRtf e;
                e.ok = true;
                e.completo = true;
                return e;
            }
            continue;
        }
        if (c == '\\') {
            ++i_;
            // A backslash as the last byte ends reading as a truncated file.
            if (i_ >= n_) break;
            const char s = d_[i_];
            if (Lettera(s)) {
                if (!ParolaDiControllo()) return Errore(errore_.toUtf8().constData());
                continue;
            }
            // A control symbol is the backslash and exactly one more byte.
            ++i_;
            if (s == '\'') {
                // Two hex digits; a malformed or cut escape gives nothing, and its
                // digits are not taken for text.
                int valore = 0;
                int cifre = 0;
                while (cifre < 2 && i_ < n_ && ValoreEsadecimale(d_[i_]) >= 0) {
                    valore = valore * 16 + ValoreEsadecimale(d_[i_]);
                    ++i_;
                    ++cifre;
                }
                // A cut escape still counts as one fallback character.
                if (cifre < 2) valore = -1;
                if (daSaltare_ > 0) {
                    --daSaltare_;
                } else if (valore >= 0) {
                    CarattereDaByte(static_cast<unsigned char>(valore));
                }
                continue;
            }
            // Every other control symbol, known or not, also counts as one fallback character.
            if (daSaltare_ > 0) {
                --daSaltare_;
                continue;
            }
            switch (s) {
            case '\\':
            case '{':
            case '}':
                Carattere(static_cast<char16_t>(s));
                break;
            case '~':
                Carattere(u'\u00A0');
                break;
            case '_':
                Carattere(u'-');
                break;
            case '*':
                // Every group marked with \* is dropped, known word or not.
                Stato().destinazione = Destinazione::Salta;
                break;
            case '\r':
            case '\n':
                // A backslash before CR or LF is taken as \par.
                if (Stato().destinazione != Destinazione::Salta) Paragrafo();
                break;
            default: // \- (optional hyphen), \: , \| and the unknown ones
                break;
            }
            continue;
        }
        ++i_;
        // Raw line ends are not text and do not count as fallback characters.
        if (c == '\r' || c == '\n') continue;
        if (daSaltare_ > 0) {
            --daSaltare_;
            continue;
        }
        if (c == '\t') {
            Carattere(u'\t');
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            CarattereDaByte(static_cast<unsigned char>(c));
        }
    }
    // Truncated: what was read is given back, and the caller learns it.
    Svuota();
    r_.FineDocumento(ultimoParagrafo_);
    EsitoLetturaRtf e;
    e.ok = true;
    e.completo = false;
    return e;
}

// Joins the runs and ends each paragraph or \line with CR LF. The font table and the end of the
// document are ignored.
class RiceventeTesto final : public RiceventeRtf {
  public:
    void Testo(const QString& t, const FormatoCarattereRtf&) override { testo += t; }
    void FineParagrafo(const FormatoParagrafoRtf&) override { testo += QStringLiteral("\r\n"); }
    void FineRiga() override { testo += QStringLiteral("\r\n"); }
    QString testo;
};

} // namespace

EsitoLetturaRtf LeggiRtf(const QByteArray& rtf, RiceventeRtf& ricevente) {
    return Lettore(rtf, ricevente).Esegui();
}

// The text is filled only when reading succeeded. On a truncated file it holds what was read, and
// completo is false.
TestoRtf TestoDaRtf(const QByteArray& rtf) {
    RiceventeTesto ricevente;
    const EsitoLetturaRtf esito = LeggiRtf(rtf, ricevente);
    TestoRtf t;
    t.ok = esito.ok;
    t.errore = esito.errore;
    t.completo = esito.completo;
    if (esito.ok) t.testo = std::move(ricevente.testo);
    return t;
}
