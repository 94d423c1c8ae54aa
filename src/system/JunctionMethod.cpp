#include "system/JunctionMethod.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "geometry/Circle.h"
#include "text/DisplayName.h"

namespace vemra::tsys {
namespace {

constexpr std::string_view kNoCoordinatesMessage =
    "Система ходов: координаты точек не вычисляются: проверьте углы и длины линий в листах";

// Brought into [-180, 180): a difference of two bearings.
double Reduce180(double degrees) {
    return CircleReading(degrees + 180.0) - 180.0;
}

double DegreesOf(const MeasuredAngle& a) {
    return (a.seconds / 60.0 + a.minutes) / 60.0 + a.degrees;
}

std::string Quoted(std::string_view text) {
    return "\"" + ShownInMessage(text) + "\"";
}

std::size_t StationCount(const SystemTraverse& t) {
    return t.names.size() - 2;
}

// The traverse walked from its last station to its first: the left angles
// become right ones (360 minus the angle, part by part so that nothing is
// rounded), the orientation points change places.
SystemTraverse Reversed(const SystemTraverse& t) {
    SystemTraverse r;
    r.sheet = t.sheet;
    r.names.assign(t.names.rbegin(), t.names.rend());
    for (auto a = t.angles.rbegin(); a != t.angles.rend(); ++a) {
        r.angles.push_back({360.0 - a->degrees, -a->minutes, -a->seconds});
    }
    r.lengths.assign(t.lengths.rbegin(), t.lengths.rend());
    return r;
}

// A traverse end at a junction: the orientation point, the neighbouring
// station, and the angle that ties them: bearing(J->N) = bearing(J->O) + delta.
struct JunctionEnd {
    std::size_t traverse;
    bool atStart;
    std::string orientation;
    std::string neighbour;
    double delta;
};

// One traverse leg by leg with given corrections: the end it reaches and
// the direction from there onto its orientation point.
struct Carried {
    GridPoint end;
    double closingDirection = 0.0;
    double length = 0.0;
};

Carried Carry(const SystemTraverse& t, GridPoint start, double startDirection, double perAngle) {
    TraversePass pass(start, startDirection, {perAngle, std::nullopt});
    for (std::size_t s = 0; s + 1 < StationCount(t); ++s) {
        pass.NextLeg(t.angles[s], t.lengths[s]);
    }
    const PassClosure c = pass.Close(t.angles.back(), {start, start, 0.0});
    return {c.computedEnd, c.computedClosingDirection, c.perimeter};
}

class JunctionSolver {
  public:
    JunctionSolver(const TraverseSystem& system, int maxSweeps)
        : system_(system), maxSweeps_(maxSweeps) {}

    std::variant<JunctionSolution, SystemRefusal> Run() {
        GatherJunctionEnds();
        if (std::optional<SystemRefusal> refusal = FindOffsets()) {
            return *refusal;
        }
        ReachJunctions();
        if (order_.size() != system_.junctions.size()) {
            return SystemRefusal{std::string(kNoCoordinatesMessage)};
        }
        JunctionSolution solution;
        bool settled = system_.junctions.empty();
        while (!settled && solution.sweeps < maxSweeps_) {
            ++solution.sweeps;
            settled = Sweep();
        }
        if (!settled) {
            return SystemRefusal{NoConvergenceMessage(maxSweeps_)};
        }
        for (const std::string& name : system_.junctions) {
            solution.junctions.push_back(values_.at(name));
        }
        for (std::size_t t = 0; t < system_.traverses.size(); ++t) {
            solution.traverses.push_back(AdjustBetweenEnds(system_.traverses[t], EndsOf(t)));
        }
        CollectNewPoints(solution);
        // Lengths and angles far beyond any survey carry no coordinates.
        for (const GridPoint& p : solution.newPoints) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                return SystemRefusal{std::string(kNoCoordinatesMessage)};
            }
        }
        return solution;
    }

