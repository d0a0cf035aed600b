#pragma once

#include "Conversione.h"
#include "FinestraZelmora.h"

#include <QLineEdit>
#include <array>
#include <functional>

struct ServiziProgramma;
struct Percorsi;
struct CondominioInMano;
struct StatoConversione;

class QGroupBox;
class QLabel;
class QRadioButton;

// The line box of the conversion: a locked one-line box whose double click selects a
// word and then tells the window. A word is a run of characters other than blanks and
// tabs, with the blanks after it, so "25,574" or "N.1" come whole; a double click on
// blanks selects the blanks.
class CasellaRiga : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;
    std::function<void()> SuDoppioClic;

    // The word rule on a text: the selection (start, length) for the character at `indice`.
    static std::pair<int, int> Parola(const QString& testo, int indice);

  protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// The conversion of another program's listing into a condominium: the user shows which
// lines hold the address and marks the first owner's number, name and millesimi; the
// layout learnt is kept in the conversion's ImpostazioniConversione, and offered again next
// time. Owners and address lines are left in the condominium in hand (both empty when
// cancelled). The window may close while opening: nothing to convert, a read error,
// or an automatic conversion accepted.
class FLRDC : public FinestraZelmora {
    Q_OBJECT

  protected:
    ServiziProgramma& servizi_;
    const Percorsi& percorsi_;
    CondominioInMano& condominio_;
    StatoConversione& conversione_;

  public:
    // Converts the listing named in `conversione` into the condominium in hand.
    FLRDC(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
          StatoConversione& conversione, QWidget* genitore = nullptr);
    ~FLRDC() override;

    int exec() override;

    // Command1
    enum { RigaSuccessiva = 0, Fine = 1, Annulla = 2 };
    // Option1
    enum { Indirizzo = 0, Proprietari = 1, Altro = 2, Si = 3, No = 4 };
    void PremiComando(int indice);
    void ScegliOpzione(int indice);
    // The double click on the line, with the selection it made.
    void MarcaCampo();
    void MostraIstruzioni(int passo);

    bool Automatico() const { return automatico_; }

    QGroupBox* Frame1 = nullptr; // "Riga file dati da convertire"
    CasellaRiga* TxtRigaDaConvertire = nullptr;
    QGroupBox* Frame2 = nullptr; // "La riga contiene: "
    QGroupBox* Frame3 = nullptr; // "Numerazione condomini"
    QLabel* Label1 = nullptr;
    QGroupBox* Frame4 = nullptr; // "  Istruzioni "
    QLabel* lblIstruzioni = nullptr;
    std::array<QLabel*, 5> LabelEsempio{};
    std::array<QRadioButton*, 5> Option1{};
    std::array<QPushButton*, 3> Command1{};

    static QString Titolo();

  protected:
    void RichiestaChiusura() override { PremiComando(Annulla); }
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

  private:
    enum class Tipo { Nessuno, Indirizzo, Proprietari, Altro };
    enum class Marcatura { Nessuna, Numero, Nome, Millesimi, Fatta };
    enum class Pannello { Sinistra, Centro, Destra };

    void Apertura();
    void ProponiConversioneAutomatica();
    bool ApriFileDaConvertire();
    void AzzeraConversione();
    void Ricomincia();
    void ChiudiFinestra();
    void MostraRiga(const QString& riga);
    void SpostaPannello(Pannello p);
    void Evidenzia(int etichetta);
    void PulisciOpzioni(int da, int a);
    void AbilitaCasella(bool abilita);
    int Domanda(const QString& testo);
    void TestoPasso0();

    FileDaConvertire file_;
    bool automatico_ = false;
    bool chiudiSubito_ = false;
    bool aperta_ = false;
    Tipo tipo_ = Tipo::Nessuno;
    Marcatura marcatura_ = Marcatura::Nessuna;
    int inizioMillesimi_ = 0;
    int lunghezzaMillesimi_ = 0;
};
