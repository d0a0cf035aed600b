/*
 * Reads an owners' listing from CSV, XLSX or ODS into one Foglio, and writes a Foglio back in any
 * of the three. LeggiFileFoglio and LeggiFoglio pick the reader from the extension; CSV text is
 * streamed character by character through AnalisiCsv, while XLSX and ODS are opened with
 * LettoreZip and their XML parts walked with LettoreXml, whose element count is shared through
 * Lettura by all the parts of one file. Every reader hands cells and rows to a Raccolta, which
 * fills the Foglio and refuses the file once a LimitiFoglio bound is passed. Refusals travel as
 * Italian messages, an empty one meaning go on, and end in EsitoFoglio.errore.
 */
#include "FoglioElettronico.h"

#include "FoglioZip.h"
#include "Testo1252.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>

namespace {

// Formats the limits in the messages with Italian digit grouping, so 100000 shows as "100.000".
const QLocale kItaliano(QLocale::Italian, QLocale::Italy);

// ---- Gathering rows within the limits ----

// Numbers as the writers put them: plain, with a point, at most 15 significant digits.
QString TestoNumero(double v) {
    // Up to 15 significant digits, trailing zeros dropped, point as decimal mark: 84.5 gives
    // "84.5" and 0.1 + 0.2 gives "0.3" without its last-digit noise; very large values switch to
    // exponent form, 1e20 giving "1e+20".
    return QString::number(v, 'g', 15);
}

QString TroppeCelle(const LimitiFoglio& l) {
    return QStringLiteral("Il foglio ha più di %1 celle: troppe per un elenco di proprietari.")
        .arg(kItaliano.toString(l.celle));
}

QString TroppoTesto(const LimitiFoglio& l) {
    return QStringLiteral("Il foglio ha più di %1 caratteri di testo: troppi per un elenco di "
                          "proprietari.")
        .arg(kItaliano.toString(l.caratteri));
}

QString CellaTroppoLunga(const LimitiFoglio& l) {
    return QStringLiteral("Il foglio ha una cella di più di %1 caratteri: non è un elenco di "
                          "proprietari.")
        .arg(kItaliano.toString(l.caratteriCella));
}

// Gathers one sheet into a Foglio while counting what it costs: celle_ holds the kept cells plus
// merged areas, caratteri_ the text counted so far. Each method returns an empty string to go on
// or the refusal message, and callers stop at the first message. The counts start at zero with
// each Raccolta, so a new one is made for every sheet read afresh.
class Raccolta {
  public:
    Raccolta(Foglio& foglio, const LimitiFoglio& limiti) : f_(foglio), l_(limiti) {}

    // A cell of the row being read; empty cells take no room. The text of a cell repeated
    // is shared by its copies, so it counts once.
    QString Imposta(RigaFoglio& riga, qint64 colonna, CellaFoglio&& cella, bool contaTesto = true) {
        // An empty cell is dropped before the column check, so blank cells far to the right never
        // refuse a file; only cells with data must lie below l_.colonne.
        if (cella.Vuota()) return {};
        if (colonna >= l_.colonne) return TroppeColonne();
        // contaTesto is false where the text was already counted, as for a shared string or a
        // repeated copy of a cell.
        if (contaTesto)
            if (QString e = Testo(cella.testo.size()); !e.isEmpty()) return e;
        // The row grows to the cell's column, padded with default cells: a first cell at column 3
        // gives four cells, the first three empty.
        if (riga.celle.size() <= size_t(colonna)) riga.celle.resize(size_t(colonna) + 1);
        riga.celle[size_t(colonna)] = std::move(cella);
        return {};
    }
    // Text kept outside the cells (shared strings), or in one.
    QString Testo(qint64 caratteri) {
        // The single-cell limit is checked before the text is added, so a refused cell never
        // counts toward the total.
        if (caratteri > l_.caratteriCella) return CellaTroppoLunga(l_);
        caratteri_ += caratteri;
        return caratteri_ > l_.caratteri ? TroppoTesto(l_) : QString();
    }
    // Keeps the row when it holds data, `volte` times (a repeated row of ODS). What it would
    // cost is counted before a copy is made.
    QString Aggiungi(RigaFoglio&& riga, qint64 volte = 1) {
        // A row without data is dropped and spends none of the row budget; kept rows carry their
        // own numero, so the gap stays visible to the writers.
        if (riga.celle.empty()) return {};
        // Rows are checked before any copy is made: with 999 rows kept, a limit of 1000 and volte
        // 5, the file is refused without copying.
        if (qint64(f_.righe.size()) + volte > l_.righe)
            return QStringLiteral("Il foglio ha più di %1 righe con dati: troppe per un elenco "
                                  "di proprietari.")
                .arg(kItaliano.toString(l_.righe));
        // All the copies' cells are counted at once: a row of 3 cells repeated 1000 times adds
        // 3000.
        celle_ += volte * qint64(riga.celle.size());
        if (celle_ > l_.celle) return TroppeCelle(l_);
        // Foglio::colonne is the widest row, empty padding cells included.
        f_.colonne = std::max(f_.colonne, int(riga.celle.size()));
        // The copies take the first numbers and the moved original the last: numero 5 with volte 3
        // gives copies 5 and 6 and the original 7, each clamped at INT_MAX.
        for (qint64 k = 1; k < volte; ++k) {
            f_.righe.push_back(riga);
            f_.righe.back().numero = int(std::min<qint64>(qint64(riga.numero) + k - 1, INT_MAX));
        }
        if (volte > 1)
            riga.numero = int(std::min<qint64>(qint64(riga.numero) + volte - 1, INT_MAX));
        f_.righe.push_back(std::move(riga));
        return {};
    }
    // Merged cells, each counted as one cell.
    QString Unisci(const AreaUnita& area) {
        // A one-cell area is no merge and costs nothing.
        if (area.primaRiga == area.ultimaRiga && area.primaColonna == area.ultimaColonna) return {};
        // Each real merged area costs one cell, whatever its size.
        if (++celle_ > l_.celle) return TroppeCelle(l_);
        f_.unite.push_back(area);
        return {};
    }
    QString TroppeColonne() const {
        return QStringLiteral("Il foglio ha dati oltre la colonna %1: non è un elenco di "
                              "proprietari.")
            .arg(l_.colonne);
    }

  private:
    Foglio& f_;
    const LimitiFoglio& l_;
    qint64 celle_ = 0, caratteri_ = 0;
};

// Bytes to whole megabytes, rounding down: 10485760 shows as 10.
QString TroppoGrande(qint64 limite) {
    return QStringLiteral("Il file supera i %1 MB: è troppo grande per un elenco di proprietari.")
        .arg(limite >> 20);
}

QString FoglioMancante(int indice, int quanti) {
    // indice counts from 0 and is shown from 1.
    return QStringLiteral("Il foglio %1 non esiste: il file ne ha %2.").arg(indice + 1).arg(quanti);
}

// The first visible sheet, or the active one when it is visible; the first when all are
// hidden.
int Predefinito(const QList<bool>& nascosti, int attivo) {
    // With hidden flags {true, false, true}, attivo 2 gives 1, the first visible, and attivo 1
    // gives 1; all hidden gives 0; an attivo out of range also falls to the first visible.
    if (attivo >= 0 && attivo < nascosti.size() && !nascosti.at(attivo)) return attivo;
    const qsizetype primo = nascosti.indexOf(false);
    return primo < 0 ? 0 : int(primo);
}

// ---- CSV ----

// The fields of each of the first records with this separator (quotes respected).
std::vector<int> CampiPerRecord(const QString& t, QChar sep, int quanti) {
    // Splits as AnalisiCsv does: a quote opens quoting only at a field's start, a doubled quote
    // stays inside, breaks inside quotes do not end the record, and blank lines are no records.
    // With ';', "a;b\r\n\r\nc;\"d;e\"" gives {2, 2}: CRLF ends one record, the blank line counts
    // nothing, and the quoted ";" separates nothing.
    std::vector<int> campi;
    int n = 1;
    bool virgolette = false, inizioCampo = true, vuoto = true;
    for (qsizetype i = 0; i < t.size() && int(campi.size()) < quanti; ++i) {
        const QChar c = t.at(i);
        if (virgolette) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < t.size() && t.at(i + 1) == QLatin1Char('"'))
                    ++i;
                else
                    virgolette = false;
            }
            continue;
        }
        if (c == QLatin1Char('"') && inizioCampo) {
            virgolette = true;
            inizioCampo = false;
            vuoto = false;
        } else if (c == sep) {
            ++n;
            inizioCampo = true;
            vuoto = false;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A record is pushed only when something was seen since the last break, so the LF of a
            // CRLF adds nothing.
            if (!vuoto) campi.push_back(n);
            n = 1;
            inizioCampo = true;
            vuoto = true;
        } else {
            inizioCampo = false;
            vuoto = false;
        }
    }
    // The last record may lack a line break.
    if (!vuoto && int(campi.size()) < quanti) campi.push_back(n);
    return campi;
}

