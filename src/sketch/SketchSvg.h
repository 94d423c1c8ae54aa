#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sketch/TraverseSketch.h"
#include "textio/TextFile.h"

namespace vemra {

class FileSystem;

// "Vemra.svg": the sketch of the traverse that a completed computation
// writes beside the listing, for the surveyor to check the traverse by eye
// and to print (A4 landscape).
inline constexpr std::string_view kSketchFile = "Vemra.svg";

// Up to this many new points every point is a symbol with its name; past it
// the new points are dots on the legs' path, without names, so that a long
// traverse stays readable and the file small (about 30 bytes a point).
inline constexpr std::size_t kNamedPointLimit = 300;

// The sketch as SVG 1.1 in UTF-8, in the surveying frame: X (grid north) up,
// Y (grid east) to the right, one scale for both axes. Control points are
// triangles, new points circles, the legs lines through the new points from
// control point 2 to control point 3, the two orientation directions (1 to 2,
// 3 to 4) dashed. Names stand in the largest gap between the lines at their
// point; control points drawn on one spot share one label ("A, B"). A north arrow, a scale bar of a
// round length, the linear misclosure as an arrow at control point 3 enlarged by a round factor,
// and a legend of the three misclosures with their tolerances, green when within and red when not.
// Numbers are written without the locale; the same sketch gives the same bytes on every machine. A
// sketch with error ellipses draws them at every named new point, enlarged by a round factor that
// the legend states.
std::string SketchSvg(const TraverseSketch& sketch);

// Writes SketchSvg(sketch) over `fileName` ("Vemra.svg" unless told) through
// a safe rewrite: the file is either the complete new sketch or what it was.
// RunTimeError on failure.
void WriteSketch(FileSystem& files, const TraverseSketch& sketch,
                 std::string_view fileName = kSketchFile);

// Writes SketchSvg(sketch) into `file`, open for writing, as it is drawn
// (for a sketch written together with other files, OutputSet).
void WriteSketch(TextFile& file, const TraverseSketch& sketch);

// The largest of 1, 2 and 5 times a power of ten that is not above `value`
// (value > 0): 0.37 gives 0.2, 740 gives 500, 1000 gives 1000.
double RoundLengthBelow(double value);

// A page coordinate or length as the drawing writes it: to a tenth of a
// pixel, without a ".0" and without the sign of zero ("12.3", "-4", "0").
void AppendPageNumber(std::string& out, double value);

}  // namespace vemra
