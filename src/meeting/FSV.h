#pragma once

#include "FinestraZelmora.h"

#include <array>

struct Globali;

class QLineEdit;
class QListWidget;
class QPushButton;

// Presence options: who attends for an owner. The joint owners named in NomePresente are
// listed one by one; one is picked or another name typed. "Conferma" leaves the name in
// NomePresente; "Ripristina" gives the attendee his owner's name back; both end with
// Accepted, "Annulla" and the close box with Rejected (nothing chosen).
class FSV : public FinestraZelmora {
    Q_OBJECT

  protected:
    Globali& g_;

  public:
    explicit FSV(Globali& g, QWidget* genitore = nullptr);

    QLineEdit* Text1;
    QListWidget* List1;
    std::array<QPushButton*, 3> cmdConfermaAnnulla{};

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Comando(int indice);
};
