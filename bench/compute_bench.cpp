#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "TraverseFiles.h"
#include "commands/RegisterCommands.h"
#include "files/LocalFileSystem.h"
#include "sketch/SketchSvg.h"
#include "window/RecordingWindow.h"

namespace {

namespace fs = std::filesystem;

// Clicks the buttons, in order, on a freshly written traverse of
// state.range(0) new points, each iteration with a new window; only the
// clicks are timed.
void RunOnTraverse(benchmark::State& state, const char* folderName,
                   std::initializer_list<vemra::ControlId> buttons) {
    const fs::path folder = fs::temp_directory_path() / folderName;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const int newPoints = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        vemra::bench::WriteTraverse(folder, newPoints);
        vemra::LocalFileSystem files(folder);
        vemra::RecordingWindow window;
        vemra::RegisterCommands(window.Commands(), window, files);
        state.ResumeTiming();
        for (vemra::ControlId button : buttons) {
            window.Click(button);
        }
        benchmark::DoNotOptimize(window.PointCount());
    }
    state.SetComplexityN(newPoints);
    fs::remove_all(folder);
}

// The whole compute command as the user runs it: both normalisations three
// times, the three passes, the listing, the coordinate file and the panes.
void BM_ComputeTraverse(benchmark::State& state) {
    RunOnTraverse(state, "vemra_bench_compute", {vemra::ControlId::Button3});
}
BENCHMARK(BM_ComputeTraverse)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The file work alone: both normalisations of the same input, as the
// compute command runs them three times, without any traverse geometry.
void BM_NormaliseInputs(benchmark::State& state) {
    RunOnTraverse(state, "vemra_bench_normalise",
                  {vemra::ControlId::Button7, vemra::ControlId::Button8});
}
BENCHMARK(BM_NormaliseInputs)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The sketch alone, as the computation writes it at completion, on a
// traverse of state.range(0) new points; reports the size of the file.
void BM_SketchSvg(benchmark::State& state) {
    const auto newPoints = static_cast<std::size_t>(state.range(0));
    vemra::TraverseSketch sketch;
    sketch.control = {
        vemra::ControlPoint{"pp1", -100.0, 0.0, 1.0}, vemra::ControlPoint{"pp2", 0.0, 0.0, 1.0},
        vemra::ControlPoint{"pp3", 0.0, 50.0 * static_cast<double>(newPoints), 1.0},
        vemra::ControlPoint{"pp4", 100.0, 50.0 * static_cast<double>(newPoints), 1.0}};
    for (std::size_t i = 1; i <= newPoints; ++i) {
        // A zig-zag eastwards, every point at its own place.
        sketch.newPoints.push_back(
            {"T" + std::to_string(i), i % 2 == 0 ? 0.0 : 30.0, 50.0 * static_cast<double>(i)});
    }
    sketch.misclosures = {0.001, 0.01, -0.02, 0.03, 0.036, 0.036, 0.1, 50.0 * newPoints, 3000.0};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = vemra::SketchSvg(sketch);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SketchSvg)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A short traverse's sketch with state.range(0) detail points scattered
// around it; reports the size of the file.
void BM_SketchWithDetailPoints(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    vemra::TraverseSketch sketch;
    sketch.control = {
        vemra::ControlPoint{"pp1", -100.0, 0.0, 1.0}, vemra::ControlPoint{"pp2", 0.0, 0.0, 1.0},
        vemra::ControlPoint{"pp3", 0.0, 500.0, 1.0}, vemra::ControlPoint{"pp4", 100.0, 500.0, 1.0}};
    for (std::size_t i = 1; i <= 9; ++i) {
        sketch.newPoints.push_back(
            {"T" + std::to_string(i), i % 2 == 0 ? 0.0 : 30.0, 50.0 * static_cast<double>(i)});
    }
    sketch.misclosures = {0.001, 0.01, -0.02, 0.03, 0.036, 0.036, 0.1, 500.0, 3000.0};
    for (std::size_t i = 0; i < count; ++i) {
        const double k = static_cast<double>(i);
        sketch.detail.push_back({"p" + std::to_string(i), -50.0 + std::fmod(k * 0.731, 200.0),
                                 std::fmod(k * 0.137, 500.0)});
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = vemra::SketchSvg(sketch);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SketchWithDetailPoints)->Arg(300)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
