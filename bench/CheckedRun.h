#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>

// Runs the registered benchmarks and fails the whole program when the run's own checks failed (cars off
// their wheels, too few cars, nothing drawn), so figures of something that did not run as measured never
// pass for a result.
inline int RunCheckedBenchmarks(int argc, char** argv, const bool& failed, const char* failureLine) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (failed) {
        std::fprintf(stderr, "%s\n", failureLine);
        return 1;
    }
    return 0;
}
