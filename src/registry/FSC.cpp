/*
 * Builds the condominium-selection dialog: a framed file list of the given folder, a read-only box
 * echoing the chosen name, and two buttons whose index goes to Premi. A left press or a double
 * click on an entry goes through Scegli, which copies the entry's name into the box and into
 * scelto_ and enables "Avanti ..."; a double click then presses Avanti at once. Premi closes the
 * dialog, Accepted for Avanti and Rejected otherwise.
 */
#include "FSC.h"

#include "Caratteri.h"
#include "FunCalen.h"
#include "FunStrin.h"
#include "ListaFile.h"
#include "Servizi.h"
#include "Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// "Selezione condominio"
constexpr const char* kTitolo = "42}s43W]T,,p3431jo}tIIGZ";
} // namespace

QString FSC::Titolo() {
    return DecodificaTesto(QLatin1String(kTitolo));
}

FSC::FSC(Messaggi& messaggi, OrologioClic clic, const QString& cartellaCondominii,
         QWidget* genitore)
    : FinestraZelmora(messaggi, clic, genitore, true) {
    setObjectName(QStringLiteral("FSC"));
    setWindowTitle(Titolo());
    ImpostaDimensioniTwips(6600, 5280);

    Frame1 = new QGroupBox(QStringLiteral(" Selezione Condominio "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(CarattereComandi());
    PosizionaTwips(Frame1, 240, 120, 6120, 4080);

    File1 = new ListaFile(Frame1);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setFont(Carattere(QStringLiteral("MS Sans Serif"), 9.6));
    PosizionaTwips(File1, 240, 360, 5640, 2880);

    Label1 = new QLabel(QStringLiteral("Condominio Selezionato"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(CarattereComandi());
    PosizionaTwips(Label1, 240, 3480, 2400, 360);

    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(CarattereComandi());
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    PosizionaTwips(Text1, 2640, 3420, 3240, 420);

    static const char* const didascalie[] = {"Avanti ...", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_%1").arg(i),
                               QString::fromUtf8(didascalie[i]));
        PosizionaTwips(b, 240 + i * 2040, 4440, 1800, 540);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        cmdAvantiAnnulla[i] = b;
    }

    // Load.
    File1->ImpostaPercorso(cartellaCondominii + QLatin1Char('/'));
    // Avanti stays disabled until Scegli has taken an entry, so the button cannot close the dialog
    // with an empty choice.
    cmdAvantiAnnulla[Avanti]->setEnabled(false);

    connect(File1, &ListaFile::Premuto, this, [this](int, Qt::MouseButton b) {
        if (b == Qt::LeftButton) Scegli();
    });
    connect(File1, &ListaFile::DoppioClic, this, [this](int) {
        // When the click clock's check over IntervalloClic returns true, the double click is
        // dropped, with neither choice nor close.
        if (Clic().ControlloDoppioClic(IntervalloClic)) return;
        Scegli();
        // Scegli ignores a press below the entries, so Avanti is pressed only when it actually got
        // enabled.
        if (cmdAvantiAnnulla[Avanti]->isEnabled()) Premi(Avanti);
    });
}

void FSC::Scegli() {
    // A press below the entries chooses nothing.
    if (File1->IndiceCorrente() < 0) return;
    Text1->setText(File1->NomeFile());
    scelto_ = Text1->text();
    cmdAvantiAnnulla[Avanti]->setEnabled(true);
}

void FSC::Premi(int indice) {
    // Clearing first makes Scelto() empty after a cancel even when an entry had been chosen;
    // closing the window goes this way too, through RichiestaChiusura.
    if (indice == Annulla) scelto_.clear();
    Chiudi(indice == Avanti ? QDialog::Accepted : QDialog::Rejected);
}