// The separator that splits the first records into the same number (above one) of fields
// most often. On a tie ";" and tab come before ",", which Italian numbers also hold.
QChar SeparatoreCsv(const QString& t) {
    // ';' is the answer when no separator gives any record more than one field, as in a one-column
    // file.
    QChar migliore = QLatin1Char(';');
    int punteggioMigliore = 0;
    // A separator's score is how many records share its most frequent field count above one; the
    // strict > keeps the earlier one on ties. For three records "1,5;2,5", ';' gives {2,2,2} and
    // ',' gives {3,3,3}, both scoring 3, so ';' stays.
    for (QChar sep : {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')}) {
        const std::vector<int> campi = CampiPerRecord(t, sep, 100);
        QHash<int, int> frequenze;
        for (int n : campi)
            if (n > 1) ++frequenze[n];
        int punteggio = 0;
        for (auto it = frequenze.cbegin(); it != frequenze.cend(); ++it)
            punteggio = std::max(punteggio, it.value());
        if (punteggio > punteggioMigliore) {
            punteggioMigliore = punteggio;
            migliore = sep;
        }
    }
    return migliore;
}

// RFC 4180 fed one character at a time, so that the file is decoded piece by piece and never
// held whole as text.
class AnalisiCsv {
  public:
    // Between calls, campo_ is the field being built, colonna_ its column, riga_ the record and
    // linea_ the physical line reached; riga_.numero is the line where the record starts, so rows
    // after a quoted multi-line field keep the file's line numbering.
    AnalisiCsv(EsitoFoglio& esito, const LimitiFoglio& l, QChar sep)
        : raccolta_(esito.foglio, l), l_(l), sep_(sep) {
        riga_.numero = 1;
    }

    // An empty text, or why the file is refused.
    QString Carattere(QChar c) {
        // After a CR, an LF that follows is swallowed, so CRLF is one break; a lone CR or LF is
        // one too.
        if (cr_) {
            cr_ = false;
            if (c == QLatin1Char('\n')) return {};
        }
        // A quote inside quotes is either the first of a doubled pair or the end of quoting; the
        // next character decides: a second quote adds one literal quote, anything else ends
        // quoting and is then read as an unquoted character.
        if (virgolettaInSospeso_) {
            virgolettaInSospeso_ = false;
            if (c == QLatin1Char('"')) return Aggiungi(c);
            virgolette_ = false;
        }
        if (virgolette_) {
            if (c == QLatin1Char('"')) {
                virgolettaInSospeso_ = true;
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                cr_ = c == QLatin1Char('\r');
                ++linea_;
                return Aggiungi(QLatin1Char('\n'));
            } else {
                return Aggiungi(c);
            }
            return {};
        }
        // A quote later in a field is an ordinary character, as in abc"d.
        if (c == QLatin1Char('"') && inizioCampo_) {
            virgolette_ = true;
            inizioVirgolette_ = linea_;
            inizioCampo_ = false;
        } else if (c == sep_) {
            return ChiudiCampo();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            cr_ = c == QLatin1Char('\r');
            QString errore = ChiudiRiga();
            ++linea_;
            riga_.numero = linea_;
            return errore;
        } else {
            inizioCampo_ = false;
            return Aggiungi(c);
        }
        return {};
    }
    QString Fine() {
        // A file ending just after a closing quote has no next character to settle the pending
        // quote: the field is complete.
        if (virgolettaInSospeso_) virgolette_ = false;
        if (virgolette_)
            return QStringLiteral("Il file CSV ha virgolette non chiuse: il campo aperto alla "
                                  "riga %1 non finisce.")
                .arg(inizioVirgolette_);
        // The last record is closed here, whether or not the file ends with a line break.
        return ChiudiRiga();
    }

  private:
    QString Aggiungi(QChar c) {
        campo_ += c;
        // The field is measured as it grows, so one endless field is refused at the limit rather
        // than held whole.
        return campo_.size() > l_.caratteriCella ? CellaTroppoLunga(l_) : QString();
    }
    QString ChiudiCampo() {
        QString errore =
            raccolta_.Imposta(riga_, colonna_, CellaFoglio{campo_, std::nullopt, false});
        campo_.clear();
        ++colonna_;
        inizioCampo_ = true;
        return errore;
    }
    QString ChiudiRiga() {
        QString errore = ChiudiCampo();
        if (errore.isEmpty()) errore = raccolta_.Aggiungi(std::move(riga_));
        riga_ = RigaFoglio{};
        colonna_ = 0;
        return errore;
    }

    Raccolta raccolta_;
    const LimitiFoglio& l_;
    const QChar sep_;
    RigaFoglio riga_;
    QString campo_;
    qint64 colonna_ = 0;
    int linea_ = 1, inizioVirgolette_ = 0;
    bool virgolette_ = false, virgolettaInSospeso_ = false, inizioCampo_ = true, cr_ = false;
};

enum class CodificaCsv { Utf8, Utf16LE, Utf16BE, Cp1252 };

// Reads the CSV from `d`, positioned at its start, in pieces.
EsitoFoglio LeggiCsvDa(QIODevice& d, const LimitiFoglio& limiti, const QString& nome) {
    const qint64 inizio = d.pos();
    const QByteArray primi = d.peek(1 << 20);
    CodificaCsv codifica = CodificaCsv::Utf8;
    int bom = 0;
    // A BOM fixes the encoding and is skipped, 3 bytes for UTF-8 and 2 for UTF-16 in either byte
    // order; without one the text is taken as UTF-8.
    if (primi.startsWith("\xEF\xBB\xBF")) {
        bom = 3;
    } else if (primi.startsWith("\xFF\xFE")) {
        codifica = CodificaCsv::Utf16LE;
        bom = 2;
    } else if (primi.startsWith("\xFE\xFF")) {
        codifica = CodificaCsv::Utf16BE;
        bom = 2;
    }
    // Windows-1252 has no decoder here: DaCp1252 converts it, piece by piece.
    auto decodificatore = [](CodificaCsv c) {
        return QStringDecoder(c == CodificaCsv::Utf16LE   ? QStringConverter::Utf16LE
                              : c == CodificaCsv::Utf16BE ? QStringConverter::Utf16BE
                                                          : QStringConverter::Utf8);
    };
    // The separator from the first records.
    QString testoIniziale;
    {
        QStringDecoder dec = decodificatore(codifica);
        testoIniziale = dec(primi.mid(bom));
        // Not UTF-8: what the office programs of this country write otherwise.
        if (codifica == CodificaCsv::Utf8 && dec.hasError()) {
            codifica = CodificaCsv::Cp1252;
            testoIniziale = DaCp1252(primi.mid(bom));
        }
    }
    const QChar sep = SeparatoreCsv(testoIniziale);
    testoIniziale.clear();

    // Runs once, or twice when UTF-8 breaks later in the file; the second pass starts from an
    // empty result.
    for (;;) {
        EsitoFoglio esito;
        esito.foglio.nome = nome;
        esito.fogli << nome;
        esito.nascosti << false;
        AnalisiCsv analisi(esito, limiti, sep);
        QStringDecoder dec = decodificatore(codifica);
        // Seeks past the BOM both on the first pass, since peek left the position where it was,
        // and on the second.
        d.seek(inizio + bom);
        bool nonUtf8 = false;
        for (;;) {
            const QByteArray pezzo = d.read(1 << 16);
            if (pezzo.isEmpty()) break;
            // Windows-1252 maps each byte alone, so pieces may split anywhere; the UTF decoders
            // keep a character cut between pieces for the next one.
            const QString t = codifica == CodificaCsv::Cp1252 ? DaCp1252(pezzo) : dec(pezzo);
            // Whatever was gathered so far is thrown away with this esito.
            if (codifica == CodificaCsv::Utf8 && dec.hasError()) {
                nonUtf8 = true;
                break;
            }
            for (QChar c : t)
                if (QString e = analisi.Carattere(c); !e.isEmpty()) {
                    esito.errore = e;
                    return esito;
                }
        }
        // A file that stops being UTF-8 past its first megabyte is read again as Windows-1252.
        if (nonUtf8) {
            codifica = CodificaCsv::Cp1252;
            continue;
        }
        esito.errore = analisi.Fine();
        return esito;
    }
}

} // namespace

EsitoFoglio LeggiCsv(const QByteArray& contenuto, const LimitiFoglio& limiti, const QString& nome) {
    // Serves bytes already in memory with the same streaming reader, through a read-only buffer.
    QBuffer buffer;
    buffer.setData(contenuto);
    buffer.open(QIODevice::ReadOnly);
    return LeggiCsvDa(buffer, limiti, nome);
}

namespace {

// ---- XML parts of XLSX and ODS ----

// A name from the file, as a message or a list shows it: never endless.
QString Breve(QStringView t) {
    // A 150-character name becomes its first 99 characters and an ellipsis, 100 in all.
    return t.size() <= 100 ? t.toString() : t.left(99).toString() + QChar(0x2026);
}

QString XmlGuasto(const QString& parte, const QXmlStreamReader& x) {
    return QStringLiteral("Il file è danneggiato: la parte %1 non è XML valido (riga %2).")
        .arg(Breve(parte))
        .arg(x.lineNumber());
}

// The reader of one XML part within the budgets: a document type declaration is refused (its
// entities could expand without end), and so is nesting deeper than the limit or more
// elements than the budget, before the reader's own stack of open elements can grow.
class LettoreXml {
  public:
    // elementi is a counter owned by the caller and shared by every part of one file, while the
    // depth is this reader's own; the first piece of data is given at once.
    LettoreXml(const QByteArray& dati, const LimitiFoglio& l, qint64& elementi,
               bool spaziDeiNomi = true)
        : dati_(dati), l_(l), elementi_(elementi) {
        x.setNamespaceProcessing(spaziDeiNomi);
        Alimenta();
    }

