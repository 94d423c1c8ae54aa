#include "rawimport/AngleRounding.h"

#include <cmath>

namespace vemra::rawimport {
namespace {

// Rounds in units of 1/`perSecond` second, then reduces the whole count into
// one turn, so the carry into minutes and degrees comes from integer
// arithmetic and never from a rounded remainder.
DmsAngle Rounded(double degrees, long long perSecond) {
    const long long turn = 360LL * 3600 * perSecond;
    long long units = std::llround(degrees * 3600.0 * static_cast<double>(perSecond));
    units %= turn;
    if (units < 0) {
        units += turn;
    }
    const long long perMinute = 60 * perSecond;
    const long long perDegree = 60 * perMinute;
    DmsAngle dms;
    dms.degrees = static_cast<double>(units / perDegree);
    dms.minutes = static_cast<double>(units % perDegree / perMinute);
    dms.seconds = static_cast<double>(units % perMinute) / static_cast<double>(perSecond);
    return dms;
}

}  // namespace

DmsAngle RoundToWholeSeconds(double degrees) {
    return Rounded(degrees, 1);
}

DmsAngle RoundToTenths(double degrees) {
    return Rounded(degrees, 10);
}

}  // namespace vemra::rawimport
