#pragma once

// What the window benchmarks share: a message box that always answers "Si", and a main
// that runs the benchmarks inside an offscreen application.
#include "Servizi.h"

#include <QApplication>
#include <benchmark/benchmark.h>

class MessaggiMuti final : public Messaggi {
  public:
    int MostraMessaggio(const QString&, int, const QString&, std::optional<QPoint>) override {
        return RispostaMsg::Si;
    }
};

#define ZELMORA_BENCHMARK_FINESTRE_MAIN()                                                          \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QApplication app(argc, argv);                                                              \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        return 0;                                                                                  \
    }
