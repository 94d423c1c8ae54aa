#pragma once

#include <string>

namespace vemra {

// A known control point as one catalog record gives it: the point name (at
// most 8 bytes, compared byte for byte) and the plane coordinates X (grid
// north), Y (grid east) and the height H, all in metres.
struct ControlPoint {
    std::string name;
    double x = 0, y = 0, h = 0;
};

}  // namespace vemra
