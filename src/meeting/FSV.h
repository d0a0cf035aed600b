#pragma once

#include "FinestraZelmora.h"

#include <array>

class QLineEdit;
class QListWidget;
class QPushButton;

// Presence options: who attends for an owner. The joint owners of his registered name are
// listed one by one; one is picked or another name typed. "Conferma" and "Ripristina" (the
// owner's own name back) end with Accepted and the name in Nome(); "Annulla" and the close
// box with Rejected (nothing chosen).
class FSV : public FinestraZelmora {
    Q_OBJECT

  public:
    FSV(const QString& nomeRegistrato, Messaggi& messaggi, OrologioClic clic,
        QWidget* genitore = nullptr);

    const QString& Nome() const { return nome_; }

    QLineEdit* Text1;
    QListWidget* List1;
    std::array<QPushButton*, 3> cmdConfermaAnnulla{};

  protected:
    void showEvent(QShowEvent* e) override;
    // A name typed, not yet confirmed: Esc asks first.
    bool ModificheNonRegistrate() const override;

  private:
    void Comando(int indice);

    QString nomeRegistrato_;
    QString nome_;
};
