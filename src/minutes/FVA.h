#pragma once

#include "AccessoFile.h"
#include "BarraStrumenti.h"
#include "ConsegnaVerbale.h"
#include "FinestraZelmora.h"

#include <array>
#include <memory>

class QComboBox;
class QPushButton;
class Stampante;
class TestoRicco;

// The minutes editor: the minutes text opens as rich text with its bold strings, is
// corrected, formatted and printed; "FINE" (or the close box) archives it as RTF beside
// the text file and removes the meeting's working folder. The caller runs exec().
class FVA : public FinestraZelmora {
    Q_OBJECT

  public:
    enum Comando { Stampa = 0, Fine = 1 };

    // stampante: where "STAMPA" prints; nullptr for the system's printer dialog.
    // The minutes, their archive and the working folder's mark are written through `disco`.
    FVA(ConsegnaVerbale consegna, Messaggi& messaggi, Disco& disco, OrologioClic clic,
        QWidget* genitore = nullptr, Stampante* stampante = nullptr);
    ~FVA() override;

    // Loads the minutes text and sets its bold strings.
    void ImpostaVerbale();
    // A toolbar button, by key ("Taglia", "Grassetto", "Centro", ...).
    void PremiPulsante(const QString& chiave);
    void PremiComando(int indice);
    const QString& Appunti() const { return appunti_; }

    static QString Titolo();

    BarraStrumenti* tbToolBar = nullptr;
    ElencoImmagini* imlToolbarIcons = nullptr;
    QComboBox* cmbFonts = nullptr;
    QComboBox* cmbAltezzaCaratteri = nullptr;
    TestoRicco* RichTextBox1 = nullptr;
    std::array<QPushButton*, 2> cmdStampaFine{};

  protected:
    // The close box does what "FINE" does.
    void RichiestaChiusura() override { FineAssemblea(); }
    // Escape would archive the minutes and end the meeting in one keystroke: it does nothing.
    void reject() override {}
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    ConsegnaVerbale c_;
    Messaggi& messaggi_;
    Disco& disco_;
    void Carica();
    void ImpostaPagina();
    void AggiornaSelezione();
    void StampaVerbale();
    void FineAssemblea();
    EsitoFile ArchiviaPdf();
    bool ApriVerbaleArchiviato();
    void MostraErrore(const QString& testo);
    void MostraErrore(int numero);
    void LeggiStringheGrassetto();
    void MostraErrore(const EsitoFile& esito);
    void MenuContestuale(const QPoint& punto);

    QString appunti_;
    std::unique_ptr<Stampante> stampantePropria_;
    Stampante* stampante_;
    bool aggiornando_ = false;
};
