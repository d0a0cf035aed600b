/*
 * Turns a spreadsheet into the condominium's list of owners, and turns that list back into a
 * sheet. IndovinaColonne guesses from headings and cell contents which row is the heading and
 * which columns hold names, second names and millesimi. The user can change that guess with
 * CambiaRuolo and CambiaIntestazione. CostruisciProprietari then reads every row below the heading
 * through LeggiMillesimi, keeps the valid owners, and leaves a note for each row it drops or
 * alters; ControllaImportazione and TestoRiepilogo judge and sum up the result.
 * TrovaColonneRecapito and AggiungiRecapiti copy owners' details from the remaining columns into
 * the Anagrafe, following the row indices that CostruisciProprietari recorded. FoglioDaProprietari
 * and AggiungiColonneRecapito build the sheet for export.
 */
#include "ImportaProprietari.h"

#include "Anagrafe.h"
#include "FunNum.h"
#include "FunStrin.h"
#include "Millesimi.h"
#include "Testo1252.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Used only to group the thousands in counts shown to the user, for example 1234 as "1.234".
const QLocale kItaliano(QLocale::Italian, QLocale::Italy);

// Only ASCII digits count, so full-width or other script digits that QChar::isDigit accepts make a
// cell non-numeric here.
bool Cifra(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A heading as the guess compares it: lower case, without accents, blanks compacted.
QString FormaIntestazione(const QString& t) {
    QString r;
    // Form D splits an accented letter into its base letter and a combining mark, and dropping the
    // marks leaves the base. Example: "Città  DI residenza" becomes "citta di residenza".
    for (QChar c : t.normalized(QString::NormalizationForm_D).toLower()) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        r += c.isSpace() ? QLatin1Char(' ') : c;
    }
    return r.simplified();
}

// Matches substrings, so "nom" is found in "nominativo" and also in "denominazione".
bool ContieneUna(const QString& t, std::initializer_list<const char*> parole) {
    for (const char* p : parole)
        if (t.contains(QString::fromUtf8(p))) return true;
    return false;
}

bool IntestazioneMillesimi(const QString& t) {
    return ContieneUna(t, {"mill", "‰", "quot", "carat", "tabella a", "tab. a"});
}

// Headings of the columns that number things: positions, flats, staircases.
bool IntestazioneNumero(const QString& t) {
    // Only the first blank-separated word is compared, and it must match a list entry whole.
    // Example: "n. unità" matches through "n.", but "numerazione" does not match. "unita" carries
    // no accent because the heading has already passed through FormaIntestazione.
    const QString primo = t.section(QLatin1Char(' '), 0, 0);
    static const QStringList parole = {
        "n",      "n.",     "n°",         "nr",        "nr.",        "num",    "num.",
        "numero", "pos",    "pos.",       "posizione", "int",        "int.",   "interno",
        "scala",  "piano",  "id",         "cod",       "cod.",       "codice", "unita",
        "sub",    "foglio", "particella", "progr.",    "progressivo"};
    return parole.contains(primo);
}

// IndovinaColonne tests this before IntestazioneNome, because "proprietario 2" would also match
// "propriet".
bool IntestazioneSecondoNome(const QString& t) {
    return ContieneUna(t, {"compropriet", "cointestat", "second", "2°", "altro", "coniuge",
                           "nome 2", "proprietario 2"});
}

bool IntestazioneNome(const QString& t) {
    return ContieneUna(t, {"nom", "propriet", "condomin", "intestatar", "cognom", "ragione social",
                           "ditta", "titolar"});
}

// A cell stored as a number never counts as text with letters, whatever its text shows.
bool ConLettere(const CellaFoglio& c) {
    if (c.numero) return false;
    return std::any_of(c.testo.cbegin(), c.testo.cend(), [](QChar x) { return x.isLetter(); });
}

// A negative column, or one past the row's last cell, gives a shared empty cell. That lets callers
// pass -1 or a column beyond a short row without checking.
const CellaFoglio& CellaDi(const RigaFoglio& r, int colonna) {
    static const CellaFoglio vuota;
    return colonna >= 0 && size_t(colonna) < r.celle.size() ? r.celle[size_t(colonna)] : vuota;
}

// A cell's text as a name: control characters (line breaks, tabs) as blanks, trimmed. Inner
// blanks stay as the user wrote them, as they do when typed. The "'" that an export puts
// before a text a spreadsheet would take for a formula is not part of it.
QString TestoNome(const CellaFoglio& c) {
    QString t = c.testo;
    for (QChar& x : t)
        if (x.category() == QChar::Other_Control || x == QChar(0x2028) || x == QChar(0x2029))
            x = QLatin1Char(' ');
    t = t.trimmed();
    // Example: "'=Rossi" becomes "=Rossi". A lone "'", or one before any other character, stays as
    // it is.
    if (t.size() > 1 && t.front() == QLatin1Char('\'') && QStringLiteral("=+-@").contains(t.at(1)))
        t.remove(0, 1);
    return t;
}