    // The next token; false at the end, on an error or past a budget.
    bool Avanza() {
        if (!errore_.isEmpty()) return false;
        x.readNext();
        // Running out of the data given so far shows as a premature end: the next piece is given
        // and the token read again, until Alimenta has nothing left and the error stays.
        while (x.error() == QXmlStreamReader::PrematureEndOfDocumentError && Alimenta())
            x.readNext();
        switch (x.tokenType()) {
        // A DTD becomes the reader's own error, so Errore reports the part as damaged at that
        // line.
        case QXmlStreamReader::DTD:
            x.raiseError(QStringLiteral("DTD"));
            return false;
        case QXmlStreamReader::StartElement:
            // profondita_ counts open elements, the one just started included; passing the limit
            // stops before anything inside is read.
            if (++profondita_ > l_.profondita) {
                errore_ = QStringLiteral("Il file ha elementi XML annidati per più di %1 livelli: "
                                         "non è un foglio di proprietari.")
                              .arg(l_.profondita);
                return false;
            }
            // The count is shared, so a file's parts spend one budget between them.
            if (++elementi_ > l_.elementi) {
                errore_ = QStringLiteral("Il file ha più di %1 elementi XML: troppi per un "
                                         "elenco di proprietari.")
                              .arg(kItaliano.toString(l_.elementi));
                return false;
            }
            break;
        case QXmlStreamReader::EndElement:
            --profondita_;
            break;
        default:
            break;
        }
        // Also false at the document's end; after a refusal every later call returns false at
        // once.
        return !x.atEnd() && !x.hasError();
    }
    // At a start element: on to its end.
    void Salta() {
        // Called at a start element, which profondita_ already counts: with <a> at depth 3, fine
        // is 2 and the loop stops at </a>, when the depth is back to 2. It also stops on failure.
        const int fine = profondita_ - 1;
        while (profondita_ > fine && Avanza()) {
        }
    }
    // At a start element: its text and its children's, on to its end.
    QString Testo() {
        // Joins the character tokens of the element and all its descendants, refusing once the
        // cell limit is passed.
        const int fine = profondita_ - 1;
        QString t;
        while (profondita_ > fine && Avanza()) {
            if (!x.isCharacters()) continue;
            t += x.text();
            if (t.size() > l_.caratteriCella) {
                errore_ = CellaTroppoLunga(l_);
                return {};
            }
        }
        return t;
    }
    int Profondita() const { return profondita_; }
    bool Fallito() const { return !errore_.isEmpty() || x.hasError(); }
    QString Errore(const QString& parte) const {
        // The reader's own refusal wins; otherwise the XML error with its line.
        return errore_.isEmpty() ? XmlGuasto(parte, x) : errore_;
    }
    void Rifiuta(const QString& perche) {
        // Only the first refusal is kept; from then on Avanza returns false.
        if (errore_.isEmpty()) errore_ = perche;
    }

    QXmlStreamReader x;

  private:
    // The part is given to the reader a piece at a time: given whole, it would be decoded
    // whole into text at the first token, twice its size.
    bool Alimenta() {
        // Gives at most 64 KiB more; false once the whole part has been given.
        if (letti_ >= dati_.size()) return false;
        const qsizetype pezzo = std::min<qsizetype>(dati_.size() - letti_, 1 << 16);
        x.addData(dati_.mid(letti_, pezzo));
        letti_ += pezzo;
        return true;
    }

    const QByteArray dati_;
    qsizetype letti_ = 0;
    const LimitiFoglio& l_;
    qint64& elementi_;
    int profondita_ = 0;
    QString errore_;
};

struct Relazione {
    QString tipo;
    QString destinazione; // path inside the zip
};

// "xl/worksheets/../sharedStrings.xml" from the folder of the part that points to it.
QString Risolvi(const QString& cartella, const QString& destinazione) {
    // A target beginning with '/' is taken from the zip's root without the slash; others are
    // joined to the folder and cleaned, so folder "xl/worksheets" and "../sharedStrings.xml" give
    // "xl/sharedStrings.xml".
    if (destinazione.startsWith(QLatin1Char('/'))) return QDir::cleanPath(destinazione.mid(1));
    return QDir::cleanPath(cartella.isEmpty() ? destinazione
                                              : cartella + QLatin1Char('/') + destinazione);
}

QString CartellaDi(const QString& parte) {
    // "xl/workbook.xml" gives "xl"; a name without '/' is at the root and gives an empty folder.
    const qsizetype barra = parte.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : parte.left(barra);
}

// What all the parts of one file may cost together.
struct Lettura {
    LettoreZip& zip;
    const LimitiFoglio& limiti;
    qint64 elementi = 0;
};

QString LeggiRelazioni(Lettura& l, const QString& parte, QHash<QString, Relazione>& relazioni) {
    // A part's relations live in its folder's _rels: "xl/workbook.xml" has
    // "xl/_rels/workbook.xml.rels", and the root, an empty part, has "_rels/.rels". A part without
    // that file has no relations and no error; external targets are left out, at most 4096 are
    // kept, a repeated Id replaces the earlier one, and every target is resolved from the part's
    // folder.
    const QString cartella = CartellaDi(parte);
    const QString file = parte.mid(cartella.isEmpty() ? 0 : cartella.size() + 1);
    const QString nomeRel = (cartella.isEmpty() ? QString() : cartella + QLatin1Char('/')) +
                            QStringLiteral("_rels/") + file + QStringLiteral(".rels");
    if (!l.zip.Contiene(nomeRel)) return {};
    QByteArray dati;
    if (QString e = l.zip.Leggi(nomeRel, l.limiti.byteDecompressi, dati); !e.isEmpty()) return e;
    LettoreXml lx(dati, l.limiti, l.elementi);
    while (lx.Avanza()) {
        if (lx.x.isStartElement() && lx.x.name() == u"Relationship") {
            const auto a = lx.x.attributes();
            if (a.value(QLatin1String("TargetMode")) == u"External") continue;
            if (relazioni.size() >= 4096) {
                lx.Rifiuta(QStringLiteral("Il file ha più di 4096 relazioni tra le sue parti: "
                                          "non è un foglio di proprietari."));
                break;
            }
            relazioni.insert(a.value(QLatin1String("Id")).toString(),
                             {a.value(QLatin1String("Type")).toString(),
                              Risolvi(cartella, a.value(QLatin1String("Target")).toString())});
        }
    }
    if (lx.Fallito()) return lx.Errore(nomeRel);
    return {};
}

// Excel writes control characters as _xHHHH_.
QString DecodificaOoxml(QString t) {
    // Each "_x", four hex digits and "_" become that UTF-16 unit: "a_x0009_b" gives a tab between
    // a and b, while "_x00ZZ_" is not hex and stays as written.
    if (!t.contains(QLatin1String("_x"))) return t;
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('_') && i + 6 < t.size() && t.at(i + 1) == QLatin1Char('x') &&
            t.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const ushort u = QStringView(t).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                r += QChar(u);
                i += 6;
                continue;
            }
        }
        r += t.at(i);
    }
    return r;
}

// The big parts of XLSX are read without namespace processing, which costs a fifth of the
// time: an element's name is then taken without the prefix that some writers put on it.
QStringView Locale(QStringView nome) {
    // "x:row" gives "row"; a name without a prefix stays as it is.
    const qsizetype i = nome.lastIndexOf(QLatin1Char(':'));
    return i < 0 ? nome : nome.mid(i + 1);
}

// The text of an <si> or <is>: its <t> pieces, leaving out the phonetic runs.
QString TestoRicco(LettoreXml& lx, const LimitiFoglio& l) {
    // Called at the start of <si> or <is>, it returns after the end element; the pieces are joined
    // before DecodificaOoxml, so escapes are decoded on the joined text.
    const int fine = lx.Profondita() - 1;
    QString t;
    while (lx.Avanza() && lx.Profondita() > fine) {
        if (!lx.x.isStartElement()) continue;
        if (Locale(lx.x.name()) == u"rPh") {
            lx.Salta();
        } else if (Locale(lx.x.name()) == u"t") {
            t += lx.Testo();
            // Rifiuta keeps the message, and the next Avanza ends the loop.
            if (t.size() > l.caratteriCella) lx.Rifiuta(CellaTroppoLunga(l));
        }
    }
    return DecodificaOoxml(t);
}

// "AB12" -> column 27 (from 0); a reference without letters gives -1.
qint64 ColonnaDaRiferimento(QStringView r) {
    // Letters count in bijective base 26: "A" is 0, "Z" 25, "AA" 26, "AB" 27. Each step is capped
    // at 2^40, so a long run of letters cannot overflow but lands past every column limit.
    qint64 v = 0;
    qsizetype i = 0;
    for (; i < r.size(); ++i) {
        const char16_t c = QChar::toUpper(r.at(i).unicode());
        if (c < u'A' || c > u'Z') break;
        v = std::min<qint64>(v * 26 + (c - u'A' + 1), 1LL << 40);
    }
    return i == 0 ? -1 : v - 1;
}

// "AB12" -> row 12; 0 when it has none.
qint64 RigaDaRiferimento(QStringView r) {
    // Leading letters are skipped and the rest must be a positive number: "AB12" gives 12, "AB"
    // and "AB0" give 0, and values above INT_MAX are clamped.
    qsizetype i = 0;
    while (i < r.size() && r.at(i).isLetter())
        ++i;
    bool ok = false;
    const qint64 n = r.mid(i).toLongLong(&ok);
    return ok && n > 0 ? std::min<qint64>(n, INT_MAX) : 0;
}

