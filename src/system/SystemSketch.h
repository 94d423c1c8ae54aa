#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adjust/LeastSquares.h"
#include "sketch/TraverseSketch.h"
#include "system/JunctionMethod.h"
#include "system/TraverseSystem.h"
#include "textio/TextFile.h"

namespace vemra {

class FileSystem;

namespace tsys {

// What the sketch of a system of traverses draws: every point once at its
// coordinates, each traverse by its points in the sheet's order, and, after
// the rigorous adjustment, the new points' error ellipses.
struct SystemSketch {
    enum class Kind { Control, Junction, New };
    struct Point {
        std::string name;  // as the sheets give it
        double x = 0.0;    // grid north, metres
        double y = 0.0;    // grid east, metres
        Kind kind = Kind::New;
        std::optional<SketchEllipse> ellipse;
    };
    std::string title;  // the heading's first line
    std::string note;   // its second line
    std::vector<Point> points;
    // Per traverse, indices into `points`: the orientation point at the
    // start, the stations, the orientation point at the end.
    std::vector<std::vector<std::size_t>> routes;
    std::vector<std::string> sheets;  // per traverse, the sheet's file name
    // Lines of the legend's right column.
    std::vector<std::string> notes;
};

// The sketch as SVG 1.1 in UTF-8, in the page and the symbols of the
// traverse's sketch (sketch/SketchPage.h): X (grid north) up, Y right, one
// scale; control points triangles, new points circles, junctions squares;
// each traverse one line of legs, the orientation directions at its ends
// dashed; a north arrow, a scale bar of a round length, and where there are
// ellipses, every named new point's enlarged by a round factor that the
// legend states. Past kNamedPointLimit new points their names and ellipses
// are left out (control points and junctions keep their names) and they are
// dots on the legs. The same sketch gives the same bytes on every machine.
std::string SystemSketchSvg(const SystemSketch& sketch);

// Writes SystemSketchSvg(sketch) into `file`, open for writing, as it is
// drawn (the sketch is one of a command's outputs, OutputSet).
void WriteSystemSketch(TextFile& file, const SystemSketch& sketch);

// The junction-point method's sketch ("Vemra_sys.svg").
SystemSketch JunctionSketch(const TraverseSystem& system, const JunctionSolution& solution);

// The rigorous adjustment's sketch ("Vemra_sys_mnk.svg"): the adjusted
// points (in TraverseSystem::newPoints order, as the network frees them)
// with their ellipses, and the assessment's variance factor in the legend.
SystemSketch RigorousSketch(const TraverseSystem& system, const adjust::AdjustmentResult& result);

}  // namespace tsys
}  // namespace vemra
