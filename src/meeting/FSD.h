#pragma once

#include "FinestraZelmora.h"

#include <array>

struct Globali;

class ComboSemplice;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The delegate choice for the attendee g.PresenteCorrente: another owner or an outside
// person. "Conferma" records the proxy (Presenti, Deleghe and their files) after the
// checks on the delegate's own presence; the caller redraws its grid.
class FSD : public FinestraZelmora {
    Q_OBJECT

  protected:
    Globali& g_;

  public:
    explicit FSD(Globali& g, QWidget* genitore = nullptr);

    QLineEdit* Text1;
    QGroupBox* Frame1;
    ComboSemplice* Combo1;
    std::array<QPushButton*, 2> cmdImpostaDelegato{};

  private:
    void Conferma();
};