// "B2:B3" as an area; an unreadable one gives nothing.
std::optional<AreaUnita> AreaDaRiferimento(QStringView r, const LimitiFoglio& l) {
    // "B2:C3" gives rows 2 to 3 and columns 1 to 2. Reversed bounds, a missing row or a start past
    // the column limit give nothing; a last column past the limit is clamped to the last allowed
    // one.
    const qsizetype due = r.indexOf(QLatin1Char(':'));
    if (due < 0) return std::nullopt;
    const QStringView a = r.left(due), b = r.mid(due + 1);
    const qint64 c1 = ColonnaDaRiferimento(a), c2 = ColonnaDaRiferimento(b);
    const qint64 r1 = RigaDaRiferimento(a), r2 = RigaDaRiferimento(b);
    if (c1 < 0 || c2 < c1 || r1 <= 0 || r2 < r1 || c1 >= l.colonne) return std::nullopt;
    return AreaUnita{int(r1), int(r2), int(c1), int(std::min<qint64>(c2, l.colonne - 1))};
}

QString LeggiXlsx(Lettura& l, int indice, EsitoFoglio& esito) {
    LettoreZip& zip = l.zip;
    const LimitiFoglio& limiti = l.limiti;
    const qint64 limite = limiti.byteDecompressi;
    QHash<QString, Relazione> radice;
    if (QString e = LeggiRelazioni(l, QString(), radice); !e.isEmpty()) return e;
    QString cartellaDiLavoro = QStringLiteral("xl/workbook.xml");
    for (const Relazione& r : radice)
        if (r.tipo.endsWith(QLatin1String("/officeDocument"))) cartellaDiLavoro = r.destinazione;
    if (!zip.Contiene(cartellaDiLavoro))
        return QStringLiteral("Il file non è un foglio XLSX: manca la cartella di lavoro.");

    QHash<QString, Relazione> relazioni;
    if (QString e = LeggiRelazioni(l, cartellaDiLavoro, relazioni); !e.isEmpty()) return e;
    QByteArray dati;
    if (QString e = zip.Leggi(cartellaDiLavoro, limite, dati); !e.isEmpty()) return e;
    QStringList parti;
    int attivo = -1;
    {
        LettoreXml lx(dati, limiti, l.elementi);
        QXmlStreamReader& x = lx.x;
        while (lx.Avanza()) {
            if (!x.isStartElement()) continue;
            if (x.name() == u"workbookView") {
                bool ok = false;
                // activeTab counts sheets from 0, like indice.
                const int n = x.attributes().value(QLatin1String("activeTab")).toInt(&ok);
                if (ok) attivo = n;
                continue;
            }
            if (x.name() != u"sheet") continue;
            if (parti.size() >= 4096) {
                lx.Rifiuta(QStringLiteral("Il file ha più di 4096 fogli: non è un elenco di "
                                          "proprietari."));
                break;
            }
            QString id;
            // The relation id is the namespaced "id" attribute (r:id); an id attribute without a
            // namespace does not count.
            for (const QXmlStreamAttribute& a : x.attributes())
                if (a.name() == u"id" && !a.namespaceUri().isEmpty()) id = a.value().toString();
            esito.fogli << Breve(x.attributes().value(QLatin1String("name")));
            const QStringView stato = x.attributes().value(QLatin1String("state"));
            esito.nascosti << (stato == u"hidden" || stato == u"veryHidden");
            // A sheet whose id has no relation gets an empty part, refused below only when that
            // sheet is the one chosen.
            parti << relazioni.value(id).destinazione;
        }
        if (lx.Fallito()) return lx.Errore(cartellaDiLavoro);
    }
    // Names and hidden flags are gathered for every sheet before the choice, so esito.fogli lists
    // all of them.
    if (indice == FoglioPredefinito) indice = Predefinito(esito.nascosti, attivo);
    if (indice < 0 || indice >= parti.size()) return FoglioMancante(indice, int(parti.size()));
    esito.indice = indice;
    esito.foglio.nome = esito.fogli.at(indice);

    Raccolta raccolta(esito.foglio, limiti);
    // condivise follows the order of the <si> elements, which is how cells of type "s" refer to
    // them.
    std::vector<QString> condivise;
    for (const Relazione& r : relazioni) {
        if (!r.tipo.endsWith(QLatin1String("/sharedStrings")) || !zip.Contiene(r.destinazione))
            continue;
        if (QString e = zip.Leggi(r.destinazione, limite, dati); !e.isEmpty()) return e;
        LettoreXml lx(dati, limiti, l.elementi, false);
        // Bounded, so that a part of millions of empty strings cannot fill the memory.
        while (lx.Avanza()) {
            if (!lx.x.isStartElement() || Locale(lx.x.name()) != u"si") continue;
            // There can be no more shared strings than cells allowed, so a part of countless empty
            // strings is refused early.
            if (qint64(condivise.size()) >= limiti.celle) return TroppeCelle(limiti);
            condivise.push_back(TestoRicco(lx, limiti));
            // Each shared string's text is counted once here; cells using it pass contaTesto false
            // below.
            if (QString e = raccolta.Testo(condivise.back().size()); !e.isEmpty()) return e;
        }
        if (lx.Fallito()) return lx.Errore(r.destinazione);
    }

    const QString parte = parti.at(indice);
    if (parte.isEmpty() || !zip.Contiene(parte))
        return QStringLiteral("Il file è danneggiato: il foglio %1 non ha contenuto.")
            .arg(indice + 1);
    if (QString e = zip.Leggi(parte, limite, dati); !e.isEmpty()) return e;
    LettoreXml lx(dati, limiti, l.elementi, false);
    QXmlStreamReader& x = lx.x;
    RigaFoglio riga;
    bool inRiga = false;
    int numeroRiga = 0;
    qint64 colonna = -1;
    while (lx.Avanza()) {
        // Rows, cells and merged areas are matched by local name, since this part is read without
        // namespace processing.
        if (x.isStartElement() && Locale(x.name()) == u"row") {
            bool ok = false;
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            // r counts rows from 1; a row without a usable r follows the previous one, so rows
            // with no r at all are numbered 1, 2, 3.
            numeroRiga = ok && r > 0 ? r : numeroRiga + 1;
            riga = RigaFoglio{};
            riga.numero = numeroRiga;
            inRiga = true;
            colonna = -1;
        } else if (x.isEndElement() && Locale(x.name()) == u"row") {
            // The row is handed over at its end element with every cell set; Aggiungi drops it
            // when it holds no data.
            if (QString e = raccolta.Aggiungi(std::move(riga)); !e.isEmpty()) return e;
            riga = RigaFoglio{};
            inRiga = false;
        } else if (x.isStartElement() && Locale(x.name()) == u"mergeCell") {
            // A merged area is read wherever it appears in the part; one whose reference cannot be
            // read is ignored.
            if (const auto area =
                    AreaDaRiferimento(x.attributes().value(QLatin1String("ref")), limiti))
                if (QString e = raccolta.Unisci(*area); !e.isEmpty()) return e;
        } else if (inRiga && x.isStartElement() && Locale(x.name()) == u"c") {
            const auto a = x.attributes();
            const qint64 c = ColonnaDaRiferimento(a.value(QLatin1String("r")));
            // A cell without a usable r takes the column after the previous one; colonna starts
            // each row at -1, so the first such cell is column 0.
            colonna = c >= 0 ? c : colonna + 1;
            const QString tipo = a.value(QLatin1String("t")).toString();
            QString valore, inLinea;
            bool haValore = false, formula = false;
            // Among the children of <c>, <v> gives the raw value and <is> inline rich text, while
            // <f> only marks a formula and is skipped like anything else, so a formula's cached
            // value is read, never its text.
            const int fine = lx.Profondita() - 1;
            while (lx.Avanza() && lx.Profondita() > fine) {
                if (!x.isStartElement()) continue;
                if (Locale(x.name()) == u"v") {
                    valore = lx.Testo();
                    haValore = true;
                } else if (Locale(x.name()) == u"is") {
                    inLinea = TestoRicco(lx, limiti);
                } else {
                    formula = formula || Locale(x.name()) == u"f";
                    lx.Salta();
                }
            }
            // This break leaves the row loop too; the failure is returned after it.
            if (lx.Fallito()) break;
            CellaFoglio cella;
            cella.formula = formula;
            // The t attribute chooses how the value reads: "s" indexes the shared strings (a bad
            // or out-of-range index leaves no text), "inlineStr" takes the inline text, "b" gives
            // VERO or FALSO, "str", "e" and "d" are text, and without t a value that parses finite
            // is a number: "<v> 84.5 </v>" gives 84.5 with text "84.5".
            if (tipo == u"s") {
                bool ok = false;
                const qsizetype k = valore.trimmed().toLongLong(&ok);
                if (ok && k >= 0 && size_t(k) < condivise.size())
                    cella.testo = condivise[size_t(k)];
            } else if (tipo == u"inlineStr") {
                cella.testo = inLinea;
            } else if (tipo == u"b") {
                cella.testo =
                    valore.trimmed() == u"1" ? QStringLiteral("VERO") : QStringLiteral("FALSO");
            } else if (tipo == u"str" || tipo == u"e" || tipo == u"d") {
                cella.testo = DecodificaOoxml(valore);
            } else if (haValore) {
                bool ok = false;
                const QString numero = valore.trimmed();
                const double v = numero.toDouble(&ok);
                if (ok && std::isfinite(v)) cella.numero = v;
                // The text is the trimmed value as written, kept even when it is not a number.
                cella.testo = numero;
            }
            // A shared string is kept once, however many cells show it.
            if (QString e = raccolta.Imposta(riga, colonna, std::move(cella), tipo != u"s");
                !e.isEmpty())
                return e;
        }
    }
    if (lx.Fallito()) return lx.Errore(parte);
    return {};
}