// "Totale", "TOTALE:", "Tot.", "Totali millesimi", "Somma": a row that sums the others. A
// name that only begins like one ("Somma Giuseppe", "Totaro") is an owner's.
bool RigaDeiTotali(const QString& nome) {
    // Any text longer than 60 characters is taken as an owner's name, not a label.
    if (nome.size() > 60) return false;
    QString t = FormaIntestazione(nome);
    // Removes any run of trailing colons and points, so "TOTALE:" becomes "totale" and "Tot.:"
    // becomes "tot".
    auto senzaPunti = [](QString p) {
        while (p.endsWith(QLatin1Char(':')) || p.endsWith(QLatin1Char('.')))
            p.chop(1);
        return p;
    };
    t = senzaPunti(t);
    static const QStringList soli = {
        "totale",      "totali", "tot", "somma", "sommano", "totale generale", "totale complessivo",
        "somma totale"};
    if (soli.contains(t)) return true;
    // Example: "Tot. millesimi" has first word "tot" and counts as totals. "Totaro" has first word
    // "totaro" and does not. "Somma Giuseppe" starts with "somma", but the rest has no "mill",
    // "total" or "quot", so it stays a name.
    const QString primo = senzaPunti(t.section(QLatin1Char(' '), 0, 0));
    const QString resto = t.section(QLatin1Char(' '), 1);
    if (primo == u"totale" || primo == u"totali" || primo == u"tot") return true;
    return (primo == u"somma" || primo == u"sommano") &&
           (resto.contains(u"mill") || resto.contains(u"total") || resto.contains(u"quot"));
}

// Adds one to a string of digits; true when it carries past the first.
bool Incrementa(QString& cifre) {
    // Example: "0999" becomes "1000" and returns false. "99" becomes "00" and returns true, so the
    // caller must prepend the carried "1".
    for (qsizetype i = cifre.size() - 1; i >= 0; --i) {
        if (cifre[i] != QLatin1Char('9')) {
            cifre[i] = QChar(cifre[i].unicode() + 1);
            return false;
        }
        cifre[i] = QLatin1Char('0');
    }
    return true;
}

} // namespace

QString NomeRuolo(RuoloColonna ruolo) {
    switch (ruolo) {
    case RuoloColonna::Nome:
        return QStringLiteral("Nome");
    case RuoloColonna::SecondoNome:
        return QStringLiteral("2° proprietario");
    case RuoloColonna::Millesimi:
        return QStringLiteral("Millesimi");
    case RuoloColonna::Ignorata:
        break;
    }
    // Ignorata has no name and gives the empty text.
    return {};
}

RuoloColonna SceltaColonne::Ruolo(int colonna) const {
    // Columns beyond ruoli, such as ones added after the guess, count as Ignorata.
    return colonna >= 0 && size_t(colonna) < ruoli.size() ? ruoli[size_t(colonna)]
                                                          : RuoloColonna::Ignorata;
}

// Each call moves a column one step through the cycle Ignorata, Nome, SecondoNome, Millesimi, and
// back to Ignorata. ruoli grows to reach the clicked column. A negative column is ignored.
void CambiaRuolo(SceltaColonne& scelta, int colonna) {
    if (colonna < 0) return;
    if (scelta.ruoli.size() <= size_t(colonna)) scelta.ruoli.resize(size_t(colonna) + 1);
    RuoloColonna& r = scelta.ruoli[size_t(colonna)];
    switch (r) {
    case RuoloColonna::Ignorata:
        r = RuoloColonna::Nome;
        break;
    case RuoloColonna::Nome:
        r = RuoloColonna::SecondoNome;
        break;
    case RuoloColonna::SecondoNome:
        // Only one column can hold millesimi, so any other column with that role goes back to
        // Ignorata.
        for (RuoloColonna& altra : scelta.ruoli)
            if (altra == RuoloColonna::Millesimi) altra = RuoloColonna::Ignorata;
        r = RuoloColonna::Millesimi;
        break;
    case RuoloColonna::Millesimi:
        r = RuoloColonna::Ignorata;
        break;
    }
}

void CambiaIntestazione(SceltaColonne& scelta, int riga) {
    // Choosing the current heading row again clears it; -1 means the sheet has no heading.
    scelta.intestazione = scelta.intestazione == riga ? -1 : riga;
}

QString LetturaMillesimi::Testo(const QString& separatoreDecimale) const {
    // Pads the decimals to exactly four digits. Example: intera "12" and decimali "5" with ","
    // give "12,5000"; empty decimals give "12,0000".
    return intera + separatoreDecimale + QString(decimali + QStringLiteral("0000")).left(4);
}