  private:
    void GatherJunctionEnds() {
        for (std::size_t t = 0; t < system_.traverses.size(); ++t) {
            const SystemTraverse& tr = system_.traverses[t];
            const std::size_t n = tr.names.size();
            if (IsJunction(system_, tr.names[1])) {
                ends_[tr.names[1]].push_back(
                    {t, true, tr.names[0], tr.names[2], DegreesOf(tr.angles.front())});
            }
            if (IsJunction(system_, tr.names[n - 2])) {
                ends_[tr.names[n - 2]].push_back(
                    {t, false, tr.names[n - 1], tr.names[n - 3], -DegreesOf(tr.angles.back())});
            }
        }
    }

    // The offset of J->O from the junction direction J->R for every traverse
    // end at J, through the angles at J of the other sheets.
    std::optional<SystemRefusal> FindOffsets() {
        for (const std::string& junction : system_.junctions) {
            const std::vector<JunctionEnd>& ends = ends_.at(junction);
            JunctionValue& value = values_[junction];
            value.name = junction;
            value.reference = ends.front().orientation;
            for (const JunctionEnd& end : ends) {
                const std::optional<double> offset =
                    OffsetWithout(ends, value.reference, end.orientation, end.traverse);
                if (!offset) {
                    return SystemRefusal{"Система ходов: в узловой точке " + Quoted(junction) +
                                         " направление на " + Quoted(end.orientation) + " (лист " +
                                         Quoted(system_.traverses[end.traverse].sheet) +
                                         ") не приводится к направлению узла на " +
                                         Quoted(value.reference) +
                                         ": его не связывает с ним ни один угол других листов"};
                }
                offsets_[{end.traverse, end.atStart}] = *offset;
            }
        }
        return std::nullopt;
    }

    // Breadth first over the angles at J of all traverses but `excluded`.
    static std::optional<double> OffsetWithout(const std::vector<JunctionEnd>& ends,
                                               const std::string& from, const std::string& to,
                                               std::size_t excluded) {
        std::map<std::string, double> reached{{from, 0.0}};
        std::deque<std::string> queue{from};
        while (!queue.empty()) {
            const std::string at = queue.front();
            queue.pop_front();
            const double here = reached.at(at);
            for (const JunctionEnd& e : ends) {
                if (e.traverse == excluded) {
                    continue;
                }
                std::optional<std::pair<std::string, double>> next;
                if (e.orientation == at) {
                    next.emplace(e.neighbour, here + e.delta);
                } else if (e.neighbour == at) {
                    next.emplace(e.orientation, here - e.delta);
                }
                if (next && !reached.contains(next->first)) {
                    reached.emplace(next->first, CircleReading(next->second));
                    queue.push_back(next->first);
                }
            }
        }
        const auto found = reached.find(to);
        return found == reached.end() ? std::nullopt : std::optional<double>(found->second);
    }

    bool Known(const std::string& name) const {
        return ControlOf(system_, name) != nullptr || reached_.contains(name);
    }

    // The fixed data of one end of traverse t: its station's position and
    // the bearing from it onto its orientation point.
    std::pair<GridPoint, double> EndData(std::size_t t, bool atStart) const {
        const SystemTraverse& tr = system_.traverses[t];
        const std::size_t n = tr.names.size();
        const std::string& station = atStart ? tr.names[1] : tr.names[n - 2];
        const std::string& orientation = atStart ? tr.names[0] : tr.names[n - 1];
        if (const ControlPoint* point = ControlOf(system_, station)) {
            const ControlPoint* aim = ControlOf(system_, orientation);
            const InverseResult r = InverseProblem(point->x, point->y, aim->x, aim->y);
            return {{point->x, point->y}, r.direction};
        }
        const JunctionValue& value = values_.at(station);
        return {value.position, CircleReading(value.bearing + offsets_.at({t, atStart}))};
    }

    // Traverse t's estimate of the junction at its end `atStart` (true: its
    // first station), carried from its other end.
    JunctionEstimate EstimateOf(std::size_t t, bool atStart) const {
        const SystemTraverse& sheet = system_.traverses[t];
        // Walked towards the junction: from the other end.
        const SystemTraverse walked = atStart ? Reversed(sheet) : sheet;
        const auto [from, bearingThere] = EndData(t, !atStart);
        const double startDirection = CircleReading(bearingThere + 180.0);
        const int n = static_cast<int>(walked.angles.size());
        const Carried measured = Carry(walked, from, startDirection, 0.0);
        JunctionEstimate e;
        e.traverse = t;
        e.angleCount = n;
        e.bearing = CircleReading(measured.closingDirection - offsets_.at({t, atStart}));
        e.length = measured.length;
        return e;
    }