// ---- ODS ----

const QString kNsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kNsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kNsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kNsStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kNsConfig = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:config:1.0");

// Matches namespace URI and local name, so the prefix a file uses does not matter; it needs a
// reader with namespace processing, which the ODS readers keep.
bool E(const QXmlStreamReader& x, const QString& ns, const char16_t* nome) {
    return x.namespaceUri() == ns && x.name() == QStringView(nome);
}

// A repetition count: at least 1, and never so large that adding it overflows.
qint64 Ripetizioni(const QXmlStreamAttributes& a, const char* nome) {
    // Missing, unreadable, zero or one all give 1, so "3" gives 3 and "0" gives 1; the cap of 2^40
    // keeps later sums in range, while Raccolta's limits refuse what is too large.
    bool ok = false;
    const qint64 n = a.value(kNsTable, QLatin1String(nome)).toLongLong(&ok);
    return ok && n > 1 ? std::min<qint64>(n, 1LL << 40) : 1;
}

// The cell's text from its paragraphs, at the start element of the cell; returns after its
// end element. Notes (annotations) are not the cell's text.
QString TestoCellaOds(LettoreXml& lx, const LimitiFoglio& l) {
    // Only text inside a paragraph or heading counts, aperti tracking how many are open. A
    // paragraph after the first starts with a line break, <text:s> gives its count of blanks (1 to
    // 1000), and tab and line-break elements give a tab and LF: <text:p>a</text:p><text:p>b<text:s
    // text:c="2"/>c</text:p> gives "a\nb  c".
    QXmlStreamReader& x = lx.x;
    QString t;
    int paragrafi = 0, aperti = 0;
    const int fine = lx.Profondita() - 1;
    auto aggiungi = [&](const QString& pezzo) {
        t += pezzo;
        if (t.size() > l.caratteriCella) lx.Rifiuta(CellaTroppoLunga(l));
    };
    while (lx.Avanza() && lx.Profondita() > fine) {
        if (x.isEndElement()) {
            if (x.namespaceUri() == kNsText && (x.name() == u"p" || x.name() == u"h")) --aperti;
            continue;
        }
        if (x.isCharacters()) {
            if (aperti > 0) aggiungi(x.text().toString());
            continue;
        }
        if (!x.isStartElement()) continue;
        if (x.namespaceUri() == kNsText) {
            if (x.name() == u"p" || x.name() == u"h") {
                if (paragrafi++ > 0) aggiungi(QStringLiteral("\n"));
                ++aperti;
                continue;
            }
            if (x.name() == u"s") {
                bool ok = false;
                const int n = x.attributes().value(kNsText, QLatin1String("c")).toInt(&ok);
                aggiungi(QString(ok ? std::clamp(n, 1, 1000) : 1, QLatin1Char(' ')));
                lx.Salta();
                continue;
            }
            if (x.name() == u"tab" || x.name() == u"line-break") {
                aggiungi(x.name() == u"tab" ? QStringLiteral("\t") : QStringLiteral("\n"));
                lx.Salta();
                continue;
            }
        }
        // Annotations and tables nested in the cell are skipped whole, text and all.
        if (E(x, kNsOffice, u"annotation") || E(x, kNsTable, u"table")) lx.Salta();
        // spans, links and the like: their text counts
    }
    return t;
}

// The sheet the file was showing when saved, from its settings; empty when it does not say.
QString TabellaAttiva(Lettura& l) {
    // The first ActiveTable item found is used; a settings.xml that is missing or unreadable gives
    // an empty name, and the reading keeps the first visible sheet.
    const QString parte = QStringLiteral("settings.xml");
    QByteArray dati;
    if (!l.zip.Contiene(parte) || !l.zip.Leggi(parte, l.limiti.byteDecompressi, dati).isEmpty())
        return {};
    LettoreXml lx(dati, l.limiti, l.elementi);
    while (lx.Avanza())
        if (lx.x.isStartElement() && E(lx.x, kNsConfig, u"config-item") &&
            lx.x.attributes().value(kNsConfig, QLatin1String("name")) == u"ActiveTable")
            return lx.Testo();
    return {};
}

// ODF marks a file encrypted with a password in its manifest.
bool OdsCifrato(Lettura& l) {
    // An encryption-data element anywhere in the manifest, matched by local name, marks the file;
    // a missing or unreadable manifest counts as not encrypted.
    const QString parte = QStringLiteral("META-INF/manifest.xml");
    QByteArray dati;
    if (!l.zip.Contiene(parte) || !l.zip.Leggi(parte, l.limiti.byteDecompressi, dati).isEmpty())
        return false;
    LettoreXml lx(dati, l.limiti, l.elementi);
    while (lx.Avanza())
        if (lx.x.isStartElement() && lx.x.name() == u"encryption-data") return true;
    return false;
}

QString LeggiOds(Lettura& l, int indice, EsitoFoglio& esito) {
    // Reads content.xml in one pass: table styles, which ODF places among the automatic styles
    // before the body, record which styles hide a sheet; each top-level table is counted as a
    // sheet, named, flagged hidden or not, and read into a new Raccolta when chosen, repeated rows
    // and cells expanded. letta says whether the current table is being gathered.
    LettoreZip& zip = l.zip;
    const LimitiFoglio& limiti = l.limiti;
    // An encrypted file is refused before content.xml is read.
    if (OdsCifrato(l)) return MessaggioProtetto();
    const QString parte = QStringLiteral("content.xml");
    if (!zip.Contiene(parte))
        return QStringLiteral("Il file non è un foglio ODS: manca il contenuto.");
    // The settings are read only when no sheet was asked for.
    const QString attiva = indice == FoglioPredefinito ? TabellaAttiva(l) : QString();
    QByteArray dati;
    if (QString e = zip.Leggi(parte, limiti.byteDecompressi, dati); !e.isEmpty()) return e;
    // Without a sheet asked for, the first visible one is read, until the active one shows.
    const bool predefinito = indice == FoglioPredefinito;
    bool scelto = false;
    // A Raccolta is made for each table chosen, counting from zero against the fresh esito.foglio
    // it fills.
    std::optional<Raccolta> raccolta;
    QSet<QString> stiliNascosti;
    QString stile;
    LettoreXml lx(dati, limiti, l.elementi);
    QXmlStreamReader& x = lx.x;
    int tabella = -1;
    bool inTabella = false, letta = false;
    qint64 numeroRiga = 0;
    while (lx.Avanza()) {
        if (x.isEndElement() && E(x, kNsTable, u"table")) {
            inTabella = false;
            continue;
        }
        if (!x.isStartElement()) continue;
        // A sheet's style says whether it is shown.
        if (E(x, kNsStyle, u"style")) {
            // Only a style of family table names a sheet style; any other family clears stile, so
            // its table-properties cannot hide a sheet.
            stile = x.attributes().value(kNsStyle, QLatin1String("family")) == u"table"
                        ? x.attributes().value(kNsStyle, QLatin1String("name")).toString()
                        : QString();
            continue;
        }
        if (E(x, kNsStyle, u"table-properties") && !stile.isEmpty()) {
            // display="false" hides a sheet; at most 4096 such styles are kept.
            if (x.attributes().value(kNsTable, QLatin1String("display")) == u"false" &&
                stiliNascosti.size() < 4096)
                stiliNascosti.insert(stile);
            continue;
        }
        if (E(x, kNsTable, u"table")) {
            // A table opening inside another is skipped whole and is not a sheet.
            if (inTabella) {
                lx.Salta();
                continue;
            }
            inTabella = true;
            ++tabella;
            if (tabella >= 4096) {
                lx.Rifiuta(QStringLiteral("Il file ha più di 4096 fogli: non è un elenco di "
                                          "proprietari."));
                break;
            }
            const auto a = x.attributes();
            esito.fogli << Breve(a.value(kNsTable, QLatin1String("name")));
            const bool nascosto =
                stiliNascosti.contains(a.value(kNsTable, QLatin1String("style-name")).toString());
            esito.nascosti << nascosto;
            // Without a sheet asked for, the first visible table is read, and a later visible one
            // named as the active one replaces it, result and counts starting over: with A hidden,
            // B and C, and ActiveTable "C", A is skipped, B read, then C read in its place. With a
            // sheet asked for, only the table at that index is read.
            letta = predefinito ? !nascosto && (!scelto || esito.fogli.constLast() == attiva)
                                : tabella == indice;
            if (letta) {
                scelto = true;
                esito.indice = tabella;
                esito.foglio = Foglio{};
                esito.foglio.nome = esito.fogli.constLast();
                raccolta.emplace(esito.foglio, limiti);
            }
            // Row numbers start again in each table.
            numeroRiga = 0;
            continue;
        }
        // Rows inside row groups or header rows are reached too, since those wrappers are not
        // skipped.
        if (!inTabella || !E(x, kNsTable, u"table-row")) continue;
        // Rows of a table not being read are skipped, though their elements still spend the
        // budget.
        if (!letta) {
            lx.Salta();
            continue;
        }
        // A repeated row is read once and kept that many times: at numeroRiga 4 with 3 repetitions
        // the rows are 5, 6 and 7 and numeroRiga becomes 7. A repeated empty row is dropped by
        // Aggiungi, but still moves numeroRiga on.
        const qint64 righe = Ripetizioni(x.attributes(), "number-rows-repeated");
        RigaFoglio riga;
        riga.numero = int(std::min<qint64>(numeroRiga + 1, INT_MAX));
        qint64 colonna = 0;
        const int fine = lx.Profondita() - 1;
        while (lx.Avanza() && lx.Profondita() > fine) {
            if (!x.isStartElement()) continue;
            // Only cells, covered ones included, take columns; anything else in the row is
            // skipped.
            if (!E(x, kNsTable, u"table-cell") && !E(x, kNsTable, u"covered-table-cell")) {
                lx.Salta();
                continue;
            }
            const auto a = x.attributes();
            const qint64 colonne = Ripetizioni(a, "number-columns-repeated");
            const qint64 righeUnite = Ripetizioni(a, "number-rows-spanned");
            const qint64 colonneUnite = Ripetizioni(a, "number-columns-spanned");
            // A cell spanning rows or columns records the area from its own position: at row 2,
            // column 1, spanning 2 rows and 3 columns, it covers rows 2 to 3 and columns 1 to 3,
            // the last clamped to the limit; an area starting past the limit is not recorded.
            if ((righeUnite > 1 || colonneUnite > 1) && colonna < limiti.colonne)
                if (QString e = raccolta->Unisci(
                        {riga.numero, int(std::min<qint64>(riga.numero + righeUnite - 1, INT_MAX)),
                         int(colonna),
                         int(std::min<qint64>(colonna + colonneUnite - 1, limiti.colonne - 1))});
                    !e.isEmpty())
                    return e;
            const QStringView tipo = a.value(kNsOffice, QLatin1String("value-type"));
            CellaFoglio cella;
            cella.formula = a.hasAttribute(kNsTable, QLatin1String("formula"));
            // Numeric types take office:value, not the paragraphs shown: the text is that value as
            // written and the paragraphs are skipped. A value that is not a finite number leaves
            // the cell without text.
            if (tipo == u"float" || tipo == u"percentage" || tipo == u"currency") {
                bool ok = false;
                const QStringView numero = a.value(kNsOffice, QLatin1String("value"));
                const double v = numero.toDouble(&ok);
                if (ok && std::isfinite(v)) {
                    cella.numero = v;
                    cella.testo = numero.toString();
                }
                lx.Salta();
            } else if (tipo == u"boolean") {
                cella.testo = a.value(kNsOffice, QLatin1String("boolean-value")) == u"true"
                                  ? QStringLiteral("VERO")
                                  : QStringLiteral("FALSO");
                lx.Salta();
            } else {
                // Any other type, strings and dates included, takes the text of the paragraphs.
                cella.testo = TestoCellaOds(lx, limiti);
            }
            if (lx.Fallito()) break;
            if (!cella.Vuota()) {
                // A repeated run with data must fit within the columns; runs of empty cells, often
                // thousands at a row's end, only move colonna on.
                if (colonna + colonne > limiti.colonne) return raccolta->TroppeColonne();
                // Each copy is a separate cell, its text counted only for the first.
                for (qint64 k = 0; k < colonne; ++k)
                    if (QString e =
                            raccolta->Imposta(riga, colonna + k, CellaFoglio(cella), k == 0);
                        !e.isEmpty())
                        return e;
            }
            colonna += colonne;
        }
        // A failure inside the row ends the table loop; the error is returned below.
        if (lx.Fallito()) break;
        if (QString e = raccolta->Aggiungi(std::move(riga), righe); !e.isEmpty()) return e;
        numeroRiga += righe;
    }
    if (lx.Fallito()) return lx.Errore(parte);
    if (predefinito && !scelto && tabella >= 0) {
        // Every sheet hidden: the first, read again.
        esito = EsitoFoglio{};
        // The element count in l is not reset, so the second reading spends from what the first
        // one left.
        return LeggiOds(l, 0, esito);
    }
    // With no sheet asked for, only a file without tables is refused here; otherwise the index
    // must run from 0 to the last table found. A negative index is shown as sheet 1.
    if (predefinito ? tabella < 0 : indice < 0 || indice > tabella)
        return FoglioMancante(std::max(indice, 0), tabella + 1);
    return {};
}

