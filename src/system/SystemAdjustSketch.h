#pragma once

#include <string>

#include "adjust/LeastSquares.h"
#include "system/SystemNetwork.h"
#include "system/TraverseSystem.h"

namespace vemra::tsys {

// "Vemra_sys_mnk.svg": the sketch of a rigorously adjusted system of
// traverses, in the frame and the symbols of the traverse's sketch: X (grid
// north) up, Y right, one scale; control points triangles, new points
// circles (junctions larger), each traverse's legs one line, the
// orientation directions at its ends dashed, every named new point with its
// standard error ellipse enlarged by a round factor that the legend states.
// Past kNamedPointLimit new points, names and ellipses are left out so that
// the drawing stays readable; its bytes are the same on every machine.
std::string SystemAdjustSketchSvg(const TraverseSystem& system, const SystemNetwork& network,
                                  const adjust::AdjustmentResult& result);

}  // namespace vemra::tsys
