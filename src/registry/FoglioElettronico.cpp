#include "FoglioElettronico.h"

#include "FoglioZip.h"
#include "Testo1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>

namespace {

const QLocale kItaliano(QLocale::Italian, QLocale::Italy);

// ---- Gathering rows within the limits ----

// Numbers as the writers put them: plain, with a point, at most 15 significant digits.
QString TestoNumero(double v) {
    return QString::number(v, 'g', 15);
}

class Raccolta {
  public:
    Raccolta(Foglio& foglio, const LimitiFoglio& limiti) : f_(foglio), l_(limiti) {}

    // A cell of the row being read; empty cells take no room.
    QString Imposta(RigaFoglio& riga, qint64 colonna, CellaFoglio&& cella) const {
        if (cella.Vuota()) return {};
        if (colonna >= l_.colonne) return TroppeColonne();
        if (riga.celle.size() <= size_t(colonna)) riga.celle.resize(size_t(colonna) + 1);
        riga.celle[size_t(colonna)] = std::move(cella);
        return {};
    }
    // Keeps the row when it holds data, `volte` times (a repeated row of ODS).
    QString Aggiungi(RigaFoglio&& riga, qint64 volte = 1) {
        if (riga.celle.empty()) return {};
        if (qint64(f_.righe.size()) + volte > l_.righe)
            return QStringLiteral("Il foglio ha più di %1 righe con dati: troppe per un elenco "
                                  "di proprietari.")
                .arg(kItaliano.toString(l_.righe));
        f_.colonne = std::max(f_.colonne, int(riga.celle.size()));
        for (qint64 k = 1; k < volte; ++k) {
            f_.righe.push_back(riga);
            f_.righe.back().numero = int(std::min<qint64>(qint64(riga.numero) + k - 1, INT_MAX));
        }
        if (volte > 1)
            riga.numero = int(std::min<qint64>(qint64(riga.numero) + volte - 1, INT_MAX));
        f_.righe.push_back(std::move(riga));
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
};

QString TroppoGrande(qint64 limite) {
    return QStringLiteral("Il file supera i %1 MB: è troppo grande per un elenco di proprietari.")
        .arg(limite >> 20);
}

QString FoglioMancante(int indice, int quanti) {
    return QStringLiteral("Il foglio %1 non esiste: il file ne ha %2.").arg(indice + 1).arg(quanti);
}

// ---- CSV ----

QString TestoCsv(const QByteArray& b) {
    if (b.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(b.mid(3));
    if (b.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringConverter::Utf16LE);
        return d(b.mid(2));
    }
    if (b.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringConverter::Utf16BE);
        return d(b.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString t = utf8(b);
    if (!utf8.hasError()) return t;
    // Not UTF-8: what the office programs of this country write otherwise.
    return DaCp1252(b);
}

// The fields of each of the first records with this separator (quotes respected).
std::vector<int> CampiPerRecord(const QString& t, QChar sep, int quanti) {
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
            if (!vuoto) campi.push_back(n);
            n = 1;
            inizioCampo = true;
            vuoto = true;
        } else {
            inizioCampo = false;
            vuoto = false;
        }
    }
    if (!vuoto && int(campi.size()) < quanti) campi.push_back(n);
    return campi;
}

// The separator that splits the first records into the same number (above one) of fields
// most often. On a tie ";" and tab come before ",", which Italian numbers also hold.
QChar SeparatoreCsv(const QString& t) {
    QChar migliore = QLatin1Char(';');
    int punteggioMigliore = 0;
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

} // namespace

EsitoFoglio LeggiCsv(const QByteArray& contenuto, const LimitiFoglio& limiti, const QString& nome) {
    EsitoFoglio esito;
    esito.foglio.nome = nome;
    esito.fogli << nome;
    Raccolta raccolta(esito.foglio, limiti);
    const QString t = TestoCsv(contenuto);
    const QChar sep = SeparatoreCsv(t);

    RigaFoglio riga;
    QString campo;
    qint64 colonna = 0;
    int linea = 1, inizioVirgolette = 0;
    bool virgolette = false, inizioCampo = true;
    riga.numero = 1;
    auto chiudiCampo = [&]() -> QString {
        QString errore = raccolta.Imposta(riga, colonna, CellaFoglio{campo, std::nullopt});
        campo.clear();
        ++colonna;
        inizioCampo = true;
        return errore;
    };
    auto chiudiRiga = [&]() -> QString {
        QString errore = chiudiCampo();
        if (errore.isEmpty()) errore = raccolta.Aggiungi(std::move(riga));
        riga = RigaFoglio{};
        colonna = 0;
        return errore;
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (virgolette) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < t.size() && t.at(i + 1) == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    virgolette = false;
                }
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                campo += QLatin1Char('\n');
                ++linea;
            } else {
                campo += c;
            }
            continue;
        }
        QString errore;
        if (c == QLatin1Char('"') && inizioCampo) {
            virgolette = true;
            inizioVirgolette = linea;
            inizioCampo = false;
        } else if (c == sep) {
            errore = chiudiCampo();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n')) ++i;
            errore = chiudiRiga();
            ++linea;
            riga.numero = linea;
        } else {
            campo += c;
            inizioCampo = false;
        }
        if (!errore.isEmpty()) {
            esito.errore = errore;
            return esito;
        }
    }
    if (virgolette) {
        esito.errore = QStringLiteral("Il file CSV ha virgolette non chiuse: il campo aperto alla "
                                      "riga %1 non finisce.")
                           .arg(inizioVirgolette);
        return esito;
    }
    esito.errore = chiudiRiga();
    return esito;
}

