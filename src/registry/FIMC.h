#pragma once

#include "Elenco.h"
#include "FinestraZelmora.h"
#include "Record.h"

#include <array>

struct Globali;

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;

// Name and address of a condominium (at most three lines), for a new one or, with
// g.ModificaCondominio on, for one chosen first in the selection window. "Avanti ..."
// goes on to the owners editor.
class FIMC : public FinestraZelmora {
    Q_OBJECT

  protected:
    Globali& g_;

  public:
    FIMC(Globali& g, QWidget* genitore = nullptr);

    // Loads (and in modify mode runs the selection) before showing; a cancelled
    // selection returns at once without showing the window.
    int exec() override;

    enum { Avanti = 0, Annulla = 1 };
    void Premi(int indice);

    QFrame* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    // Lines 1 to 3; element 0 unused.
    std::array<QComboBox*, 4> txtDescrizioneCondominio{};
    std::array<QPushButton*, 2> cmdAvantiAnnulla{};

    static QString Titolo();

  protected:
    void RichiestaChiusura() override { Premi(Annulla); }
    // Lines typed or owners entered since the condominium was loaded (or since a new one
    // was begun).
    bool ModificheNonRegistrate() const override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    bool Carica();
    void Attivata();
    void FocusRiga(int n);
    void DopoTasto();
    bool caricata_ = false;
    std::array<QString, 4> righeCaricate_;
    Elenco<Proprietario> proprietariCaricati_;
};