LetturaMillesimi LeggiMillesimi(const CellaFoglio& cella) {
    LetturaMillesimi l;
    QString t;
    // A stored number is read from its digits rather than from the cell's text, which may carry
    // the file's own formatting.
    if (cella.numero) {
        // Fifteen significant digits, as the spreadsheet shows the number.
        t = QString::number(*cella.numero, 'g', 15);
        // Fifteen significant digits fall back to exponent form for very small or very large
        // values. Example: 0.00001 prints as "1e-05" and is rewritten as "0.0000100000".
        if (t.contains(QLatin1Char('e'))) t = QString::number(t.toDouble(), 'f', 10);
    } else {
        // Drops the blanks, no-break spaces and apostrophes that people use to group thousands, so
        // "1 000,5" and "1'000,5" both become "1000,5".
        for (QChar c : cella.testo)
            if (!c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F) &&
                c != QLatin1Char('\'') && c != QChar(0x2019))
                t += c;
        if (t.endsWith(QChar(0x2030))) t.chop(1); // ‰
    }
    // An empty cell returns before any verdict is set.
    if (t.isEmpty()) return l;
    bool negativo = false;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    l.esito = LetturaMillesimi::NonNumerico;
    bool cifre = false;
    // The rest may hold only digits, points and commas. "12a" is NonNumerico, and so is "."
    // because it has no digit.
    for (QChar c : t) {
        if (Cifra(c))
            cifre = true;
        else if (c != QLatin1Char('.') && c != QLatin1Char(','))
            return l;
    }
    if (!cifre) return l;

    // The decimal separator: the last of the two kinds when both appear; else the only one,
    // when it appears once. What remains of the other kind separates thousands.
    const qsizetype punto = t.lastIndexOf(QLatin1Char('.')),
                    virgola = t.lastIndexOf(QLatin1Char(','));
    QChar decimale, migliaia;
    // When both kinds appear, the later one is the decimal separator. Example: "1.234,56" has
    // decimal "," and thousands ".", while "1,234.56" is the reverse.
    if (punto >= 0 && virgola >= 0) {
        decimale = punto > virgola ? QLatin1Char('.') : QLatin1Char(',');
        migliaia = punto > virgola ? QLatin1Char(',') : QLatin1Char('.');
    } else if (punto >= 0 || virgola >= 0) {
        const QChar s = punto >= 0 ? QLatin1Char('.') : QLatin1Char(',');
        (t.count(s) == 1 ? decimale : migliaia) = s;
    }
    QString intera = t, decimali;
    if (!decimale.isNull()) {
        // The decimal separator may appear only once. For example, "1,2.3,4" chooses "," and is
        // refused because it holds two.
        if (t.count(decimale) != 1) return l;
        const qsizetype i = t.indexOf(decimale);
        intera = t.left(i);
        decimali = t.mid(i + 1);
        if (decimali.contains(migliaia) && !migliaia.isNull()) return l;
    }
    if (!migliaia.isNull() && intera.contains(migliaia)) {
        // Thousands groups must be 1 to 3 leading digits followed by groups of exactly three.
        // "1.234.567" becomes "1234567"; "12.34.567" and ".234" are refused.
        const QStringList gruppi = intera.split(migliaia);
        if (gruppi.first().isEmpty() || gruppi.first().size() > 3) return l;
        for (qsizetype g = 1; g < gruppi.size(); ++g)
            if (gruppi[g].size() != 3) return l;
        intera = gruppi.join(QString());
    }
    while (intera.startsWith(QLatin1Char('0')))
        intera.remove(0, 1);
    while (decimali.endsWith(QLatin1Char('0')))
        decimali.chop(1);
    // After leading zeros are stripped, ",5" and "000" are left with no integer digits, and those
    // become "0".
    if (intera.isEmpty()) intera = QStringLiteral("0");
    if (decimali.size() > 4) {
        // Half away from zero, on the digits the sheet shows.
        const bool su = decimali.at(4) >= QLatin1Char('5');
        decimali.truncate(4);
        l.arrotondati = true;
        if (su && Incrementa(decimali) && Incrementa(intera)) intera.prepend(QLatin1Char('1'));
        while (decimali.endsWith(QLatin1Char('0')))
            decimali.chop(1);
    }
    l.intera = intera;
    l.decimali = decimali;
    // A minus sign on zero ("-0,000") is read as a valid zero, not as negative.
    if (negativo && (l.intera != u"0" || !l.decimali.isEmpty()))
        l.esito = LetturaMillesimi::Negativo;
    else if (intera.size() > 3)
        l.esito = LetturaMillesimi::TroppeCifreIntere;
    else
        l.esito = LetturaMillesimi::Valido;
    return l;
}

