#pragma once

#include <QListWidget>
#include <QString>
#include <functional>

// The folder list: the folders from the drive's root down to the current one, each one
// step further in, then the current folder's sub-folders (hidden ones left out), sorted
// as the file list sorts. A double click or Enter on an entry opens that folder.
// (A callback rather than a signal: the class joins the platform library from another
// folder, where moc does not reach.)
class ListaCartelle : public QListWidget {
  public:
    explicit ListaCartelle(QWidget* genitore = nullptr);

    // The drive's folder: the list never climbs above it.
    void ImpostaRadice(const QString& radice);
    // Shows a folder; re-reads it.
    void ImpostaPercorso(const QString& cartella);
    QString Percorso() const { return percorso_; }

    int Conteggio() const { return count(); }
    // The folder an entry leads to.
    QString Voce(int indice) const;
    int IndiceDi(const QString& cartella) const;
    // Opens the folder of an entry, as a double click does.
    void Apri(int indice);

    // The user opened another folder.
    std::function<void(const QString& percorso)> Cambiata;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QString radice_ = QStringLiteral("/");
    QString percorso_;
};
