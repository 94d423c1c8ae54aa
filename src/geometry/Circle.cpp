#include "geometry/Circle.h"

#include <cmath>

namespace vemra {

double CircleReading(double degrees) {
    double reading = std::fmod(degrees, 360.0);
    if (reading < 0.0) {
        reading += 360.0;
    }
    return reading >= 360.0 ? 0.0 : reading;
}

}  // namespace vemra
