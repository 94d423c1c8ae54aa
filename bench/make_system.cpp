// make_system: a generated system of traverses (bench/GeneratedSystem.h)
// written as a surveyor's files into FOLDER, for the whole-program
// measurements of `vemra-cli system-adjust` (bench/system_bench.sh,
// bench/system_peer.sh).
//
//   make_system FOLDER [--rows R] [--columns C] [--points N] [--catalog M]
//               [--seed S] [--gama FILE] [--heights MM]
//
// --heights writes the sheet of height differences "Thprv.txt" too: every
// leg of every traverse measured forward and back, from true heights (the
// catalog's for the control points, a gentle slope over the plan for the new
// points) with normal noise of MM millimetres on each value.
// --gama writes the same system, as the program reads it back from FOLDER
// (its network and approximate coordinates), as gama-local's XML input.
// Prints one line: traverses, junctions, new points.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <variant>

#include "GamaInput.h"
#include "GeneratedSystem.h"
#include "files/LocalFileSystem.h"
#include "system/SystemNetwork.h"
#include "system/SystemReading.h"

namespace {

void WriteHeightSheet(const std::string& folder, const vemra::bench::GeneratedSystem& generated,
                      double noiseMm, std::uint32_t seed) {
    std::map<std::string, double> height;
    for (const vemra::ControlPoint& p : generated.system.control) {
        height[p.name] = p.h;
    }
    for (std::size_t i = 0; i < generated.names.size(); ++i) {
        const vemra::GridPoint& p = generated.truth[i];
        height.emplace(generated.names[i], 100.0 + 0.002 * p.x - 0.001 * p.y);
    }
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, noiseMm / 1000.0);
    std::ofstream sheet(std::string(folder) + "/Thprv.txt", std::ios::binary);
    char line[160];
    for (const vemra::MeasuredTraverse& t : generated.system.traverses) {
        for (std::size_t s = 1; s + 2 < t.names.size(); ++s) {
            const double h = height.at(t.names[s + 1]) - height.at(t.names[s]);
            std::snprintf(line, sizeof line, "%s %s %.3f %.3f\r\n", t.names[s].c_str(),
                          t.names[s + 1].c_str(), h + noise(random), -h + noise(random));
            sheet << line;
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << "usage: make_system FOLDER [--rows R] [--columns C] [--points N] "
                     "[--catalog M] [--seed S] [--gama FILE] [--heights MM]\n";
        return 64;
    }
    const std::string folder = argv[1];
    vemra::bench::SystemPlan plan;
    std::string gama;
    double heightNoise = -1.0;  // no height sheet
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (vemra::bench::SetPlanOption(plan, option, value))
            continue;
        if (option == "--gama")
            gama = value;
        else if (option == "--heights")
            heightNoise = std::atof(value.c_str());
        else {
            std::cerr << "make_system: unknown option " << option << "\n";
            return 64;
        }
    }
    const vemra::bench::GeneratedSystem generated = vemra::bench::GenerateSystem(plan);
    vemra::bench::WriteSystemFiles(folder, generated, plan);
    if (heightNoise >= 0.0) {
        WriteHeightSheet(folder, generated, heightNoise, plan.seed);
    }
    std::printf("traverses %zu, junctions %zu, new points %zu\n", generated.system.traverses.size(),
                generated.system.junctions.size(), generated.system.newPoints.size());
    if (gama.empty()) {
        return 0;
    }
    vemra::LocalFileSystem files(folder);
    auto read = vemra::tsys::ParseTraverseSystem(files, "UTF-8");
    if (const auto* refusal = std::get_if<vemra::tsys::SystemRefusal>(&read)) {
        std::cerr << "make_system: the program refuses the system: " << refusal->message << "\n";
        return 1;
    }
    auto built = vemra::tsys::BuildSystemNetwork(std::get<vemra::tsys::TraverseSystem>(read));
    if (!std::holds_alternative<vemra::tsys::SystemNetwork>(built)) {
        std::cerr << "make_system: no network: "
                  << std::get<vemra::tsys::SystemNetworkFailure>(built).point << "\n";
        return 1;
    }
    vemra::bench::WriteGamaInput(gama, std::get<vemra::tsys::SystemNetwork>(built),
                                 {plan.sigmaAngle, plan.sigmaLengthMm, plan.sigmaPpm});
    return 0;
}
