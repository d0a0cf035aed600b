#pragma once

#include "FinestraZelmora.h"

#include <functional>

#include <array>

struct ServiziProgramma;
struct Percorsi;
struct CondominioInMano;
struct StatoConversione;

class ListaCartelle;
class ListaFile;
class ListaUnita;
class QLabel;
class QLineEdit;

// The file picker of the import: the user chooses another program's listing on any
// drive; "Seleziona" converts it (FLRDC), offers to save the owners found as a new
// condominium (FRDC), stores the layout learnt and closes.
class FSF : public FinestraZelmora {
    Q_OBJECT

  protected:
    ServiziProgramma& servizi_;
    const Percorsi& percorsi_;
    CondominioInMano& condominio_;
    StatoConversione& conversione_;

  public:
    FSF(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
        StatoConversione& conversione, QWidget* genitore = nullptr);

    enum { Seleziona = 0, Annulla = 1 };
    void Premi(int indice);

    // A change of drive, folder or file as the user makes it.
    void CambiaUnita(const QString& percorso);
    void CambiaCartella(const QString& percorso);

    QLabel* Label1 = nullptr; // "Disco :"
    ListaUnita* Drive1 = nullptr;
    QLabel* Label2 = nullptr; // "Cerca in :"
    ListaCartelle* Dir1 = nullptr;
    ListaFile* File1 = nullptr;
    QLabel* Label3 = nullptr; // "Nome File:"
    QLineEdit* Text1 = nullptr;
    std::array<QPushButton*, 2> cmdSelezioneFile{};

    static QString Titolo();

    // The conversion of the chosen listing, once chosen (the chain's, by default).
    std::function<void(QWidget* genitore)> ConvertiElenco;

  protected:
    void RichiestaChiusura() override { Premi(Annulla); }
};
