#pragma once

#include "FinestraZelmora.h"

#include <array>

struct Globali;

class ListaFile;
class QLabel;
class QLineEdit;
class QPushButton;

// Meeting selection: lists the prepared meetings (names this program did not write are
// left out) and loads the chosen one: AssembleaCorrente, VociODG, DatiAssemblea,
// StatoAssemblea.PercorsoODG and the minutes' names. With AvvioAssemblea set it also
// prepares the run (working folder, MantieniVerbale). "Annulla" sets ChiudiCatena to 1.
//
// The roll call opens it through ScegliAssembleaDaAvviare below.
class FSFDA : public FinestraZelmora {
    Q_OBJECT

  protected:
    Globali& g_;

  public:
    enum { Avanti = 0, Annulla = 1 };

    explicit FSFDA(Globali& g, QWidget* genitore = nullptr);

    // The roll call's way in: sets AvvioAssemblea, shows the window at its place and
    // answers true when a meeting was chosen and its working folder prepared (then
    // CartellaAssembleaInCorso, the seven working files and MantieniVerbale are set);
    // false after "Annulla", with ChiudiCatena = 1 and nothing else changed.
    static bool ScegliAssembleaDaAvviare(Globali& g, QWidget* genitore);
    // A menu's way in (the meeting's modification, its papers): the window opened by `menu`,
    // nothing prepared for a run; true when a meeting was chosen and loaded, false after
    // "Annulla" (ChiudiCatena = 1).
    static bool ScegliAssembleaPreparata(Globali& g, FinestraZelmora& menu);

    void Premi(int indice);

    ListaFile* File1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QPushButton*, 2> cmdSelezioneFile{};

  protected:
    void RichiestaChiusura() override { Premi(Annulla); }
};
