/*
 * Lists the owners one proxy holder represents, one grid row each, and lets each one's vote be set
 * with a click or the vote keys. ImpostaGrigliaDeleganti sizes the grid and window.
 * RiempiGrigliaDeleganti fills righeDeleganti_, which maps each grid row from 1 on to an attendee
 * number. Mouse clicks and key activations both end in ClicCella, which picks the vote from the
 * column. Imposta writes the vote to the meeting, and Colora repaints the row from the vote the
 * meeting then holds.
 */
#include "FVD.h"

#include "AssembleaInCorso.h"
#include "Caratteri.h"
#include "FunCalen.h"
#include "GrigliaFlex.h"
#include "GrigliaPresenze.h"
#include "Tastiera.h"
#include "Totali.h"
#include "Twips.h"

#include <QPushButton>

namespace {
// Twips per centimetre: every size and position below is written in centimetres and multiplied by
// it.
constexpr double Cm = TwipsPerCm;
// Blue marks the name of a row that has a vote; the other three fill the chosen vote cell: Si
// green, No red, As yellow.
const QColor kBlu(0, 0, 128);
const QColor kVerde(0, 128, 0);
const QColor kRosso(192, 0, 0);
const QColor kGiallo(255, 255, 0);
} // namespace

FVD::FVD(AssembleaInCorso& assemblea, int delegato, Messaggi& messaggi, OrologioClic clic,
         QWidget* genitore)
    : FinestraZelmora(messaggi, clic, genitore, true), assemblea_(assemblea), delegato_(delegato) {
    setObjectName(QStringLiteral("FVD"));
    // No title bar: it belongs to the row it was opened under.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("FVD { border: 2px solid palette(dark); }"));

    MSFlexGrid1 = new GrigliaFlex(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("Voti dei rappresentati"));
    connect(MSFlexGrid1, &GrigliaFlex::MouseMosso, this,
            [this](int riga, int colonna, Qt::MouseButtons, QPoint) {
                if (riga < 1) {
                    MSFlexGrid1->ImpostaPuntatore(QCursor(Qt::ArrowCursor));
                    return;
                }
                MSFlexGrid1->ImpostaRigaCorrente(riga);
                MSFlexGrid1->ImpostaColonnaCorrente(colonna);
                // ColAs is the last column, so the hand shows only over the three vote cells.
                MSFlexGrid1->ImpostaPuntatore(colonna >= ColSi ? PuntatoreMano()
                                                               : QCursor(Qt::ArrowCursor));
            });
    connect(MSFlexGrid1, &GrigliaFlex::Clic, this, [this](int riga, int colonna) {
        // A click that Clic() does not accept within IntervalloClic is dropped without voting.
        if (!Clic().ClicAccettato(IntervalloClic)) return;
        ClicCella(riga, colonna);
    });
    ImpostaTastiVoto(MSFlexGrid1, ColNome, ColSi, ColNo, ColAs);
    connect(MSFlexGrid1, &GrigliaFlex::Attivata, this, &FVD::ClicCella);

    cmdAvantiAnnulla[0] =
        NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_0"), QStringLiteral("&Continua"), true);
    cmdAvantiAnnulla[0]->setDefault(true);
    // Each vote is already in the meeting when clicked, so closing has only the Accepted result.
    connect(cmdAvantiAnnulla[0], &QPushButton::clicked, this,
            [this] { Chiudi(QDialog::Accepted); });

    ImpostaGrigliaDeleganti();
    InvioAlComandoConFuoco(this);
    MSFlexGrid1->setFocus();
}

void FVD::ImpostaGrigliaDeleganti() {
    MSFlexGrid1->ImpostaFormato(QStringLiteral("<N°  |<Nome|>Millesimi|^Si |^No|^As"));
    const double larghezze[] = {1, 7, 1.6, 0.5, 0.5, 0.5};
    for (int c = 0; c < 6; ++c)
        MSFlexGrid1->ImpostaLarghezzaColonna(c, larghezze[c] * Cm);
    // The columns add up to 11.1 cm, so the grid is 11.6 cm wide and the window 12.6 cm, leaving
    // 0.5 cm on each side.
    const double grigliaW = MSFlexGrid1->LarghezzaColonne() + 0.5 * Cm;
    PosizionaTwips(MSFlexGrid1, 0.5 * Cm, 0.4 * Cm, grigliaW, 4 * Cm);
    PosizionaTwips(cmdAvantiAnnulla[0], 0.5 * Cm, 4.6 * Cm, 2.35 * Cm, 0.8 * Cm);
    ImpostaDimensioniTwips(grigliaW + 1 * Cm, 5.7 * Cm);
    RiempiGrigliaDeleganti();
}

