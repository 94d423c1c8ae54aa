// make_system: a generated system of traverses (bench/GeneratedSystem.h)
// written as a surveyor's files into FOLDER, for the whole-program
// measurements of `vemra-cli system-adjust` (bench/system_bench.sh,
// bench/system_peer.sh).
//
//   make_system FOLDER [--rows R] [--columns C] [--points N] [--catalog M]
//               [--seed S] [--gama FILE]
//
// --gama writes the same system, as the program reads it back from FOLDER
// (its network and approximate coordinates), as gama-local's XML input.
// Prints one line: traverses, junctions, new points.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <variant>

#include "GamaInput.h"
#include "GeneratedSystem.h"
#include "files/LocalFileSystem.h"
#include "system/SystemNetwork.h"
#include "system/SystemReading.h"

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << "usage: make_system FOLDER [--rows R] [--columns C] [--points N] "
                     "[--catalog M] [--seed S] [--gama FILE]\n";
        return 64;
    }
    const std::string folder = argv[1];
    vemra::bench::SystemPlan plan;
    std::string gama;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (vemra::bench::SetPlanOption(plan, option, value))
            continue;
        if (option == "--gama")
            gama = value;
        else {
            std::cerr << "make_system: unknown option " << option << "\n";
            return 64;
        }
    }
    const vemra::bench::GeneratedSystem generated = vemra::bench::GenerateSystem(plan);
    vemra::bench::WriteSystemFiles(folder, generated, plan);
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