// ---- Writing ----

// XML cannot hold most control characters: they become blanks.
QString PerXml(const QString& t) {
    // Characters below U+0020 become blanks, CR included; tab and line feed are kept.
    QString r = t;
    for (QChar& c : r)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return r;
}

// A number shown with four decimals when its text has decimals ("84,5000"), as an integer
// otherwise (a position).
bool ConDecimali(const CellaFoglio& c) {
    // Only the text decides: "84,5000" and "84.5" get four decimals, "12" gets none.
    return c.testo.contains(QLatin1Char(',')) || c.testo.contains(QLatin1Char('.'));
}

// Spreadsheets refuse a sheet's name with "[ ] * ? / \ :", one longer than 31 characters or
// one that begins or ends with an apostrophe.
QString NomeFoglioAmmesso(const QString& nome) {
    // Brackets become parentheses, the other forbidden characters and the tab or LF that PerXml
    // keeps become '-'; leading apostrophes go, the name is cut to 31 UTF-16 units without
    // splitting a pair, and trailing apostrophes go. "'Elenco [nord]: A/B'" gives "Elenco (nord)-
    // A-B"; a name left empty becomes Foglio1.
    QString n = PerXml(nome);
    for (QChar& c : n) {
        if (c == QLatin1Char('['))
            c = QLatin1Char('(');
        else if (c == QLatin1Char(']'))
            c = QLatin1Char(')');
        else if (QStringLiteral("*?/\\:").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('-');
    }
    n = n.trimmed();
    while (n.startsWith(QLatin1Char('\'')))
        n.remove(0, 1);
    n = n.left(31);
    if (!n.isEmpty() && n.back().isHighSurrogate()) n.chop(1);
    while (n.endsWith(QLatin1Char('\'')))
        n.chop(1);
    return n.trimmed().isEmpty() ? QStringLiteral("Foglio1") : n.trimmed();
}

// Characters of the longest text of each column, for its width.
std::vector<int> Larghezze(const Foglio& f) {
    // One width per column of f.colonne: longest text plus 2, kept between 6 and 60, so an empty
    // column is 6 wide, a 10-character one 12 and a 100-character one 60.
    std::vector<int> l(size_t(f.colonne), 0);
    for (const RigaFoglio& r : f.righe)
        for (size_t c = 0; c < r.celle.size() && c < l.size(); ++c)
            l[c] = std::max(l[c], int(r.celle[c].testo.size()));
    for (int& n : l)
        n = std::clamp(n + 2, 6, 60);
    return l;
}

QByteArray ScriviCsv(const Foglio& f) {
    // Writes ';'-separated records with CRLF, in UTF-8 with a BOM. A gap in row numbers becomes
    // blank lines so that each row lands on its numero: rows 1 and 4 give row 1, two empty lines,
    // then row 4. Every cell of a row is written, empty ones as empty fields, so columns keep
    // their places.
    QString t;
    int numero = 1;
    for (const RigaFoglio& r : f.righe) {
        for (; numero < r.numero; ++numero)
            t += QStringLiteral("\r\n");
        QStringList campi;
        for (const CellaFoglio& c : r.celle) {
            QString v = c.testo;
            // A text a spreadsheet would take for a formula is kept a text.
            if (!c.numero && !v.isEmpty() && QStringLiteral("=+-@\t\r").contains(v.front()))
                v.prepend(QLatin1Char('\''));
            // Quoting is needed only for the separator, quotes, line breaks and edge blanks;
            // commas need none, ';' being the separator. Inner quotes are doubled, so a"b is
            // written "a""b".
            const bool virgolette = v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('"')) ||
                                    v.contains(QLatin1Char('\n')) ||
                                    v.contains(QLatin1Char('\r')) ||
                                    v.startsWith(QLatin1Char(' ')) || v.endsWith(QLatin1Char(' '));
            if (virgolette) {
                v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                v = QLatin1Char('"') + v + QLatin1Char('"');
            }
            campi << v;
        }
        t += campi.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        numero = r.numero + 1;
    }
    return QByteArray("\xEF\xBB\xBF") + t.toUtf8();
}

QByteArray DocumentoXml(const std::function<void(QXmlStreamWriter&)>& corpo) {
    // Wraps the elements corpo writes in an XML declaration marked standalone.
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    corpo(w);
    w.writeEndDocument();
    return b;
}

