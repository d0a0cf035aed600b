#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QCursor>
#include <QElapsedTimer>
#include <QTableView>
#include <map>
#include <vector>

// The program's grid: a fixed heading row (row 0) over data rows 1..Righe()-1, columns
// laid out by a format string and widths in twips, a style per cell, a "current" cell
// and an optional highlighted selection, and mouse events reported in grid coordinates
// (row, column, button). Rows and columns are numbered as the windows number them:
// row 0 is the heading row, column 0 the first column.
//
// Cells keep their text and style in the model; a change repaints only that cell, and
// with ImpostaRidisegno(false) a whole batch of changes repaints once, so grids of
// tens of thousands of rows stay smooth. Nothing is ever rebuilt.

// The pointer the program shows over what reacts to a click (its "hand").
QCursor PuntatoreMano();

// What a screen reader reads for a grid cell: its column's heading and its text ("Nome: Rossi
// Mario"; an empty cell "vuota").
QString TestoAccessibileCella(const QString& intestazione, const QString& testo);

// The look of one cell. An invalid colour means "the normal one" (window colours for
// data rows, button colours for the heading row and fixed columns).
struct StileCella {
    QColor sfondo;
    QColor testo;
    bool corsivo = false;
    bool operator==(const StileCella&) const = default;
};

class ModelloGriglia final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ModelloGriglia(QObject* genitore = nullptr);

    // Model rows are grid rows 1..n; the heading row is the header.
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;

    // Grid coordinates (row 0 = heading).
    int Righe() const { return static_cast<int>(righe_.size()); }
    int Colonne() const { return colonne_; }
    void ImpostaRighe(int n);
    void ImpostaColonne(int n);
    const QString& Testo(int riga, int colonna) const;
    void ImpostaTesto(int riga, int colonna, const QString& testo);
    const StileCella& Stile(int riga, int colonna) const;
    void ImpostaStile(int riga, int colonna, const StileCella& stile);
    Qt::Alignment Allineamento(int colonna) const;
    void ImpostaAllineamento(int colonna, Qt::Alignment a);
    void ImpostaColonneFisse(int n);
    int ColonneFisse() const { return colonneFisse_; }

    // Highlighted cells: rows [riga1, riga2] x columns [col1, col2]; riga1 = 0 for none.
    void ImpostaSelezione(int riga1, int col1, int riga2, int col2);
    // Off: the selected cells keep their own colours.
    void ImpostaSelezioneEvidenziata(bool evidenziata);

    void ImpostaCarattere(const QFont& f) { carattere_ = f; }

    // What a screen reader reads for a cell whose look says more than its text (a vote shown
    // by its colour); empty: the column's heading and the text.
    void ImpostaTestoAccessibile(int riga, int colonna, const QString& testo);

    // Redraw off: changes are only remembered; turning it on repaints them in one go.
    void ImpostaRidisegno(bool attivo);
    bool Ridisegno() const { return ridisegno_; }

  private:
    struct Cella {
        QString testo;
        StileCella stile;
        QString accessibile;
    };
    bool Valida(int riga, int colonna) const;
    void Cambiata(int riga, int col1, int col2);
    bool InSelezione(int riga, int colonna) const;

    std::vector<std::vector<Cella>> righe_; // [0] is the heading row
    std::vector<Qt::Alignment> allineamenti_;
    int colonne_ = 0;
    int colonneFisse_ = 0;
    int sel_[4] = {0, 0, 0, 0};
    bool selezioneEvidenziata_ = true;
    QFont carattere_;
    bool ridisegno_ = true;
    int sporcaDa_ = -1, sporcaA_ = -1; // grid rows changed while redraw was off
    bool intestazioneSporca_ = false;
};

class GrigliaFlex : public QTableView {
    Q_OBJECT
  public:
    explicit GrigliaFlex(QWidget* genitore = nullptr);

    // "<N°|<Nome|>Millesimi": a column per "|" piece, its first character "<" left,
    // "^" centre or ">" right (default left), the rest its heading. Text after ";"
    // gives the headings of rows 1, 2, ... in column 0, also "|" separated. Each column
    // takes the width of its heading until ImpostaLarghezzaColonna says otherwise.
    void ImpostaFormato(const QString& formato);

    // Serves the grid from the caller's model instead of its own cells: the model's rows are
    // the grid's rows 1.., its horizontal header is row 0, and text and style are read from
    // it. The grid's own cell setters then do nothing that shows.
    void ImpostaModello(QAbstractItemModel* modello);

    int Righe() const; // heading row included
    void ImpostaRighe(int n);
    int Colonne() const;
    void ImpostaColonne(int n);
    // The first n columns look like the heading row (button colours).
    void ImpostaColonneFisse(int n) { modello_->ImpostaColonneFisse(n); }

    void ImpostaLarghezzaColonna(int colonna, double twips);
    double LarghezzaColonna(int colonna) const; // twips
    double LarghezzaColonne() const;            // all columns together, twips
    void ImpostaAllineamentoColonna(int colonna, Qt::Alignment a);

    QString Testo(int riga, int colonna) const;
    void ImpostaTesto(int riga, int colonna, const QString& testo) {
        modello_->ImpostaTesto(riga, colonna, testo);
    }
    StileCella Stile(int riga, int colonna) const;
    void ImpostaStile(int riga, int colonna, const StileCella& stile) {
        modello_->ImpostaStile(riga, colonna, stile);
    }
    void ImpostaSfondo(int riga, int colonna, const QColor& c);
    void ImpostaColoreTesto(int riga, int colonna, const QColor& c);
    void ImpostaCorsivo(int riga, int colonna, bool corsivo);

