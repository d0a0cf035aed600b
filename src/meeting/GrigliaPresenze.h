#pragma once

#include "GrigliaFlex.h"

class ModelloPresenti;

// The keys of every voting grid (the attendees' and a holder's own): S, N, A set the vote of
// the current row as a click in that column does and go down a row; letters typed with Shift,
// or after another letter, jump to a name.
void ImpostaTastiVoto(GrigliaFlex* griglia, int colonnaNome, int colonnaSi, int colonnaNo,
                      int colonnaAs);

// The attendance grid of the roll call and of the presence changes, over the meeting's model:
// every owner with his number, name, millesimi, presence and delegate. The name under the
// pointer is drawn navy italic while the pointer is over a name or a delegate cell, the cells
// a left click acts on.
class GrigliaPresenze : public GrigliaFlex {
    Q_OBJECT
  public:
    explicit GrigliaPresenze(QWidget* genitore = nullptr);

    // Shows the model; sets the columns' widths; answers their width plus `margine` twips.
    double ImpostaModelloPresenze(ModelloPresenti* modello, double margine);

    int RigaEvidenziata() const;
    bool SuCellaAttiva() const { return suCellaAttiva_; }
    // The pointer moved over (riga, colonna): highlight, pointer, current cell. The window
    // calls it from its MouseMosso handler, and before acting on a press.
    void Segui(int riga, int colonna);
    // The highlighted name back to normal; no row highlighted.
    void TogliEvidenziazione();

  Q_SIGNALS:
    // The menu key (or Shift+F10) on row `riga`: what a right click on the name asks.
    void OpzioniRichieste(int riga);

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void ImpostaLarghezze();

    ModelloPresenti* modello_ = nullptr;
    bool suCellaAttiva_ = false;
};