SceltaColonne IndovinaColonne(const Foglio& foglio) {
    SceltaColonne s;
    const int n = int(foglio.righe.size());
    const int colonne = foglio.colonne;
    s.ruoli.assign(size_t(colonne), RuoloColonna::Ignorata);
    if (n == 0 || colonne == 0) return s;
    // A row of totals would count the millesimi twice.
    auto rigaDeiTotali = [](const RigaFoglio& r) {
        return std::any_of(r.celle.cbegin(), r.celle.cend(), [](const CellaFoglio& c) {
            return !c.numero && RigaDeiTotali(c.testo);
        });
    };

    // The first owner row: millesimi in one column and a name in another.
    auto rigaDiDati = [&](const RigaFoglio& r) {
        // Only the first 50 rows are searched, so an owner row further down is not found.
        for (size_t a = 0; a < r.celle.size(); ++a) {
            if (LeggiMillesimi(r.celle[a]).esito != LetturaMillesimi::Valido) continue;
            for (size_t b = 0; b < r.celle.size(); ++b)
                if (b != a && ConLettere(r.celle[b])) return true;
        }
        return false;
    };
    int primaDati = -1;
    // The loop stops at the first row that has a valid millesimi cell and, in another column, a
    // text cell with letters.
    for (int i = 0; i < std::min(n, 50); ++i)
        if (rigaDiDati(foglio.righe[size_t(i)])) {
            primaDati = i;
            break;
        }
    auto intestazioniDi = [&](int riga) {
        std::vector<QString> t(static_cast<size_t>(colonne));
        for (int c = 0; c < colonne; ++c)
            t[size_t(c)] = FormaIntestazione(CellaDi(foglio.righe[size_t(riga)], c).testo);
        return t;
    };
    std::vector<QString> intestazioni(static_cast<size_t>(colonne));
    // When data starts below row 0, the row right above it is the heading. Data in row 0 means
    // there is no heading. With no data row found, row 0 is the heading only if some cell in it
    // reads as a name or millesimi heading.
    if (primaDati > 0) {
        s.intestazione = primaDati - 1;
        intestazioni = intestazioniDi(s.intestazione);
    } else if (primaDati < 0) {
        std::vector<QString> prima = intestazioniDi(0);
        if (std::any_of(prima.cbegin(), prima.cend(), [](const QString& t) {
                return IntestazioneMillesimi(t) || IntestazioneNome(t);
            })) {
            s.intestazione = 0;
            intestazioni = std::move(prima);
        }
    }

    struct Statistica {
        // Per column: piene counts filled cells, valide counts valid millesimi, lettere counts
        // texts with letters, conDecimali counts values with decimals, and progressive counts
        // whole values one above the previous valid one. precedente holds that previous valid
        // value; lunghezza sums the lengths of the letter texts.
        int piene = 0, valide = 0, lettere = 0, conDecimali = 0, progressive = 0;
        double somma = 0, precedente = 0;
        qint64 lunghezza = 0;
    };
    std::vector<Statistica> st(static_cast<size_t>(colonne));
    int righeDati = 0;
    // With no heading (-1), counting starts from row 0.
    for (int i = s.intestazione + 1; i < n; ++i) {
        const RigaFoglio& r = foglio.righe[size_t(i)];
        if (rigaDeiTotali(r)) continue;
        ++righeDati;
        for (size_t c = 0; c < r.celle.size(); ++c) {
            const CellaFoglio& cella = r.celle[c];
            if (cella.Vuota()) continue;
            Statistica& x = st[c];
            ++x.piene;
            const LetturaMillesimi m = LeggiMillesimi(cella);
            if (m.esito == LetturaMillesimi::Valido) {
                ++x.valide;
                const double v = QString(m.intera + QLatin1Char('.') + m.decimali).toDouble();
                x.somma += v;
                if (!m.decimali.isEmpty()) ++x.conDecimali;
                // precedente starts at 0, so a column numbered 1, 2, 3 counts three progressive
                // values, not two.
                if (m.decimali.isEmpty() && v == x.precedente + 1) ++x.progressive;
                x.precedente = v;
            } else if (ConLettere(cella)) {
                ++x.lettere;
                x.lunghezza += cella.testo.trimmed().size();
            }
        }
    }
    if (righeDati == 0) return s;

    int millesimi = -1;
    double migliore = -1e9;
    for (int c = 0; c < colonne; ++c) {
        const Statistica& x = st[size_t(c)];
        // A column is a candidate only if at least half of its filled cells are valid millesimi.
        if (x.valide == 0 || x.valide * 2 < x.piene) continue;
        const QString& t = intestazioni[size_t(c)];
        // Example with 10 data rows. A "Millesimi" column with every row valid, a total of 1000
        // and some decimals scores 100 + 1000 + 400 + 100 = 1600. An "N°" column numbered 1 to 10
        // scores 100 - 600 - 400 = -900.
        double punti = 100.0 * x.valide / righeDati;
        if (IntestazioneMillesimi(t)) punti += 1000;
        if (IntestazioneNumero(t)) punti -= 600;
        if (std::abs(x.somma - 1000) < 0.01)
            punti += 400;
        else if (std::abs(x.somma - 1000) < 10)
            punti += 150;
        // The -400 applies when at least four fifths of three or more values count up by one.
        if (x.valide >= 3 && x.progressive * 5 >= x.valide * 4) punti -= 400;
        if (x.conDecimali > 0) punti += 100;
        if (punti > migliore) {
            migliore = punti;
            millesimi = c;
        }
    }
    if (millesimi >= 0) s.ruoli[size_t(millesimi)] = RuoloColonna::Millesimi;

    int nome = -1;
    migliore = -1e9;
    for (int c = 0; c < colonne; ++c) {
        const Statistica& x = st[size_t(c)];
        const QString& t = intestazioni[size_t(c)];
        // A candidate needs letters in at least half of its filled cells, and the millesimi column
        // is never a name.
        if (c == millesimi || x.lettere == 0 || x.lettere * 2 < x.piene) continue;
        // Every column with a second-name heading takes that role directly and is kept out of the
        // scoring.
        if (IntestazioneSecondoNome(t)) {
            s.ruoli[size_t(c)] = RuoloColonna::SecondoNome;
            continue;
        }
        // The share of rows with letters, plus the mean text length capped at 40, so full names
        // outscore short codes such as "A" or "B2".
        double punti =
            100.0 * x.lettere / righeDati + std::min<double>(40, double(x.lunghezza) / x.lettere);
        if (IntestazioneNome(t)) punti += 1000;
        if (IntestazioneNumero(t)) punti -= 600;
        if (punti > migliore) {
            migliore = punti;
            nome = c;
        }
    }
    if (nome >= 0) {
        s.ruoli[size_t(nome)] = RuoloColonna::Nome;
        // "Cognome" and "Nome" side by side make one name.
        if (intestazioni[size_t(nome)].startsWith(u"cognom"))
            for (int c = 0; c < colonne; ++c)
                if (c != nome && c != millesimi && intestazioni[size_t(c)] == u"nome")
                    s.ruoli[size_t(c)] = RuoloColonna::Nome;
    }
    return s;
}

