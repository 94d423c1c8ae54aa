#include "geometry/Dms.h"

#include <cmath>

namespace vemra {

double Frac(double x) {
    return x - std::trunc(x);
}

DmsAngle SplitDms(double angle) {
    DmsAngle dms;
    dms.degrees = angle - Frac(angle);
    // The minutes are stored before their fraction is taken, so the seconds
    // come from the same rounded value that the minutes do.
    const double minutes = Frac(angle) * 60.0;
    dms.seconds = Frac(minutes) * 60.0;
    dms.minutes = minutes - Frac(minutes);
    return dms;
}

}  // namespace vemra
