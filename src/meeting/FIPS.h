#pragma once

#include "FinestraZelmora.h"

#include <array>

class ComboSemplice;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The appointment of the president or of the secretary: an attendee present in person (the
// names offered), the administrator, or a name typed; the one already appointed stands in the
// box. After Accepted, Nome() is the name confirmed.
class FIPS : public FinestraZelmora {
    Q_OBJECT

  public:
    FIPS(bool presidente, const QStringList& presentiDiPersona, const QString& nominato,
         Messaggi& messaggi, OrologioClic clic, QWidget* genitore = nullptr);

    const QString& Nome() const { return nome_; }

    QLineEdit* Text1;
    QGroupBox* Frame1;
    ComboSemplice* Combo1;
    std::array<QPushButton*, 2> cmdImpostaPresSegr{};

  protected:
    // A name typed, not yet confirmed: Esc asks first.
    bool ModificheNonRegistrate() const override;

  private:
    void Comando(int indice);
    bool presidente_;
    QString nome_;
};
