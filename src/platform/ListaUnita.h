#pragma once

#include <QComboBox>
#include <QList>
#include <QStorageInfo>
#include <QString>
#include <functional>
#include <utility>

// One entry of the drive list: where it leads and how the list shows it.
struct VoceUnita {
    QString percorso;
    QString nome;
    bool operator==(const VoceUnita&) const = default;
};

// The drive list. On Linux the root, the home folder and the removable media (what is
// mounted under /media, /run/media or /mnt); on Windows the drive letters (C:, D:, ...),
// shown as the program always showed them ("c: [etichetta]"). A change made by the user is
// announced; the window decides whether the drive can be read, and may go back.
// (Callbacks rather than signals: the class is added to the platform library from
// another folder, where moc does not reach.)
class ListaUnita : public QComboBox {
  public:
    explicit ListaUnita(QWidget* genitore = nullptr);

    // The volumes a user cares about, from the mounted ones and the home folder.
    static QList<VoceUnita> UnitaUtente(const QList<QStorageInfo>& volumi, const QString& home);
    // The drives of Windows, from their roots ("C:/") and their volume labels, in letter order.
    static QList<VoceUnita> UnitaWindows(const QList<std::pair<QString, QString>>& radiciEtichette);
    // Re-reads the mounted volumes.
    void Aggiorna();
    void ImpostaVoci(const QList<VoceUnita>& voci);

    int Conteggio() const { return count(); }
    VoceUnita Voce(int indice) const;
    // The current drive's folder.
    QString Unita() const;
    // Makes current, silently, the drive that holds a folder (the one nearest to it).
    void MostraUnitaDi(const QString& cartella);
    // Back to the drive current before the user's last change, silently.
    void Ripristina();

    // The user chose another drive.
    std::function<void(const QString& percorso)> Cambiata;

  private:
    QList<VoceUnita> voci_;
    int confermato_ = -1; // the drive in use
    int precedente_ = -1; // the one before the user's last change
};
