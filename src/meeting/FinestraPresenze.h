#pragma once

#include "FinestraZelmora.h"

class AssembleaInCorso;
class GrigliaPresenze;
class ModelloPresenti;

// What the roll call and the presence-change window share: the attendance grid over the
// meeting in course, and the one way a click changes a presence (the questions, the delegate
// choice, the presence options), the change then applied to the meeting.
class FinestraPresenze : public FinestraZelmora {
    Q_OBJECT
  public:
    FinestraPresenze(AssembleaInCorso& assemblea, Messaggi& messaggi, OrologioClic clic,
                     QWidget* genitore = nullptr);

    // The grid, made by CreaGriglia and placed by the window.
    GrigliaPresenze* MSFlexGrid1 = nullptr;
    ModelloPresenti* Modello() const { return modello_; }

  protected:
    // The grid inside `genitore`, over the meeting; answers the width of its columns plus
    // `margine` twips.
    double CreaGriglia(QWidget* genitore, double margine);
    // A left click on the name, delegate or connection cell of attendee `i` (other columns
    // do nothing).
    void CambiaPresenza(int i, int colonna);
    // The connection cell: at the roll call, in the room or connected (one absent comes in
    // connected).
    virtual void CambiaCollegamento(int i);
    // A right click on the name of attendee `i`: who attends for him.
    void OpzioniPresenza(int i);
    // After a change (or none): what the window shows beside the grid.
    virtual void PresenzaCambiata() {}

    // Before attendee `i` stops attending in person: Yes when nobody depends on him, or the
    // secretary agrees that those who do become absent.
    bool ConfermaUscita(int i);

    AssembleaInCorso& assemblea_;
    Messaggi& messaggi_;

  private:
    ModelloPresenti* modello_;
};
