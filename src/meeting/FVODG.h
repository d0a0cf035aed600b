#pragma once

#include "Elenco.h"
#include "FinestraZelmora.h"
#include "Record.h"
#include "Totali.h"

#include <QPoint>
#include <array>
#include <functional>

class AssembleaInCorso;
class GrigliaFlex;
class ModelloPresenti;
class PannelloMaggioranza;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;

// The windows the voting opens. Empty ones do nothing (tests replace them).
struct ServiziVotazione {
    // The agenda editor on the item being voted and those after it, placed at `posizione`
    // (screen pixels); the agenda it leaves goes to the meeting (ModificaODG).
    std::function<void(QWidget* genitore, QPoint posizione, int voceInVotazione,
                       int voceVotataPrima)>
        ModificaODG;
    // The minutes editor, once the agenda is finished.
    std::function<void(QWidget* genitore)> EditorVerbale;
    // The presence-change window, on the meeting.
    std::function<void(QWidget* genitore)> VariazioniPresenze;
};

// The voting window: the agenda item by item, with the attendees, their votes and the
// figures, until the closing of the minutes. Opened on a meeting constituted (Stato 1) or
// read back from its working folder (at the item it had reached, with its votes and notes),
// its agenda given to the meeting (ImpostaODG): the meeting keeps the progression, the window
// turns clicks into its calls and shows it.
// It closes after the closing of the minutes or a confirmed "Annulla": either way the run of
// the meeting is over.
class FVODG : public FinestraZelmora {
    Q_OBJECT

  public:
    enum { StatoNonSoggetta = 0, StatoVotazione = 1, StatoQuorumMancante = 2 };

    FVODG(AssembleaInCorso& assemblea, Messaggi& messaggi, OrologioClic clic,
          ServiziVotazione servizi = {}, QWidget* genitore = nullptr);

    // The grid's columns.
    enum Colonna { ColNumero = 0, ColNome, ColD, ColMillesimi, ColSi, ColNo, ColAs, ColDelega };

    void RiempiGriglia();
    void CalcolaTotali();
    void MostraVoceODG();
    void VotaSi(int i) { Vota(i, TipoVoto::Favorevole); }
    void VotaNo(int i) { Vota(i, TipoVoto::Contrario); }
    void VotaAstenuto(int i) { Vota(i, TipoVoto::Astenuto); }
    void CancellaVoto(int i) { Vota(i, 0); }
    // The attendee shown on grid row `riga`.
    int PresenteDellaRiga(int riga) const;

    int VoceInVotazione() const;
    int StatoVoce() const;
    const Totali& UltimiTotali() const { return totali_; }

    // Controls, named as everywhere in the program.
    QGroupBox* fraODG = nullptr;
    QLineEdit* TxtNumeroODG = nullptr;
    QPlainTextEdit* txtTestoODG = nullptr;
    QPushButton* cmdModODG = nullptr;
    QGroupBox* Frame1 = nullptr;
    GrigliaFlex* MSFlexGrid1 = nullptr;
    QGroupBox* fraNonSoggettoAVotazione = nullptr;
    QLabel* lblNonSoggettoAVotazione = nullptr;
    QGroupBox* fraMillesimi = nullptr;
    std::array<QLineEdit*, 3> txtTotaleMillesimi{};
    QGroupBox* fraVotazione = nullptr;
    QLineEdit* txtContrari = nullptr;
    QLineEdit* txtAstenuti = nullptr;
    QLineEdit* txtFavorevoli = nullptr;
    QLineEdit* txtTotaleVoti = nullptr;
    QGroupBox* FraModificaPresenze = nullptr;
    QPushButton* CmdAggiungiTogli = nullptr;
    QGroupBox* FraUnanimita = nullptr;
    std::array<QRadioButton*, 5> optUnanimita{}; // indexes 1, 2, 4
    QPushButton* CmdUnanimita = nullptr;
    QGroupBox* FraVotiRimanenti = nullptr;
    std::array<QRadioButton*, 5> optVotiRimanenti{};
    QPushButton* CmdRimanenti = nullptr;
    QGroupBox* FraQuorum = nullptr;
    QPushButton* cmdManca = nullptr;
    QGroupBox* FraNote = nullptr;
    QPlainTextEdit* TxtNote = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLineEdit* txtTotalePresenti = nullptr;
    std::array<QPushButton*, 2> cmdAvantiAnnulla{};
    QPushButton* cmdAppelloNominale = nullptr;
    // Advice only: the majority the item needs and whether the votes reach it.
    PannelloMaggioranza* fraMaggioranza = nullptr;

    // The commands: they answer clicks as the buttons do.
    void Avanti();
    void Annulla();
    void Unanimita();
    void Rimanenti();
    void Manca();
    void ModificaODG();
    void AggiungiTogli();
    // The vote by name of those connected, one at a time.
    void AppelloNominale();
    // A press of the left button on a grid cell (row >= 1), as the mouse gives it.
    void PremiCella(int riga, int colonna);

  protected:
    void RichiestaChiusura() override { Annulla(); }

  private:
    void CreaControlli();
    void DisponiControlli();
    void Vota(int i, int bit);
    void AbilitaVotazione();
    void SospendiVotazione();
    void MostraStatoVoce();
    void ImpostaComandiVoto(bool abilitati);
    void NoteCambiate();
    void AggiungiAlleNote(const QString& testo);
    void MostraNote();
    void ProssimaVoce();
    void ChiudiAssemblea();
    void SelezionaUnanimita(int bit);
    void ImpostaOpzioni(std::array<QRadioButton*, 5>& opzioni, int bit);
    int OpzioneScelta(const std::array<QRadioButton*, 5>& opzioni) const;
    void ImpostaVotoATutti(int bit, bool soloSenzaVoto);
    void MouseSullaGriglia(int riga, int colonna);
    QString DidascaliaAvanti() const;
    void AggiornaMaggioranza();

    AssembleaInCorso& assemblea_;
    Messaggi& messaggi_;
    ModelloPresenti* modello_;
    ServiziVotazione servizi_;
    Totali totali_;
    QString testoVariazioni_;
    bool forzaSalvataggioNote_ = false;
};
