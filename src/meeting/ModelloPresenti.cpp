/*
 * Answers both attendance grids straight from AssembleaInCorso. In the Presenze view, grid row r
 * is attendee r, over all a_.n() owners. In the Votazione view, righe_ and rigaDi_, built by
 * Riempi, map rows to participants only and back. The meeting's RigaCambiata repaints one row, or
 * rebuilds the voting list when someone entered or left. ElencoCambiato resets the model, or
 * rebuilds the voting list. data() handles roles in order: accessible text, tooltip, alignment,
 * fixed-column colours, then the view's own function. The highlighted row lives here, shared with
 * the grid through ImpostaRigaEvidenziata.
 */
#include "ModelloPresenti.h"

#include "AssembleaInCorso.h"
#include "GrigliaFlex.h"
#include "Presenze.h"
#include "Totali.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace {

const QColor kBlu(0, 0, 128);
const QColor kCiano(0, 255, 255);
const QColor kVerde(0, 128, 0);
const QColor kRosso(192, 0, 0);
const QColor kGiallo(255, 255, 0);

// The first character of each title codes its alignment ('^' centre, '>' right, anything else
// left), and Titolo drops it. The arrays are indexed by column number, in the order of the views'
// columns.
const char* const kTitoliPresenze[] = {"<N°  ",       "<Nome",   ">Millesimi",
                                       "^ Presente ", "<Delega", "^Collegamento"};
const char* const kTitoliVoto[] = {"<N°  ", "<Nome", "^D",  ">Millesimi",
                                   "^Si ",  "^No",   "^As", "<Delega"};

Qt::Alignment Allineamento(const char* titolo) {
    switch (titolo[0]) {
    case '^':
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case '>':
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString Titolo(const char* titolo) {
    // Skips the alignment character; every title has one.
    return QString::fromUtf8(titolo + 1);
}

QFont Corsivo() {
    QFont f = QGuiApplication::font();
    f.setItalic(true);
    return f;
}

} // namespace

ModelloPresenti::ModelloPresenti(const AssembleaInCorso& assemblea, Vista vista, QObject* genitore)
    : QAbstractTableModel(genitore), a_(assemblea), vista_(vista) {
    connect(&assemblea, &AssembleaInCorso::RigaCambiata, this, &ModelloPresenti::RigaCambiata);
    connect(&assemblea, &AssembleaInCorso::ElencoCambiato, this, [this] {
        // The voting list is rebuilt because participants may have changed. The other view only
        // resets, since its rows come from the meeting directly and its column count may have
        // changed between five and six.
        if (vista_ == Vista::Votazione) {
            Riempi();
            return;
        }
        beginResetModel();
        endResetModel();
    });
    // Only the voting view needs a list; the other reads rows from the meeting.
    if (vista_ == Vista::Votazione) Riempi();
}

int ModelloPresenti::rowCount(const QModelIndex& p) const {
    if (p.isValid()) return 0;
    return vista_ == Vista::Presenze ? a_.n() : static_cast<int>(righe_.size());
}

int ModelloPresenti::columnCount(const QModelIndex& p) const {
    if (p.isValid()) return 0;
    // Where each one takes part from, when the meeting is not held in the room only.
    if (vista_ == Vista::Presenze) return a_.Svolgimento().InPresenza() ? 5 : 6;
    return 8;
}

int ModelloPresenti::Presente(int riga) const {
    if (riga < 1 || riga > rowCount()) return 0;
    // Rows count from 1. With participants 2, 5 and 7, righe_ is {2, 5, 7}, so Presente(2) answers
    // 5.
    return vista_ == Vista::Presenze ? riga : righe_[static_cast<size_t>(riga - 1)];
}

int ModelloPresenti::Riga(int i) const {
    if (vista_ == Vista::Presenze) return i >= 1 && i <= a_.n() ? i : 0;
    // rigaDi_ is sized n+1 by Riempi. Before Riempi, or for an attendee beyond n, the answer is 0.
    return i >= 1 && i < static_cast<int>(rigaDi_.size()) ? rigaDi_[static_cast<size_t>(i)] : 0;
}

void ModelloPresenti::Riempi() {
    beginResetModel();
    righe_.clear();
    // Slot 0 stays unused so attendee numbers index the vector directly; for the example above,
    // rigaDi_[5] is 2.
    rigaDi_.assign(static_cast<size_t>(a_.n()) + 1, 0);
    for (int i = 1; i <= a_.n(); ++i)
        if (a_.Partecipa(i)) {
            righe_.push_back(i);
            rigaDi_[static_cast<size_t>(i)] = static_cast<int>(righe_.size());
        }
    endResetModel();
}

void ModelloPresenti::RigaCambiata(int i) {
    // Partecipa disagreeing with having a row means he came or went. Otherwise only his row is
    // repainted, and only if it is shown.
    if (vista_ == Vista::Votazione && a_.Partecipa(i) != (Riga(i) != 0)) {
        // Someone came or went: the rows are numbered again.
        Riempi();
        return;
    }
    const int riga = Riga(i);
    if (riga == 0) return;
    Q_EMIT dataChanged(index(riga - 1, 0), index(riga - 1, columnCount() - 1));
}

void ModelloPresenti::ImpostaRigaEvidenziata(int riga) {
    if (riga == evidenziata_) return;
    const int prima = evidenziata_;
    evidenziata_ = riga;
    // Only the name cells of the old and new rows repaint; row 0 (none) fails the range test.
    for (int r : {prima, riga})
        if (r >= 1 && r <= rowCount())
            Q_EMIT dataChanged(index(r - 1, ColonnaPresenze::Nome),
                               index(r - 1, ColonnaPresenze::Nome));
}

QVariant ModelloPresenti::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    if (o != Qt::Horizontal || sezione < 0 || sezione >= columnCount()) return {};
    const char* titolo =
        vista_ == Vista::Presenze ? kTitoliPresenze[sezione] : kTitoliVoto[sezione];
    if (ruolo == Qt::DisplayRole) return Titolo(titolo);
    if (ruolo == Qt::TextAlignmentRole) return QVariant::fromValue(Allineamento(titolo));
    return {};
}

