/*
 * A grid on QTableView whose row 0 is the heading and rows 1 and up the data, stored in
 * ModelloGriglia, where grid row r is view row r - 1; an outside model can replace it and is read
 * with the same numbering. Mouse events from the rows and from the heading's viewport both pass
 * through Premuto, Rilasciato and Mosso, which turn points into grid row and column and emit them.
 * ImpostaTasto or ImpostaColonnaRicerca turns on keyboard use: a framed current cell, keys
 * emitting Attivata and typed letters searching a column; otherwise keys only scroll.
 * ModelloGriglia can hold repaint notices back until ImpostaRidisegno turns drawing on.
 */
#include "GrigliaFlex.h"

#include "Twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

QCursor PuntatoreMano() {
    return QCursor(Qt::PointingHandCursor);
}

// A heading " Nome " and a text of blanks give "Nome: vuota".
QString TestoAccessibileCella(const QString& intestazione, const QString& testo) {
    const QString t = testo.trimmed();
    return intestazione.trimmed() + QStringLiteral(": ") +
           (t.isEmpty() ? QStringLiteral("vuota") : t);
}

namespace {

// Testo and Stile return references, so cells out of range get these static empty values.
const QString kVuoto;
const StileCella kStileVuoto;

// '^' centres, '>' aligns right, anything else, '<' included, aligns left.
Qt::Alignment AllineamentoDa(QChar c) {
    if (c == QLatin1Char('^')) return Qt::AlignHCenter;
    if (c == QLatin1Char('>')) return Qt::AlignRight;
    return Qt::AlignLeft;
}

// The current cell is the code's business, not the user's: no focus frame on it.
class DelegatoGriglia final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Clearing focus, selection and hover leaves the look to the model's colour roles, through
    // which data marks the selection itself.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QStyleOptionViewItem opt(o);
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
        QStyledItemDelegate::paint(p, opt, i);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------
ModelloGriglia::ModelloGriglia(QObject* genitore) : QAbstractTableModel(genitore) {
    // Row 0, the heading, always exists, so the grid never has fewer than one row.
    righe_.resize(1);
}

int ModelloGriglia::rowCount(const QModelIndex& p) const {
    // The heading row is not a view row: a grid with Righe() 5 shows 4.
    return p.isValid() ? 0 : Righe() - 1;
}

int ModelloGriglia::columnCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : colonne_;
}

bool ModelloGriglia::Valida(int riga, int colonna) const {
    return riga >= 0 && riga < Righe() && colonna >= 0 && colonna < colonne_;
}

// sel_ holds top row, left column, bottom row, right column; a top row of 0 means no selection.
bool ModelloGriglia::InSelezione(int riga, int colonna) const {
    return sel_[0] > 0 && riga >= sel_[0] && riga <= sel_[2] && colonna >= sel_[1] &&
           colonna <= sel_[3];
}

