#pragma once

#include <QAbstractTableModel>
#include <vector>

class AssembleaInCorso;

// The tooltip of the delegate's cell of a proxy the secretary recorded beyond art. 67.
inline constexpr const char* TestoDelegaOltreLimiti =
    "Delega registrata oltre i limiti dell'art. 67 disp. att. c.c. (un quinto dei condòmini e "
    "del valore): confermata dal segretario";

// The attendance of the meeting in course as the grids show it. One model, two views:
// - Presenze (roll call and presence changes): every owner, with his number, name,
//   millesimi, presence ("Si" on the highlight colour, "Delega" on cyan) and delegate; the
//   name under the pointer in navy italics;
// - Votazione: those present or represented, numbered as they come, with "X" for a holder of
//   proxies, the millesimi, the vote by colours (name in navy once voted) and the delegate.
// Everything is answered from the meeting in data(); a changed attendee repaints his row.
class ModelloPresenti final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum class Vista { Presenze, Votazione };
    // Columns of the voting grid; those of the other view are ColonnaPresenze.
    enum ColonnaVoto { VNumero = 0, VNome, VD, VMillesimi, VSi, VNo, VAs, VDelega };

    ModelloPresenti(const AssembleaInCorso& assemblea, Vista vista, QObject* genitore = nullptr);

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;

    // The attendee shown on grid row `riga` (from 1); 0 for none.
    int Presente(int riga) const;
    // The grid row of attendee `i`; 0 when he is not shown.
    int Riga(int i) const;
    // The voting view takes again those present or represented, in the attendance's order.
    void Riempi();
    // The row whose name is drawn highlighted (0: none).
    void ImpostaRigaEvidenziata(int riga);
    int RigaEvidenziata() const { return evidenziata_; }
    // The first n columns look like the heading (button colours).
    void ImpostaColonneFisse(int n) { colonneFisse_ = n; }

    void RigaCambiata(int i);

  private:
    QVariant Presenze(int i, int colonna, int ruolo) const;
    QVariant Votazione(int riga, int i, int colonna, int ruolo) const;
    QString TestoAccessibile(int riga, int i, int colonna) const;

    const AssembleaInCorso& a_;
    Vista vista_;
    std::vector<int> righe_;  // voting view: row (from 0) -> attendee
    std::vector<int> rigaDi_; // voting view: attendee -> row (from 1), 0 when not shown
    int evidenziata_ = 0;
    int colonneFisse_ = 0;
};
