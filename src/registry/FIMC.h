#pragma once

#include "DatiCondominii.h"
#include "Elenco.h"
#include "FinestraZelmora.h"
#include "Record.h"

#include <array>
#include <functional>

struct ServiziProgramma;
struct Percorsi;
struct CondominioInMano;

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;

// Name and address of a condominium (at most three lines): a new one, or the stored one in
// hand (`modifica`, loaded by whoever opens it). "Avanti ..." goes on to the owners editor.
class FIMC : public FinestraZelmora {
    Q_OBJECT

  protected:
    ServiziProgramma& servizi_;
    const Percorsi& percorsi_;
    CondominioInMano& condominio_;
    const bool modifica_;

  public:
    FIMC(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
         bool modifica = false, QWidget* genitore = nullptr);

    enum { Avanti = 0, Annulla = 1 };
    void Premi(int indice);

    // What "Avanti ..." opens (the chain's, by default): the owners' editor.
    std::function<EsitoProprietari(bool modificheCatena, QWidget* genitore)> ApriProprietari;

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
    void Carica();
    void Attivata();
    void FocusRiga(int n);
    void DopoTasto();
    std::array<QString, 4> righeCaricate_;
    Elenco<Proprietario> proprietariCaricati_;
};
