#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fieldbook/FieldBook.h"

namespace vemra::test {

// Degrees, minutes and seconds as decimal degrees.
constexpr double Dms(double degrees, double minutes, double seconds) {
    return degrees + minutes / 60 + seconds / 3600;
}

// A field book written by hand, one record a line: each setup and each
// reading takes the next line number, as a reader would number them.
class FieldBookBuilder {
  public:
    FieldBookBuilder& Setup(std::string station) {
        fieldbook::RawSetup setup;
        setup.station = std::move(station);
        setup.line = ++line_;
        book_.setups.push_back(std::move(setup));
        return *this;
    }
    // A reading of the horizontal circle and the zenith angle (face II when
    // the zenith is over 180), with what distances the record holds.
    FieldBookBuilder& Read(
        std::string target, std::optional<double> direction, std::optional<double> zenith,
        std::optional<double> slope = {}, std::optional<double> horizontal = {},
        fieldbook::RawReading::Kind kind = fieldbook::RawReading::Kind::Observation) {
        fieldbook::RawReading reading;
        reading.target = std::move(target);
        reading.direction = direction;
        reading.zenith = zenith;
        reading.slopeDistance = slope;
        reading.horizontalDistance = horizontal;
        reading.kind = kind;
        reading.line = ++line_;
        book_.setups.back().readings.push_back(std::move(reading));
        return *this;
    }
    // Face I at `direction`, zenith 90, and face II exactly half a turn
    // round (no 2c, no MO), both with the horizontal distance.
    FieldBookBuilder& Both(std::string target, double direction,
                           std::optional<double> horizontal = {}) {
        Read(target, direction, 90.0, {}, horizontal);
        return Read(std::move(target), direction >= 180 ? direction - 180 : direction + 180, 270.0,
                    {}, horizontal);
    }
    FieldBookBuilder& Passed(std::string what) {
        book_.passed.push_back({++line_, std::move(what)});
        return *this;
    }

    fieldbook::FieldBook Build() const { return book_; }

  private:
    fieldbook::FieldBook book_;
    std::size_t line_ = 0;
};

}  // namespace vemra::test