ProprietariDalFoglio CostruisciProprietari(const Foglio& foglio, const SceltaColonne& scelta,
                                           const QString& separatoreDecimale) {
    ProprietariDalFoglio p;
    auto colonne = [&](RuoloColonna ruolo) {
        std::vector<int> c;
        for (size_t i = 0; i < scelta.ruoli.size(); ++i)
            if (scelta.ruoli[i] == ruolo) c.push_back(int(i));
        return c;
    };
    const std::vector<int> nomi = colonne(RuoloColonna::Nome);
    const std::vector<int> secondi = colonne(RuoloColonna::SecondoNome);
    const std::vector<int> mill = colonne(RuoloColonna::Millesimi);
    // Only the first Millesimi column is read. -1 leaves every millesimi cell empty through
    // CellaDi.
    const int colonnaMillesimi = mill.empty() ? -1 : mill.front();
    // Several name columns are joined with blanks in column order, so "Rossi" and "Mario" become
    // "Rossi Mario"; empty cells are skipped.
    auto unisci = [](const RigaFoglio& r, const std::vector<int>& cc) {
        QStringList parti;
        for (int c : cc)
            if (QString t = TestoNome(CellaDi(r, c)); !t.isEmpty()) parti << t;
        return parti.join(QLatin1Char(' '));
    };
    const int n = int(foglio.righe.size());
    const RigaFoglio* intestazione = scelta.intestazione >= 0 && scelta.intestazione < n
                                         ? &foglio.righe[size_t(scelta.intestazione)]
                                         : nullptr;
    // The heading again, in the columns that count (a listing printed page by page).
    auto intestazioneRipetuta = [&](const RigaFoglio& r) {
        // The repeat must match the heading in every assigned column, and at least one of those
        // cells must be filled, so a row blank in all of them is not taken as a heading.
        if (!intestazione) return false;
        bool piena = false;
        for (size_t c = 0; c < scelta.ruoli.size(); ++c) {
            if (scelta.ruoli[c] == RuoloColonna::Ignorata) continue;
            const QString a = CellaDi(r, int(c)).testo.trimmed();
            if (a != CellaDi(*intestazione, int(c)).testo.trimmed()) return false;
            piena = piena || !a.isEmpty();
        }
        return piena;
    };
    auto scarta = [&](int riga, const QString& perche) { p.note.push_back({riga, perche, true}); };
    // Joint owners under one millesimi cell merged down over their rows: each row's name
    // joins the first row's with "/", as two name columns do.
    std::vector<QString> nomiRiga(static_cast<size_t>(n));
    // Marks rows whose millesimi belong to a merged cell above; those rows give only their name.
    std::vector<bool> unitaSopra(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        const RigaFoglio& r = foglio.righe[size_t(i)];
        const QString primo = unisci(r, nomi), secondo = unisci(r, secondi);
        // Example: "Rossi Mario" as the name and "Bianchi Anna" as the second name give "Rossi
        // Mario/Bianchi Anna".
        nomiRiga[size_t(i)] = !primo.isEmpty() && !secondo.isEmpty()
                                  ? primo + QLatin1Char('/') + secondo
                                  : (primo.isEmpty() ? secondo : primo);
    }
    if (colonnaMillesimi >= 0) {
        for (const AreaUnita& a : foglio.unite) {
            // An area counts only if it covers the millesimi column and spans at least two rows.
            if (a.primaColonna > colonnaMillesimi || a.ultimaColonna < colonnaMillesimi ||
                a.ultimaRiga <= a.primaRiga)
                continue;
            // Areas name rows by their sheet number, while righe holds only rows with data. If the
            // area's first row is not among them, the area is skipped.
            const auto cima =
                std::find_if(foglio.righe.cbegin(), foglio.righe.cend(),
                             [&](const RigaFoglio& r) { return r.numero == a.primaRiga; });
            if (cima == foglio.righe.cend()) continue;
            const size_t k = size_t(cima - foglio.righe.cbegin());
            // A row inside the area that has its own millesimi stops the absorption. The joined
            // name stops growing once it reaches 1000 characters.
            for (size_t i = k + 1; i < size_t(n) && foglio.righe[i].numero <= a.ultimaRiga; ++i) {
                if (!CellaDi(foglio.righe[i], colonnaMillesimi).Vuota()) break;
                unitaSopra[i] = true;
                if (QString& altro = nomiRiga[i];
                    !altro.isEmpty() && !nomiRiga[k].isEmpty() && nomiRiga[k].size() < 1000)
                    nomiRiga[k] += QLatin1Char('/') + altro;
            }
        }
    }
    // Every row below the heading is read, from row 0 when there is no heading. Rows absorbed by a
    // merged cell above are skipped.
    for (int i = std::max(0, scelta.intestazione + 1); i < n; ++i) {
        const RigaFoglio& r = foglio.righe[size_t(i)];
        if (unitaSopra[size_t(i)]) continue;
        QString nome = nomiRiga[size_t(i)];
        const CellaFoglio& cellaMillesimi = CellaDi(r, colonnaMillesimi);
        const LetturaMillesimi m = LeggiMillesimi(cellaMillesimi);
        // A row with neither a name nor millesimi is skipped without any note.
        if (nome.isEmpty() && m.esito == LetturaMillesimi::Vuoto) continue;
        // The repeated-heading check comes before the totals and empty-name checks, so a repeated
        // heading is reported as such.
        if (intestazioneRipetuta(r)) {
            scarta(r.numero, QStringLiteral("intestazione ripetuta"));
            continue;
        }
        if (RigaDeiTotali(nome)) {
            scarta(r.numero, QStringLiteral("riga dei totali"));
            continue;
        }
        if (nome.isEmpty()) {
            scarta(r.numero, QStringLiteral("nome vuoto"));
            continue;
        }
        // A number as the user's spreadsheet shows it, a text as it stands, quoted short.
        const QString valore = cellaMillesimi.numero
                                   ? TestoDoppio(*cellaMillesimi.numero, separatoreDecimale)
                                   : Citazione(cellaMillesimi.testo.trimmed());
        switch (m.esito) {
        case LetturaMillesimi::Valido:
            break;
        case LetturaMillesimi::Vuoto:
            scarta(r.numero, QStringLiteral("millesimi mancanti"));
            continue;
        case LetturaMillesimi::NonNumerico:
            scarta(r.numero, QStringLiteral("millesimi non numerici (%1)").arg(valore));
            continue;
        case LetturaMillesimi::Negativo:
            scarta(r.numero, QStringLiteral("millesimi negativi (%1)").arg(valore));
            continue;
        case LetturaMillesimi::TroppeCifreIntere:
            scarta(r.numero,
                   QStringLiteral("millesimi con più di tre cifre intere (%1)").arg(valore));
            continue;
        }
        // What the archive's code page cannot hold takes its nearest letters; a name with a
        // character that has none is left out.
        const TestoPer1252 adattato = AdattaA1252(nome);
        QString fuori;
        for (const QString& c : adattato.rifiutati)
            if (Sostituto1252(c.toUcs4().value(0)).isEmpty()) fuori += c;
        if (!fuori.isEmpty()) {
            scarta(r.numero, QStringLiteral("il nome contiene %1, che l'archivio non può "
                                            "registrare")
                                 .arg(Citazione(fuori, 12)));
            continue;
        }
        const QString vicino = adattato.adattato;
        if (vicino != nome) {
            p.note.push_back({r.numero,
                              QStringLiteral("nome scritto %1 (l'archivio non registra %2)")
                                  .arg(Citazione(vicino), Citazione(nome)),
                              false});
            nome = vicino;
        }
        // The width is checked after adaptation, so it counts the characters that will actually be
        // stored.
        const int larghezza = Proprietario().Nome.Larghezza;
        if (nome.size() > larghezza) {
            p.note.push_back({r.numero,
                              QStringLiteral("nome tagliato a %1 caratteri (%2)")
                                  .arg(larghezza)
                                  .arg(Citazione(nome)),
                              false});
            nome.truncate(larghezza);
        }
        // The millesimi text always has four decimals, using the user's separator.
        const QString millesimi = m.Testo(separatoreDecimale);
        // A formula's result is taken as the sheet shows it, rounded; a value typed with more
        // decimals than the archive keeps is worth a word.
        if (m.arrotondati && !cellaMillesimi.formula)
            p.note.push_back({r.numero,
                              QStringLiteral("millesimi con più di quattro decimali: %1 diventa %2")
                                  .arg(valore, millesimi),
                              false});
        // p.righe receives i, the index in foglio.righe rather than the sheet number, so owner k
        // reads its details from p.righe[k-1].
        Proprietario nuovo;
        nuovo.Nome = nome;
        nuovo.Separatore = ";";
        nuovo.Millesimi = millesimi;
        nuovo.FineRiga = "\r\n";
        p.proprietari.Aggiungi(nuovo);
        p.righe.push_back(i);
    }
    p.totale = SommaMillesimi(p.proprietari, separatoreDecimale);
    return p;
}

