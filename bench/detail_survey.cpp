// The detail survey at scale: `detail_survey make FOLDER SHOTS` writes a
// tacheometric field book "Thpik.txt" of SHOTS side shots (a hundred per
// station, stations on a grid, every twentieth point taken again from the
// next station); `detail_survey run FOLDER` computes it and writes the four
// files, as the command will. Time and memory are measured around `run`
// (/usr/bin/time -v), the book being made beforehand.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "detail/DetailBook.h"
#include "detail/DetailFiles.h"
#include "files/LocalFileSystem.h"
#include "geometry/Circle.h"
#include "geometry/Traverse.h"
#include "textio/TextFile.h"

namespace {

using namespace vemra;

constexpr int kShotsPerStation = 100;
constexpr int kGridColumns = 40;

std::string StationName(int k) {
    return "S" + std::to_string(k);
}

GridPoint StationAt(int k) {
    return {10000.0 + 150.0 * (k / kGridColumns), 20000.0 + 150.0 * (k % kGridColumns)};
}

int StationCount(long shots) {
    return static_cast<int>((shots + kShotsPerStation - 1) / kShotsPerStation) + 1;
}

survey::KnownPoints Stations(int count) {
    survey::KnownPoints known;
    for (int k = 0; k < count; ++k) {
        known.Add(StationName(k), {StationAt(k), 150.0 + 0.01 * k});
    }
    return known;
}

void Make(FileSystem& files, long shots) {
    const int stations = StationCount(shots);
    TextFile file(files, std::string(survey::kDetailBookFile));
    file.OpenForWriting();
    survey::BookWriter writer(file);
    long written = 0;
    for (int k = 0; written < shots; ++k) {
        const GridPoint at = StationAt(k);
        const int back = (k + 1) % stations;
        const GridPoint to = StationAt(back);
        writer.Station(StationName(k), 1.5);
        writer.Sight(StationName(back), InverseProblem(at.x, at.y, to.x, to.y).direction);
        // The circle reads the bearing: each station is oriented at 0.
        for (int n = 0; n < kShotsPerStation && written < shots; ++n, ++written) {
            std::string name = std::to_string(written);
            survey::BookShot shot;
            shot.circle = CircleReading(n * 3.6 + 0.123);
            shot.vertical = 88.0 + 0.04 * n;
            shot.distance = 20.0 + 1.3 * n;
            if (k > 0 && n % 20 == 10) {
                // The point of the previous station's shot n - 5, taken again.
                const int m = n - 5;
                const double zenith = (88.0 + 0.04 * m) * std::numbers::pi / 180.0;
                const GridPoint earlier = LegEnd(StationAt(k - 1), CircleReading(m * 3.6 + 0.123),
                                                 (20.0 + 1.3 * m) * std::sin(zenith));
                const InverseResult from = InverseProblem(at.x, at.y, earlier.x, earlier.y);
                name = std::to_string(written - kShotsPerStation - 5);
                shot.circle = from.direction;
                shot.distance = from.distance / std::sin(zenith);
            }
            shot.point = name;
            shot.targetHeight = 1.8;
            shot.code = n % 4 == 0 ? "дом" : n % 4 == 1 ? "забор" : n % 4 == 2 ? "столб" : "";
            writer.Shot(shot);
        }
    }
    file.Close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: detail_survey make FOLDER SHOTS | run FOLDER\n");
        return 2;
    }
    const std::string verb = argv[1];
    std::filesystem::create_directories(argv[2]);
    LocalFileSystem files{std::filesystem::path(argv[2])};
    if (verb == "make" && argc == 4) {
        Make(files, std::atol(argv[3]));
        return 0;
    }
    if (verb != "run") {
        std::fprintf(stderr, "usage: detail_survey make FOLDER SHOTS | run FOLDER\n");
        return 2;
    }
    // The stations known: as many as a book of a million shots names.
    const survey::KnownPoints known = Stations(StationCount(1'000'000));
    const auto start = std::chrono::steady_clock::now();
    const survey::DetailOutcome outcome =
        survey::ComputeDetailSurvey(files, "UTF-8", known, {}, ",");
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (outcome.refusal) {
        std::fprintf(stderr, "%s\n", outcome.refusal->c_str());
        return 1;
    }
    std::printf("%zu shots, %zu points, %zu stations: %.3f s\n", outcome.counts.shots,
                outcome.counts.points, outcome.counts.stations, seconds.count());
    return 0;
}
