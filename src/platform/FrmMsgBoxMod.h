#pragma once

#include "Servizi.h"

#include <QDialog>
#include <array>

class QFontMetrics;
class QLabel;
class QPushButton;
class QScrollArea;

// The sizes the message box takes for a text, in twips.
struct ImpaginazioneMsgBox {
    double larghezza = 0;
    double altezza = 0;
    bool inAltoASinistra = false; // wider or taller than the screen: placed at 0
    bool inAlto = false;
    double sinistraEtichetta = 0;
    double altoBottoni = 0;
    std::array<double, 3> sinistraBottoni{};
};

// The program's own message box: Italian captions, sized to its text, a beep.
class FrmMsgBoxMod : public QDialog {
    Q_OBJECT
  public:
    static constexpr double LarghezzaProgetto = 8700;
    static constexpr double AltezzaProgetto = 3204;

    FrmMsgBoxMod(const QString& testo, int stile, const QString& titolo,
                 QWidget* genitore = nullptr);

    int Risultato() const { return risultato_; }
    // Shows the text in another font (the box sizes itself again).
    void ImpostaCarattereTesto(const QFont& carattere);

    // The layout rules, from the label's size and the visible buttons (twips).
    static ImpaginazioneMsgBox Impagina(double larghezzaEtichetta, double altezzaEtichetta,
                                        int bottoniVisibili, double larghezzaSchermo,
                                        double altezzaSchermo);
    // Captions of the buttons for a style, left to right.
    static QStringList Didascalie(int stile);
    // The text broken into lines no wider than `larghezza` pixels in `fm`: at the last blank
    // that fits, else after a folder separator, else between characters. Given line breaks stay.
    static QString ACapo(const QString& testo, const QFontMetrics& fm, int larghezza);
    // The widest line the box's label takes, in pixels, for a screen `larghezzaSchermo` wide.
    static int LarghezzaTesto(int larghezzaSchermo);
    static int RisultatoDi(const QString& didascalia);

    std::array<QPushButton*, 3> cmdMsgBox{};
    QLabel* Label1 = nullptr;
    QLabel* imgCritical = nullptr;
    QLabel* imgQuestion = nullptr;
    QLabel* imgExclamation = nullptr;
    QLabel* imgInformation = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;
    void reject() override {} // only the buttons close it
    void closeEvent(QCloseEvent* e) override;

  private:
    void Disponi();
    void MostraTesto();
    // The text's scrolling area, made only for a text taller than the screen allows (a long
    // list of proxies): the buttons stay in sight and every line can be reached.
    QScrollArea* scorrimento_ = nullptr;
    int risultato_ = 0;
    int bottoni_ = 1;
    QString testo_;
};

// The program's implementation of the message seam.
class MessaggiConFinestra final : public Messaggi {
  public:
    int MostraMessaggio(const QString& testo, int stile, const QString& titolo,
                        std::optional<QPoint> posizione) override;
    int MostraMessaggioInCarattere(const QString& testo, int stile, const QString& titolo,
                                   const QString& carattere) override;
};
