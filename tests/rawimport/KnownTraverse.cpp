#include "rawimport/KnownTraverse.h"

#include <cmath>
#include <numbers>

namespace vemra::test {
namespace {

constexpr double kRadian = std::numbers::pi / 180;

double Turned(double degrees) {
    double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360 : reduced;
}

// Direction from `from` to `to`, clockwise from +X towards +Y.
double Azimuth(const KnownPoint& from, const KnownPoint& to) {
    return Turned(std::atan2(to.y - from.y, to.x - from.x) / kRadian);
}

double Distance(const KnownPoint& from, const KnownPoint& to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

KnownPoint Along(const KnownPoint& from, double azimuth, double distance, std::string name) {
    return {std::move(name), from.x + distance * std::cos(azimuth * kRadian),
            from.y + distance * std::sin(azimuth * kRadian)};
}

}  // namespace

KnownTraverse MakeKnownTraverse(KnownPoint first, KnownPoint second,
                                const std::vector<std::string>& stationNames,
                                const std::vector<double>& angles,
                                const std::vector<double>& lengths, const std::string& lastName,
                                double closingDistance) {
    KnownTraverse traverse;
    traverse.angles = angles;
    traverse.lengths = lengths;
    traverse.points.push_back(std::move(first));
    traverse.points.push_back(std::move(second));
    double back = Azimuth(traverse.points[1], traverse.points[0]);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const double forward = Turned(back + angles[i]);
        const KnownPoint& station = traverse.points.back();
        if (i < lengths.size()) {
            traverse.points.push_back(Along(station, forward, lengths[i], stationNames[i + 1]));
            back = Turned(forward + 180);
        } else {
            traverse.points.push_back(Along(station, forward, closingDistance, lastName));
        }
    }
    return traverse;
}

fieldbook::FieldBook ObserveTraverse(const KnownTraverse& traverse, const ObservationPlan& plan) {
    using fieldbook::RawReading;
    fieldbook::FieldBook book;
    std::size_t line = 0;
    const double c = plan.collimationSeconds / 2 / 3600;  // L = t + c, R = t + 180 - c
    const double index = plan.indexSeconds / 3600;
    const double z = plan.zenith;
    const std::vector<KnownPoint>& points = traverse.points;
    for (std::size_t s = 1; s + 1 < points.size(); ++s) {
        fieldbook::RawSetup setup;
        setup.station = points[s].name;
        setup.line = ++line;
        // Each occupation orients its circle anew.
        const double orientation = 37.123456 * static_cast<double>(s);
        const KnownPoint* targets[2] = {&points[s - 1], &points[s + 1]};
        const auto reading = [&](const KnownPoint& target, double circleZero, bool faceRight) {
            RawReading r;
            r.target = target.name;
            const double t = Turned(Azimuth(points[s], target) - circleZero);
            r.direction = faceRight ? Turned(t + 180 - c) : Turned(t + c);
            r.zenith = faceRight ? 360 - z + index : z + index;
            const double horizontal = Distance(points[s], target);
            if (plan.horizontalDistances) {
                r.horizontalDistance = horizontal;
            } else {
                r.slopeDistance = horizontal / std::sin(z * kRadian);
            }
            r.line = ++line;
            return r;
        };
        for (int set = 0; set < plan.sets; ++set) {
            const double circleZero = orientation + 180.0 / plan.sets * set;
            setup.readings.push_back(reading(*targets[0], circleZero, false));
            setup.readings.push_back(reading(*targets[1], circleZero, false));
            setup.readings.push_back(reading(*targets[1], circleZero, true));
            setup.readings.push_back(reading(*targets[0], circleZero, true));
        }
        book.setups.push_back(std::move(setup));
    }
    return book;
}

}  // namespace vemra::test
