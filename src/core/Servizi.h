#pragma once

#include <QDateTime>
#include <QPoint>
#include <QString>
#include <optional>

// Style codes of the message box: buttons in the low three bits, icon in 0x70.
namespace StileMsg {
constexpr int Ok = 0;
constexpr int OkAnnulla = 1;
constexpr int InterrompiRiprovaIgnora = 2;
constexpr int SiNoAnnulla = 3;
constexpr int SiNo = 4;
constexpr int RiprovaAnnulla = 5;
constexpr int Critico = 16;
constexpr int Domanda = 32;
constexpr int Esclamazione = 48;
constexpr int Informazione = 64;
// The second button is the default one (Enter on the box chooses it).
constexpr int SecondoPredefinito = 256;
} // namespace StileMsg

// Results, by the caption of the button clicked.
namespace RispostaMsg {
constexpr int Ok = 1;
constexpr int Annulla = 2;
constexpr int Interrompi = 3;
constexpr int Riprova = 4;
constexpr int Ignora = 5;
constexpr int Si = 6;
constexpr int No = 7;
} // namespace RispostaMsg

// Every message and question of the program goes through here: the program shows
// its own message box, tests answer from a script and keep a log.
class Messaggi {
  public:
    virtual ~Messaggi() = default;
    // posizione: top-left corner in screen pixels, when the caller wants the box over
    // a given place; otherwise the box is placed as new windows are.
    virtual int MostraMessaggio(const QString& testo, int stile, const QString& titolo,
                                std::optional<QPoint> posizione = std::nullopt) = 0;
    // The same with the text in a given font (QFont::toString() form), for a question that
    // quotes a character as another control shows it. Without a box of its own, the font
    // does not matter.
    virtual int MostraMessaggioInCarattere(const QString& testo, int stile, const QString& titolo,
                                           const QString& carattere) {
        return MostraMessaggio(testo, stile, titolo);
    }
};

// The time of day for the click guard and the date and time the windows propose.
class Orologio {
  public:
    virtual ~Orologio() = default;
    virtual double SecondiDelGiorno() const = 0;
    virtual QDateTime Adesso() const = 0;
};

// The click guard: a click that comes sooner than an interval after the window's activation
// or the last accepted click is ignored. It reads the program's clock and keeps the time of
// the last activation in the program's services (ServiziProgramma::UltimaAttivazione), so every
// window guards against the same click.
class OrologioClic {
  public:
    OrologioClic(const Orologio& orologio, float& ultimaAttivazione)
        : orologio_(&orologio), ultima_(&ultimaAttivazione) {}
    // True (too soon) when less than `secondi` have passed since the last activation or
    // accepted click.
    bool ControlloDoppioClic(float secondi) const;
    // A guarded handler's first line: false when the click must be ignored; otherwise records
    // the click's time and answers true.
    bool ClicAccettato(float secondi);
    // A guarded window became active, or a guarded grid took the focus.
    void SegnaAttivazione();
    // The date and time of the same clock, for what a window writes with the hour.
    QDateTime Adesso() const { return orologio_->Adesso(); }

  private:
    const Orologio* orologio_;
    float* ultima_;
};

class OrologioDiSistema final : public Orologio {
  public:
    double SecondiDelGiorno() const override;
    QDateTime Adesso() const override;
};
