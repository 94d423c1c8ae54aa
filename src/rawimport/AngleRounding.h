#pragma once

#include "geometry/Dms.h"

namespace vemra::rawimport {

// `degrees` (any value) rounded to whole seconds, half away from zero, and
// carried so that minutes and seconds stay below 60: 10°59'59.6" is
// 11°00'00", never 10°59'60". Angles of a full turn are reduced into
// [0, 360) after the rounding, so a left angle of 359°59'59.6" is written
// 0°00'00" (the same direction of the next leg). The parts are whole and
// never negative: degrees 0 to 359, minutes and seconds 0 to 59.
DmsAngle RoundToWholeSeconds(double degrees);
// The same to tenths of a second, for the listing: whole degrees and
// minutes, the seconds in whole tenths below 60.
DmsAngle RoundToTenths(double degrees);

}  // namespace vemra::rawimport
