#pragma once

#include "EqEngine.h"

#include <benchmark/benchmark.h>

#include <functional>

// Runs the benchmarks with the engine set up as the calculator sets it: the working
// precision before any number exists, and the number format. `prepare` runs after that.
inline int RunEngineBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {}) {
    mpfr_set_default_prec(256);
    SetSeparators(true, ",", ".");
    if (prepare) {
        prepare();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
