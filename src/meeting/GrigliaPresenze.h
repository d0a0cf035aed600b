#pragma once

#include "GrigliaFlex.h"

struct Globali;

// The attendance grid of the roll call and of the presence changes: every owner with his number,
// name, millesimi, presence ("Si" on the highlight colour, "Delega" on cyan) and delegate. The name
// under the pointer is drawn navy italic while the pointer is over a name or a delegate cell, the
// cells a left click acts on.
class GrigliaPresenze : public GrigliaFlex {
    Q_OBJECT
  public:
    GrigliaPresenze(Globali& g, QWidget* genitore = nullptr);

    // Columns, their widths and alignments; the width of the columns plus `margine` twips.
    double ImpostaColonnePresenze(double margine);
    // One row per entry of Presenti.
    void Riempi();
    // The presence and delegate cells of a row from its entry.
    void MostraPresenza(int riga);
    // Redraws the rows marked DaAggiornare (clearing the mark); FilePresenti is rewritten
    // when `scrivi` and anything changed. The current row stays, the column becomes 0.
    void AggiornaGriglia(bool scrivi);

    int RigaEvidenziata() const { return rigaEvidenziata_; }
    bool SuCellaAttiva() const { return suCellaAttiva_; }
    // The pointer moved over (riga, colonna): highlight, pointer, current cell. The window
    // calls it from its MouseMosso handler, and before acting on a press.
    void Segui(int riga, int colonna);
    // The highlighted name back to normal; no row highlighted.
    void TogliEvidenziazione();

  private:
    Globali& g_;
    int rigaEvidenziata_ = 0;
    bool suCellaAttiva_ = false;
};
