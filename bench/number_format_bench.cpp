#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "numbers/NumberFormat.h"
#include "numbers/NumberSyntax.h"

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

// The listing's way: fields written one after another into the writer's
// buffer.
void BM_PutNumberFields(benchmark::State& state) {
    char line[256];
    for (auto _ : state) {
        std::size_t at = 0;
        for (const double value : kValues) {
            at += vemra::PutNumberField(line + at, sizeof line - at, value, 14, 3);
        }
        benchmark::DoNotOptimize(line);
        benchmark::DoNotOptimize(at);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kValues)));
}
BENCHMARK(BM_PutNumberFields);

// The numbers of a measurement sheet as read back: angles, lengths.
void BM_ParseNumbers(benchmark::State& state) {
    constexpr std::string_view kTokens[] = {"270",     "0",      "15", "50.000", "593669.632",
                                            "148.225", "-24.23", "59", "232",    "1234.567"};
    for (auto _ : state) {
        for (const std::string_view token : kTokens) {
            benchmark::DoNotOptimize(vemra::ParseNumber(token));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kTokens)));
}
BENCHMARK(BM_ParseNumbers);

}  // namespace
