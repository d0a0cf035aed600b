#pragma once

#include <QListWidget>
#include <QStringList>

// The list of a folder's files (no folders, no hidden files), sorted by name without
// regard to case, as the classic file list shows them, with the hand pointer. Indexes
// run from 0; -1 means no current entry.
class ListaFile : public QListWidget {
    Q_OBJECT
  public:
    explicit ListaFile(QWidget* genitore = nullptr);

    // The folder shown ("/" or "\" at the end allowed); re-reads it.
    void ImpostaPercorso(const QString& cartella);
    QString Percorso() const { return percorso_; }
    // Name patterns, ";" separated ("*.txt;*.rtf"); "*.*" or empty for every file.
    void ImpostaModello(const QString& modello);
    // Re-reads the folder; the current entry is lost.
    void Aggiorna();

    int Conteggio() const { return count(); }
    QString Voce(int indice) const;
    int IndiceCorrente() const { return currentRow(); }
    // -1 removes the current entry and its highlight.
    void ImpostaIndiceCorrente(int indice);
    // The current entry's name, or the empty text.
    QString NomeFile() const { return Voce(IndiceCorrente()); }

    // The order of the list: by name without regard to case, then by case.
    static bool PrimaDi(const QString& a, const QString& b);

  Q_SIGNALS:
    // A button pressed over the list. The left button first makes the entry under the
    // pointer current; the others leave the current entry alone.
    void Premuto(int indice, Qt::MouseButton pulsante);
    // The left button released over the entry it was pressed on.
    void Clic(int indice);
    void DoppioClic(int indice);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    QString percorso_;
    QStringList filtri_;
    int premuto_ = -1;
};