Qt::ItemFlags ModelloPresenti::flags(const QModelIndex& i) const {
    // Cells are enabled but neither selectable nor editable; clicks are handled by the window, not
    // by the view.
    return i.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant ModelloPresenti::data(const QModelIndex& indice, int ruolo) const {
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount())
        return {};
    const int riga = indice.row() + 1;
    const int i = Presente(riga);
    const int colonna = indice.column();
    // TestoAccessibile asks data() again, but only for DisplayRole, so it cannot loop back here.
    if (ruolo == Qt::AccessibleTextRole) return TestoAccessibile(riga, i, colonna);
    if (ruolo == Qt::ToolTipRole) {
        const bool cellaDelega =
            colonna == (vista_ == Vista::Presenze ? static_cast<int>(ColonnaPresenze::Delegato)
                                                  : static_cast<int>(VDelega));
        // A tooltip appears only on the delegate cell, and only for a proxy beyond the limits.
        if (cellaDelega && a_.OltreLimiti(i)) return QString::fromUtf8(TestoDelegaOltreLimiti);
        return {};
    }
    if (ruolo == Qt::TextAlignmentRole) {
        const char* titolo =
            vista_ == Vista::Presenze ? kTitoliPresenze[colonna] : kTitoliVoto[colonna];
        return QVariant::fromValue(Allineamento(titolo));
    }
    // Fixed columns take the button colours ahead of any colour the view would give them.
    if (colonna < colonneFisse_) {
        if (ruolo == Qt::BackgroundRole) return QGuiApplication::palette().button();
        if (ruolo == Qt::ForegroundRole) return QGuiApplication::palette().buttonText();
    }
    return vista_ == Vista::Presenze ? Presenze(i, colonna, ruolo)
                                     : Votazione(riga, i, colonna, ruolo);
}

