#pragma once

#include "ComandiSospesi.h"
#include "Elenco.h"
#include "FinestraZelmora.h"
#include "Record.h"

#include <QElapsedTimer>
#include <array>
#include <functional>
#include <optional>

struct ServiziProgramma;
struct Percorsi;
struct CondominioInMano;

class GrigliaFlex;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

// The owners and millesimi editor: one grid row per owner of the condominium in hand, with
// the running total against 1000, the owner list tools and the way to the save window
// (`modifica`: the condominium in hand is the stored one of its name). Closing: "Precedente"
// goes back to the window before; "Annulla", the close box and a completed save go back to
// the menu (TornaAlMenu()).
class FIDP : public FinestraZelmora {
    Q_OBJECT

  protected:
    ServiziProgramma& servizi_;
    const Percorsi& percorsi_;
    CondominioInMano& condominio_;
    const bool modifica_;

  public:
    FIDP(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
         bool modifica = false, QWidget* genitore = nullptr);
    ~FIDP() override;

    // Command1
    enum { Precedente = 0, Registra = 1, Annulla = 2, DisponiInOrdine = 3, VerificaNomi = 4 };
    // cmdModificaCancella
    enum { Modifica = 0, Cancella = 1, Imposta = 2 };
    void PremiComando1(int indice);
    void PremiModificaCancella(int indice);

    void AggiornaElenco(bool avviso);
    bool ControllaMillesimi();
    void ImpostaProprietario();
    void CancellaProprietario();
    void BloccaPulsanti(bool blocca);
    void OrdinaAlfabeticamente();
    void CompattaProprietariMod();
    // A click on a grid row (row 0 is the heading).
    void ClicGriglia(int riga);

    int RigaSelezionata() const { return rigaSelezionata_; }
    // Closed by "Annulla", the close box or a completed save: the chain goes back to its menu.
    bool TornaAlMenu() const { return tornaAlMenu_; }

    // What "Registra" and "Indirizzi" open (the chain's, by default): the save window,
    // answering whether the condominium was saved; one owner's register.
    std::function<bool(QWidget* genitore)> RegistraCondominio;
    std::function<void(const QString& condominio, const QString& proprietario, QWidget* genitore)>
        ApriRecapiti;
    // The window that opened this one holds typed work that this one's "Annulla" throws away.
    void ImpostaModificheDellaCatena(bool modifiche) { modificheCatena_ = modifiche; }

    QPlainTextEdit* txtDescrizioneCondominio = nullptr;
    QGroupBox* Frame1 = nullptr; // name and millesimi
    QLineEdit* txtN = nullptr;
    QComboBox* cmbNomi = nullptr;
    QComboBox* cmbMillesimi = nullptr;
    QGroupBox* Frame2 = nullptr; // owners
    GrigliaFlex* MSFlexGrid1 = nullptr;
    QLineEdit* txtTotaleMillesimi = nullptr;
    QLineEdit* txtSommaMillesimi = nullptr;
    QFrame* FraElaboraElencoCondomini = nullptr;
    QLabel* lblElaboraElencoCondomini = nullptr;
    QProgressBar* ProgBarElaboraElencoCondomini = nullptr;
    std::array<QPushButton*, 3> cmdModificaCancella{};
    std::array<QPushButton*, 5> Command1{};
    // The owners to a spreadsheet file; the file is chosen by the system's dialog, or by this.
    QPushButton* cmdEsporta = nullptr;
    // The selected owner's addresses (FRP), for a condominium already registered.
    QPushButton* cmdIndirizzi = nullptr;
    void ApriIndirizzi();
    std::function<QString(QWidget*)> ScegliFileEsportazione;

    static QString Titolo();

  protected:
    void RichiestaChiusura() override;
    // Owners changed since the window opened, a name or millesimi typed, or the chain's work.
    bool ModificheNonRegistrate() const override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void Disponi();
    void FocusNome();
    void FocusMillesimi();
    void AbilitaImposta();
    void Seleziona(int riga);
    void ColoriNormali();
    void TastoNome(bool invio);
    void TastoMillesimi(bool invio);
    bool TastoGriglia(QKeyEvent* k);
    void MostraPannello(const QString& titolo);
    void Avanza(int posizione);
    void NascondiPannello();

    Elenco<Proprietario> lavoro_; // the merge's working list
    Elenco<Proprietario> proprietariAllApertura_;
    bool modificheCatena_ = false;
    bool tornaAlMenu_ = false;
    int rigaSelezionata_ = 0;
    int flagFocus_ = -1;
    bool caricamento_ = false;
    bool occupato_ = false;
    std::optional<ComandiSospesi> blocco_;
    QElapsedTimer ultimoRidisegno_;
};
