#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QFrame;
class QLocale;
class QPushButton;
struct Globali;

class FQRV;

// The chains the main window starts. Each one runs its first window modally and
// returns when the chain has closed; an empty one does nothing.
struct CateneFQRV {
    std::function<void(QWidget*)> GestioneAssemblea;
    std::function<void(QWidget*)> PreparazioneAssemblea;
    std::function<void(QWidget*)> DatiCondominii;
    // Looks for an interrupted meeting and offers to resume it; it is handed the main window,
    // whose commands a resumed meeting uses.
    std::function<void(FQRV&)> CercaRipresa;
};

// The main window: the program starts by loading it and ends when it closes.
class FQRV : public QWidget {
    Q_OBJECT
  public:
    enum Comando { GestioneAssemblea = 0, PreparazioneAssemblea = 1, DatiCondominii = 2, Fine = 3 };

    FQRV(Globali& g, CateneFQRV catene, QWidget* genitore = nullptr);

    // The start of the program: separator, folders, "Esempio", then the resumption scan.
    void Carica(const QLocale& locale);
    void AbilitaComandiPrincipali(bool abilitati);
    void Premi(int indice);

    std::array<QPushButton*, 4> btnComandiPrincipali{};
    QFrame* Picture1 = nullptr;
    std::array<QLabel*, 3> Label1{};
    QLabel* LblVer = nullptr;

    static QString Titolo();

  private:
    Globali& g_;
    CateneFQRV catene_;
};
