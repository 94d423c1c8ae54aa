#pragma once

namespace vemra::rawimport {

// An angle in degrees, minutes and seconds after rounding, carried so that
// minutes and seconds stay below 60: 10°59'59.6" is 11°00'00", never
// 10°59'60". Angles of a full turn are reduced into [0, 360) after the
// rounding, so a left angle of 359°59'59.6" is written 0°00'00" (the same
// direction of the next leg).
struct RoundedDms {
    int degrees = 0;
    int minutes = 0;
    double seconds = 0;  // whole, or in tenths for RoundToTenths
};

// `degrees` (any value) rounded to whole seconds, half away from zero.
RoundedDms RoundToWholeSeconds(double degrees);
// The same to tenths of a second, for the listing.
RoundedDms RoundToTenths(double degrees);

}  // namespace vemra::rawimport
