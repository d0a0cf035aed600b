/*
 * The roll-call vote window. It takes the list of attendees to call from
 * `assemblea.AppelloNominale()` once, when it is built, and walks that list with `posizione_`.
 * Each vote, from a button or from the S, N or A key, goes to `AssembleaInCorso::Vota`, and the
 * window moves to the next attendee only when that call succeeds. `Indietro` steps back one place.
 * `Mostra` redraws the labels and the buttons from `Corrente()`, which returns 0 past the end of
 * the list. That 0 disables the vote buttons and shows the closing text.
 */
#include "FAN.h"

#include "AssembleaInCorso.h"
#include "Caratteri.h"
#include "FunNum.h"
#include "Totali.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// Twips per centimetre, so that every position below is written in centimetres.
constexpr double Cm = TwipsPerCm;

// Every label is centred, wraps its text and spans 15 cm from 0.5 cm, which leaves a 0.5 cm margin
// on each side of the 16 cm window.
QLabel* Etichetta(QWidget* genitore, const char* nome, double punti, bool grassetto, double y,
                  double h) {
    auto* l = new QLabel(genitore);
    l->setObjectName(QLatin1String(nome));
    l->setFont(Carattere(CarattereComandi().family(), punti, grassetto));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    PosizionaTwips(l, 0.5 * Cm, y, 15 * Cm, h);
    return l;
}

// Any value other than the three single vote bits, 0 included, falls through to the "not yet
// given" text.
QString NomeDelVoto(int bit) {
    switch (bit) {
    case TipoVoto::Favorevole:
        return QStringLiteral("favorevole");
    case TipoVoto::Contrario:
        return QStringLiteral("contrario");
    case TipoVoto::Astenuto:
        return QStringLiteral("astenuto");
    }
    return QStringLiteral("non ancora espresso");
}
} // namespace

FAN::FAN(AssembleaInCorso& assemblea, Messaggi& messaggi, OrologioClic clic, QWidget* genitore)
    : FinestraZelmora(messaggi, clic, genitore), assemblea_(assemblea),
      chiamati_(assemblea.AppelloNominale()) {
    setObjectName(QStringLiteral("FAN"));
    setWindowTitle(QStringLiteral("Appello nominale dei collegati"));
    ImpostaDimensioniTwips(16 * Cm, 8.6 * Cm);
    lblPosizione = Etichetta(this, "lblPosizione", 10, false, 0.3 * Cm, 0.7 * Cm);
    lblNome = Etichetta(this, "lblNome", 20, true, 1.1 * Cm, 2.2 * Cm);
    lblMillesimi = Etichetta(this, "lblMillesimi", 16, true, 3.4 * Cm, 1.0 * Cm);
    lblVoto = Etichetta(this, "lblVoto", 10, false, 4.5 * Cm, 0.7 * Cm);
    // The captions and `bit` are paired by index; `bit` is static, so each lambda captures only
    // `k`.
    static const char* const voti[] = {"&Si", "&No", "&Astenuto"};
    static const int bit[] = {TipoVoto::Favorevole, TipoVoto::Contrario, TipoVoto::Astenuto};
    for (int k = 0; k < 3; ++k) {
        auto* b = NuovoComando(this, QStringLiteral("cmdVoto_%1").arg(k),
                               QString::fromLatin1(voti[k]), true);
        // The left edges fall at 1.5, 6.1 and 10.7 cm. With a width of 3.8 cm, the last button
        // ends at 14.5 cm.
        PosizionaTwips(b, 1.5 * Cm + k * 4.6 * Cm, 5.5 * Cm, 3.8 * Cm, 1.0 * Cm);
        connect(b, &QPushButton::clicked, this, [this, k] { Vota(bit[k]); });
        cmdVoto[static_cast<size_t>(k)] = b;
    }
    static const char* const comandi[] = {"&Indietro", "&Chiudi"};
    for (int k = 0; k < 2; ++k) {
        auto* b = NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_%1").arg(k),
                               QString::fromLatin1(comandi[k]), true);
        // "Chiudi" is aligned to the right edge: 16 − 0.5 − 2.35 = 13.15 cm from the left.
        PosizionaTwips(b, k == 0 ? 0.5 * Cm : 16 * Cm - 0.5 * Cm - 2.35 * Cm, 7.2 * Cm, 2.35 * Cm,
                       0.9 * Cm);
        cmdAvantiAnnulla[static_cast<size_t>(k)] = b;
    }
    connect(cmdAvantiAnnulla[0], &QPushButton::clicked, this, &FAN::Indietro);
    connect(cmdAvantiAnnulla[1], &QPushButton::clicked, this, [this] { Chiudi(); });
    // Mostra runs last because it uses every widget. With an empty call list the window opens
    // straight on "Appello concluso".
    Mostra();
}

