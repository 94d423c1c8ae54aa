#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sketch/TraverseSketch.h"
#include "textio/TextFile.h"

namespace vemra {

// What a sketch draws, the traverse's ("Vemra.svg", "Vemra_mnk.svg") and a
// system's ("Vemra_sys.svg", "Vemra_sys_mnk.svg") alike: every point once at
// its coordinates with its kind, each traverse as the line of its points in
// the sheet's order, where there are any the new points' error ellipses, and
// for one traverse its misclosures with their tolerances.
struct SketchModel {
    enum class Kind { Control, Junction, New };
    struct Point {
        std::string name;  // as the catalog or the sheets give it
        double x = 0.0;    // grid north, metres
        double y = 0.0;    // grid east, metres
        Kind kind = Kind::New;
        std::optional<SketchEllipse> ellipse;
    };
    // The misclosure of one traverse: the arrow at its closing control
    // point `at` (an index into `points`) and the legend of the three checks.
    struct Misclosure {
        SketchMisclosures values;
        std::size_t at = 0;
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
    // The page of a single traverse: its directions and legs drawn as lone
    // paths, no junction symbol, new points' names never shared with
    // another point's, the legend in the words of one traverse.
    bool oneTraverse = false;
    std::optional<Misclosure> misclosure;
    // The new points of a traverse too long to keep them (kNamedPointLimit),
    // not among `points`: drawn on the first route between its first
    // station and its last.
    std::optional<NewPointTrack> track;
    // The detail points surveyed from the stations ("Vemra_pik.txt"), in
    // the order of the file: small marks of their own, named while there
    // are at most kNamedPointLimit of them.
    std::vector<SketchPoint> detail;
};

// The sketch as SVG 1.1 in UTF-8 on the page of sketch/SketchPage.h: X (grid
// north) up, Y (grid east) right, one scale for both axes; control points
// triangles, new points circles, junctions squares; each traverse one line of
// legs, the orientation directions at its ends dashed (a direction two
// traverses share drawn once); names in the largest gap between the lines at
// their point, points drawn on one spot sharing one label ("A, B"); a north
// arrow, a scale bar of a round length; the ellipses of the named new points
// enlarged by a round factor that the legend states; a misclosure as an
// arrow at its control point enlarged by a round factor, and in the legend
// the three checks, green when within their tolerance and red when not.
// Past kNamedPointLimit new points their names and ellipses are left out and
// they are dots on the legs. Detail points are small purple dots inside the
// extent, under the traverse, with small names up to kNamedPointLimit of them, and a row of the
// legend; a model without them draws no trace of them. Numbers are written without the locale: the
// same sketch gives the same bytes on every machine.
std::string SketchModelSvg(const SketchModel& sketch);

// Writes SketchModelSvg(sketch) into `file`, open for writing, as it is
// drawn: a long traverse's sketch is never whole in memory.
void WriteSketchModel(TextFile& file, const SketchModel& sketch);

}  // namespace vemra