QVariant ModelloGriglia::data(const QModelIndex& i, int ruolo) const {
    // View rows are one less than grid rows, since grid row 0 is drawn by the heading.
    const int riga = i.row() + 1;
    const int colonna = i.column();
    if (!i.isValid() || !Valida(riga, colonna)) return {};
    const Cella& c = righe_[static_cast<size_t>(riga)][static_cast<size_t>(colonna)];
    const bool fissa = colonna < colonneFisse_;
    // Fixed columns never show as selected.
    const bool selezionata = selezioneEvidenziata_ && !fissa && InSelezione(riga, colonna);
    switch (ruolo) {
    case Qt::DisplayRole:
        return c.testo;
    case Qt::AccessibleTextRole:
        if (!c.accessibile.isEmpty()) return c.accessibile;
        return TestoAccessibileCella(righe_[0][static_cast<size_t>(colonna)].testo, c.testo);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Allineamento(colonna) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Selection colours win over a cell's own, and a cell's own over the button colours of
        // fixed columns; an empty value lets the view use its default.
        if (selezionata) return QGuiApplication::palette().highlight();
        if (c.stile.sfondo.isValid()) return QBrush(c.stile.sfondo);
        if (fissa) return QGuiApplication::palette().button();
        return {};
    case Qt::ForegroundRole:
        if (selezionata) return QGuiApplication::palette().highlightedText();
        if (c.stile.testo.isValid()) return QBrush(c.stile.testo);
        if (fissa) return QGuiApplication::palette().buttonText();
        return {};
    case Qt::FontRole:
        // Only italic cells return a font, a copy of the one given to ImpostaCarattere; the others
        // draw in the view's.
        if (c.stile.corsivo) {
            QFont f = carattere_;
            f.setItalic(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModelloGriglia::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    if (o != Qt::Horizontal || sezione < 0 || sezione >= colonne_) return {};
    const Cella& c = righe_[0][static_cast<size_t>(sezione)];
    switch (ruolo) {
    case Qt::DisplayRole:
        return c.testo;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Allineamento(sezione) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return c.stile.sfondo.isValid() ? QVariant(QBrush(c.stile.sfondo)) : QVariant();
    case Qt::ForegroundRole:
        return c.stile.testo.isValid() ? QVariant(QBrush(c.stile.testo)) : QVariant();
    // The heading always gets the grid's font, italic or not as its cell's style says.
    case Qt::FontRole: {
        QFont f = carattere_;
        f.setItalic(c.stile.corsivo);
        return f;
    }
    default:
        return {};
    }
}

Qt::ItemFlags ModelloGriglia::flags(const QModelIndex& i) const {
    // Cells are enabled but neither selectable nor editable: selection is drawn from the model's
    // colours.
    return i.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void ModelloGriglia::ImpostaRighe(int n) {
    // n counts the heading too, so at least 1 stays. Growing from 1 to 4 inserts view rows 0 to 2,
    // each with colonne_ empty cells.
    n = std::max(1, n);
    const int prima = Righe();
    if (n > prima) {
        beginInsertRows({}, prima - 1, n - 2);
        righe_.resize(static_cast<size_t>(n), std::vector<Cella>(static_cast<size_t>(colonne_)));
        endInsertRows();
    } else if (n < prima) {
        beginRemoveRows({}, n - 1, prima - 2);
        righe_.resize(static_cast<size_t>(n));
        endRemoveRows();
        // Removed rows may lie in the held-back repaint span: its end is pulled in, and a span
        // left empty is cleared.
        if (sporcaA_ >= n) sporcaA_ = n - 1;
        if (sporcaDa_ > sporcaA_) sporcaDa_ = sporcaA_ = -1;
    }
}

void ModelloGriglia::ImpostaColonne(int n) {
    n = std::max(0, n);
    if (n == colonne_) return;
    // Every row, heading included, is widened or narrowed; kept columns keep their cells and new
    // ones align left. colonne_ changes between begin and end so views read the new count at the
    // end.
    if (n > colonne_) {
        beginInsertColumns({}, colonne_, n - 1);
        for (auto& r : righe_)
            r.resize(static_cast<size_t>(n));
        allineamenti_.resize(static_cast<size_t>(n), Qt::AlignLeft);
        colonne_ = n;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, n, colonne_ - 1);
        for (auto& r : righe_)
            r.resize(static_cast<size_t>(n));
        allineamenti_.resize(static_cast<size_t>(n));
        colonne_ = n;
        endRemoveColumns();
    }
}

const QString& ModelloGriglia::Testo(int riga, int colonna) const {
    if (!Valida(riga, colonna)) return kVuoto;
    return righe_[static_cast<size_t>(riga)][static_cast<size_t>(colonna)].testo;
}

void ModelloGriglia::ImpostaTesto(int riga, int colonna, const QString& testo) {
    if (!Valida(riga, colonna)) return;
    QString& t = righe_[static_cast<size_t>(riga)][static_cast<size_t>(colonna)].testo;
    // Setting the same text again sends no notice.
    if (t == testo) return;
    t = testo;
    Cambiata(riga, colonna, colonna);
}

void ModelloGriglia::ImpostaTestoAccessibile(int riga, int colonna, const QString& testo) {
    if (!Valida(riga, colonna)) return;
    // No notice: the accessible text is only read when asked for.
    righe_[static_cast<size_t>(riga)][static_cast<size_t>(colonna)].accessibile = testo;
}

const StileCella& ModelloGriglia::Stile(int riga, int colonna) const {
    if (!Valida(riga, colonna)) return kStileVuoto;
    return righe_[static_cast<size_t>(riga)][static_cast<size_t>(colonna)].stile;
}

void ModelloGriglia::ImpostaStile(int riga, int colonna, const StileCella& stile) {
    if (!Valida(riga, colonna)) return;
    StileCella& s = righe_[static_cast<size_t>(riga)][static_cast<size_t>(colonna)].stile;
    if (s == stile) return;
    s = stile;
    Cambiata(riga, colonna, colonna);
}

Qt::Alignment ModelloGriglia::Allineamento(int colonna) const {
    if (colonna < 0 || colonna >= static_cast<int>(allineamenti_.size())) return Qt::AlignLeft;
    return allineamenti_[static_cast<size_t>(colonna)];
}

void ModelloGriglia::ImpostaAllineamento(int colonna, Qt::Alignment a) {
    if (colonna < 0 || colonna >= colonne_) return;
    allineamenti_[static_cast<size_t>(colonna)] = a;
    // The heading goes through Cambiata, while the column's data rows are announced at once over
    // their whole height.
    Cambiata(0, colonna, colonna);
    if (Righe() > 1) Q_EMIT dataChanged(index(0, colonna), index(Righe() - 2, colonna));
}

void ModelloGriglia::ImpostaColonneFisse(int n) {
    colonneFisse_ = std::max(0, n);
    // Fixed columns draw in button colours, so any cell may change look.
    if (Righe() > 1 && colonne_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(Righe() - 2, colonne_ - 1));
}

void ModelloGriglia::ImpostaSelezione(int riga1, int col1, int riga2, int col2) {
    // The corners are put in order whatever order they come in; a first row argument of 0 or less
    // clears the selection to all zeros.
    int nuova[4] = {std::min(riga1, riga2), std::min(col1, col2), std::max(riga1, riga2),
                    std::max(col1, col2)};
    if (riga1 <= 0) nuova[0] = nuova[1] = nuova[2] = nuova[3] = 0;
    if (std::equal(nuova, nuova + 4, sel_)) return;
    const int vecchia[4] = {sel_[0], sel_[1], sel_[2], sel_[3]};
    std::copy(nuova, nuova + 4, sel_);
    // Repaint the rows that were and are selected.
    if (vecchia[0] > 0)
        Cambiata(vecchia[0], 0, colonne_ - 1), Cambiata(vecchia[2], 0, colonne_ - 1);
    // For both rectangles only the top and bottom rows are announced, the same row twice for a
    // one-row selection.
    if (nuova[0] > 0) Cambiata(nuova[0], 0, colonne_ - 1), Cambiata(nuova[2], 0, colonne_ - 1);
}

void ModelloGriglia::ImpostaSelezioneEvidenziata(bool evidenziata) {
    if (selezioneEvidenziata_ == evidenziata) return;
    selezioneEvidenziata_ = evidenziata;
    // Switching highlighting changes how the selected rows draw, so they are announced.
    if (sel_[0] > 0) Cambiata(sel_[0], 0, colonne_ - 1), Cambiata(sel_[2], 0, colonne_ - 1);
}

// riga is a grid row. While drawing is held back the heading is only flagged and data rows widen a
// single span: changes at rows 5 then 2 leave 2 to 5. With drawing on the notice goes straight to
// the views, row 0 as a heading change.
void ModelloGriglia::Cambiata(int riga, int col1, int col2) {
    if (colonne_ == 0) return;
    if (!ridisegno_) {
        if (riga == 0) {
            intestazioneSporca_ = true;
            return;
        }
        sporcaDa_ = sporcaDa_ < 0 ? riga : std::min(sporcaDa_, riga);
        sporcaA_ = std::max(sporcaA_, riga);
        return;
    }
    if (riga == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col1, col2);
        return;
    }
    Q_EMIT dataChanged(index(riga - 1, col1), index(riga - 1, col2));
}

// Turning drawing back on sends one heading change over all columns and one data change over the
// held span across every column, then forgets both; a span reaching past the current rows is not
// sent.
void ModelloGriglia::ImpostaRidisegno(bool attivo) {
    if (ridisegno_ == attivo) return;
    ridisegno_ = attivo;
    if (!attivo || colonne_ == 0) return;
    if (intestazioneSporca_) Q_EMIT headerDataChanged(Qt::Horizontal, 0, colonne_ - 1);
    if (sporcaDa_ > 0 && sporcaA_ < Righe())
        Q_EMIT dataChanged(index(sporcaDa_ - 1, 0), index(sporcaA_ - 1, colonne_ - 1));
    intestazioneSporca_ = false;
    sporcaDa_ = sporcaA_ = -1;
}

// ---------------------------------------------------------------------------------------
GrigliaFlex::GrigliaFlex(QWidget* genitore)
    : QTableView(genitore), modello_(new ModelloGriglia(this)) {
    setModel(modello_);
    setItemDelegate(new DelegatoGriglia(this));
    // The view neither selects nor edits: the current cell is kept by this class and the selection
    // by the model.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One scroll step per row, so the vertical scroll bar's value is the top view row, which
    // RigaInAlto and ImpostaRigaInAlto rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setTabKeyNavigation(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCornerButtonEnabled(false);
    // The current cell follows the pointer too: only the keyboard scrolls to it.
    setAutoScroll(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* h = horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setSectionsClickable(false);
    h->setSectionsMovable(false);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    h->setMinimumSectionSize(0);
    h->setMouseTracking(true);
    h->viewport()->setMouseTracking(true);
    // The heading's mouse events are taken over in eventFilter.
    h->viewport()->installEventFilter(this);
    modello_->ImpostaCarattere(font());
    // A null event runs only the font setup of changeEvent, once.
    changeEvent(nullptr);
}

void GrigliaFlex::changeEvent(QEvent* e) {
    if (e) QTableView::changeEvent(e);
    // A null event is the constructor's call; other events than a font change need nothing more.
    if (e && e->type() != QEvent::FontChange) return;
    modello_->ImpostaCarattere(font());
    horizontalHeader()->setFont(font());
    // One text line and a little air, as the classic grids draw their rows.
    const int altezza = fontMetrics().height() + 4;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(altezza);
    // The heading is as tall as a row.
    horizontalHeader()->setFixedHeight(altezza);
}

// The columns part is split on '|', optionally followed by ';' and row titles split on '|'. A
// column part may start with '<', '^' or '>' for its alignment; the rest is its heading, whose
// text plus 8 px sets the column's width. "^A|>B;x|y" gives two columns, A centred and B
// right-aligned, with x and y in column 0 of rows 1 and 2.
void GrigliaFlex::ImpostaFormato(const QString& formato) {
    const qsizetype pv = formato.indexOf(QLatin1Char(';'));
    const QString colonne = pv < 0 ? formato : formato.left(pv);
    const QStringList pezzi = colonne.split(QLatin1Char('|'));
    ImpostaColonne(static_cast<int>(pezzi.size()));
    const QFontMetrics fm(font());
    for (int c = 0; c < pezzi.size(); ++c) {
        QString p = pezzi[c];
        Qt::Alignment a = Qt::AlignLeft;
        if (!p.isEmpty() &&
            (p[0] == QLatin1Char('<') || p[0] == QLatin1Char('^') || p[0] == QLatin1Char('>'))) {
            a = AllineamentoDa(p[0]);
            p.remove(0, 1);
        }
        modello_->ImpostaAllineamento(c, a);
        modello_->ImpostaTesto(0, c, p);
        ImpostaLarghezzaColonna(c, TwipsDaPx(fm.horizontalAdvance(p) + 8));
    }
    if (pv >= 0) {
        const QStringList titoli = formato.mid(pv + 1).split(QLatin1Char('|'));
        // Rows grow to hold the titles but are never reduced.
        if (Righe() < titoli.size() + 1) ImpostaRighe(static_cast<int>(titoli.size()) + 1);
        for (int r = 0; r < titoli.size(); ++r)
            modello_->ImpostaTesto(r + 1, 0, titoli[r]);
    }
}

void GrigliaFlex::ImpostaModello(QAbstractItemModel* modello) {
    esterno_ = modello;
    // A null model puts the grid back on its own.
    setModel(modello ? modello : static_cast<QAbstractItemModel*>(modello_));
    // Widths of new columns start at 0.
    larghezze_.resize(static_cast<size_t>(Colonne()), 0.0);
}

int GrigliaFlex::Righe() const {
    // The heading row is counted, as in the own model.
    return esterno_ ? esterno_->rowCount() + 1 : modello_->Righe();
}

int GrigliaFlex::Colonne() const {
    return esterno_ ? esterno_->columnCount() : modello_->Colonne();
}

QString GrigliaFlex::Testo(int riga, int colonna) const {
    if (!esterno_) return modello_->Testo(riga, colonna);
    // In an outside model row 0 is its horizontal header.
    if (riga == 0) return esterno_->headerData(colonna, Qt::Horizontal).toString();
    return esterno_->data(esterno_->index(riga - 1, colonna)).toString();
}

StileCella GrigliaFlex::Stile(int riga, int colonna) const {
    if (!esterno_) return modello_->Stile(riga, colonna);
    // Above the data rows an outside model gives no style.
    if (riga < 1) return {};
    const QModelIndex i = esterno_->index(riga - 1, colonna);
    // A colour may come as a brush or as a colour; an empty role gives an invalid QColor, the same
    // as no colour set.
    auto colore = [&](int ruolo) {
        const QVariant v = esterno_->data(i, ruolo);
        if (v.canConvert<QBrush>() && v.userType() == QMetaType::QBrush)
            return v.value<QBrush>().color();
        return v.value<QColor>();
    };
    const QVariant f = esterno_->data(i, Qt::FontRole);
    return {colore(Qt::BackgroundRole), colore(Qt::ForegroundRole),
            f.isValid() && f.value<QFont>().italic()};
}

void GrigliaFlex::ImpostaRighe(int n) {
    modello_->ImpostaRighe(n);
}

void GrigliaFlex::ImpostaColonne(int n) {
    modello_->ImpostaColonne(n);
    // Keeps larghezze_ at one entry per column.
    larghezze_.resize(static_cast<size_t>(Colonne()), 0.0);
}

void GrigliaFlex::ImpostaLarghezzaColonna(int colonna, double twips) {
    if (colonna < 0 || colonna >= Colonne()) return;
    // A model may gain columns after it was shown (a meeting chosen with the grid open).
    if (larghezze_.size() < static_cast<size_t>(Colonne()))
        larghezze_.resize(static_cast<size_t>(Colonne()), 0.0);
    // The twips given are stored (a negative as 0), so LarghezzaColonna returns them without pixel
    // rounding.
    larghezze_[static_cast<size_t>(colonna)] = std::max(0.0, twips);
    setColumnWidth(colonna, Px(twips));
}

double GrigliaFlex::LarghezzaColonna(int colonna) const {
    if (colonna < 0 || colonna >= Colonne() || static_cast<size_t>(colonna) >= larghezze_.size())
        return 0;
    return larghezze_[static_cast<size_t>(colonna)];
}

// Columns never given a width count as 0.
double GrigliaFlex::LarghezzaColonne() const {
    double t = 0;
    for (double l : larghezze_)
        t += l;
    return t;
}

void GrigliaFlex::ImpostaAllineamentoColonna(int colonna, Qt::Alignment a) {
    modello_->ImpostaAllineamento(colonna, a);
}

void GrigliaFlex::ImpostaSfondo(int riga, int colonna, const QColor& c) {
    StileCella s = Stile(riga, colonna);
    s.sfondo = c;
    ImpostaStile(riga, colonna, s);
}

void GrigliaFlex::ImpostaColoreTesto(int riga, int colonna, const QColor& c) {
    StileCella s = Stile(riga, colonna);
    s.testo = c;
    ImpostaStile(riga, colonna, s);
}

void GrigliaFlex::ImpostaCorsivo(int riga, int colonna, bool corsivo) {
    StileCella s = Stile(riga, colonna);
    s.corsivo = corsivo;
    ImpostaStile(riga, colonna, s);
}

int GrigliaFlex::RigaInAlto() const {
    // rowAt(0) is the view row at the top edge, -1 when there are no rows, which gives 0.
    const int m = rowAt(0);
    return m < 0 ? 0 : m + 1;
}

void GrigliaFlex::ImpostaRigaInAlto(int riga) {
    if (Righe() <= 1) return;
    // Clamped to the data rows; the scroll bar's value is the view row, one less.
    riga = std::clamp(riga, 1, Righe() - 1);
    verticalScrollBar()->setValue(riga - 1);
}

int GrigliaFlex::AltezzaRiga(int riga) const {
    // Every data row has the same height, the default section size set in changeEvent.
    if (riga == 0) return horizontalHeader()->height();
    return verticalHeader()->defaultSectionSize();
}

// The rectangle is in the grid widget's coordinates; the heading's is mapped from the heading's
// viewport, which lies above the rows'.
QRect GrigliaFlex::RettangoloCella(int riga, int colonna) const {
    if (colonna < 0 || colonna >= Colonne() || riga < 0 || riga >= Righe()) return {};
    QHeaderView* h = horizontalHeader();
    const int x = h->sectionViewportPosition(colonna);
    const int l = h->sectionSize(colonna);
    if (riga == 0) {
        const QPoint o = h->viewport()->mapTo(this, QPoint(x, 0));
        return QRect(o, QSize(l, h->height()));
    }
    const int y = rowViewportPosition(riga - 1);
    const QPoint o = viewport()->mapTo(this, QPoint(x, y));
    return QRect(o, QSize(l, rowHeight(riga - 1)));
}

// A point above the rows' viewport is the heading and one below the last row counts as the last
// row, so any point in the widget has a row.
int GrigliaFlex::RigaInPunto(QPoint p) const {
    if (Righe() <= 0) return -1;
    const QPoint v = viewport()->mapFrom(this, p);
    if (v.y() < 0) return 0;
    if (Righe() == 1) return 0;
    const int m = rowAt(v.y());
    return m < 0 ? Righe() - 1 : m + 1;
}

// Left of the first column gives 0, beyond the last column the last one.
int GrigliaFlex::ColonnaInPunto(QPoint p) const {
    if (Colonne() <= 0) return -1;
    const QPoint v = viewport()->mapFrom(this, p);
    if (v.x() < horizontalHeader()->sectionViewportPosition(0)) return 0;
    const int c = columnAt(v.x());
    return c < 0 ? Colonne() - 1 : c;
}

void GrigliaFlex::ImpostaPuntatore(const QCursor& c) {
    // Both viewports, so the pointer is the same over heading and rows.
    viewport()->setCursor(c);
    horizontalHeader()->viewport()->setCursor(c);
}

QPoint GrigliaFlex::InGriglia(QWidget* origine, QPoint p) const {
    return origine->mapTo(this, p);
}

void GrigliaFlex::AggiornaSottoMouse(int riga, int colonna) {
    rigaSottoMouse_ = riga;
    colonnaSottoMouse_ = colonna;
}

void GrigliaFlex::Premuto(QPoint pos, Qt::MouseButton b) {
    const int r = RigaInPunto(pos), c = ColonnaInPunto(pos);
    AggiornaSottoMouse(r, c);
    // Only the left button records the pressed cell for Clic.
    if (b == Qt::LeftButton) rigaPremuta_ = r, colonnaPremuta_ = c;
    Q_EMIT MousePremuto(r, c, b, pos);
}

void GrigliaFlex::Rilasciato(QPoint pos, Qt::MouseButton b) {
    const int r = RigaInPunto(pos), c = ColonnaInPunto(pos);
    Q_EMIT MouseRilasciato(r, c, b, pos);
    // Clic carries the cell pressed, not the one released on, and only for a release inside the
    // widget; clearing the pressed cell makes each press give at most one Clic.
    if (b == Qt::LeftButton && rigaPremuta_ >= 0 && rect().contains(pos)) {
        const int rp = rigaPremuta_, cp = colonnaPremuta_;
        rigaPremuta_ = colonnaPremuta_ = -1;
        Q_EMIT Clic(rp, cp);
    }
}

void GrigliaFlex::Mosso(QPoint pos, Qt::MouseButtons b) {
    const int r = RigaInPunto(pos), c = ColonnaInPunto(pos);
    AggiornaSottoMouse(r, c);
    Q_EMIT MouseMosso(r, c, b, pos);
}

void GrigliaFlex::mousePressEvent(QMouseEvent* e) {
    // The event is not passed to QTableView, so a click changes neither its selection nor its
    // current index; focus is taken here instead.
    if (focusPolicy() != Qt::NoFocus && !hasFocus()) setFocus(Qt::MouseFocusReason);
    Premuto(InGriglia(viewport(), e->position().toPoint()), e->button());
    e->accept();
}

void GrigliaFlex::mouseReleaseEvent(QMouseEvent* e) {
    Rilasciato(InGriglia(viewport(), e->position().toPoint()), e->button());
    e->accept();
}

void GrigliaFlex::mouseMoveEvent(QMouseEvent* e) {
    Mosso(InGriglia(viewport(), e->position().toPoint()), e->buttons());
    e->accept();
}

void GrigliaFlex::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint p = InGriglia(viewport(), e->position().toPoint());
    if (e->button() == Qt::LeftButton) Q_EMIT DoppioClic(RigaInPunto(p), ColonnaInPunto(p));
    e->accept();
}

void GrigliaFlex::leaveEvent(QEvent* e) {
    QTableView::leaveEvent(e);
    if (underMouse()) return; // moved between the heading and the rows
    AggiornaSottoMouse(-1, -1);
    Q_EMIT MouseUscito();
}

void GrigliaFlex::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    if (daTastiera_) {
        // The keyboard always finds a current row to act on.
        if (rigaCorrente_ < 1 && Righe() > 1) ImpostaCellaCorrente(1, colonnaCorrente_);
        // The frame is drawn only while focused, so its row is repainted on gaining and on losing
        // focus.
        RidisegnaRiga(rigaCorrente_);
    }
    Q_EMIT FocusRicevuto();
}

void GrigliaFlex::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    if (daTastiera_) RidisegnaRiga(rigaCorrente_);
    Q_EMIT FocusPerso();
}

