#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "commands/RegisterCommands.h"
#include "geometry/Traverse.h"
#include "sketch/SketchSvg.h"
#include "textio/FileSystem.h"
#include "window/RecordingWindow.h"

namespace {

namespace fs = std::filesystem;

// A traverse of `newPoints` new points that runs round a square of 50 m
// legs (every angle 270 degrees), between control points that close it
// exactly, written in the free layouts a surveyor types.
void WriteTraverse(const fs::path& folder, int newPoints) {
    const double x2 = 500000.0, y2 = 2300000.0;
    const double x1 = x2 - 100.0, y1 = y2;  // start direction 0 (north)
    double x = x2, y = y2, direction = 0.0;
    std::ofstream sheet(folder / "Thdat.txt", std::ios::binary);
    sheet << "pp1\r\npp2 270 0 0\r\n50.000\r\n";
    for (int leg = 0; leg <= newPoints; ++leg) {
        const auto r = vemra::ForwardProblem(x, y, direction + 180.0, {270, 0, 0}, 50.0);
        x = r.next.x;
        y = r.next.y;
        direction = r.direction;
        if (leg < newPoints) {
            sheet << "T" << leg + 1 << " 270 0 0\r\n50.000\r\n";
        }
    }
    sheet << "pp3 270 0 0\r\npp4\r\n";
    const auto closing = vemra::ForwardProblem(x, y, direction + 180.0, {270, 0, 0}, 100.0);
    std::ofstream catalog(folder / "Obcat.txt", std::ios::binary);
    char line[160];
    catalog << "4\r\n";
    std::snprintf(line, sizeof line, "pp1 %.3f %.3f 100.000\r\npp2 %.3f %.3f 100.000\r\n", x1, y1,
                  x2, y2);
    catalog << line;
    std::snprintf(line, sizeof line, "pp3 %.3f %.3f 100.000\r\npp4 %.3f %.3f 100.000\r\n", x, y,
                  closing.next.x, closing.next.y);
    catalog << line;
}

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
        WriteTraverse(folder, newPoints);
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

}  // namespace