QByteArray ScriviXlsx(const Foglio& f) {
    // Builds the smallest XLSX a spreadsheet opens: content types, the root relation to the
    // workbook, a workbook of one sheet, the workbook's relations to the sheet and the styles, the
    // styles and the sheet itself, all put into one zip by ScriviZip.
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString nsRel =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    const QString nsPkg =
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    const QString tipi = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "</Types>");
    auto relazioni = [&](const std::vector<std::array<QString, 3>>& voci) {
        return DocumentoXml([&](QXmlStreamWriter& w) {
            w.writeDefaultNamespace(nsPkg);
            w.writeStartElement(nsPkg, QStringLiteral("Relationships"));
            for (const auto& [id, tipo, destinazione] : voci) {
                w.writeStartElement(nsPkg, QStringLiteral("Relationship"));
                w.writeAttribute(QStringLiteral("Id"), id);
                // Type is the relationships namespace plus the kind, as
                // .../relationships/worksheet.
                w.writeAttribute(QStringLiteral("Type"), nsRel + QLatin1Char('/') + tipo);
                w.writeAttribute(QStringLiteral("Target"), destinazione);
                w.writeEndElement();
            }
            w.writeEndElement();
        });
    };
    const QByteArray cartella = DocumentoXml([&](QXmlStreamWriter& w) {
        w.writeDefaultNamespace(ns);
        w.writeNamespace(nsRel, QStringLiteral("r"));
        w.writeStartElement(ns, QStringLiteral("workbook"));
        w.writeStartElement(ns, QStringLiteral("sheets"));
        w.writeStartElement(ns, QStringLiteral("sheet"));
        w.writeAttribute(QStringLiteral("name"), NomeFoglioAmmesso(f.nome));
        w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
        w.writeAttribute(nsRel, QStringLiteral("id"), QStringLiteral("rId1"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    });
    // Style 1: numbers with four decimals.
    const QString stili = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0.0000\"/></numFmts>"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
        "</borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
        "borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
        "xfId=\"0\"/><xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
        "applyNumberFormat=\"1\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
        "</cellStyles></styleSheet>");
    const QByteArray foglio = DocumentoXml([&](QXmlStreamWriter& w) {
        w.writeDefaultNamespace(ns);
        w.writeStartElement(ns, QStringLiteral("worksheet"));
        // Each column gets a fixed width from Larghezze.
        if (f.colonne > 0) {
            w.writeStartElement(ns, QStringLiteral("cols"));
            const std::vector<int> l = Larghezze(f);
            for (int c = 0; c < f.colonne; ++c) {
                w.writeStartElement(ns, QStringLiteral("col"));
                w.writeAttribute(QStringLiteral("min"), QString::number(c + 1));
                w.writeAttribute(QStringLiteral("max"), QString::number(c + 1));
                w.writeAttribute(QStringLiteral("width"), QString::number(l[size_t(c)]));
                w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeStartElement(ns, QStringLiteral("sheetData"));
        for (const RigaFoglio& r : f.righe) {
            w.writeStartElement(ns, QStringLiteral("row"));
            // Rows keep their numbers; the rows between them are simply absent.
            w.writeAttribute(QStringLiteral("r"), QString::number(r.numero));
            for (size_t c = 0; c < r.celle.size(); ++c) {
                const CellaFoglio& cella = r.celle[c];
                // Empty cells are left out; the r of the others keeps their place, column 27 of
                // row 12 being AB12.
                if (cella.Vuota()) continue;
                w.writeStartElement(ns, QStringLiteral("c"));
                w.writeAttribute(QStringLiteral("r"),
                                 NomeColonna(int(c)) + QString::number(r.numero));
                // Numbers are written plainly by TestoNumero, with style 1 when their text had
                // decimals; text goes inline, so no shared-strings part is needed.
                if (cella.numero) {
                    if (ConDecimali(cella))
                        w.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
                    w.writeTextElement(ns, QStringLiteral("v"), TestoNumero(*cella.numero));
                } else {
                    w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                    w.writeStartElement(ns, QStringLiteral("is"));
                    w.writeStartElement(ns, QStringLiteral("t"));
                    const QString t = PerXml(cella.testo);
                    // Leading or trailing blanks need xml:space="preserve", or readers may drop
                    // them.
                    if (t != t.trimmed())
                        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                    w.writeCharacters(t);
                    w.writeEndElement();
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    });
    return ScriviZip({{QStringLiteral("[Content_Types].xml"), tipi.toUtf8()},
                      {QStringLiteral("_rels/.rels"),
                       relazioni({{QStringLiteral("rId1"), QStringLiteral("officeDocument"),
                                   QStringLiteral("xl/workbook.xml")}})},
                      {QStringLiteral("xl/workbook.xml"), cartella},
                      {QStringLiteral("xl/_rels/workbook.xml.rels"),
                       relazioni({{QStringLiteral("rId1"), QStringLiteral("worksheet"),
                                   QStringLiteral("worksheets/sheet1.xml")},
                                  {QStringLiteral("rId2"), QStringLiteral("styles"),
                                   QStringLiteral("styles.xml")}})},
                      {QStringLiteral("xl/styles.xml"), stili.toUtf8()},
                      {QStringLiteral("xl/worksheets/sheet1.xml"), foglio}},
                     false);
}

// ODF folds runs of blanks: the second and later of a run, and a leading one, go as <text:s>.
void TestoOds(QXmlStreamWriter& w, const QString& ns, const QString& testo) {
    // "a  b" goes as "a ", <text:s/>, "b", the first blank after text kept plainly; "  x" goes as
    // <text:s text:c="2"/> and "x". Tabs and line feeds become <text:tab/> and <text:line-break/>,
    // and a blank right after one of them counts as leading.
    QString pezzo;
    int spazi = 0;
    auto scriviSpazi = [&] {
        if (spazi == 0) return;
        if (!pezzo.isEmpty()) w.writeCharacters(pezzo);
        pezzo.clear();
        w.writeStartElement(ns, QStringLiteral("s"));
        if (spazi > 1) w.writeAttribute(ns, QStringLiteral("c"), QString::number(spazi));
        w.writeEndElement();
        spazi = 0;
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == QLatin1Char(' ')) {
            const bool primoDopoTesto = i > 0 && testo.at(i - 1) != QLatin1Char(' ') &&
                                        testo.at(i - 1) != QLatin1Char('\t') &&
                                        testo.at(i - 1) != QLatin1Char('\n');
            if (primoDopoTesto && spazi == 0)
                pezzo += c;
            else
                ++spazi;
            continue;
        }
        scriviSpazi();
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (!pezzo.isEmpty()) w.writeCharacters(pezzo);
            pezzo.clear();
            w.writeEmptyElement(ns, c == QLatin1Char('\t') ? QStringLiteral("tab")
                                                           : QStringLiteral("line-break"));
        } else {
            pezzo += c;
        }
    }
    scriviSpazi();
    if (!pezzo.isEmpty()) w.writeCharacters(pezzo);
}

QByteArray ScriviOds(const Foglio& f) {
    // Writes the least package ODF needs: mimetype first, the manifest listing the root and
    // content.xml, and content.xml with one table. Number cells carry value-type float and their
    // value, with style ce1 when they show decimals, and every non-empty cell also carries its
    // text in a paragraph.
    const QString& nsOffice = kNsOffice;
    const QString& nsTable = kNsTable;
    const QString& nsText = kNsText;
    const QString nsStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    const QString nsNumber = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
    const QString nsFo =
        QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
    const QString nsManifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    const QString mime = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");

    const QByteArray manifesto = DocumentoXml([&](QXmlStreamWriter& w) {
        w.writeNamespace(nsManifest, QStringLiteral("manifest"));
        w.writeStartElement(nsManifest, QStringLiteral("manifest"));
        w.writeAttribute(nsManifest, QStringLiteral("version"), QStringLiteral("1.2"));
        for (const auto& [percorso, tipo] :
             {std::pair{QStringLiteral("/"), mime},
              std::pair{QStringLiteral("content.xml"), QStringLiteral("text/xml")}}) {
            w.writeStartElement(nsManifest, QStringLiteral("file-entry"));
            w.writeAttribute(nsManifest, QStringLiteral("full-path"), percorso);
            if (percorso == u"/")
                w.writeAttribute(nsManifest, QStringLiteral("version"), QStringLiteral("1.2"));
            w.writeAttribute(nsManifest, QStringLiteral("media-type"), tipo);
            w.writeEndElement();
        }
        w.writeEndElement();
    });
    const QByteArray contenuto = DocumentoXml([&](QXmlStreamWriter& w) {
        w.writeNamespace(nsOffice, QStringLiteral("office"));
        w.writeNamespace(nsTable, QStringLiteral("table"));
        w.writeNamespace(nsText, QStringLiteral("text"));
        w.writeNamespace(nsStyle, QStringLiteral("style"));
        w.writeNamespace(nsNumber, QStringLiteral("number"));
        w.writeNamespace(nsFo, QStringLiteral("fo"));
        w.writeStartElement(nsOffice, QStringLiteral("document-content"));
        w.writeAttribute(nsOffice, QStringLiteral("version"), QStringLiteral("1.2"));
        w.writeStartElement(nsOffice, QStringLiteral("automatic-styles"));
        // N1 shows four decimals and at least one integer digit, and ce1 applies it; each column's
        // width is Larghezze's characters times 0.22 cm, so 12 gives 2.64cm.
        w.writeStartElement(nsNumber, QStringLiteral("number-style"));
        w.writeAttribute(nsStyle, QStringLiteral("name"), QStringLiteral("N1"));
        w.writeStartElement(nsNumber, QStringLiteral("number"));
        w.writeAttribute(nsNumber, QStringLiteral("decimal-places"), QStringLiteral("4"));
        w.writeAttribute(nsNumber, QStringLiteral("min-decimal-places"), QStringLiteral("4"));
        w.writeAttribute(nsNumber, QStringLiteral("min-integer-digits"), QStringLiteral("1"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(nsStyle, QStringLiteral("style"));
        w.writeAttribute(nsStyle, QStringLiteral("name"), QStringLiteral("ce1"));
        w.writeAttribute(nsStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
        w.writeAttribute(nsStyle, QStringLiteral("data-style-name"), QStringLiteral("N1"));
        w.writeEndElement();
        const std::vector<int> l = Larghezze(f);
        for (int c = 0; c < f.colonne; ++c) {
            w.writeStartElement(nsStyle, QStringLiteral("style"));
            w.writeAttribute(nsStyle, QStringLiteral("name"), QStringLiteral("co%1").arg(c + 1));
            w.writeAttribute(nsStyle, QStringLiteral("family"), QStringLiteral("table-column"));
            w.writeStartElement(nsStyle, QStringLiteral("table-column-properties"));
            w.writeAttribute(nsStyle, QStringLiteral("column-width"),
                             QStringLiteral("%1cm").arg(l[size_t(c)] * 0.22, 0, 'f', 2));
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeStartElement(nsOffice, QStringLiteral("body"));
        w.writeStartElement(nsOffice, QStringLiteral("spreadsheet"));
        w.writeStartElement(nsTable, QStringLiteral("table"));
        w.writeAttribute(nsTable, QStringLiteral("name"), NomeFoglioAmmesso(f.nome));
        for (int c = 0; c < f.colonne; ++c) {
            w.writeStartElement(nsTable, QStringLiteral("table-column"));
            w.writeAttribute(nsTable, QStringLiteral("style-name"),
                             QStringLiteral("co%1").arg(c + 1));
            w.writeEndElement();
        }
        int numero = 1;
        for (const RigaFoglio& r : f.righe) {
            // A gap in row numbers is filled with one empty row repeated: after row 1, a row
            // numbered 4 is preceded by one empty row repeated 2 times.
            if (r.numero > numero) {
                w.writeStartElement(nsTable, QStringLiteral("table-row"));
                if (r.numero - numero > 1)
                    w.writeAttribute(nsTable, QStringLiteral("number-rows-repeated"),
                                     QString::number(r.numero - numero));
                w.writeEmptyElement(nsTable, QStringLiteral("table-cell"));
                w.writeEndElement();
            }
            w.writeStartElement(nsTable, QStringLiteral("table-row"));
            for (const CellaFoglio& cella : r.celle) {
                // Empty cells are written empty so that later cells keep their columns.
                if (cella.Vuota()) {
                    w.writeEmptyElement(nsTable, QStringLiteral("table-cell"));
                    continue;
                }
                w.writeStartElement(nsTable, QStringLiteral("table-cell"));
                if (cella.numero) {
                    if (ConDecimali(cella))
                        w.writeAttribute(nsTable, QStringLiteral("style-name"),
                                         QStringLiteral("ce1"));
                    w.writeAttribute(nsOffice, QStringLiteral("value-type"),
                                     QStringLiteral("float"));
                    w.writeAttribute(nsOffice, QStringLiteral("value"), TestoNumero(*cella.numero));
                } else {
                    w.writeAttribute(nsOffice, QStringLiteral("value-type"),
                                     QStringLiteral("string"));
                }
                w.writeStartElement(nsText, QStringLiteral("p"));
                TestoOds(w, nsText, PerXml(cella.testo));
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
            numero = r.numero + 1;
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    });
    return ScriviZip({{QStringLiteral("mimetype"), mime.toLatin1()},
                      {QStringLiteral("META-INF/manifest.xml"), manifesto},
                      {QStringLiteral("content.xml"), contenuto}},
                     true);
}

} // namespace

QString NomeColonna(int c) {
    // Bijective base 26 from column 0: 0 gives A, 25 Z, 26 AA. For 27, c becomes 28, 27 % 26 gives
    // B, c becomes 1, then 0 gives A, so AB.
    QString n;
    for (++c; c > 0; c = (c - 1) / 26)
        n.prepend(QChar(u'A' + (c - 1) % 26));
    return n;
}

FormatoFoglio FormatoDaNomeFile(const QString& percorso) {
    // Only the last suffix counts, in any case: "elenco.TSV" is CSV, read with the separator found
    // in it, and "elenco.xls" is unknown.
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == u"csv" || estensione == u"txt" || estensione == u"tsv")
        return FormatoFoglio::Csv;
    if (estensione == u"xlsx") return FormatoFoglio::Xlsx;
    if (estensione == u"ods") return FormatoFoglio::Ods;
    return FormatoFoglio::Sconosciuto;
}

bool EstensioneDaScrivere(const QString& percorso) {
    // Only these three can be written; .txt and .tsv are read but not written.
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    return estensione == u"csv" || estensione == u"xlsx" || estensione == u"ods";
}

QString Citazione(const QString& testo, int massimo) {
    // Control characters and U+2028/U+2029 become blanks and runs of blanks collapse; a text
    // longer than massimo is then cut and gets an ellipsis. Only massimo + 1 characters are
    // examined, whatever the text's length. With massimo 5, "Condominio" gives "Condo…" in quotes;
    // with 20, "Rossi\nMario" gives "Rossi Mario".
    QString t = testo.left(massimo + 1);
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029))
            c = QLatin1Char(' ');
    t = t.simplified();
    // The ellipsis follows the original length, so it is added even when collapsing blanks left
    // the text under massimo.
    if (testo.size() > massimo) {
        t.truncate(massimo);
        // Not between the two halves of a pair.
        if (!t.isEmpty() && t.back().isHighSurrogate()) t.chop(1);
        t += QChar(0x2026);
    }
    return QLatin1Char('"') + t + QLatin1Char('"');
}

namespace {

QString SoloAmmessi() {
    return QStringLiteral("Sono ammessi soltanto file .csv, .txt, .tsv, .xlsx e .ods.");
}

// What a file that is not a zip may be: an encrypted XLSX (an OLE compound file holding an
// "EncryptionInfo" stream) or a workbook of the old Excel format.
QString NonZip(const QByteArray& contenuto, FormatoFoglio formato) {
    static const QByteArray kComposto("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // A file starting with the compound-file signature is searched for the name of the encryption
    // stream.
    if (contenuto.startsWith(kComposto)) {
        // The name as the compound file stores it, in UTF-16LE: each character followed by a zero
        // byte.
        static const QByteArray kCifratura = [] {
            QByteArray b;
            for (char c : QByteArrayView("EncryptionInfo"))
                b.append(c).append('\0');
            return b;
        }();
        if (contenuto.contains(kCifratura)) return MessaggioProtetto();
        return QStringLiteral("Il file è nel vecchio formato di Excel (.xls): salvarlo come "
                              ".xlsx e riprovare.");
    }
    return QStringLiteral("Il file non è un foglio %1: il suo contenitore zip è illeggibile.")
        .arg(formato == FormatoFoglio::Xlsx ? QStringLiteral("XLSX") : QStringLiteral("ODS"));
}

} // namespace

EsitoFoglio LeggiFoglio(const QByteArray& contenuto, FormatoFoglio formato, int indice,
                        const LimitiFoglio& limiti, const QString& nomeCsv) {
    EsitoFoglio esito;
    if (contenuto.size() > limiti.byteFile) {
        esito.errore = TroppoGrande(limiti.byteFile);
        return esito;
    }
    switch (formato) {
    case FormatoFoglio::Csv:
        if (indice > 0 || indice < FoglioPredefinito) {
            esito.errore = FoglioMancante(indice, 1);
            return esito;
        }
        return LeggiCsv(contenuto, limiti, nomeCsv);
    case FormatoFoglio::Xlsx:
    case FormatoFoglio::Ods: {
        LettoreZip zip(contenuto);
        if (!zip.Aperto()) {
            esito.errore = NonZip(contenuto, formato);
            return esito;
        }
        Lettura lettura{zip, limiti};
        esito.errore = formato == FormatoFoglio::Xlsx ? LeggiXlsx(lettura, indice, esito)
                                                      : LeggiOds(lettura, indice, esito);
        if (!esito.ok()) esito.foglio = Foglio{};
        return esito;
    }
    case FormatoFoglio::Sconosciuto:
        break;
    }
    esito.errore = SoloAmmessi();
    return esito;
}

EsitoFoglio LeggiFileFoglio(const QString& percorso, int indice, const LimitiFoglio& limiti) {
    // An unknown extension is refused through LeggiFoglio's message without opening the file. The
    // size on disk is checked before reading; a CSV is then streamed from the file itself, named
    // after the file without its last suffix ("elenco.2.csv" gives "elenco.2").
    EsitoFoglio esito;
    const FormatoFoglio formato = FormatoDaNomeFile(percorso);
    if (formato == FormatoFoglio::Sconosciuto) return LeggiFoglio({}, formato);
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        esito.errore = QStringLiteral("Il file %1 non si può aprire.").arg(percorso);
        return esito;
    }
    if (file.size() > limiti.byteFile) {
        esito.errore = TroppoGrande(limiti.byteFile);
        return esito;
    }
    const QString nome = QFileInfo(percorso).completeBaseName();
    // A CSV is read in pieces: a refusal early in a large file costs only what was read.
    if (formato == FormatoFoglio::Csv) {
        if (indice > 0 || indice < FoglioPredefinito) {
            esito.errore = FoglioMancante(indice, 1);
            return esito;
        }
        return LeggiCsvDa(file, limiti, nome);
    }
    // At most byteFile + 1 bytes: a file grown past the limit since the size check still fails
    // LeggiFoglio's check.
    const QByteArray contenuto = file.read(limiti.byteFile + 1);
    return LeggiFoglio(contenuto, formato, indice, limiti, nome);
}

QByteArray ScriviFoglio(const Foglio& foglio, FormatoFoglio formato) {
    // An unknown format gives empty bytes.
    switch (formato) {
    case FormatoFoglio::Csv:
        return ScriviCsv(foglio);
    case FormatoFoglio::Xlsx:
        return ScriviXlsx(foglio);
    case FormatoFoglio::Ods:
        return ScriviOds(foglio);
    case FormatoFoglio::Sconosciuto:
        break;
    }
    return {};
}
