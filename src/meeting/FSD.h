#pragma once

#include "AssembleaInCorso.h"
#include "FinestraZelmora.h"

#include <array>

class ComboSemplice;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The delegate choice for attendee `presente`: another owner or an outside person. "Conferma"
// asks what the delegate's own presence requires (an absent owner is made present, one who is
// himself represented needs a Yes) and refuses the attendee himself and a proxy that would go
// round in a circle; after Accepted the caller records Delegato() in the meeting.
class FSD : public FinestraZelmora {
    Q_OBJECT

  public:
    FSD(const AssembleaInCorso& assemblea, int presente, Messaggi& messaggi, OrologioClic clic,
        QWidget* genitore = nullptr);

    const CandidatoDelegato& Delegato() const { return delegato_; }

    QLineEdit* Text1;
    QGroupBox* Frame1;
    ComboSemplice* Combo1;
    std::array<QPushButton*, 2> cmdImpostaDelegato{};

  protected:
    // A name typed, not yet confirmed: Esc asks first.
    bool ModificheNonRegistrate() const override;

  private:
    void Conferma();

    const AssembleaInCorso& assemblea_;
    int presente_;
    CandidatoDelegato delegato_;
};
