#pragma once

#include <string>

#include "adjust/LeastSquares.h"
#include "sketch/SketchModel.h"
#include "system/JunctionMethod.h"
#include "system/TraverseSystem.h"
#include "textio/TextFile.h"

namespace vemra {

class FileSystem;

namespace tsys {

// What the sketch of a system of traverses draws: every point once at its
// coordinates, each traverse by its points in the sheet's order, and, after
// the rigorous adjustment, the new points' error ellipses.
using SystemSketch = SketchModel;

// The sketch as SVG 1.1 in UTF-8, drawn as every sketch is (SketchModelSvg):
// junctions squares, each traverse's legs one path named by its sheet.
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
