#pragma once

#include "CatenaPreparazione.h"
#include "FinestraZelmora.h"

#include <array>
#include <functional>
#include <memory>

struct ServiziProgramma;
struct Percorsi;
struct AssembleaPreparata;
struct FileInCorso;
struct SegnaliCatena;
class Scrivania;

class QFrame;
class QLabel;
class QPushButton;

// The meeting data menu: a new meeting, or the modification of one already prepared.
class FIMDA : public FinestraZelmora {
    Q_OBJECT

  protected:
    ServiziProgramma& servizi_;
    const Percorsi& percorsi_;
    AssembleaPreparata& preparata_;
    FileInCorso& inCorso_;
    SegnaliCatena& segnali_;

  public:
    enum { NuovaAssemblea = 0, ModificaDatiAssemblea = 1, Annulla = 2 };

    // scrivania: the save dialog and the viewer of the meeting's papers; nullptr for the
    // desktop's own.
    FIMDA(ServiziProgramma& servizi, const Percorsi& percorsi, AssembleaPreparata& preparata,
          FileInCorso& inCorso, SegnaliCatena& segnali, QWidget* genitore = nullptr,
          Scrivania* scrivania = nullptr);
    ~FIMDA() override;

    void Premi(int indice);

    // What "Nuova Assemblea" (false) and "Modifica Dati Assemblea" (true) open (the chain's,
    // by default); the menu closes after it.
    std::function<void(bool modifica, QWidget* genitore)> ApriAssemblea;

    // The meeting's papers: all the notices of convocation, one owner's notice, the attendance
    // sheet. The menu stays open afterwards.
    enum { AvvisiConvocazione = 0, AvvisoCondomino = 1, FoglioPresenze = 2 };
    void PremiDocumento(int indice);

    QFrame* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QPushButton*, 3> cmdAvantiAnnulla{};
    QLabel* lblDocumenti = nullptr;
    std::array<QPushButton*, 5> cmdDocumenti{};

  protected:
    void RichiestaChiusura() override { Premi(Annulla); }

  private:
    void AggiungiDocumenti();
    std::unique_ptr<Scrivania> scrivaniaPropria_;
    Scrivania* scrivania_;
};