QString ModelloPresenti::TestoAccessibile(int riga, int i, int colonna) const {
    const QString intestazione = headerData(colonna, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString testo = data(index(riga - 1, colonna), Qt::DisplayRole).toString();
    if (vista_ == Vista::Presenze) {
        // An empty presence is an owner not (or no longer) present: said, not left blank.
        if (colonna == ColonnaPresenze::Presenza && testo.isEmpty())
            return TestoAccessibileCella(intestazione, QStringLiteral("no"));
        return TestoAccessibileCella(intestazione, testo);
    }
    // The vote is shown by the colour of its cell: read as words.
    const int bit = BitDelVoto(a_.Presente(i).Voto.Pulito());
    switch (colonna) {
    case VD:
        return TestoAccessibileCella(QStringLiteral("Deleghe"),
                                     testo.isEmpty() ? QStringLiteral("no") : QStringLiteral("sì"));
    case VSi:
    case VNo:
    case VAs: {
        // Each vote column says "scelto" only when the attendee's vote is that column's type.
        const int questo = colonna == VSi   ? TipoVoto::Favorevole
                           : colonna == VNo ? TipoVoto::Contrario
                                            : TipoVoto::Astenuto;
        return TestoAccessibileCella(intestazione, bit == questo ? QStringLiteral("scelto")
                                                                 : QStringLiteral("non scelto"));
    }
    default:
        return TestoAccessibileCella(intestazione, testo);
    }
}

QVariant ModelloPresenti::Presenze(int i, int colonna, int ruolo) const {
    const ::Presente& p = a_.Presente(i);
    namespace C = ColonnaPresenze;
    if (ruolo == Qt::DisplayRole) {
        switch (colonna) {
        case C::Numero:
            return QString::number(i);
        case C::Nome:
            return p.Nome.Pulito();
        case C::Millesimi:
            return TestoMillesimi(p.Millesimi, a_.SeparatoreDecimale());
        case C::Presenza:
            // Anyone neither in person nor represented shows an empty cell, which is also left
            // uncoloured below.
            return p.Presenza == PresenteDiPersona ? QStringLiteral("Si")
                   : p.Presenza == Rappresentato   ? QStringLiteral("Delega")
                                                   : QString();
        case C::Delegato:
            return p.Delegato.Pulito();
        case C::Collegamento:
            switch (a_.CollegamentoDi(i)) {
            case Collegamento::Collegato:
                return QStringLiteral("collegato");
            case Collegamento::Scollegato:
                return QStringLiteral("scollegato");
            case Collegamento::InSala:
                break;
            }
            // InSala, or an unlisted value, reaches here: "in sala" for someone present in person,
            // blank for anyone else.
            return p.Presenza == PresenteDiPersona ? QStringLiteral("in sala") : QString();
        }
        return {};
    }
    const QPalette tavolozza = QGuiApplication::palette();
    if (colonna == C::Presenza) {
        if (ruolo == Qt::BackgroundRole) {
            // In person takes the palette's highlight colours; represented is cyan with window
            // text.
            if (p.Presenza == PresenteDiPersona)
                return QBrush(tavolozza.color(QPalette::Highlight));
            if (p.Presenza == Rappresentato) return QBrush(kCiano);
        } else if (ruolo == Qt::ForegroundRole) {
            if (p.Presenza == PresenteDiPersona)
                return QBrush(tavolozza.color(QPalette::HighlightedText));
            if (p.Presenza == Rappresentato) return QBrush(tavolozza.color(QPalette::WindowText));
        }
    } else if (colonna == C::Collegamento && ruolo == Qt::FontRole &&
               a_.CollegamentoDi(i) == Collegamento::Scollegato) {
        return Corsivo();
    } else if (colonna == C::Nome && i == evidenziata_) {
        if (ruolo == Qt::ForegroundRole) return QBrush(kBlu);
        if (ruolo == Qt::FontRole) return Corsivo();
    }
    return {};
}

QVariant ModelloPresenti::Votazione(int riga, int i, int colonna, int ruolo) const {
    const ::Presente& p = a_.Presente(i);
    const int bit = BitDelVoto(p.Voto.Pulito());
    if (ruolo == Qt::DisplayRole) {
        switch (colonna) {
        case VNumero:
            // The voting grid numbers participants by their row, not by their attendee number.
            return QString::number(riga);
        case VNome:
            return p.Nome.Pulito();
        case VD:
            return p.DetieneDeleghe ? QStringLiteral("X") : QString();
        case VMillesimi:
            return TestoMillesimi(p.Millesimi, a_.SeparatoreDecimale());
        case VDelega:
            return p.Delegato.Pulito();
        }
        return {};
    }
    // Besides text, this view gives only colours; fonts, alignment and other roles are answered
    // elsewhere or left empty.
    if (ruolo != Qt::BackgroundRole && ruolo != Qt::ForegroundRole) return {};
    const bool sfondo = ruolo == Qt::BackgroundRole;
    switch (colonna) {
    case VNome:
        // Any non-zero vote bit turns the name navy, so voted names stand out.
        if (!sfondo && bit) return QBrush(kBlu);
        break;
    case VSi:
        if (bit == TipoVoto::Favorevole) return QBrush(sfondo ? kVerde : QColor(Qt::white));
        break;
    case VNo:
        if (bit == TipoVoto::Contrario) return QBrush(sfondo ? kRosso : QColor(Qt::white));
        break;
    case VAs:
        // Abstention is drawn black on yellow, where the other two votes are white on green or
        // red.
        if (bit == TipoVoto::Astenuto) return QBrush(sfondo ? kGiallo : QColor(Qt::black));
        break;
    }
    return {};
}
