#include <benchmark/benchmark.h>

#include <cstddef>

#include "textio/NumberFormat.h"

namespace {

// Typical values of the coordinate file and the listing: coordinates in
// 14:3, leg lengths, seconds and small corrections.
constexpr double kValues[] = {593669.632, 6065432.1049, 1234.567, 59.96, -24.23,
                              0.0067306,  148.225,      -0.0004,  2.5,   0.285};

void BM_FormatFixedCoordinates(benchmark::State& state) {
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vemra::NumberField(kValues[next], 14, 3));
        next = (next + 1) % std::size(kValues);
    }
}
BENCHMARK(BM_FormatFixedCoordinates);

void BM_FormatFixedExtendedTolerance(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(vemra::FormatFixed(0.285L, 2));
    }
}
BENCHMARK(BM_FormatFixedExtendedTolerance);

}  // namespace
