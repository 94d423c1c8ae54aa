#pragma once

#include <optional>
#include <string_view>

#include "geometry/Circle.h"

namespace vemra::fieldbook {

// The units the instruments record in, and their conversion to the program's
// decimal degrees and metres: every reader converts through here.

enum class AngleUnit {
    Gon,     // 400 to the circle
    Degree,  // decimal degrees
    Dms,     // degrees, minutes and seconds packed as ddd.mmss...
    Mil,     // 6400 to the circle
};

enum class LengthUnit {
    Metre,
    Foot,          // the international foot, exactly 0.3048 m
    UsSurveyFoot,  // the US survey foot, exactly 1200/3937 m
};

inline constexpr double kFootMetres = 0.3048;
inline constexpr double kUsSurveyFootMetres = 1200.0 / 3937.0;

// An angle in gon, decimal degrees or mil as decimal degrees. Not for Dms:
// a packed value is converted from its digits (DmsTextToDegrees), since
// its decimal fraction is no fraction of a degree.
double DegreesFrom(double value, AngleUnit unit);

// A length in metres.
double MetresFrom(double value, LengthUnit unit);

// An angle brought into [0, 360): a circle reading of 400 gon or 360
// degrees is the reading 0 (the geometry's CircleReading).
using vemra::CircleReading;

// A packed angle "ddd.mmss" with any further digits as decimals of the
// seconds ("123.4510" is 123° 45' 10", "90.3" is 90° 30', "12.345678" is
// 12° 34' 56.78"), an optional sign in front, as decimal degrees. Nothing
// when the text is no such number or its minutes or seconds exceed 59.
std::optional<double> DmsTextToDegrees(std::string_view text);

}  // namespace vemra::fieldbook