// Once `posizione_` reaches the size of the list, the result is 0, the end marker that `Vota` and
// `Mostra` test.
int FAN::Corrente() const {
    return posizione_ < chiamati_.size() ? chiamati_[posizione_] : 0;
}

void FAN::Vota(int bit) {
    const int i = Corrente();
    // At the end a key press can still arrive even though the buttons are disabled; this check
    // ignores it.
    if (i == 0) return;
    // Not recorded (a write failed, reported): he is called again.
    if (assemblea_.Vota(i, bit)) ++posizione_;
    Mostra();
}

void FAN::Indietro() {
    // Going back does not clear the vote already recorded. The earlier attendee is shown again
    // with that vote, so that a new key replaces it.
    if (posizione_ > 0) --posizione_;
    Mostra();
}

void FAN::keyPressEvent(QKeyEvent* e) {
    // Qt letter key codes do not depend on Shift, so both "s" and "S" vote.
    const int bit = e->key() == Qt::Key_S   ? TipoVoto::Favorevole
                    : e->key() == Qt::Key_N ? TipoVoto::Contrario
                    : e->key() == Qt::Key_A ? TipoVoto::Astenuto
                                            : 0;
    // Ctrl and Alt combinations are left to the base class.
    if (bit && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        e->accept();
        Vota(bit);
        return;
    }
    // Backspace or the Left arrow does the same as "Indietro".
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Left) {
        e->accept();
        Indietro();
        return;
    }
    FinestraZelmora::keyPressEvent(e);
}

void FAN::Mostra() {
    const int i = Corrente();
    const int n = static_cast<int>(chiamati_.size());
    for (QPushButton* b : cmdVoto)
        b->setEnabled(i != 0);
    cmdAvantiAnnulla[0]->setEnabled(posizione_ > 0);
    if (i == 0) {
        // Both placeholders take n; with 12 attendees the label reads "12 su 12".
        lblPosizione->setText(QStringLiteral("%1 su %1").arg(n));
        lblNome->setText(QStringLiteral("Appello concluso"));
        lblMillesimi->clear();
        lblVoto->setText(QStringLiteral("Tutti i collegati sono stati chiamati."));
        cmdAvantiAnnulla[1]->setFocus();
    } else {
        const Presente& p = assemblea_.Presente(i);
        // The position shown counts from 1: `posizione_` 0 of 12 reads "1 su 12".
        lblPosizione->setText(QStringLiteral("%1 su %2").arg(posizione_ + 1).arg(n));
        QString nome = p.Nome.Pulito();
        if (p.Presenza == Rappresentato)
            nome += QStringLiteral("\n(per delega a ") + p.Delegato.Pulito() + QLatin1Char(')');
        lblNome->setText(nome);
        lblMillesimi->setText(QStringLiteral("mill. ") +
                              TestoMillesimi(p.Millesimi, assemblea_.SeparatoreDecimale()));
        // The vote is stored as text; `BitDelVoto` turns it back into a bit for `NomeDelVoto`.
        lblVoto->setText(QStringLiteral("Voto: ") + NomeDelVoto(BitDelVoto(p.Voto.Pulito())));
        // The window itself takes focus so that `keyPressEvent` receives S, N and A. At the end,
        // focus goes to "Chiudi" instead.
        setFocus();
    }
    // What a screen reader says as each one is called.
    setAccessibleDescription(lblPosizione->text() + QStringLiteral(", ") + lblNome->text() +
                             QStringLiteral(", ") + lblMillesimi->text() + QStringLiteral(", ") +
                             lblVoto->text());
}
