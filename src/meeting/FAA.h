#pragma once

#include "FinestraZelmora.h"
#include "GrigliaPresenze.h"

#include <QPoint>
#include <array>
#include <functional>

struct Globali;

class PannelloCostituzione;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The windows the roll call opens that live elsewhere. An empty one does nothing.
struct ServiziAppello {
    // The meeting selection of a new run: true when a meeting was chosen and its working
    // folder prepared; false (ChiudiCatena set) when cancelled.
    std::function<bool(Globali& g, QWidget* genitore)> SelezioneAssemblea;
    // The voting of the constituted meeting (Stato 1, VociODG loaded); it sets
    // ChiudiCatena when the run has ended.
    std::function<void(Globali& g, QWidget* genitore)> Votazione;
    // The minutes editor, for the minutes of a deserted meeting.
    std::function<void(Globali& g, QWidget* genitore)> EditorVerbale;
};

// The initial roll call: who is present in person, who is represented and by whom, the
// president and the secretary, the running totals; then the meeting is constituted
// ("Avanti ...") or recorded as deserted or abandoned ("Annulla"). Every change is saved
// in the working folder at once.
class FAA : public FinestraZelmora {
    Q_OBJECT

  protected:
    Globali& g_;

  public:
    enum { Avanti = 0, Annulla = 1 };
    enum { Presidente = 0, Segretario = 1 };

    FAA(Globali& g, ServiziAppello servizi = {}, QWidget* genitore = nullptr);

    // Loads the run: a new one opens the meeting selection first and builds the attendance
    // from the owners; a resumed one (RipresaInCorso 6) reads the working folder. False
    // when no meeting was chosen: the window is not to be shown.
    bool Carica();

    // The grid's mouse, in grid rows and columns (also what tests drive).
    void MouseSullaGriglia(int riga, int colonna);
    void PremutoSullaGriglia(int riga, int colonna, Qt::MouseButton pulsante);
    void Comando(int indice);
    void ScegliUfficiale(int indice);

    GrigliaPresenze* MSFlexGrid1;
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

  private:
    void CreaControlli();
    void ImpostaGriglia();
    void AggiornaGriglia();
    void ImpostaTotaliMillesimi();
    void CambiaPresenza(int colonna);
    void OpzioniPresenza(int riga);
    void MostraUfficiali();
    void CostituisciAssemblea();
    void NumeroLegaleMancante();
    int Chiedi(const QString& testo, int stile, const QString& titolo);

    ServiziAppello servizi_;
    bool Costituita = false;
    bool caricamento_ = false;
};

// The main window's "Gestione Assemblea": the roll call of a prepared meeting (or of the
// one being resumed), and from it the whole run. Empty services take the program's own
// windows where they exist.
void ApriGestioneAssemblea(Globali& g, QWidget* genitore, ServiziAppello servizi = {});