    // The contributing traverses of a junction: those whose other end is
    // known (all of them after the first reaching).
    std::vector<std::pair<std::size_t, bool>> Contributors(const std::string& junction) const {
        std::vector<std::pair<std::size_t, bool>> found;
        for (const JunctionEnd& end : ends_.at(junction)) {
            const SystemTraverse& tr = system_.traverses[end.traverse];
            const std::string& other = end.atStart ? tr.names[tr.names.size() - 2] : tr.names[1];
            if (other != junction && Known(other)) {
                found.emplace_back(end.traverse, end.atStart);
            }
        }
        return found;
    }

    // The two weighted means of one junction from its contributors; returns
    // the largest change of the bearing (degrees) and of a coordinate.
    std::pair<double, double> Update(const std::string& junction) {
        JunctionValue& value = values_.at(junction);
        const std::vector<std::pair<std::size_t, bool>> contributors = Contributors(junction);
        std::vector<JunctionEstimate> estimates;
        for (const auto& [t, atStart] : contributors) {
            estimates.push_back(EstimateOf(t, atStart));
        }
        // The bearing: weights 1/n about the first estimate, so that bearings
        // either side of 0 average as they should.
        const double base = estimates.front().bearing;
        double sum = 0.0;
        double weights = 0.0;
        for (const JunctionEstimate& e : estimates) {
            const double p = 1.0 / e.angleCount;
            sum += p * Reduce180(e.bearing - base);
            weights += p;
        }
        const double bearing = CircleReading(base + sum / weights);
        // The coordinates: each traverse with its angles corrected to the
        // mean bearing, weights 1/[S].
        GridPoint weighted;
        double lengthWeights = 0.0;
        for (std::size_t i = 0; i < estimates.size(); ++i) {
            JunctionEstimate& e = estimates[i];
            const bool atStart = contributors[i].second;
            const SystemTraverse walked =
                atStart ? Reversed(system_.traverses[e.traverse]) : system_.traverses[e.traverse];
            const auto [from, bearingThere] = EndData(e.traverse, !atStart);
            const double misclosure = Reduce180(e.bearing - bearing);
            const Carried corrected = Carry(walked, from, CircleReading(bearingThere + 180.0),
                                            -misclosure / e.angleCount);
            e.position = corrected.end;
            // A traverse of no length weighs as one of a millimetre.
            const double p = 1.0 / std::max(e.length, 0.001);
            weighted.x += p * e.position.x;
            weighted.y += p * e.position.y;
            lengthWeights += p;
        }
        const GridPoint position{weighted.x / lengthWeights, weighted.y / lengthWeights};
        const bool first = !reached_.contains(junction);
        const double bearingChange = first ? 0.0 : std::abs(Reduce180(bearing - value.bearing));
        const double coordinateChange = first ? 0.0
                                              : std::max(std::abs(position.x - value.position.x),
                                                         std::abs(position.y - value.position.y));
        value.bearing = bearing;
        value.position = position;
        value.estimates = std::move(estimates);
        reached_.insert(junction);
        return {bearingChange, coordinateChange};
    }

    // The first values, junction by junction from the control ends.
    void ReachJunctions() {
        for (bool progress = true; progress;) {
            progress = false;
            for (const std::string& junction : system_.junctions) {
                if (!reached_.contains(junction) && !Contributors(junction).empty()) {
                    Update(junction);
                    order_.push_back(junction);
                    progress = true;
                }
            }
        }
    }

    bool Sweep() {
        double bearingChange = 0.0;
        double coordinateChange = 0.0;
        for (const std::string& junction : order_) {
            const auto [b, c] = Update(junction);
            bearingChange = std::max(bearingChange, b);
            coordinateChange = std::max(coordinateChange, c);
        }
        return bearingChange <= kBearingSettled && coordinateChange <= kCoordinateSettled;
    }