int ProprietariDalFoglio::Scartate() const {
    // Only notes for dropped rows are counted, not notes about changes.
    return int(
        std::count_if(note.cbegin(), note.cend(), [](const NotaRiga& n) { return n.scartata; }));
}

QString ControllaImportazione(const ProprietariDalFoglio& p, const SceltaColonne& scelta) {
    auto ha = [&](RuoloColonna r) {
        return std::find(scelta.ruoli.cbegin(), scelta.ruoli.cend(), r) != scelta.ruoli.cend();
    };
    // The checks run in order: a name column, then a millesimi column, then at least one owner,
    // then the MassimoProprietari ceiling; the first failure is the only message returned.
    if (!ha(RuoloColonna::Nome) && !ha(RuoloColonna::SecondoNome))
        return QStringLiteral("Manca la colonna dei nomi.");
    if (!ha(RuoloColonna::Millesimi)) return QStringLiteral("Manca la colonna dei millesimi.");
    if (p.proprietari.Vuoto())
        return QStringLiteral("Nel foglio non c'è nessun proprietario da importare.");
    if (p.proprietari.n() > MassimoProprietari)
        return QStringLiteral("Il foglio contiene %1 proprietari: un condominio ne può avere al "
                              "massimo %2.")
            .arg(kItaliano.toString(p.proprietari.n()))
            .arg(MassimoProprietari);
    return {};
}

QString TestoRiepilogo(const ProprietariDalFoglio& p, const QString& separatoreDecimale) {
    const int n = p.proprietari.n();
    // Counts use Italian grouping, so the result reads like "1.234 proprietari, totale millesimi
    // …", followed by the dropped rows when there are any.
    QString t = (n == 1 ? QStringLiteral("1 proprietario")
                        : QStringLiteral("%1 proprietari").arg(kItaliano.toString(n))) +
                QStringLiteral(", totale millesimi ") +
                TestoSommaMillesimi(p.totale, separatoreDecimale);
    const int scartate = p.Scartate();
    if (scartate == 1)
        t += QStringLiteral("; 1 riga scartata");
    else if (scartate > 1)
        t += QStringLiteral("; %1 righe scartate").arg(kItaliano.toString(scartate));
    return t;
}

QString TestoNota(const NotaRiga& nota) {
    // Example: a dropped row 7 gives "Riga 7: scartata, nome vuoto"; a note that drops nothing has
    // no "scartata, ".
    return QStringLiteral("Riga %1: %2%3")
        .arg(nota.riga)
        .arg(nota.scartata ? QStringLiteral("scartata, ") : QString(), nota.testo);
}

