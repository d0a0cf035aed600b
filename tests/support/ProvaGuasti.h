#pragma once

#include "AccessoFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The faults a test plans for the program's disk: a write that fails at a chosen step with a
// chosen error, a count of the writes with their paths, or the process ended midway through
// the k-th write. Given to the services' Disco (Globali(messaggi, orologio, &guasti)), it
// reaches every writer of the program; a fresh one plans nothing.
class ProvaGuasti final : public GuastiDisco {
  public:
    using Fase = FaseScrittura;
    using Istante = IstanteArresto;

    // Every write from now on fails at `fase` (none: back to normal).
    void Imposta(std::optional<Fase> fase, int errnoSistema = 0);
    // Only the writes of files named `nome` (in any folder) fail at `fase` from now on; the
    // others work. Imposta(std::nullopt) ends it.
    void ImpostaPerFile(const QString& nome, Fase fase, int errnoSistema);

    // Counts the writes from now on (ScriviFileSicuro, ScriviSopraInizio and AggiungiAFile are
    // one write each) and keeps the path of each; switches off any planned stop or failure.
    void AvviaConteggio();
    int Scritture() const { return scritture_; }
    QStringList PercorsiScritti() const { return percorsi_; }
    // Called with the number and path of each write counted, before it touches anything.
    void PrimaDellaScrittura(std::function<void(int, const QString&)> osservatore);

    // The k-th write counted ends the process at `istante` with _exit(codice): no cleanup, as a
    // crash or a power cut would leave things (for a child process).
    void TerminaAllaScrittura(int k, Istante istante, int codice);
    // The k-th write counted alone fails at `fase` with `errnoSistema`; the others work.
    void FallisciAllaScrittura(int k, Fase fase, int errnoSistema);
    // Back to normal: no counting, no stop, no failure.
    void Spegni() { *this = ProvaGuasti(); }

    PianoScrittura Piano(const QString& percorso) override;
    int GuastoPrevisto(Fase fase) const override;

  private:
    std::optional<Fase> fase_; // every write, or those of the file named soloFile_
    int errnoFase_ = 0;
    QString soloFile_;
    bool conta_ = false;
    int scritture_ = 0;
    QStringList percorsi_;
    int allaScrittura_ = 0; // the planned one, 1-based; 0 none
    bool termina_ = false;
    Istante istante_ = Istante::PrimaDellaRinomina;
    int codice_ = 0;
    Fase faseK_ = Fase::Scrittura;
    int errnoK_ = 0;
    std::function<void(int, const QString&)> osservatore_;
};
