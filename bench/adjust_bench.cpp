#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <variant>
#include <vector>

#include "adjust/LeastSquares.h"

namespace {

using vemra::GridPoint;
using vemra::adjust::ControlledTraverse;

// A meandering traverse of `newPoints` new points with 50 to 110 m legs,
// its angles and lengths disturbed by a few seconds and millimetres (a
// fixed pseudo-random sequence), so that the adjustment has work to do.
ControlledTraverse MeanderingTraverse(int newPoints) {
    constexpr double kPi = std::numbers::pi;
    std::uint64_t state = 12345;
    const auto noise = [&state] {  // uniform in [-1, 1)
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 52) - 1.0;
    };
    std::vector<GridPoint> path{{500000.0, 2300000.0}, {500100.0, 2300000.0}};
    double direction = 0.5;
    for (int k = 0; k <= newPoints; ++k) {
        const double length = 80.0 + 30.0 * std::sin(0.37 * k);
        path.push_back({path.back().x + length * std::cos(direction),
                        path.back().y + length * std::sin(direction)});
        direction += 0.4 * std::sin(0.05 * k);
    }
    path.push_back({path.back().x + 300.0, path.back().y - 200.0});

    ControlledTraverse t;
    t.first = path[0];
    t.second = path[1];
    t.third = path[path.size() - 2];
    t.fourth = path.back();
    for (std::size_t k = 1; k + 1 < path.size(); ++k) {
        const double back = std::atan2(path[k - 1].y - path[k].y, path[k - 1].x - path[k].x);
        const double fore = std::atan2(path[k + 1].y - path[k].y, path[k + 1].x - path[k].x);
        double angle = (fore - back) * 180.0 / kPi;
        angle += angle < 0.0 ? 360.0 : 0.0;
        t.measured.angles.push_back({angle, 0.0, 5.0 * noise()});
        if (k + 2 < path.size()) {
            t.measured.lengths.push_back(
                std::hypot(path[k + 1].x - path[k].x, path[k + 1].y - path[k].y) + 0.005 * noise());
        }
    }
    return t;
}

// The whole rigorous adjustment: iterations, the covariances inside the
// band, the residuals and the tests.
void BM_LeastSquaresAdjustment(benchmark::State& state) {
    const ControlledTraverse traverse = MeanderingTraverse(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto result = vemra::adjust::AdjustTraverse(
            traverse,
            vemra::adjust::TraverseNetwork(traverse,
                                           vemra::adjust::ApproximateCoordinates(traverse).points),
            {10.0, 5.0, 100.0});
        benchmark::DoNotOptimize(result);
        if (!std::holds_alternative<vemra::adjust::AdjustmentResult>(result)) {
            state.SkipWithError("the traverse was refused");
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LeastSquaresAdjustment)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
