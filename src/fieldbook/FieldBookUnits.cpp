#include "fieldbook/FieldBookUnits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "numbers/NumberSyntax.h"

namespace vemra::fieldbook {

double DegreesFrom(double value, AngleUnit unit) {
    switch (unit) {
        case AngleUnit::Gon:
            return value * 0.9;
        case AngleUnit::Mil:
            return value * (360.0 / 6400.0);
        case AngleUnit::Degree:
        case AngleUnit::Dms:
            break;
    }
    return value;
}

double MetresFrom(double value, LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Foot:
            return value * kFootMetres;
        case LengthUnit::UsSurveyFoot:
            return value * kUsSurveyFootMetres;
        case LengthUnit::Metre:
            break;
    }
    return value;
}

std::optional<double> DmsTextToDegrees(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string fraction(point == std::string_view::npos ? std::string_view()
                                                         : text.substr(point + 1));
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    for (const char c : whole) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    for (const char c : fraction) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Whole degrees of more than 18 digits are no angle of any instrument.
    if (whole.size() > 18) {
        return std::nullopt;
    }
    fraction.resize(std::max<std::size_t>(fraction.size(), 4), '0');
    const int minutes = (fraction[0] - '0') * 10 + (fraction[1] - '0');
    std::string seconds = fraction.substr(2, 2);
    if (fraction.size() > 4) {
        seconds += '.';
        seconds += fraction.substr(4);
    }
    const std::optional<double> secondsValue = ParseNumber(seconds);
    double degrees = 0.0;
    for (const char c : whole) {
        degrees = degrees * 10.0 + (c - '0');
    }
    if (!secondsValue || minutes > 59 || *secondsValue >= 60.0) {
        return std::nullopt;
    }
    const double value = degrees + minutes / 60.0 + *secondsValue / 3600.0;
    return negative ? -value : value;
}

}  // namespace vemra::fieldbook