Foglio FoglioDaProprietari(const Elenco<Proprietario>& proprietari, const QString& nome,
                           const QString& separatoreDecimale) {
    // The heading is sheet row 1 and owner i is row i + 1. The position and millesimi cells carry
    // a number as well as text, so XLSX and ODS write them as numbers.
    Foglio f;
    f.nome = nome;
    f.colonne = 3;
    RigaFoglio intestazione;
    intestazione.numero = 1;
    for (const char* t : {"N°", "Nome", "Millesimi"})
        intestazione.celle.push_back({QString::fromUtf8(t), std::nullopt});
    f.righe.push_back(intestazione);
    for (int i = 1; i <= proprietari.n(); ++i) {
        const Proprietario& p = proprietari[i];
        RigaFoglio r;
        r.numero = i + 1;
        r.celle.push_back({QString::number(i), double(i)});
        r.celle.push_back({p.Nome.Pulito(), std::nullopt});
        // Either separator is read, whatever system wrote the file.
        const double v = ValoreMillesimi(p.Millesimi.Pulito(), separatoreDecimale);
        // The value is parsed with the user's separator but always written with ",".
        r.celle.push_back({TestoMillesimi(v, QStringLiteral(",")), v});
        f.righe.push_back(std::move(r));
    }
    return f;
}

// --- The owners' details ---------------------------------------------------------------

namespace {

using CampoRecapito = QString Recapito::*;
// One detail of an owner. It gives the heading the export writes, the column index in
// ColonneRecapito (negative when absent), the field in Recapito, and the headings recognised on
// import in FormaIntestazione form, that is lower case and without accents.
struct ColonnaRecapito {
    const char* intestazione; // as the export writes it
    int ColonneRecapito::*colonna;
    CampoRecapito campo;
    std::initializer_list<const char*> forme; // headings as the guess compares them
};
// The order here fixes the order of the exported columns and of Intestazioni.
const ColonnaRecapito kColonneRecapito[] = {
    {"indirizzo",
     &ColonneRecapito::indirizzo,
     &Recapito::indirizzo,
     {"indirizzo", "via", "residenza", "recapito", "indirizzo postale"}},
    {"CAP", &ColonneRecapito::cap, &Recapito::cap, {"cap", "c.a.p.", "codice postale"}},
    {"città",
     &ColonneRecapito::citta,
     &Recapito::citta,
     {"citta", "comune", "localita", "citta di residenza"}},
    {"provincia",
     &ColonneRecapito::provincia,
     &Recapito::provincia,
     {"provincia", "prov", "prov.", "pr"}},
    {"email",
     &ColonneRecapito::email,
     &Recapito::email,
     {"email", "e-mail", "e mail", "mail", "posta elettronica", "indirizzo email",
      "indirizzo e-mail"}},
    {"PEC",
     &ColonneRecapito::pec,
     &Recapito::pec,
     {"pec", "posta elettronica certificata", "indirizzo pec"}},
    {"codice fiscale",
     &ColonneRecapito::codiceFiscale,
     &Recapito::codiceFiscale,
     {"codice fiscale", "codicefiscale", "cod. fiscale", "cod fiscale", "c.f.", "cf",
      "codice fiscale/p. iva", "codice fiscale / partita iva"}},
};

// A detail as the register keeps it: one line, trimmed; a postcode stored as a number gets its
// leading zeros back ("118" is "00118").
QString TestoRecapito(const CellaFoglio& c, CampoRecapito campo) {
    // Unlike names, details also collapse their inner blanks to one.
    QString t = TestoNome(c).simplified();
    // Leading zeros are restored only for a postcode stored as a number that has fewer than five
    // digits. Example: 118 becomes "00118", while the text "118" stays as it is.
    if (campo == &Recapito::cap && c.numero && t.size() < 5 &&
        std::all_of(t.cbegin(), t.cend(), Cifra))
        t = t.rightJustified(5, QLatin1Char('0'));
    if (campo == &Recapito::provincia || campo == &Recapito::codiceFiscale) t = t.toUpper();
    // The tax code is upper-cased and its blanks removed, so "rss mra …" becomes "RSSMRA…".
    if (campo == &Recapito::codiceFiscale) t.remove(QLatin1Char(' '));
    return t;
}

// Why the address window would not take the value, or the empty text.
QString DubbioRecapito(CampoRecapito campo, const QString& v) {
    // An empty value raises no doubt; a blank detail is simply not copied.
    if (v.isEmpty()) return {};
    if (campo == &Recapito::cap && (v.size() != 5 || !std::all_of(v.cbegin(), v.cend(), Cifra)))
        return QStringLiteral("CAP %1 non di 5 cifre").arg(Citazione(v));
    if (campo == &Recapito::provincia &&
        (v.size() != 2 || !std::all_of(v.cbegin(), v.cend(), [](QChar c) {
             return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
         })))
        return QStringLiteral("provincia %1 non di 2 lettere").arg(Citazione(v));
    if ((campo == &Recapito::email || campo == &Recapito::pec) && !EmailPlausibile(v))
        return QStringLiteral("indirizzo di posta %1 non valido").arg(Citazione(v));
    if (campo == &Recapito::codiceFiscale) {
        const EsitoCodiceFiscale e = ControllaCodiceFiscale(v);
        if (e != EsitoCodiceFiscale::Valido)
            return QStringLiteral("codice fiscale %1 non valido").arg(Citazione(v));
    }
    return {};
}

} // namespace

