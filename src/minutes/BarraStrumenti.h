#pragma once

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>

class QToolButton;

// The state a toolbar button shows: released, pressed, or (for the attribute buttons)
// mixed, when only part of the selection has the attribute.
enum class StatoPulsante { Rilasciato, Premuto, Misto };

// A list of pictures by key, from which the toolbar's buttons take theirs.
class ElencoImmagini : public QObject {
    Q_OBJECT
  public:
    explicit ElencoImmagini(QObject* genitore = nullptr) : QObject(genitore) {}
    void Aggiungi(const QString& chiave, const QIcon& icona) { immagini_.append({chiave, icona}); }
    QIcon Immagine(const QString& chiave) const;
    QStringList Chiavi() const;

  private:
    QList<QPair<QString, QIcon>> immagini_;
};

// A row of flat buttons keyed by name, laid out left to right with separators; check
// buttons and groups of which one at a time shows pressed; a click reports the key.
class BarraStrumenti : public QFrame {
    Q_OBJECT
  public:
    enum class Stile { Normale, Verifica, Gruppo, Separatore };

    explicit BarraStrumenti(QWidget* genitore = nullptr);

    // Sizes in twips of a button and of a separator.
    void ImpostaMisure(double larghezzaPulsante, double altezzaPulsante,
                       double larghezzaSeparatore);
    void ImpostaImmagini(const ElencoImmagini* immagini) { immagini_ = immagini; }
    void Aggiungi(Stile stile, const QString& chiave = QString(),
                  const QString& immagine = QString(), const QString& suggerimento = QString());

    int Conta() const { return static_cast<int>(voci_.size()); }
    Stile StileVoce(int indice) const { return voci_.at(indice).stile; }
    QString Chiave(int indice) const { return voci_.at(indice).chiave; }
    QToolButton* Pulsante(const QString& chiave) const;

    StatoPulsante Valore(const QString& chiave) const;
    // Pressing a group button releases the others of its group.
    void ImpostaValore(const QString& chiave, StatoPulsante stato);
    void Abilita(const QString& chiave, bool abilitato);
    bool Abilitato(const QString& chiave) const;

  Q_SIGNALS:
    void ButtonClick(const QString& chiave);

  private:
    struct Voce {
        Stile stile;
        QString chiave;
        QToolButton* pulsante = nullptr;
        StatoPulsante stato = StatoPulsante::Rilasciato;
    };
    const Voce* Trova(const QString& chiave) const;
    Voce* Trova(const QString& chiave);
    void Mostra(Voce& v);
    void Disponi();

    QList<Voce> voci_;
    const ElencoImmagini* immagini_ = nullptr;
    double larghezzaPulsante_ = 345, altezzaPulsante_ = 330, larghezzaSeparatore_ = 120;
};

// The pictures of the minutes editor's toolbar, drawn here so that they look the same
// on every system.
QIcon DisegnaIcona(const QString& chiave);