void GrigliaFlex::ImpostaCellaCorrente(int riga, int colonna) {
    const int prima = rigaCorrente_;
    rigaCorrente_ = riga;
    colonnaCorrente_ = colonna;
    // Without keyboard use the cell is only remembered and nothing is drawn for it.
    if (!daTastiera_) return;
    // The old row loses its frame and the new one gets it.
    if (prima != riga) RidisegnaRiga(prima);
    RidisegnaRiga(riga);
    // The view's current index is what assistive technology follows.
    if (riga >= 1 && riga < Righe() && colonna >= 0 && colonna < Colonne() && selectionModel())
        selectionModel()->setCurrentIndex(model()->index(riga - 1, colonna),
                                          QItemSelectionModel::NoUpdate);
}

void GrigliaFlex::ImpostaTasto(int tasto, int colonna, bool poiSotto) {
    // Any key set turns on keyboard use. A colonna below 0 means the current column; poiSotto
    // moves one row down after the action.
    daTastiera_ = true;
    tasti_[tasto] = {colonna, poiSotto};
}

void GrigliaFlex::ImpostaColonnaRicerca(int colonna) {
    daTastiera_ = true;
    colonnaRicerca_ = colonna;
}

void GrigliaFlex::RidisegnaRiga(int riga) {
    if (riga < 1 || riga >= Righe()) return;
    // Two pixels more above and below take in the frame's 2-pixel pen.
    const int y = rowViewportPosition(riga - 1);
    viewport()->update(QRect(0, y - 2, viewport()->width(), rowHeight(riga - 1) + 4));
}

