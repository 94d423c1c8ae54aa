#include "heights/HeightLine.h"

#include <cmath>
#include <utility>

#include "errors/RunTimeError.h"
#include "text/DisplayName.h"
#include "textio/WorkingFiles.h"

namespace vemra::heights {
namespace {

std::string LegName(const std::string& from, const std::string& to) {
    return QuotedInMessage(from) + " - " + QuotedInMessage(to);
}

std::string MissingLeg(const std::string& from, const std::string& to) {
    return "Высоты хода не вычислены: в файле " + std::string(kHeightSheetFile) +
           " нет превышения по стороне " + LegName(from, to);
}

double MeanOf(const DirectedLeg& leg) {
    return leg.back ? (leg.forward - *leg.back) / 2.0 : leg.forward;
}

}  // namespace

std::vector<std::pair<std::string, double>> HeightLine::NewHeights() const {
    std::vector<std::pair<std::string, double>> points;
    for (std::size_t i = 0; i + 1 < legs.size(); ++i) {
        points.emplace_back(legs[i].to, legs[i].height);
    }
    return points;
}

double MisclosureTolerance(HeightMethod method, const HeightTolerances& tolerances,
                           double totalLength, std::size_t legs) {
    if (method == HeightMethod::Levelling) {
        return tolerances.levellingMm * std::sqrt(totalLength / 1000.0) / 1000.0;
    }
    if (legs == 0) {
        return 0.0;
    }
    return tolerances.trigonometricCm * totalLength / std::sqrt(static_cast<double>(legs)) / 100.0;
}

std::variant<std::vector<double>, std::string> LegMeans(const std::vector<std::string>& stations,
                                                        const HeightSheet& sheet) {
    std::vector<double> means;
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const std::optional<DirectedLeg> leg = FindLeg(sheet, stations[i], stations[i + 1]);
        if (!leg) {
            return MissingLeg(stations[i], stations[i + 1]);
        }
        means.push_back(MeanOf(*leg));
    }
    return means;
}

std::variant<HeightLine, std::string> ComputeHeightLine(const HeightLineInput& input,
                                                        const HeightSheet& sheet,
                                                        HeightMethod method,
                                                        const HeightTolerances& tolerances) {
    if (input.stations.size() < 2 || input.lengths.size() + 1 != input.stations.size()) {
        throw RunTimeError("height line: " + std::to_string(input.stations.size()) + " stations, " +
                           std::to_string(input.lengths.size()) + " lengths");
    }
    HeightLine line;
    line.title = input.title;
    line.method = method;
    line.start = input.stations.front();
    line.startHeight = input.startHeight;
    line.endHeight = input.endHeight;
    line.tolerances = tolerances;
    for (std::size_t i = 0; i + 1 < input.stations.size(); ++i) {
        const std::string& from = input.stations[i];
        const std::string& to = input.stations[i + 1];
        const std::optional<DirectedLeg> found = FindLeg(sheet, from, to);
        if (!found) {
            return MissingLeg(from, to);
        }
        LineLeg leg;
        leg.from = from;
        leg.to = to;
        leg.length = input.lengths[i];
        leg.forward = found->forward;
        leg.back = found->back;
        leg.mean = MeanOf(*found);
        if (!found->back) {
            line.oneWayLegs.push_back(from + " - " + to);
        } else if (method == HeightMethod::Trigonometric) {
            leg.difference = std::abs(found->forward + *found->back);
            leg.differenceTolerance = tolerances.legDifferencePer100m * leg.length / 100.0;
            if (*leg.difference > *leg.differenceTolerance) {
                line.legsWithinTolerance = false;
            }
        }
        line.totalLength += leg.length;
        line.sumOfMeans += leg.mean;
        line.legs.push_back(std::move(leg));
    }
    line.misclosure = line.sumOfMeans - (input.endHeight - input.startHeight);
    line.tolerance = MisclosureTolerance(method, tolerances, line.totalLength, line.legs.size());
    line.withinTolerance = std::abs(line.misclosure) <= line.tolerance;
    // The misclosure shared out in proportion to the lengths; a line of no
    // length (legs of 0 m) shares it equally.
    double height = input.startHeight;
    const double legCount = static_cast<double>(line.legs.size());
    for (LineLeg& leg : line.legs) {
        const double share =
            line.totalLength > 0.0 ? leg.length / line.totalLength : 1.0 / legCount;
        leg.correction = -line.misclosure * share;
        leg.corrected = leg.mean + leg.correction;
        height += leg.corrected;
        leg.height = height;
    }
    // The last station is the known end: its height as the catalog has it.
    line.legs.back().height = input.endHeight;
    return line;
}

}  // namespace vemra::heights