void FVD::RiempiGrigliaDeleganti() {
    // Index 0 stays unused, so grid row r shows attendee righeDeleganti_[r].
    righeDeleganti_.assign(1, 0);
    // Only proxies given to this holder whose owner number lies in 1..n() get a row, which keeps
    // Presente in range; an owner listed twice gets two rows.
    for (const Delega& d : assemblea_.Deleghe())
        if (d.NumeroDelegato == delegato_ && d.NumeroDelegante >= 1 &&
            d.NumeroDelegante <= assemblea_.n())
            righeDeleganti_.push_back(d.NumeroDelegante);
    const int n = static_cast<int>(righeDeleganti_.size()) - 1;
    MSFlexGrid1->ImpostaRighe(n + 1);
    for (int r = 1; r <= n; ++r) {
        const Presente& p = assemblea_.Presente(righeDeleganti_[r]);
        MSFlexGrid1->ImpostaTesto(r, ColNumero, QString::number(righeDeleganti_[r]));
        MSFlexGrid1->ImpostaTesto(r, ColNome, p.Nome.Pulito());
        MSFlexGrid1->ImpostaTesto(r, ColMillesimi,
                                  TestoMillesimi(p.Millesimi, assemblea_.SeparatoreDecimale()));
        Colora(r, BitDelVoto(p.Voto.Pulito()));
    }
}

void FVD::Imposta(int i, int bit) {
    if (!assemblea_.Vota(i, bit)) return;
    const int riga = MSFlexGrid1->RigaCorrente();
    // The row is repainted only if the current row still shows attendee i, with the colour taken
    // from the vote read back rather than from bit.
    if (riga >= 1 && riga < MSFlexGrid1->Righe() && righeDeleganti_[riga] == i)
        Colora(riga, BitDelVoto(assemblea_.Presente(i).Voto.Pulito()));
}

void FVD::Colora(int riga, int bit) {
    const StileCella normale;
    // A vote shown by its colour alone is read as words.
    for (const auto& [colonna, questo] :
         {std::pair{ColSi, 1}, std::pair{ColNo, 2}, std::pair{ColAs, 4}})
        MSFlexGrid1->Modello()->ImpostaTestoAccessibile(
            riga, colonna,
            TestoAccessibileCella(MSFlexGrid1->Testo(0, colonna),
                                  bit == questo ? QStringLiteral("scelto")
                                                : QStringLiteral("non scelto")));
    // Any vote (bit non-zero) turns the name blue; bit 0 leaves the row plain.
    MSFlexGrid1->ImpostaStile(riga, ColNome, bit ? StileCella{{}, kBlu, false} : normale);
    MSFlexGrid1->ImpostaStile(riga, ColSi,
                              bit == 1 ? StileCella{kVerde, Qt::white, false} : normale);
    MSFlexGrid1->ImpostaStile(riga, ColNo,
                              bit == 2 ? StileCella{kRosso, Qt::white, false} : normale);
    MSFlexGrid1->ImpostaStile(riga, ColAs,
                              bit == 4 ? StileCella{kGiallo, Qt::black, false} : normale);
}

void FVD::ClicCella(int riga, int colonna) {
    if (riga < 1 || riga >= static_cast<int>(righeDeleganti_.size())) return;
    MSFlexGrid1->ImpostaRigaCorrente(riga);
    // Si and No need their exact column, and any column from ColAs on abstains. The number, name
    // and millesimi columns set nothing.
    const int i = righeDeleganti_[riga];
    if (colonna == ColSi)
        ImpostaSi(i);
    else if (colonna == ColNo)
        ImpostaNo(i);
    else if (colonna >= ColAs)
        ImpostaAstenuto(i);
}