void GrigliaFlex::Sposta(int riga, int colonna) {
    if (Righe() <= 1 || Colonne() <= 0) return;
    riga = std::clamp(riga, 1, Righe() - 1);
    colonna = std::clamp(colonna, 0, Colonne() - 1);
    ImpostaCellaCorrente(riga, colonna);
    // Auto-scroll is off, so a keyboard move scrolls here.
    scrollTo(model()->index(riga - 1, colonna));
}

bool GrigliaFlex::Cerca(const QString& testo) {
    const int righe = Righe() - 1;
    // No data rows or no search column: false, the current cell unchanged.
    if (righe < 1 || colonnaRicerca_ < 0) return false;
    // A new search starts below the current row, so that the same letter again goes on to the
    // next name; a longer one first tries the current row.
    const int da = std::clamp(rigaCorrente_, 1, righe) - 1 + (testo.size() == 1 ? 1 : 0);
    // With current row 3 of 10 and one letter, da is 3: rows 4 to 10 are tried, then 1 to 3; a
    // longer text starts at row 3 itself. The match ignores case and surrounding blanks.
    for (int k = 0; k < righe; ++k) {
        const int riga = (da + k) % righe + 1;
        if (Testo(riga, colonnaRicerca_).trimmed().startsWith(testo, Qt::CaseInsensitive)) {
            Sposta(riga, colonnaCorrente_);
            return true;
        }
    }
    return false;
}

