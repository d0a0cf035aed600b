#pragma once

#include "Anagrafe.h"
#include "FinestraZelmora.h"

#include <array>

struct ServiziProgramma;
struct Percorsi;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One owner's addresses in the owners' register, reached from the owners editor: postal
// address, e-mail, PEC and fiscal code, one set per person of a joint ownership (or one
// address for all). "Conferma" checks them (the fiscal code by its check character) and
// writes the condominium's register file; "Annulla" leaves it as it was.
class FRP : public FinestraZelmora {
    Q_OBJECT

  public:
    FRP(ServiziProgramma& servizi, const Percorsi& percorsi, const QString& condominio,
        const QString& proprietario, QWidget* genitore = nullptr);

    enum { Conferma = 0, Annulla = 1 };
    void Premi(int indice);
    const Anagrafe& Registro() const { return anagrafe_; }

    enum Campo { Indirizzo, Cap, Citta, Provincia, Email, Pec, CodiceFiscale, NCampi };
    QComboBox* cmbPersona = nullptr;
    QCheckBox* chkUnoPerTutti = nullptr;
    std::array<QLineEdit*, NCampi> txtCampo{};
    std::array<QPushButton*, 2> cmdConfermaAnnulla{};

  protected:
    bool ModificheNonRegistrate() const override;

  private:
    void MostraPersona(int indice);
    void RaccogliPersona();
    // The first field that is not right, with its message; -1 when all are.
    bool Controlla();

    Disco& disco_;
    const Percorsi& percorsi_;
    QString condominio_;
    Anagrafe anagrafe_;
    SchedaAnagrafe scheda_;
    SchedaAnagrafe schedaIniziale_;
    int persona_ = 0;
};
