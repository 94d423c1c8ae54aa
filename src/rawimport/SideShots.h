#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "detail/DetailBook.h"
#include "rawimport/Route.h"

namespace vemra {

class FileSystem;
class OutputSet;
class TextFile;
class Window;

namespace rawimport {

// The readings of a total station's file that the traverse does not use,
// as side shots of the tacheometric field book "Thpik.txt": the detail
// points of each station, oriented on its back sight.
struct SideShot {
    std::string point;  // as the book takes it: one word of at most 8 bytes
    double circle = 0;  // the horizontal circle reading, face I, degrees
    double zenith = 0;  // face I, degrees
    double distance = 0;
    survey::DistanceKind distanceKind = survey::DistanceKind::Slope;
    double targetHeight = 0;
    std::string code;      // empty: none
    std::size_t line = 0;  // of the file, its first reading
};

struct SideShotStation {
    std::string station;  // as the book takes it
    double instrumentHeight = 0;
    std::string back;  // the orientation point, as the book takes it
    double backCircle = 0;
    std::size_t line = 0;  // of the setup in the file
    std::vector<SideShot> shots;
};

// A target left out of the book: a reading without a direction, a zenith
// angle or a distance, or of a station with no back sight to orient it by.
struct SkippedShot {
    std::string station;
    std::string target;
    std::size_t line = 0;
    std::string why;  // Russian
};

struct SideShotBook {
    std::vector<SideShotStation> stations;  // only those with shots
    std::vector<SkippedShot> skipped;
    bool Empty() const { return stations.empty(); }
};

// Every target of every setup that the traverse does not use (all of them
// when there is none), but the setup's back sight: that is the route's back
// station, else the backsight the file names, else the setup's first
// target; its direction is the orientation's circle reading. A target read
// on both faces gives its means, one read on one face its reading reduced
// to face I; a slope distance is preferred to a horizontal one. Names are
// made words of the book: a blank becomes "_", a "#" in front "_", and they
// are cut to 8 bytes as the sheet cuts them.
SideShotBook GatherSideShots(const std::vector<SetupMeans>& setups, const RawTraverse* traverse);

// Whether the file holds no traverse at all: no two setups observe each
// other's stations, as the neighbouring stations of every traverse do (the
// stations of a detail survey, set up on points of known coordinates, each
// oriented on a point it does not share a leg with).
bool HoldsNoTraverse(const std::vector<SetupMeans>& setups);

// The book in its layout (survey::BookWriter), a note line naming the file.
void WriteSideShotBook(TextFile& file, const SideShotBook& book, std::string_view source);

// The section of "Thlst_raw.txt" that lists them: each station with its
// orientation, each shot, the targets left out and the counts.
void WriteSideShotSection(TextFile& file, const SideShotBook& book);

// The question before replacing "Thpik.txt".
inline constexpr std::string_view kOverwriteBookQuestion =
    "В каталоге уже есть файл Thpik.txt Перезаписать?";

struct RawListingInput;

// The import's steps for the side shots of `listing.sideShots`. Whether the
// book may be written: true without side shots or without a "Thpik.txt" to
// replace, else the user's answer to the question.
bool MayReplaceBook(Window& window, FileSystem& files, const SideShotBook& shots);
// "Thpik.txt" among the outputs written with the sheet, when there are
// side shots.
void WriteSideShots(OutputSet& outputs, const RawListingInput& listing);
// A file that holds no traverse: "Thpik.txt" and "Thlst_raw.txt" written
// together, the sheet left alone, after the question before replacing the
// book; the listing shown in Memo3 and a notice of what was written.
void ImportSideShotsOnly(Window& window, FileSystem& files, const RawListingInput& listing);

}  // namespace rawimport
}  // namespace vemra
