#pragma once

#include "FinestraZelmora.h"

#include <array>

struct ServiziProgramma;
struct Percorsi;
struct CondominioInMano;

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

// Saving a condominium: asks for its file name and writes the owners file and the
// name-and-address file. After both writes it closes accepted, the condominium in hand now
// named as saved; after a failed write it stays open with everything in memory, so the user can try
// again.
class FRDC : public FinestraZelmora {
    Q_OBJECT

  protected:
    ServiziProgramma& servizi_;
    const Percorsi& percorsi_;
    CondominioInMano& condominio_;
    const bool modifica_;

  public:
    // `modifica`: the condominium in hand is the stored one of its name, saved again in place.
    FRDC(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
         bool modifica = false, QWidget* genitore = nullptr);

    enum { Registra = 0, Annulla = 1 };
    void Premi(int indice);

    QPlainTextEdit* txtDescrizioneCondominio = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtNomeFileCondominio = nullptr;
    std::array<QPushButton*, 2> cmdRegistraAnnulla{};

    static QString Titolo();

  protected:
    void RichiestaChiusura() override { Premi(Annulla); }
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    bool CarattereDigitato(QChar c);
    void Avvisa(const QString& testo);
    bool primaVolta_ = true;
};