void GrigliaFlex::keyPressEvent(QKeyEvent* e) {
    if (!daTastiera_) {
        // A grid that shows rather than acts only scrolls.
        QScrollBar* v = verticalScrollBar();
        switch (e->key()) {
        case Qt::Key_Up:
            v->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            v->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            v->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Home:
            v->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            v->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        default:
            e->ignore();
            return;
        }
        e->accept();
        return;
    }
    const int ultima = Righe() - 1;
    if (ultima < 1 || Colonne() <= 0) {
        e->ignore();
        return;
    }
    // A current row or column out of range acts as the nearest valid one.
    const int r = std::clamp(rigaCorrente_, 1, ultima);
    const int c = std::clamp(colonnaCorrente_, 0, Colonne() - 1);
    // A page is the rows that fit less one, at least 1: a 200-pixel viewport with 20-pixel rows
    // pages by 9.
    const int pagina = std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1);
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    const bool movimento = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down ||
                           e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown ||
                           e->key() == Qt::Key_Home || e->key() == Qt::Key_End ||
                           e->key() == Qt::Key_Left || e->key() == Qt::Key_Right;
    if (movimento) ricerca_.clear(); // a move ends the search
    switch (e->key()) {
    case Qt::Key_Up:
        // With no current row, Up and Down both land on row 1.
        Sposta(rigaCorrente_ < 1 ? 1 : r - 1, c);
        break;
    case Qt::Key_Down:
        Sposta(rigaCorrente_ < 1 ? 1 : r + 1, c);
        break;
    case Qt::Key_PageUp:
        Sposta(r - pagina, c);
        break;
    case Qt::Key_PageDown:
        Sposta(r + pagina, c);
        break;
    case Qt::Key_Home:
        Sposta(1, c);
        break;
    case Qt::Key_End:
        Sposta(ultima, c);
        break;
    case Qt::Key_Left:
        Sposta(r, c - 1);
        break;
    case Qt::Key_Right:
        Sposta(r, c + 1);
        break;
    default: {
        // Keys with Control, Alt or Meta are left to the window.
        if (mod & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            e->ignore();
            return;
        }
        const QString testo = e->text();
        const bool lettera = testo.size() == 1 && testo.at(0).isLetterOrNumber();
        const int intervallo =
            intervalloRicerca_ > 0 ? intervalloRicerca_ : QApplication::keyboardInputInterval();
        // Within the interval since the last letter typing adds to the search; after it a new
        // search begins.
        const bool inRicerca = !ricerca_.isEmpty() && ultimaLettera_.isValid() &&
                               ultimaLettera_.elapsed() < intervallo;
        const auto t = tasti_.find(e->key());
        // A mapped key acts, except a letter or digit typed with Shift or during a search, which
        // goes to the search. The current cell is set to the clamped one first, so handlers of
        // Attivata read a valid cell.
        if (t != tasti_.end() && !(lettera && ((mod & Qt::ShiftModifier) || inRicerca))) {
            ricerca_.clear();
            ImpostaCellaCorrente(r, c);
            const Tasto azione = t->second;
            e->accept();
            Q_EMIT Attivata(r, azione.colonna < 0 ? c : azione.colonna);
            // Handlers of Attivata may move the current cell; poiSotto moves down from wherever it
            // is then.
            if (azione.poiSotto) Sposta(rigaCorrente_ + 1, colonnaCorrente_);
            return;
        }
        if (lettera && colonnaRicerca_ >= 0) {
            if (!inRicerca) ricerca_.clear();
            ricerca_ += testo;
            ultimaLettera_.start();
            Cerca(ricerca_);
            break;
        }
        e->ignore();
        return;
    }
    }
    e->accept();
}

