#pragma once

#include "FinestraZelmora.h"
#include "MaggioranzeAgenda.h"
#include "ModalitaAssemblea.h"
#include "OrdineDelGiorno.h"

#include <array>
#include <optional>

struct ServiziProgramma;
struct Percorsi;
struct AssembleaPreparata;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The agenda editor. The caller sets StatoModificaODG first (InModifica, the first item
// that may be changed, the item after which "before the one shown" inserts) and, for
// saving, AssembleaCorrente and DatiAssemblea. "Registra" writes the agenda and the
// meeting data; "Annulla" (or the close box) puts a modified agenda back as it was.
class FIODG : public FinestraZelmora {
    Q_OBJECT

  protected:
    ServiziProgramma& servizi_;
    const Percorsi& percorsi_;
    AssembleaPreparata& preparata_;

  public:
    enum Comando { Successivo = 0, Precedente, EliminaVoce, InserisciVoce, Registra, Annulla };

    FIODG(ServiziProgramma& servizi, const Percorsi& percorsi, AssembleaPreparata& preparata,
          QWidget* genitore = nullptr);

    void Premi(int indice);
    void SceltaNumero(int indice);
    void SceltaVoto(int indice);
    int PuntODG() const { return ed_.punt; }
    // The window that opened this one holds typed work that closing this one throws away.
    void ImpostaModificheDellaCatena(bool modifiche) { modificheCatena_ = modifiche; }
    // How the meeting is to be held, as the convocations window chose it: "Registra" keeps it
    // in its file beside the meeting's data. Not given (the voting's "Modifica"), untouched.
    void ImpostaSvolgimento(const ModalitaAssemblea& m) { svolgimento_ = m; }

    QPlainTextEdit* txtDescrizioneCondominio = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* TxtNumeroODG = nullptr;
    QPlainTextEdit* txtTestoODG = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 3> optNumeroODG{};
    QGroupBox* Frame3 = nullptr;
    std::array<QRadioButton*, 2> optVotoSiNo{};
    std::array<QPushButton*, 6> btnOrdineDelGiorno{};
    // The majority the item needs (suggested by its words until one is chosen), and whether
    // the minutes state it; saved with the agenda, in a file of their own.
    QGroupBox* fraMaggioranza = nullptr;
    QComboBox* cboMaggioranza = nullptr;
    QLabel* lblMateria = nullptr;
    QCheckBox* chkMaggioranzaNelVerbale = nullptr;
    const MaggioranzeAgenda& Maggioranze() const { return maggioranze_; }

    static constexpr int LunghezzaTesto = 640;

  protected:
    void RichiestaChiusura() override { Premi(Annulla); }
    // The agenda changed since the window opened (the text shown counted), or the chain's work.
    bool ModificheNonRegistrate() const override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void MostraVoce();
    void SalvaVoceCorrente();
    void CheckButtonEnable();
    void Avviso(const QString& testo);
    QString TestoMostrato() const;
    void MostraMaggioranza();
    bool RegistraMaggioranze();
    bool RegistraSvolgimento();

    EditorODG ed_;
    // The agenda as it came, which "Annulla" of a change during the meeting gives back.
    Elenco<VoceODG> vociOriginali_;
    Elenco<VoceODG> vociAllApertura_;
    bool modificheCatena_ = false;
    std::optional<ModalitaAssemblea> svolgimento_;
    MaggioranzeAgenda maggioranze_;
    MaggioranzeODG maggioranzeAllApertura_;
    // The majority chosen for the item shown, which its text carries as it is typed.
    std::optional<Maggioranza> sceltaMostrata_;
};