namespace {

// ---- XML parts of XLSX and ODS ----

QString XmlGuasto(const QString& parte, const QXmlStreamReader& x) {
    return QStringLiteral("Il file è danneggiato: la parte %1 non è XML valido (riga %2).")
        .arg(parte)
        .arg(x.lineNumber());
}

// Reads the next token; a document type declaration is refused (its entities could expand
// without end).
bool Avanza(QXmlStreamReader& x) {
    x.readNext();
    if (x.tokenType() == QXmlStreamReader::DTD) {
        x.raiseError(QStringLiteral("DTD"));
        return false;
    }
    return !x.atEnd() && !x.hasError();
}

struct Relazione {
    QString tipo;
    QString destinazione; // path inside the zip
};

// "xl/worksheets/../sharedStrings.xml" from the folder of the part that points to it.
QString Risolvi(const QString& cartella, const QString& destinazione) {
    if (destinazione.startsWith(QLatin1Char('/'))) return QDir::cleanPath(destinazione.mid(1));
    return QDir::cleanPath(cartella.isEmpty() ? destinazione
                                              : cartella + QLatin1Char('/') + destinazione);
}

QString CartellaDi(const QString& parte) {
    const qsizetype barra = parte.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : parte.left(barra);
}

QString LeggiRelazioni(LettoreZip& zip, const QString& parte, qint64 limite,
                       QHash<QString, Relazione>& relazioni) {
    const QString cartella = CartellaDi(parte);
    const QString file = parte.mid(cartella.isEmpty() ? 0 : cartella.size() + 1);
    const QString nomeRel = (cartella.isEmpty() ? QString() : cartella + QLatin1Char('/')) +
                            QStringLiteral("_rels/") + file + QStringLiteral(".rels");
    if (!zip.Contiene(nomeRel)) return {};
    QByteArray dati;
    if (QString e = zip.Leggi(nomeRel, limite, dati); !e.isEmpty()) return e;
    QXmlStreamReader x(dati);
    while (Avanza(x)) {
        if (x.isStartElement() && x.name() == u"Relationship") {
            const auto a = x.attributes();
            if (a.value(QLatin1String("TargetMode")) == u"External") continue;
            relazioni.insert(a.value(QLatin1String("Id")).toString(),
                             {a.value(QLatin1String("Type")).toString(),
                              Risolvi(cartella, a.value(QLatin1String("Target")).toString())});
        }
    }
    if (x.hasError()) return XmlGuasto(nomeRel, x);
    return {};
}

// Excel writes control characters as _xHHHH_.
QString DecodificaOoxml(QString t) {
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
    const qsizetype i = nome.lastIndexOf(QLatin1Char(':'));
    return i < 0 ? nome : nome.mid(i + 1);
}

// The text of an <si> or <is>: its <t> pieces, leaving out the phonetic runs.
QString TestoRicco(QXmlStreamReader& x) {
    const QString fine = Locale(x.name()).toString();
    QString t;
    while (Avanza(x)) {
        if (x.isEndElement() && Locale(x.name()) == fine) break;
        if (!x.isStartElement()) continue;
        if (Locale(x.name()) == u"rPh")
            x.skipCurrentElement();
        else if (Locale(x.name()) == u"t")
            t += x.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return DecodificaOoxml(t);
}

// "AB12" -> column 27 (from 0); a reference without letters gives -1.
qint64 ColonnaDaRiferimento(QStringView r) {
    qint64 v = 0;
    qsizetype i = 0;
    for (; i < r.size(); ++i) {
        const char16_t c = QChar::toUpper(r.at(i).unicode());
        if (c < u'A' || c > u'Z') break;
        v = std::min<qint64>(v * 26 + (c - u'A' + 1), 1LL << 40);
    }
    return i == 0 ? -1 : v - 1;
}

QString LeggiXlsx(LettoreZip& zip, int indice, const LimitiFoglio& limiti, EsitoFoglio& esito) {
    const qint64 limite = limiti.byteDecompressi;
    QHash<QString, Relazione> radice;
    if (QString e = LeggiRelazioni(zip, QString(), limite, radice); !e.isEmpty()) return e;
    QString cartellaDiLavoro = QStringLiteral("xl/workbook.xml");
    for (const Relazione& r : radice)
        if (r.tipo.endsWith(QLatin1String("/officeDocument"))) cartellaDiLavoro = r.destinazione;
    if (!zip.Contiene(cartellaDiLavoro))
        return QStringLiteral("Il file non è un foglio XLSX: manca la cartella di lavoro.");

    QHash<QString, Relazione> relazioni;
    if (QString e = LeggiRelazioni(zip, cartellaDiLavoro, limite, relazioni); !e.isEmpty())
        return e;
    QByteArray dati;
    if (QString e = zip.Leggi(cartellaDiLavoro, limite, dati); !e.isEmpty()) return e;
    QStringList parti;
    {
        QXmlStreamReader x(dati);
        while (Avanza(x)) {
            if (!x.isStartElement() || x.name() != u"sheet") continue;
            QString id;
            for (const QXmlStreamAttribute& a : x.attributes())
                if (a.name() == u"id" && !a.namespaceUri().isEmpty()) id = a.value().toString();
            esito.fogli << x.attributes().value(QLatin1String("name")).toString();
            parti << relazioni.value(id).destinazione;
        }
        if (x.hasError()) return XmlGuasto(cartellaDiLavoro, x);
    }
    if (indice < 0 || indice >= parti.size()) return FoglioMancante(indice, int(parti.size()));
    esito.foglio.nome = esito.fogli.at(indice);

    std::vector<QString> condivise;
    for (const Relazione& r : relazioni) {
        if (!r.tipo.endsWith(QLatin1String("/sharedStrings")) || !zip.Contiene(r.destinazione))
            continue;
        if (QString e = zip.Leggi(r.destinazione, limite, dati); !e.isEmpty()) return e;
        QXmlStreamReader x(dati);
        x.setNamespaceProcessing(false);
        // Bounded, so that a part of millions of empty strings cannot fill the memory.
        const size_t massimo = size_t(limiti.righe) * 16;
        while (Avanza(x)) {
            if (!x.isStartElement() || Locale(x.name()) != u"si") continue;
            if (condivise.size() >= massimo)
                return QStringLiteral("Il file ha troppi testi per un elenco di proprietari.");
            condivise.push_back(TestoRicco(x));
        }
        if (x.hasError()) return XmlGuasto(r.destinazione, x);
    }

    const QString parte = parti.at(indice);
    if (parte.isEmpty() || !zip.Contiene(parte))
        return QStringLiteral("Il file è danneggiato: il foglio %1 non ha contenuto.")
            .arg(indice + 1);
    if (QString e = zip.Leggi(parte, limite, dati); !e.isEmpty()) return e;
    Raccolta raccolta(esito.foglio, limiti);
    QXmlStreamReader x(dati);
    x.setNamespaceProcessing(false);
    RigaFoglio riga;
    bool inRiga = false;
    int numeroRiga = 0;
    qint64 colonna = -1;
    while (Avanza(x)) {
        if (x.isStartElement() && Locale(x.name()) == u"row") {
            bool ok = false;
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            numeroRiga = ok && r > 0 ? r : numeroRiga + 1;
            riga = RigaFoglio{};
            riga.numero = numeroRiga;
            inRiga = true;
            colonna = -1;
        } else if (x.isEndElement() && Locale(x.name()) == u"row") {
            if (QString e = raccolta.Aggiungi(std::move(riga)); !e.isEmpty()) return e;
            riga = RigaFoglio{};
            inRiga = false;
        } else if (inRiga && x.isStartElement() && Locale(x.name()) == u"c") {
            const auto a = x.attributes();
            const qint64 c = ColonnaDaRiferimento(a.value(QLatin1String("r")));
            colonna = c >= 0 ? c : colonna + 1;
            const QStringView tipo = a.value(QLatin1String("t"));
            QString valore, inLinea;
            bool haValore = false;
            while (Avanza(x)) {
                if (x.isEndElement() && Locale(x.name()) == u"c") break;
                if (!x.isStartElement()) continue;
                if (Locale(x.name()) == u"v") {
                    valore = x.readElementText(QXmlStreamReader::IncludeChildElements);
                    haValore = true;
                } else if (Locale(x.name()) == u"is") {
                    inLinea = TestoRicco(x);
                } else {
                    x.skipCurrentElement();
                }
            }
            CellaFoglio cella;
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
                cella.testo = numero;
            }
            if (QString e = raccolta.Imposta(riga, colonna, std::move(cella)); !e.isEmpty())
                return e;
        }
    }
    if (x.hasError()) return XmlGuasto(parte, x);
    return {};
}

// ---- ODS ----

const QString kNsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kNsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kNsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

bool E(const QXmlStreamReader& x, const QString& ns, const char16_t* nome) {
    return x.namespaceUri() == ns && x.name() == QStringView(nome);
}

// A repetition count: at least 1, and never so large that adding it overflows.
qint64 Ripetizioni(const QXmlStreamAttributes& a, const char* nome) {
    bool ok = false;
    const qint64 n = a.value(kNsTable, QLatin1String(nome)).toLongLong(&ok);
    return ok && n > 1 ? std::min<qint64>(n, 1LL << 40) : 1;
}

// The cell's text from its paragraphs, at the start element of the cell; returns after its
// end element. Notes (annotations) are not the cell's text.
QString TestoCellaOds(QXmlStreamReader& x) {
    QString t;
    int paragrafi = 0, aperti = 0;
    int profondita = 1;
    while (Avanza(x)) {
        if (x.isEndElement()) {
            if (--profondita == 0) break;
            if (x.namespaceUri() == kNsText && (x.name() == u"p" || x.name() == u"h")) --aperti;
            continue;
        }
        if (x.isCharacters()) {
            if (aperti > 0) t += x.text();
            continue;
        }
        if (!x.isStartElement()) continue;
        if (x.namespaceUri() == kNsText) {
            if (x.name() == u"p" || x.name() == u"h") {
                if (paragrafi++ > 0) t += QLatin1Char('\n');
                ++aperti;
                ++profondita;
                continue;
            }
            if (x.name() == u"s") {
                bool ok = false;
                const int n = x.attributes().value(kNsText, QLatin1String("c")).toInt(&ok);
                t += QString(ok ? std::clamp(n, 1, 1000) : 1, QLatin1Char(' '));
                x.skipCurrentElement();
                continue;
            }
            if (x.name() == u"tab" || x.name() == u"line-break") {
                t += x.name() == u"tab" ? QLatin1Char('\t') : QLatin1Char('\n');
                x.skipCurrentElement();
                continue;
            }
        }
        if (E(x, kNsOffice, u"annotation") || E(x, kNsTable, u"table")) {
            x.skipCurrentElement();
            continue;
        }
        ++profondita; // spans, links and the like: their text counts
    }
    return t;
}

QString LeggiOds(LettoreZip& zip, int indice, const LimitiFoglio& limiti, EsitoFoglio& esito) {
    const QString parte = QStringLiteral("content.xml");
    if (!zip.Contiene(parte))
        return QStringLiteral("Il file non è un foglio ODS: manca il contenuto.");
    QByteArray dati;
    if (QString e = zip.Leggi(parte, limiti.byteDecompressi, dati); !e.isEmpty()) return e;
    Raccolta raccolta(esito.foglio, limiti);
    QXmlStreamReader x(dati);
    int tabella = -1;
    bool inTabella = false;
    qint64 numeroRiga = 0;
    while (Avanza(x)) {
        if (x.isEndElement() && E(x, kNsTable, u"table")) {
            inTabella = false;
            continue;
        }
        if (!x.isStartElement()) continue;
        if (E(x, kNsTable, u"table")) {
            if (inTabella) {
                x.skipCurrentElement();
                continue;
            }
            inTabella = true;
            ++tabella;
            esito.fogli << x.attributes().value(kNsTable, QLatin1String("name")).toString();
            if (tabella == indice) esito.foglio.nome = esito.fogli.constLast();
            numeroRiga = 0;
            continue;
        }
        if (!inTabella || !E(x, kNsTable, u"table-row")) continue;
        if (tabella != indice) {
            x.skipCurrentElement();
            continue;
        }
        const qint64 righe = Ripetizioni(x.attributes(), "number-rows-repeated");
        RigaFoglio riga;
        riga.numero = int(std::min<qint64>(numeroRiga + 1, INT_MAX));
        qint64 colonna = 0;
        while (Avanza(x)) {
            if (x.isEndElement() && E(x, kNsTable, u"table-row")) break;
            if (!x.isStartElement()) continue;
            if (!E(x, kNsTable, u"table-cell") && !E(x, kNsTable, u"covered-table-cell")) {
                x.skipCurrentElement();
                continue;
            }
            const auto a = x.attributes();
            const qint64 colonne = Ripetizioni(a, "number-columns-repeated");
            const QStringView tipo = a.value(kNsOffice, QLatin1String("value-type"));
            CellaFoglio cella;
            if (tipo == u"float" || tipo == u"percentage" || tipo == u"currency") {
                bool ok = false;
                const QStringView numero = a.value(kNsOffice, QLatin1String("value"));
                const double v = numero.toDouble(&ok);
                if (ok && std::isfinite(v)) {
                    cella.numero = v;
                    cella.testo = numero.toString();
                }
                x.skipCurrentElement();
            } else if (tipo == u"boolean") {
                cella.testo = a.value(kNsOffice, QLatin1String("boolean-value")) == u"true"
                                  ? QStringLiteral("VERO")
                                  : QStringLiteral("FALSO");
                x.skipCurrentElement();
            } else {
                cella.testo = TestoCellaOds(x);
            }
            if (!cella.Vuota()) {
                if (colonna + colonne > limiti.colonne) return raccolta.TroppeColonne();
                for (qint64 k = 0; k < colonne; ++k)
                    (void)raccolta.Imposta(riga, colonna + k, CellaFoglio(cella));
            }
            colonna += colonne;
        }
        if (x.hasError()) break;
        if (QString e = raccolta.Aggiungi(std::move(riga), righe); !e.isEmpty()) return e;
        numeroRiga += righe;
    }
    if (x.hasError()) return XmlGuasto(parte, x);
    if (indice < 0 || indice > tabella) return FoglioMancante(indice, tabella + 1);
    return {};
}

// ---- Writing ----

// XML cannot hold most control characters: they become blanks.
QString PerXml(const QString& t) {
    QString r = t;
    for (QChar& c : r)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return r;
}

// Characters of the longest text of each column, for its width.
std::vector<int> Larghezze(const Foglio& f) {
    std::vector<int> l(size_t(f.colonne), 0);
    for (const RigaFoglio& r : f.righe)
        for (size_t c = 0; c < r.celle.size() && c < l.size(); ++c)
            l[c] = std::max(l[c], int(r.celle[c].testo.size()));
    for (int& n : l)
        n = std::clamp(n + 2, 6, 60);
    return l;
}

QByteArray ScriviCsv(const Foglio& f) {
    QString t;
    int numero = 1;
    for (const RigaFoglio& r : f.righe) {
        for (; numero < r.numero; ++numero)
            t += QStringLiteral("\r\n");
        QStringList campi;
        for (const CellaFoglio& c : r.celle) {
            QString v = c.testo;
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
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    corpo(w);
    w.writeEndDocument();
    return b;
}

QByteArray ScriviXlsx(const Foglio& f) {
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
        w.writeAttribute(QStringLiteral("name"), PerXml(f.nome).left(31));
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
            w.writeAttribute(QStringLiteral("r"), QString::number(r.numero));
            for (size_t c = 0; c < r.celle.size(); ++c) {
                const CellaFoglio& cella = r.celle[c];
                if (cella.Vuota()) continue;
                w.writeStartElement(ns, QStringLiteral("c"));
                w.writeAttribute(QStringLiteral("r"),
                                 NomeColonna(int(c)) + QString::number(r.numero));
                if (cella.numero) {
                    w.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
                    w.writeTextElement(ns, QStringLiteral("v"), TestoNumero(*cella.numero));
                } else {
                    w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                    w.writeStartElement(ns, QStringLiteral("is"));
                    w.writeStartElement(ns, QStringLiteral("t"));
                    const QString t = PerXml(cella.testo);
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
        w.writeAttribute(nsTable, QStringLiteral("name"), PerXml(f.nome));
        for (int c = 0; c < f.colonne; ++c) {
            w.writeStartElement(nsTable, QStringLiteral("table-column"));
            w.writeAttribute(nsTable, QStringLiteral("style-name"),
                             QStringLiteral("co%1").arg(c + 1));
            w.writeEndElement();
        }
        int numero = 1;
        for (const RigaFoglio& r : f.righe) {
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
                if (cella.Vuota()) {
                    w.writeEmptyElement(nsTable, QStringLiteral("table-cell"));
                    continue;
                }
                w.writeStartElement(nsTable, QStringLiteral("table-cell"));
                if (cella.numero) {
                    w.writeAttribute(nsTable, QStringLiteral("style-name"), QStringLiteral("ce1"));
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
    QString n;
    for (++c; c > 0; c = (c - 1) / 26)
        n.prepend(QChar(u'A' + (c - 1) % 26));
    return n;
}

FormatoFoglio FormatoDaNomeFile(const QString& percorso) {
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == u"csv") return FormatoFoglio::Csv;
    if (estensione == u"xlsx") return FormatoFoglio::Xlsx;
    if (estensione == u"ods") return FormatoFoglio::Ods;
    return FormatoFoglio::Sconosciuto;
}

EsitoFoglio LeggiFoglio(const QByteArray& contenuto, FormatoFoglio formato, int indice,
                        const LimitiFoglio& limiti, const QString& nomeCsv) {
    EsitoFoglio esito;
    if (contenuto.size() > limiti.byteFile) {
        esito.errore = TroppoGrande(limiti.byteFile);
        return esito;
    }
    switch (formato) {
    case FormatoFoglio::Csv:
        if (indice != 0) {
            esito.errore = FoglioMancante(indice, 1);
            return esito;
        }
        return LeggiCsv(contenuto, limiti, nomeCsv);
    case FormatoFoglio::Xlsx:
    case FormatoFoglio::Ods: {
        LettoreZip zip(contenuto);
        if (!zip.Aperto()) {
            esito.errore = QStringLiteral("Il file non è un foglio %1: il suo contenitore zip è "
                                          "illeggibile.")
                               .arg(formato == FormatoFoglio::Xlsx ? QStringLiteral("XLSX")
                                                                   : QStringLiteral("ODS"));
            return esito;
        }
        esito.errore = formato == FormatoFoglio::Xlsx ? LeggiXlsx(zip, indice, limiti, esito)
                                                      : LeggiOds(zip, indice, limiti, esito);
        if (!esito.ok()) esito.foglio = Foglio{};
        return esito;
    }
    case FormatoFoglio::Sconosciuto:
        break;
    }
    esito.errore = QStringLiteral("Sono ammessi soltanto file .csv, .xlsx e .ods.");
    return esito;
}

EsitoFoglio LeggiFileFoglio(const QString& percorso, int indice, const LimitiFoglio& limiti) {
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
    const QByteArray contenuto = file.read(limiti.byteFile + 1);
    return LeggiFoglio(contenuto, formato, indice, limiti, QFileInfo(percorso).completeBaseName());
}

QByteArray ScriviFoglio(const Foglio& foglio, FormatoFoglio formato) {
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
