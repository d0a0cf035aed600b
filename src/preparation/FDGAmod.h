#pragma once

#include "Convocazioni.h"
#include "FinestraZelmora.h"
#include "ModalitaAssemblea.h"

#include <array>
#include <functional>

struct ServiziProgramma;
struct Percorsi;
struct AssembleaPreparata;

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Convocations and type of a meeting. A new meeting is for the condominium chosen before;
// for a modification (`modifica`) it shows AssembleaCorrente and DatiAssemblea as the
// selection loaded them. "Avanti ..." fills both and opens the
// agenda editor; nothing reaches the disk before the agenda's "Registra".
class FDGAmod : public FinestraZelmora {
    Q_OBJECT

  protected:
    ServiziProgramma& servizi_;
    const Percorsi& percorsi_;
    AssembleaPreparata& preparata_;
    const bool modifica_;

  public:
    // A new meeting is for `condominio`, chosen before.
    FDGAmod(ServiziProgramma& servizi, const Percorsi& percorsi, AssembleaPreparata& preparata,
            bool modifica = false, const QString& condominio = QString(),
            QWidget* genitore = nullptr);

    // What "Avanti ..." opens (the chain's, by default): the agenda editor, told how the
    // meeting is to be held and whether closing it throws away this window's work too.
    std::function<void(const ModalitaAssemblea& svolgimento, bool modificheCatena,
                       QWidget* genitore)>
        ApriOrdineDelGiorno;

    void Premi(int indice);
    void Passo(int indice, bool su);
    const Convocazioni& Valori() const { return conv_; }
    // How the meeting is to be held, as the window shows it.
    ModalitaAssemblea Svolgimento() const;

    QGroupBox* Frame4 = nullptr;
    QLineEdit* txtCondominio = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, 10> lblgmahm{};
    std::array<QToolButton*, 10> cmdPiu{}; // cmdPiù
    std::array<QToolButton*, 10> cmdMeno{};
    std::array<QLineEdit*, 2> txtPresso{};
    QLabel* Label5 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<QPushButton*, 2> cmdAvantiAnnulla{};
    // The day the notices reach the owners (today at first) and what the law's terms say of
    // the dates, as they are stepped: advice, never a block.
    QLabel* lblDataAvviso = nullptr;
    QDateEdit* txtDataAvviso = nullptr;
    QLabel* lblAvvertenze = nullptr;
    // How the meeting is held: in the room (as ever), by videoconference, or mixed; for the
    // last two the platform, the link or instructions, and the owners' consent.
    QGroupBox* fraModalita = nullptr;
    std::array<QRadioButton*, 3> optModalita{};
    QLineEdit* txtPiattaforma = nullptr;
    QLineEdit* txtCollegamento = nullptr;
    QDateEdit* txtDataConsenso = nullptr;
    QCheckBox* chkRegolamento = nullptr;

    static constexpr int LunghezzaLuogo = 512;

  protected:
    void RichiestaChiusura() override { Premi(1); }
    // A place typed, a date or time stepped, or the type changed since the window opened.
    bool ModificheNonRegistrate() const override;

  private:
    void MostraEtichette();
    void AggiornaAvvertenze();
    void ImpostaPrimaConvocazione();
    void MostraModalita(const ModalitaAssemblea& m);
    void AbilitaModalita();

    // What the window shows, to compare with what it showed when it opened.
    QStringList Stato() const;

    Convocazioni conv_;
    QStringList statoAllApertura_;
};