    TraverseEnds EndsOf(std::size_t t) const {
        const auto [start, startBearing] = EndData(t, true);
        const auto [end, endBearing] = EndData(t, false);
        TraverseEnds ends;
        ends.start = start;
        ends.end = end;
        ends.closingDirection = endBearing;
        // A control end is oriented exactly as the compute orients it.
        const SystemTraverse& tr = system_.traverses[t];
        if (const ControlPoint* second = ControlOf(system_, tr.names[1])) {
            const ControlPoint* first = ControlOf(system_, tr.names[0]);
            ends.startDirection =
                InverseProblem(first->x, first->y, second->x, second->y).direction;
        } else {
            ends.startDirection = CircleReading(startBearing + 180.0);
        }
        return ends;
    }

    void CollectNewPoints(JunctionSolution& solution) const {
        std::map<std::string, GridPoint> found;
        for (const JunctionValue& value : solution.junctions) {
            found[value.name] = value.position;
        }
        for (std::size_t t = 0; t < system_.traverses.size(); ++t) {
            const SystemTraverse& tr = system_.traverses[t];
            for (std::size_t s = 0; s < solution.traverses[t].newPoints.size(); ++s) {
                found[tr.names[s + 2]] = solution.traverses[t].newPoints[s];
            }
        }
        for (const std::string& name : system_.newPoints) {
            solution.newPoints.push_back(found.at(name));
        }
    }

    const TraverseSystem& system_;
    int maxSweeps_;
    std::map<std::string, std::vector<JunctionEnd>> ends_;
    std::map<std::pair<std::size_t, bool>, double> offsets_;
    std::map<std::string, JunctionValue> values_;
    std::set<std::string> reached_;
    std::vector<std::string> order_;
};

}  // namespace

std::string NoConvergenceMessage(int sweeps) {
    return "Система ходов: последовательные приближения по способу узловых точек не сошлись, "
           "шагов: " +
           std::to_string(sweeps) +
           "; уравняйте систему строго: «Система ходов: строгое уравнивание (МНК)»";
}

AdjustedTraverse AdjustBetweenEnds(const SystemTraverse& traverse, const TraverseEnds& ends) {
    AdjustedTraverse adjusted;
    adjusted.ends = ends;
    const int angleCount = static_cast<int>(traverse.angles.size());
    const ClosingControl control{ends.start, ends.end, ends.closingDirection};
    for (std::size_t p = 0; p < adjusted.passes.size(); ++p) {
        PassRecord& record = adjusted.passes[p];
        if (p >= 1) {
            record.corrections.perAngle = adjusted.correctionPerAngle;
        }
        if (p == 2) {
            record.corrections.perMetre = adjusted.passes[1].closure.correctionPerMetre;
        }
        TraversePass pass(ends.start, ends.startDirection, record.corrections);
        for (std::size_t s = 0; s + 1 < traverse.angles.size(); ++s) {
            record.legs.push_back(pass.NextLeg(traverse.angles[s], traverse.lengths[s]));
        }
        record.closure = pass.Close(traverse.angles.back(), control);
        if (p == 0) {
            adjusted.angularMisclosure = record.closure.angularMisclosure;
            adjusted.correctionPerAngle =
                CorrectionPerAngle(adjusted.angularMisclosure, angleCount);
        }
    }
    const std::vector<PassLeg>& legs = adjusted.passes[2].legs;
    for (std::size_t s = 0; s + 1 < legs.size(); ++s) {
        adjusted.newPoints.push_back(legs[s].forward.next);
    }
    return adjusted;
}

std::variant<JunctionSolution, SystemRefusal> SolveByJunctions(const TraverseSystem& system,
                                                               int maxSweeps) {
    return JunctionSolver(system, maxSweeps).Run();
}

std::optional<std::vector<GridPoint>> ApproximateSystemCoordinates(const TraverseSystem& system) {
    std::variant<JunctionSolution, SystemRefusal> solved = SolveByJunctions(system);
    if (auto* solution = std::get_if<JunctionSolution>(&solved)) {
        return std::move(solution->newPoints);
    }
    return std::nullopt;
}

}  // namespace vemra::tsys