void GrigliaFlex::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    // Nothing more is drawn without keyboard use, focus or a current data row.
    if (!daTastiera_ || !hasFocus() || rigaCorrente_ < 1 || rigaCorrente_ >= Righe()) return;
    // The current row framed in the highlight colour, its current cell in dots: plain to see
    // on every background the votes and presences give the cells.
    const int y = rowViewportPosition(rigaCorrente_ - 1);
    const int h = rowHeight(rigaCorrente_ - 1);
    QHeaderView* o = horizontalHeader();
    const int x = o->sectionViewportPosition(0);
    // The frame spans all columns, from the first one's place over the heading's whole length, so
    // it follows sideways scrolling.
    const int larga = o->length();
    QPainter p(viewport());
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x + 1, y + 1, larga - 2, h - 2));
    if (colonnaCorrente_ >= 0 && colonnaCorrente_ < Colonne()) {
        p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        // The dotted rectangle sits 3 px inside the current cell.
        p.drawRect(QRect(o->sectionViewportPosition(colonnaCorrente_) + 3, y + 3,
                         o->sectionSize(colonnaCorrente_) - 7, h - 7));
    }
}

bool GrigliaFlex::eventFilter(QObject* o, QEvent* e) {
    QWidget* intestazione = horizontalHeader()->viewport();
    if (o != intestazione) return QTableView::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (focusPolicy() != Qt::NoFocus && !hasFocus()) setFocus(Qt::MouseFocusReason);
        Premuto(InGriglia(intestazione, m->position().toPoint()), m->button());
        // Returning true keeps the heading from acting on presses itself; the grid emits them as
        // for rows, with row 0.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        Rilasciato(InGriglia(intestazione, m->position().toPoint()), m->button());
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = InGriglia(intestazione, m->position().toPoint());
        // A double click on the heading reports row 0 and the column under the point.
        if (m->button() == Qt::LeftButton) Q_EMIT DoppioClic(0, ColonnaInPunto(p));
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        Mosso(InGriglia(intestazione, m->position().toPoint()), m->buttons());
        return true;
    }
    default:
        return QTableView::eventFilter(o, e);
    }
}
