#include "rawimport/KnownTraverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "numbers/NumberFormat.h"
#include "rawimport/FieldBookBuilder.h"
#include "support/TestFiles.h"

namespace vemra::test {
namespace {

constexpr double kRadian = std::numbers::pi / 180;

// Direction from `from` to `to`, clockwise from +X towards +Y.
double Azimuth(const KnownPoint& from, const KnownPoint& to) {
    return IntoCircle(std::atan2(to.y - from.y, to.x - from.x) / kRadian);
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
        const double forward = IntoCircle(back + angles[i]);
        const KnownPoint& station = traverse.points.back();
        if (i < lengths.size()) {
            traverse.points.push_back(Along(station, forward, lengths[i], stationNames[i + 1]));
            back = IntoCircle(forward + 180);
        } else {
            traverse.points.push_back(Along(station, forward, closingDistance, lastName));
        }
    }
    return traverse;
}

KnownTraverse SampleTraverse() {
    return MakeKnownTraverse(
        {"CP1", 5000.000, 3000.000}, {"CP2", 5210.350, 3105.870}, {"CP2", "N1", "N2", "N3", "CP3"},
        {Dms(150, 10, 20), Dms(200, 5, 5), Dms(175, 0, 59), Dms(190, 30, 30), Dms(120, 0, 0)},
        {120.123, 98.765, 143.210, 110.001}, "CP4", 312.456);
}

std::string CatalogOf(const KnownTraverse& traverse) {
    const std::vector<KnownPoint>& p = traverse.points;
    std::string bytes = "4\r\n";
    for (const KnownPoint* point : {&p[0], &p[1], &p[p.size() - 2], &p.back()}) {
        bytes += point->name + " " + FormatFixed(point->x, 3) + " " + FormatFixed(point->y, 3) +
                 " 100.000\r\n";
    }
    return bytes;
}

void ExpectKnownCoordinates(const std::string& coordinateFile, const KnownTraverse& traverse,
                            double tolerance) {
    const std::vector<std::string> lines = CrLfLines(coordinateFile);
    const std::size_t newPoints = traverse.points.size() - 4;
    ASSERT_EQ(lines.size(), newPoints + 1);
    EXPECT_EQ(std::stoi(lines[0]), static_cast<int>(newPoints));
    for (std::size_t i = 1; i <= newPoints; ++i) {
        const KnownPoint& point = traverse.points[i + 1];
        char name[16] = {};
        double x = 0;
        double y = 0;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%15s %lf %lf", name, &x, &y), 3) << lines[i];
        EXPECT_EQ(name, point.name);
        EXPECT_NEAR(x, point.x, tolerance) << point.name;
        EXPECT_NEAR(y, point.y, tolerance) << point.name;
    }
}

std::vector<GeneratedSetup> SetupsOf(const KnownTraverse& traverse, const ObservationPlan& plan) {
    const std::vector<KnownPoint>& points = traverse.points;
    const double sine = std::sin(plan.zenith * kRadian);
    std::vector<GeneratedSetup> setups;
    for (std::size_t s = 1; s + 1 < points.size(); ++s) {
        GeneratedSetup setup;
        setup.station = points[s].name;
        // Each occupation orients its circle anew.
        const double orientation = 37.123456 * static_cast<double>(s);
        const auto target = [&](const KnownPoint& point, double spread) {
            const double horizontal = Distance(points[s], point) + spread;
            return GeneratedTarget{point.name, IntoCircle(Azimuth(points[s], point) - orientation),
                                   plan.zenith, horizontal / sine};
        };
        setup.targets = {target(points[s - 1], plan.forwardBackSpread),
                         target(points[s + 1], -plan.forwardBackSpread)};
        setups.push_back(std::move(setup));
    }
    return setups;
}

GeneratorOptions OptionsOf(const ObservationPlan& plan) {
    return {plan.sets, plan.collimationSeconds, plan.indexSeconds};
}

fieldbook::FieldBook FieldBookOf(const std::vector<GeneratedSetup>& setups,
                                 const GeneratorOptions& options, bool horizontalDistances) {
    fieldbook::FieldBook book;
    std::size_t line = 0;
    for (const GeneratedSetup& generated : setups) {
        fieldbook::RawSetup setup;
        setup.station = generated.station;
        setup.line = ++line;
        for (const GeneratedPointing& pointing : GeneratedPointings(generated, options)) {
            fieldbook::RawReading reading;
            reading.target = pointing.target;
            reading.direction = pointing.direction;
            reading.zenith = pointing.zenith;
            if (horizontalDistances) {
                reading.horizontalDistance = pointing.horizontalDistance;
            } else {
                reading.slopeDistance = pointing.slopeDistance;
            }
            reading.line = ++line;
            setup.readings.push_back(std::move(reading));
        }
        book.setups.push_back(std::move(setup));
    }
    return book;
}

fieldbook::FieldBook ObserveTraverse(const KnownTraverse& traverse, const ObservationPlan& plan) {
    return FieldBookOf(SetupsOf(traverse, plan), OptionsOf(plan), plan.horizontalDistances);
}

std::string SampleGsiFile() {
    const ObservationPlan plan;
    return GenerateRawFile(fieldbook::RawFormat::LeicaGsi16, SetupsOf(SampleTraverse(), plan),
                           OptionsOf(plan));
}

}  // namespace vemra::test
