/*
 * Holds the disk-fault plan that the program's writers consult once per write. Imposta and
 * ImpostaPerFile set a failure for every write, or for one file name. AvviaConteggio starts
 * counting writes and recording their paths. TerminaAllaScrittura or FallisciAllaScrittura then
 * pick one counted write to act on; they must come after AvviaConteggio, which clears that choice.
 * Piano merges these settings into the PianoScrittura returned for each write.
 */
#include "ProvaGuasti.h"

#include <QFileInfo>

void ProvaGuasti::Imposta(std::optional<Fase> fase, int errnoSistema) {
    fase_ = fase;
    errnoFase_ = errnoSistema;
    soloFile_.clear();
}

void ProvaGuasti::ImpostaPerFile(const QString& nome, Fase fase, int errnoSistema) {
    Imposta(fase, errnoSistema);
    soloFile_ = nome;
}

int ProvaGuasti::GuastoPrevisto(Fase fase) const {
    // A plan limited to one file reports no expected fault here, since no file name is given to
    // check against.
    return fase_ && *fase_ == fase && soloFile_.isEmpty() ? errnoFase_ : 0;
}

void ProvaGuasti::AvviaConteggio() {
    conta_ = true;
    scritture_ = 0;
    percorsi_.clear();
    allaScrittura_ = 0;
    osservatore_ = nullptr;
}

void ProvaGuasti::PrimaDellaScrittura(std::function<void(int, const QString&)> osservatore) {
    osservatore_ = std::move(osservatore);
}

void ProvaGuasti::TerminaAllaScrittura(int k, Istante istante, int codice) {
    allaScrittura_ = k;
    termina_ = true;
    istante_ = istante;
    codice_ = codice;
}

void ProvaGuasti::FallisciAllaScrittura(int k, Fase fase, int errnoSistema) {
    allaScrittura_ = k;
    termina_ = false;
    faseK_ = fase;
    errnoK_ = errnoSistema;
}

PianoScrittura ProvaGuasti::Piano(const QString& percorso) {
    PianoScrittura p;
    p.fase = fase_;
    p.errnoFase = errnoFase_;
    // Only the file name is compared, so a match in any folder keeps the fault, and every other
    // file drops it.
    if (!soloFile_.isEmpty() && QFileInfo(percorso).fileName() != soloFile_) p.fase.reset();
    if (!conta_) return p;
    ++scritture_;
    percorsi_ << percorso;
    if (osservatore_) osservatore_(scritture_, percorso);
    // allaScrittura_ is 0 when no write is chosen, and the count is already at least 1 here, so
    // this returns the general plan. The chosen write either ends the process or swaps in its own
    // phase and errno.
    if (scritture_ != allaScrittura_) return p;
    if (termina_) {
        p.termina = true;
        p.istante = istante_;
        p.codice = codice_;
    } else {
        p.fase = faseK_;
        p.errnoFase = errnoK_;
    }
    return p;
}
