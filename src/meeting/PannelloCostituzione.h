#pragma once

#include "Elenco.h"
#include "Record.h"

#include "GruppoMemorizzato.h"

class QLabel;

// The two tests of the constitution in second convocation (a third of the participants and
// a third of the value, art. 1136), each with its figure against its threshold and a plain
// verdict. It advises: the chairman still constitutes the meeting or records it deserted.
class PannelloCostituzione : public GruppoMemorizzato {
    Q_OBJECT
  public:
    explicit PannelloCostituzione(QWidget* genitore = nullptr);

    // Recomputed from the attendance list at every change.
    // `persone`: the owner of each entry, so that a person is one head (FigureDa).
    void Aggiorna(const Elenco<Presente>& presenti, const QString& separatoreDecimale,
                  const QStringList& persone = {});
    bool Raggiunta() const { return raggiunta_; }

    QLabel* lblTeste = nullptr;
    QLabel* lblEsitoTeste = nullptr;
    QLabel* lblValore = nullptr;
    QLabel* lblEsitoValore = nullptr;

  private:
    bool raggiunta_ = false;
};
