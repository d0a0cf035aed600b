/*
 * Implements the attendance grid over a ModelloPresenti. Column widths come from the model's
 * column count and are set again on every model reset. Pointer tracking moves the current cell,
 * chooses the hand or arrow pointer and sets the highlighted row. That highlight is kept in the
 * model, not here, so the grid only reads and sets it. Leaving the grid or losing focus clears it.
 * The menu key raises the same options request as a right click.
 */
#include "GrigliaPresenze.h"

#include "ModelloPresenti.h"
#include "Presenze.h"
#include "Twips.h"

#include <QKeyEvent>

void ImpostaTastiVoto(GrigliaFlex* griglia, int colonnaNome, int colonnaSi, int colonnaNo,
                      int colonnaAs) {
    griglia->ImpostaTasto(Qt::Key_S, colonnaSi, true);
    griglia->ImpostaTasto(Qt::Key_N, colonnaNo, true);
    griglia->ImpostaTasto(Qt::Key_A, colonnaAs, true);
    griglia->ImpostaColonnaRicerca(colonnaNome);
    griglia->ImpostaColonnaCorrente(colonnaNome);
}

GrigliaPresenze::GrigliaPresenze(QWidget* genitore) : GrigliaFlex(genitore) {
    // Without these, a name would stay navy italic after the pointer or the focus had left the
    // grid.
    connect(this, &GrigliaFlex::MouseUscito, this, [this] { TogliEvidenziazione(); });
    connect(this, &GrigliaFlex::FocusPerso, this, [this] { TogliEvidenziazione(); });
}

double GrigliaPresenze::ImpostaModelloPresenze(ModelloPresenti* modello, double margine) {
    modello_ = modello;
    ImpostaModello(modello);
    // ImpostaLarghezze dereferences modello_ unchecked, so it must run only after the model is
    // stored above.
    ImpostaLarghezze();
    // The meeting chosen after the grid was made may bring the column of the connections.
    connect(modello, &QAbstractItemModel::modelReset, this, [this] { ImpostaLarghezze(); });
    return LarghezzaColonne() + margine;
}

void GrigliaPresenze::ImpostaLarghezze() {
    // The column of the connections takes its room from the delegates': the grid keeps its
    // width.
    const bool collegamenti = modello_->columnCount() > ColonnaPresenze::Collegamento;
    // Widths in centimetres, indexed by column. With six columns, 1+7+1.6+1.5+4+2.5 = 17.6; with
    // five, 1+7+1.6+1.5+6.5 = 17.6. The last entry is read only when the sixth column exists.
    const double larghezze[] = {1, 7, 1.6, 1.5, collegamenti ? 4 : 6.5, 2.5};
    for (int c = 0; c < modello_->columnCount(); ++c)
        ImpostaLarghezzaColonna(c, larghezze[c] * TwipsPerCm);
}

int GrigliaPresenze::RigaEvidenziata() const {
    return modello_ ? modello_->RigaEvidenziata() : 0;
}

void GrigliaPresenze::Segui(int riga, int colonna) {
    // Rows under 1 are no attendee: no highlight, arrow pointer, and no active cell for a click.
    if (riga < 1) {
        TogliEvidenziazione();
        suCellaAttiva_ = false;
        ImpostaPuntatore(QCursor(Qt::ArrowCursor));
        return;
    }
    // The old highlight is dropped only when the pointer reaches another row, so moving along one
    // row does not flicker.
    if (RigaEvidenziata() != 0 && RigaEvidenziata() != riga) TogliEvidenziazione();
    ImpostaRigaCorrente(riga);
    // The connection column counts as clickable only when the model has it, that is, six columns.
    if (colonna == ColonnaPresenze::Nome || colonna == ColonnaPresenze::Delegato ||
        (colonna == ColonnaPresenze::Collegamento && modello_ &&
         modello_->columnCount() > ColonnaPresenze::Collegamento)) {
        ImpostaPuntatore(PuntatoreMano());
        if (modello_) modello_->ImpostaRigaEvidenziata(riga);
        ImpostaColonnaCorrente(colonna);
        suCellaAttiva_ = true;
    } else {
        ImpostaPuntatore(QCursor(Qt::ArrowCursor));
        suCellaAttiva_ = false;
    }
}

void GrigliaPresenze::TogliEvidenziazione() {
    if (modello_) modello_->ImpostaRigaEvidenziata(0);
}

void GrigliaPresenze::keyPressEvent(QKeyEvent* e) {
    const bool menu = e->key() == Qt::Key_Menu ||
                      (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
    // The options are raised only for a current row from 1 up to below Righe(); otherwise the key
    // goes to the base grid.
    if (menu && RigaCorrente() >= 1 && RigaCorrente() < Righe()) {
        e->accept();
        Q_EMIT OpzioniRichieste(RigaCorrente());
        return;
    }
    GrigliaFlex::keyPressEvent(e);
}
