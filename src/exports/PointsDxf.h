#pragma once

#include <span>
#include <string>
#include <string_view>

#include "exports/ComputedPoints.h"

namespace vemra {

class FileSystem;

// "Vemra.dxf": the points of the last computation for a CAD drawing.
inline constexpr std::string_view kPointsDxfFile = "Vemra.dxf";

// Layers of the drawing, one per kind of object.
inline constexpr std::string_view kDxfControlLayer = "VEMRA_CONTROL";
inline constexpr std::string_view kDxfNewLayer = "VEMRA_NEW";
inline constexpr std::string_view kDxfLegsLayer = "VEMRA_LEGS";
inline constexpr std::string_view kDxfNamesLayer = "VEMRA_NAMES";
// Only in a drawing of a computation that gave the new points heights.
inline constexpr std::string_view kDxfHeightsLayer = "VEMRA_HEIGHTS";

// An ASCII DXF of AutoCAD 2007 (AC1021), whose texts are UTF-8, with the
// sections CAD programs expect of it (HEADER, CLASSES, TABLES, BLOCKS,
// ENTITIES, OBJECTS) and a handle on every object. In CAD the first axis is
// east: DXF x is the surveying Y and DXF y the surveying X, so the drawing
// shows north up. Each point is a POINT with its height as z (0 for a new
// point of a computation without heights) on the control or the new points'
// layer; its name a TEXT beside it on the names layer; the traverse legs,
// from control point 2 through the new points to control point 3, one
// LWPOLYLINE on the legs layer. When the computation gave heights
// (ComputedTraverse::heights) the new points stand at their H too, and each
// point's H is a TEXT below its name on a layer of its own, the heights
// layer, to the millimetre. Coordinates are written to the millimetre,
// as the coordinate file and the catalog hold them. Lines end with CR LF.
//
std::string PointsDxf(const ComputedTraverse& traverse);

// Writes PointsDxf over "Vemra.dxf" through a safe rewrite.
void WritePointsDxf(FileSystem& files, const ComputedTraverse& traverse);

}  // namespace vemra
