#pragma once

#include "FinestraPresenze.h"
#include "GrigliaPresenze.h"

#include <QPoint>
#include <array>
#include <functional>

class AssembleaInCorso;

class PannelloCostituzione;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the roll call asks of the chain around it. An empty one does nothing.
struct ServiziAppello {
    // A new run: the meeting chosen, its working folder prepared and the meeting started
    // from the owners. False when cancelled.
    std::function<bool(QWidget* genitore)> SelezioneAssemblea;
    // The opening of the minutes written with the new state: constituted, or deserted.
    // False when it could not be written (reported).
    std::function<bool(bool costituita)> ApriVerbale;
    // The voting of the constituted meeting; true once the run has ended.
    std::function<bool(QWidget* genitore)> Votazione;
    // The minutes editor, for the minutes of a deserted meeting.
    std::function<void(QWidget* genitore)> EditorVerbale;
};

// The initial roll call: who is present in person, who is represented and by whom, the
// president and the secretary, the running totals; then the meeting is constituted
// ("Avanti ...") or recorded as deserted or abandoned ("Annulla"). Every change is saved
// in the working folder at once.
class FAA : public FinestraPresenze {
    Q_OBJECT

  public:
    enum { Avanti = 0, Annulla = 1 };
    enum { Presidente = 0, Segretario = 1 };

    // `ripresa`: the meeting was read back from its working folder; otherwise a new run.
    FAA(AssembleaInCorso& assemblea, Messaggi& messaggi, OrologioClic clic,
        ServiziAppello servizi = {}, bool ripresa = false, QWidget* genitore = nullptr);

    // Loads the run: a new one opens the meeting selection first; a resumed one shows what
    // was read back. False when no meeting was chosen: the window is not to be shown.
    bool Carica();

    // The grid's mouse, in grid rows and columns (also what tests drive).
    void MouseSullaGriglia(int riga, int colonna);
    void PremutoSullaGriglia(int riga, int colonna, Qt::MouseButton pulsante);
    void Comando(int indice);
    void ScegliUfficiale(int indice);

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QGroupBox* Frame5;
    std::array<QLabel*, 3> lblTotaleMillesimi{};
    std::array<QLineEdit*, 3> txtTotaleMillesimi{};
    QLineEdit* txtTotalePresenti;
    QLineEdit* txtPresidente;
    QLineEdit* txtSegretario;
    std::array<QPushButton*, 2> cmdPresidenteSegretario{};
    std::array<QPushButton*, 2> cmdAvantiAnnulla{};
    // Advice only: the constitution's figures against their thresholds.
    PannelloCostituzione* fraCostituzione = nullptr;

    int RigaSottoMouse = 0;
    bool FuoriZonaAttiva = false;

  protected:
    void RichiestaChiusura() override { Comando(Annulla); }
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    void PresenzaCambiata() override { ImpostaTotaliMillesimi(); }

  private:
    void CreaControlli();
    void ImpostaTotaliMillesimi();
    void MostraUfficiali();
    void CostituisciAssemblea();
    void NumeroLegaleMancante();

    ServiziAppello servizi_;
    bool ripresa_;
    bool Costituita = false;
    bool caricamento_ = false;
};
