// system_adjust: the rigorous adjustment of a generated system of
// traverses (bench/GeneratedSystem.h), timed whole-program style: the
// generation, the network with its approximate coordinates, the adjustment
// (Gauss-Newton, the sparse inverse, the assessment) and, on request, the
// three files. Peak memory is measured around it (/usr/bin/time -v, see
// bench/system_bench.sh).
//
//   system_adjust [--rows R] [--columns C] [--points N] [--seed S]
//                 [--gama FILE] [--coordinates FILE] [--files FOLDER]
//
// --gama writes the same system as gama-local's XML input (the approximate
// coordinates of the free points included); --coordinates writes the
// adjusted points as "name x y" lines; --files writes Thlst_sys_mnk.txt,
// Vemra_sys_mnk.txt and Vemra_sys_mnk.svg into FOLDER.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_map>
#include <variant>

#include "GamaInput.h"
#include "GeneratedSystem.h"
#include "adjust/LeastSquares.h"
#include "files/LocalFileSystem.h"
#include "system/SystemAdjust.h"
#include "system/SystemNetwork.h"
#include "window/RecordingWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    vemra::bench::SystemPlan plan;
    std::string gama, coordinates, folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (vemra::bench::SetPlanOption(plan, option, value))
            continue;
        if (option == "--gama")
            gama = value;
        else if (option == "--coordinates")
            coordinates = value;
        else if (option == "--files")
            folder = value;
        else {
            std::cerr << "system_adjust: unknown option " << option << "\n";
            return 64;
        }
    }
    const vemra::adjust::AprioriAccuracy accuracy{plan.sigmaAngle, plan.sigmaLengthMm,
                                                  plan.sigmaPpm};
    Clock::time_point start = Clock::now();
    const vemra::bench::GeneratedSystem generated = vemra::bench::GenerateSystem(plan);
    const double generation = Seconds(start);

    start = Clock::now();
    auto built = vemra::tsys::BuildSystemNetwork(generated.system);
    if (!std::holds_alternative<vemra::tsys::SystemNetwork>(built)) {
        std::cerr << "system_adjust: no network: "
                  << std::get<vemra::tsys::SystemNetworkFailure>(built).point << "\n";
        return 1;
    }
    const auto& network = std::get<vemra::tsys::SystemNetwork>(built);
    const double building = Seconds(start);
    if (!gama.empty()) {
        vemra::bench::WriteGamaInput(gama, network, accuracy);
    }

    start = Clock::now();
    auto outcome = vemra::adjust::AdjustNetwork(network.network, accuracy);
    const double adjusting = Seconds(start);
    if (!std::holds_alternative<vemra::adjust::AdjustmentResult>(outcome)) {
        std::cerr << "system_adjust: refused, kind "
                  << static_cast<int>(std::get<vemra::adjust::AdjustmentFailure>(outcome).kind)
                  << "\n";
        return 1;
    }
    const auto& result = std::get<vemra::adjust::AdjustmentResult>(outcome);

    // The largest distance of an adjusted point from its truth.
    double worst = 0.0;
    std::size_t u = 0;
    {
        std::unordered_map<std::string, vemra::GridPoint> truth;
        for (std::size_t k = 0; k < generated.names.size(); ++k) {
            truth[generated.names[k]] = generated.truth[k];
        }
        u = 0;
        for (const auto& p : network.network.points) {
            if (!p.fixed) {
                const vemra::GridPoint t = truth[p.name], a = result.points[u++];
                worst = std::max(worst, std::hypot(a.x - t.x, a.y - t.y));
            }
        }
    }
    if (!coordinates.empty()) {
        std::ofstream out(coordinates);
        out.precision(12);
        u = 0;
        for (const auto& p : network.network.points) {
            if (!p.fixed) {
                out << p.name << " " << result.points[u].x << " " << result.points[u].y << "\n";
                ++u;
            }
        }
    }
    double writing = 0.0;
    if (!folder.empty()) {
        start = Clock::now();
        vemra::RecordingWindow window;
        vemra::LocalFileSystem files(folder);
        vemra::tsys::WriteSystemAdjustment(window, files, generated.system, accuracy, 20.0);
        writing = Seconds(start);
    }
    std::printf(
        "traverses %zu, junctions %zu, new points %zu, unknowns %zu, observations %zu\n"
        "generation %.3f s; network and approximate coordinates %.3f s; adjustment %.3f s "
        "(%d iterations); files %.3f s\n"
        "sigma0 %.3f, f %d, largest distance from the truth %.1f mm\n",
        generated.system.traverses.size(), generated.system.junctions.size(), result.points.size(),
        2 * result.points.size(), result.observations.size(), generation, building, adjusting,
        result.iterations, writing, result.test.sigma0, result.test.degreesOfFreedom,
        1000.0 * worst);
    return 0;
}