// True when no detail column was found.
bool ColonneRecapito::Nessuna() const {
    return Intestazioni().isEmpty();
}

QStringList ColonneRecapito::Intestazioni() const {
    QStringList t;
    for (const ColonnaRecapito& c : kColonneRecapito)
        if (this->*c.colonna >= 0) t << QString::fromUtf8(c.intestazione);
    return t;
}

ColonneRecapito TrovaColonneRecapito(const Foglio& foglio, const SceltaColonne& scelta) {
    ColonneRecapito r;
    // Details are found only through a heading row; a sheet without one gives no columns.
    if (scelta.intestazione < 0 || size_t(scelta.intestazione) >= foglio.righe.size()) return r;
    const RigaFoglio& intestazione = foglio.righe[size_t(scelta.intestazione)];
    for (int c = 0; c < int(intestazione.celle.size()); ++c) {
        // Columns that already have a role are never taken as details.
        if (scelta.Ruolo(c) != RuoloColonna::Ignorata) continue;
        const QString t = FormaIntestazione(CellaDi(intestazione, c).testo);
        for (const ColonnaRecapito& k : kColonneRecapito) {
            const bool nota = std::any_of(k.forme.begin(), k.forme.end(),
                                          [&](const char* f) { return t == QString::fromUtf8(f); });
            // The first column of a kind counts; a second one is left out.
            if (nota && r.*k.colonna < 0) r.*k.colonna = c;
        }
    }
    return r;
}

int AggiungiRecapiti(const Foglio& foglio, const ColonneRecapito& colonne, ProprietariDalFoglio& p,
                     Anagrafe& anagrafe) {
    // Returns how many owners had at least one non-empty detail. Values with a doubt are still
    // copied, and a note asks for them to be corrected.
    if (colonne.Nessuna()) return 0;
    int conDettagli = 0;
    for (int k = 1; k <= p.proprietari.n() && size_t(k - 1) < p.righe.size(); ++k) {
        const RigaFoglio& riga = foglio.righe[size_t(p.righe[size_t(k - 1)])];
        Recapito letto;
        bool qualcosa = false;
        for (const ColonnaRecapito& c : kColonneRecapito) {
            if (colonne.*c.colonna < 0) continue;
            letto.*c.campo = TestoRecapito(CellaDi(riga, colonne.*c.colonna), c.campo);
            qualcosa = qualcosa || !(letto.*c.campo).isEmpty();
            if (const QString dubbio = DubbioRecapito(c.campo, letto.*c.campo); !dubbio.isEmpty())
                p.note.push_back({riga.numero, dubbio + QStringLiteral(": da correggere"), false});
        }
        if (!qualcosa) continue;
        ++conDettagli;
        // The entry is found by the owner's name. Only the first person receives the details, and
        // only non-empty values overwrite it, so details already stored stay where the sheet is
        // blank.
        SchedaAnagrafe& scheda = anagrafe.Scheda(p.proprietari[k].Nome.Pulito());
        scheda.unoPerTutti = true;
        if (scheda.persone.isEmpty()) scheda.persone.append(Recapito{});
        Recapito& primo = scheda.persone.first();
        for (const ColonnaRecapito& c : kColonneRecapito)
            if (colonne.*c.colonna >= 0 && !(letto.*c.campo).isEmpty())
                primo.*c.campo = letto.*c.campo;
    }
    // The stable sort puts the detail notes in row order among the earlier notes, and keeps the
    // original order of notes that share a row.
    std::stable_sort(p.note.begin(), p.note.end(),
                     [](const NotaRiga& a, const NotaRiga& b) { return a.riga < b.riga; });
    return conDettagli;
}

void AggiungiColonneRecapito(Foglio& foglio, const Elenco<Proprietario>& proprietari,
                             const Anagrafe& anagrafe) {
    // Row k + 1 of the sheet holds owner k; the heading is row 0.
    std::vector<const Recapito*> di(size_t(proprietari.n()), nullptr);
    bool qualcuno = false;
    for (int k = 1; k <= proprietari.n(); ++k) {
        const SchedaAnagrafe* s = anagrafe.Di(proprietari[k].Nome.Pulito());
        if (!s || s->persone.isEmpty()) continue;
        const Recapito& r = s->persone.first();
        for (const ColonnaRecapito& c : kColonneRecapito)
            if (!(r.*c.campo).isEmpty()) {
                di[size_t(k - 1)] = &r;
                qualcuno = true;
                break;
            }
    }
    // Nothing is added unless some owner has a detail and the sheet is exactly one heading plus
    // one row per owner, as FoglioDaProprietari builds it.
    if (!qualcuno || foglio.righe.size() != size_t(proprietari.n()) + 1) return;
    for (const ColonnaRecapito& c : kColonneRecapito)
        foglio.righe[0].celle.push_back({QString::fromUtf8(c.intestazione), std::nullopt});
    for (int k = 1; k <= proprietari.n(); ++k) {
        RigaFoglio& riga = foglio.righe[size_t(k)];
        // Texts all: a postcode is not a number ("00118").
        for (const ColonnaRecapito& c : kColonneRecapito)
            riga.celle.push_back(
                {di[size_t(k - 1)] ? di[size_t(k - 1)]->*c.campo : QString(), std::nullopt});
    }
    // All seven columns are always added, even for owners who have no details.
    foglio.colonne += int(std::size(kColonneRecapito));
}
