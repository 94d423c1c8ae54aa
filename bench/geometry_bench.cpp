#include <benchmark/benchmark.h>

#include "geometry/Traverse.h"

namespace {

// A traverse of a thousand legs carried from one station to the next.
void BM_CarryTraverse(benchmark::State& state) {
    for (auto _ : state) {
        double x = 593718.950, y = 2324953.470, direction = 236.7851244271;
        for (int leg = 0; leg < 1000; ++leg) {
            const auto r = vemra::ForwardProblem(x, y, direction + 180.0, {170, 25, 48}, 125.122);
            x = r.next.x;
            y = r.next.y;
            direction = r.direction;
        }
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_CarryTraverse);

}  // namespace