    // The current cell, as the windows' code and the keyboard move it. In a grid driven by the
    // keyboard (ImpostaTasto, ImpostaColonnaRicerca) it is drawn framed while the grid has the
    // focus, and assistive technology follows it.
    int RigaCorrente() const { return rigaCorrente_; }
    int ColonnaCorrente() const { return colonnaCorrente_; }
    void ImpostaRigaCorrente(int riga) { ImpostaCellaCorrente(riga, colonnaCorrente_); }
    void ImpostaColonnaCorrente(int colonna) { ImpostaCellaCorrente(rigaCorrente_, colonna); }
    void ImpostaCellaCorrente(int riga, int colonna);

    // The keyboard, one way for every grid that acts on its rows. The arrows, Home/End and
    // PgUp/PgDn move the current cell (Ctrl+Home/End: first and last row). `tasto` (a Qt::Key)
    // on the current row acts as a left click in `colonna` (-1: the current column) does, by
    // emitting Attivata; with `poiSotto` the current row then moves down one. A letter given
    // to a column is a command unless typed with Shift or in the middle of a search.
    void ImpostaTasto(int tasto, int colonna, bool poiSotto = false);
    // Letters typed one after the other jump to the next row (from the current one, round)
    // whose text in `colonna` begins with them. -1: no search.
    void ImpostaColonnaRicerca(int colonna);
    // The pause after which the next letter starts a new search (milliseconds).
    void ImpostaIntervalloRicerca(int ms) { intervalloRicerca_ = ms; }
    bool GuidataDaTastiera() const { return daTastiera_; }

    // The first data row shown at the top; setting it scrolls.
    int RigaInAlto() const;
    void ImpostaRigaInAlto(int riga);

    // Highlighted cells (none when riga1 is 0), drawn with the selection colours. By
    // default those are the system highlight colours; ColoriSelezioneNormali(true)
    // makes a selection look like any other cell.
    void ImpostaSelezione(int riga1, int col1, int riga2, int col2) {
        modello_->ImpostaSelezione(riga1, col1, riga2, col2);
    }
    void TogliSelezione() { modello_->ImpostaSelezione(0, 0, 0, 0); }
    void ColoriSelezioneNormali(bool normali) { modello_->ImpostaSelezioneEvidenziata(!normali); }

    // Batch changes: see ModelloGriglia::ImpostaRidisegno.
    void ImpostaRidisegno(bool attivo) { modello_->ImpostaRidisegno(attivo); }

    // Geometry, in pixels relative to this widget: the heading row is row 0.
    int AltezzaRiga(int riga) const;
    QRect RettangoloCella(int riga, int colonna) const;
    // The row and column under a point of this widget: the last row whose top is above
    // it and the first column whose right edge is beyond it; past the last row or
    // column counts as the last one. -1 when there is no row or column at all.
    int RigaInPunto(QPoint p) const;
    int ColonnaInPunto(QPoint p) const;
    // The row under the mouse pointer (-1 when the pointer is outside the grid).
    int RigaSottoMouse() const { return rigaSottoMouse_; }
    int ColonnaSottoMouse() const { return colonnaSottoMouse_; }

    // The pointer over the whole grid, heading included.
    void ImpostaPuntatore(const QCursor& c);

    ModelloGriglia* Modello() const { return modello_; }

  Q_SIGNALS:
    // Positions are in pixels relative to the grid widget.
    void MousePremuto(int riga, int colonna, Qt::MouseButton pulsante, QPoint pos);
    void MouseRilasciato(int riga, int colonna, Qt::MouseButton pulsante, QPoint pos);
    // A press and release of the left button over the grid, as one click.
    void Clic(int riga, int colonna);
    void DoppioClic(int riga, int colonna);
    void MouseMosso(int riga, int colonna, Qt::MouseButtons pulsanti, QPoint pos);
    void MouseUscito();
    // A key acted on (riga, colonna) as a click there would (see ImpostaTasto).
    void Attivata(int riga, int colonna);
    void FocusRicevuto();
    void FocusPerso();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    struct Tasto {
        int colonna;
        bool poiSotto;
    };
    void Sposta(int riga, int colonna);
    bool Cerca(const QString& testo);
    void RidisegnaRiga(int riga);
    QPoint InGriglia(QWidget* origine, QPoint p) const;
    void Premuto(QPoint pos, Qt::MouseButton b);
    void Rilasciato(QPoint pos, Qt::MouseButton b);
    void Mosso(QPoint pos, Qt::MouseButtons b);
    void AggiornaSottoMouse(int riga, int colonna);

    ModelloGriglia* modello_;
    QAbstractItemModel* esterno_ = nullptr;
    std::vector<double> larghezze_; // twips
    int rigaCorrente_ = 0;
    int colonnaCorrente_ = 0;
    int rigaSottoMouse_ = -1;
    int colonnaSottoMouse_ = -1;
    int rigaPremuta_ = -1, colonnaPremuta_ = -1;
    bool daTastiera_ = false;
    std::map<int, Tasto> tasti_;
    int colonnaRicerca_ = -1;
    int intervalloRicerca_ = 0; // 0: the system's keyboard interval
    QString ricerca_;
    QElapsedTimer ultimaLettera_;
};
