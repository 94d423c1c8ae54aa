#pragma once

#include <string>

#include "system/JunctionMethod.h"
#include "system/TraverseSystem.h"

namespace vemra {

class FileSystem;

namespace tsys {

// The sketch of a whole system of traverses as SVG 1.1 in UTF-8, in the
// frame of the traverse's sketch (SketchSvg.h): X (grid north) up, Y (grid
// east) to the right, one scale for both, A4 landscape. Each traverse is a
// line through its stations; control points are triangles, new points
// circles, junctions squares (class "junction"), each point named once; a
// north arrow and a scale bar of a round length (RoundLengthBelow). Unlike
// the traverse's sketch it has no legend of misclosures: each traverse's
// are in its listing in "Thlst_sys.txt". Numbers are written as
// the traverse's sketch writes them (AppendPageNumber).
std::string SystemSketchSvg(const TraverseSystem& system, const JunctionSolution& solution);

// Writes SystemSketchSvg over "Vemra_sys.svg" through a safe rewrite.
void WriteSystemSketch(FileSystem& files, const TraverseSystem& system,
                       const JunctionSolution& solution);

}  // namespace tsys
}  // namespace vemra
