#pragma once

#include <QVariant>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

// A combo box whose list stays open under its edit box (the "simple" style): a click on
// an entry copies it into the box, a double click confirms, any other name can be typed.
// The arrows in the edit box go through the list. The edit box is "<name>_testo", the list
// "<name>_lista".
class ComboSemplice : public QWidget {
    Q_OBJECT
  public:
    explicit ComboSemplice(const QString& nome, QWidget* genitore = nullptr);

    void AggiungiVoce(const QString& testo, const QVariant& dato = {});
    // Sorts the list alphabetically, ignoring case.
    void Ordina();
    int Voci() const;
    QString TestoVoce(int indice) const;
    QVariant DatoVoce(int indice) const;

    QString Testo() const;
    void ImpostaTesto(const QString& testo);
    // The entry chosen from the list, -1 when the box holds a typed name.
    int IndiceSelezionato() const;
    void Seleziona(int indice);

    QLineEdit* Casella() const { return testo_; }
    QListWidget* Lista() const { return lista_; }

  Q_SIGNALS:
    void DoppioClic();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QLineEdit* testo_;
    QListWidget* lista_;
};
