#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "heights/HeightLine.h"

namespace vemra::heights {

// A line of a system of traverses: its stations in order and its leg
// lengths (metres). Each end is a point of known height or a junction, where
// lines of the system meet.
struct SystemLineInput {
    std::string title;
    std::vector<std::string> stations;
    std::vector<double> lengths;
};

// A junction's height: the weighted mean of the heights the lines that meet
// there bring to it, weights 1/[S] of each line.
struct JunctionHeight {
    std::string name;
    double height = 0.0;
    std::size_t lines = 0;  // the lines that meet at it
    double weight = 0.0;    // the sum of their weights, 1/m
};

struct SystemHeights {
    std::vector<JunctionHeight> junctions;  // in the order the lines first name them
    std::vector<HeightLine> lines;          // each adjusted between its fixed ends
};

using KnownHeights = std::map<std::string, double, std::less<>>;

// The junction method: the junctions' heights solved at once from the
// normal equations of the weighted means (so that a junction tied to other
// junctions takes theirs as they take its, exactly as the iteration of the
// means converges), then each line computed between its ends as
// ComputeHeightLine does. A leg the sheet lacks, or a junction with no
// path along the lines to a point of known height, gives no heights: the
// Russian message naming the leg or the point.
std::variant<SystemHeights, std::string> ComputeSystemHeights(
    const std::vector<SystemLineInput>& lines, const KnownHeights& known, const HeightSheet& sheet,
    HeightMethod method, const HeightTolerances& tolerances);

}  // namespace vemra::heights
