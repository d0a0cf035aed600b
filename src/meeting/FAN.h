#pragma once

#include "FinestraZelmora.h"

#include <QList>
#include <array>

class AssembleaInCorso;
class QLabel;
class QPushButton;

// The vote by name of those connected ("Appello nominale"): one owner at a time, his name and
// millesimi large (with his holder, for one represented by someone connected), and S, N or A
// (or the buttons) record what he says and call the next. "Indietro" goes back one to correct;
// the votes are the meeting's own, as the grid's, at once. "Chiudi" ends the call at any point.
class FAN : public FinestraZelmora {
    Q_OBJECT

  public:
    FAN(AssembleaInCorso& assemblea, Messaggi& messaggi, OrologioClic clic,
        QWidget* genitore = nullptr);

    // The attendee called (0 once everybody has been), and his place in the call.
    int Corrente() const;
    int Posizione() const { return posizione_; }
    const QList<int>& Chiamati() const { return chiamati_; }

    void Vota(int bit);
    void Indietro();

    QLabel* lblPosizione = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblMillesimi = nullptr;
    QLabel* lblVoto = nullptr;
    std::array<QPushButton*, 3> cmdVoto{};          // "Si", "No", "Astenuto"
    std::array<QPushButton*, 2> cmdAvantiAnnulla{}; // "Indietro", "Chiudi"

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Mostra();

    AssembleaInCorso& assemblea_;
    QList<int> chiamati_;
    int posizione_ = 0; // from 0; chiamati_.size() at the end
};
