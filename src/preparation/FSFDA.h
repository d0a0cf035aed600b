#pragma once

#include "FinestraZelmora.h"

#include <array>

struct ServiziProgramma;
struct Percorsi;
struct AssembleaPreparata;
struct FileInCorso;
struct SegnaliCatena;

class Messaggi;
class OrologioClic;

class ListaFile;
class QLabel;
class QLineEdit;
class QPushButton;

// Meeting selection: lists the prepared meetings of a folder (names this program did not
// write are left out); after exec(), Scelta() is the chosen one's file name, empty after
// "Annulla".
//
// The two ways in below open it and load what was chosen.
class FSFDA : public FinestraZelmora {
    Q_OBJECT

  public:
    enum { Avanti = 0, Annulla = 1 };

    FSFDA(Messaggi& messaggi, OrologioClic clic, const QString& cartellaAssemblee,
          QWidget* genitore = nullptr);

    QString Scelta() const { return scelta_; }

    // The roll call's way in: shows the window at its place, loads the
    // chosen meeting (AssembleaCorrente, VociODG, DatiAssemblea, StatoAssemblea.PercorsoODG,
    // the minutes' names) and answers true when a meeting was chosen and its working folder
    // prepared (then CartellaAssembleaInCorso, the seven working files and MantieniVerbale are
    // set); false after "Annulla", with nothing changed.
    static bool ScegliAssembleaDaAvviare(ServiziProgramma& servizi, const Percorsi& percorsi,
                                         AssembleaPreparata& preparata, FileInCorso& inCorso,
                                         SegnaliCatena& segnali, QWidget* genitore);
    // A menu's way in (the meeting's modification, its papers): the window over `genitore`,
    // nothing prepared for a run; true when a meeting was chosen and loaded, false after
    // "Annulla".
    static bool ScegliAssembleaPreparata(ServiziProgramma& servizi, const Percorsi& percorsi,
                                         AssembleaPreparata& preparata, FileInCorso& inCorso,
                                         SegnaliCatena& segnali, QWidget* genitore);

    void Premi(int indice);

    ListaFile* File1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QPushButton*, 2> cmdSelezioneFile{};

  protected:
    void RichiestaChiusura() override { Premi(Annulla); }

  private:
    QString scelta_;
};
