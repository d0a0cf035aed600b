#pragma once

#include "FinestraZelmora.h"

#include <array>

struct Globali;

class ComboSemplice;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The appointment of the president (PresidenteSegretario.SceltaPresidente 1) or of the
// secretary (0): an attendee present in person, the administrator, or a name typed.
class FIPS : public FinestraZelmora {
    Q_OBJECT

  protected:
    Globali& g_;

  public:
    explicit FIPS(Globali& g, QWidget* genitore = nullptr);

    QLineEdit* Text1;
    QGroupBox* Frame1;
    ComboSemplice* Combo1;
    std::array<QPushButton*, 2> cmdImpostaPresSegr{};

  private:
    void Comando(int indice);
    bool presidente_;
};
