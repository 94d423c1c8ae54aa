#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fieldbook/DegreesMinutesSeconds.h"
#include "fieldbook/FieldBook.h"

namespace vemra::test {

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

// An open traverse X - A - B - Y (control points X, A, B, Y): A sees X at
// 10° and B at 100° (left angle 90°), B sees A at 200° and Y at 20° (left
// angle 180°). The leg A-B measured 100.000 forward, 100.008 back.
inline fieldbook::FieldBook OpenTraverse() {
    return FieldBookBuilder()
        .Setup("A")
        .Both("X", 10)
        .Both("B", 100, 100.000)
        .Setup("B")
        .Both("A", 200, 100.008)
        .Both("Y", 20)
        .Build();
}

// OpenTraverse with B read at A once more on face I (line 6), 30" off the
// pair: the pair alone gives the angle, the face left over is not used.
inline fieldbook::FieldBook FaceLeftOverBesideThePair() {
    return FieldBookBuilder()
        .Setup("A")
        .Both("X", 10)
        .Both("B", 100, 100.000)
        .Read("B", Dms(100, 0, 30), 90.0, {}, 100.000)
        .Setup("B")
        .Both("A", 200, 100.008)
        .Both("Y", 20)
        .Build();
}

// The closed traverse X - A - B - C - A - X with A set up once: it sees X,
// B and C, so that one setup gives both the first angle (X to B) and the
// closing one (C to X), and the file does not chain by itself.
inline fieldbook::FieldBook OneSetupTwoAngles() {
    return FieldBookBuilder()
        .Setup("A")
        .Both("X", 0)
        .Both("B", 60, 50.0)
        .Both("C", 120, 50.0)
        .Setup("B")
        .Both("A", 0, 50.0)
        .Both("C", 300, 50.0)
        .Setup("C")
        .Both("B", 0, 50.0)
        .Both("A", 300, 50.0)
        .Build();
}

}  // namespace vemra::test
