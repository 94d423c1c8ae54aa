#include "system/JunctionMethod.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "geometry/Circle.h"
#include "text/DisplayName.h"

namespace vemra::tsys {
namespace {

constexpr std::string_view kNoCoordinatesMessage =
    "Система ходов: координаты точек не вычисляются: проверьте углы и длины линий в листах";

double DegreesOf(const DmsAngle& a) {
    return (a.seconds / 60.0 + a.minutes) / 60.0 + a.degrees;
}

std::size_t StationCount(const MeasuredTraverse& t) {
    return t.names.size() - 2;
}

// A traverse's angles and lengths in the order it is walked.
struct Walk {
    std::vector<DmsAngle> angles;
    std::vector<double> lengths;
};

// The traverse walked from its last station to its first: the left angles
// become right ones (360 minus the angle, part by part so that nothing is
// rounded), the lengths in reverse.
Walk Reversed(const MeasuredTraverse& t) {
    Walk r;
    r.angles.reserve(t.angles.size());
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

// The offset of a direction at a junction J from its junction direction
// J->R: the sum of the angles at J along the chain that ties them, plus,
// where the chain passes from the direction onto one control point C to
// that onto another D, the difference of the bearings J->D and J->C from
// J's position as it stands (the coordinates tie them, not an angle).
struct DirectionOffset {
    double angles = 0.0;
    std::string fromControl;             // C; empty when the chain passes no such step
    std::string toControl;               // D
    const ControlPoint* from = nullptr;  // C and D in the catalog
    const ControlPoint* to = nullptr;
};

// The 1/[S] mean of the traverses' positions of a junction: a traverse of
// no length weighs as one of a millimetre.
GridPoint LengthWeightedMean(const std::vector<JunctionEstimate>& estimates) {
    GridPoint weighted;
    double lengthWeights = 0.0;
    for (const JunctionEstimate& e : estimates) {
        const double p = 1.0 / std::max(e.length, 0.001);
        weighted.x += p * e.position.x;
        weighted.y += p * e.position.y;
        lengthWeights += p;
    }
    return {weighted.x / lengthWeights, weighted.y / lengthWeights};
}

// One traverse leg by leg with given corrections: the end it reaches and
// the direction from there onto its orientation point.
struct Carried {
    GridPoint end;
    double closingDirection = 0.0;
    double length = 0.0;
};

// The angles and lengths of a traverse walked one way or the other.
struct WalkRef {
    const std::vector<DmsAngle>& angles;
    const std::vector<double>& lengths;
};

Carried Carry(WalkRef t, std::size_t stations, GridPoint start, double startDirection,
              double perAngle) {
    TraversePass pass(start, startDirection, {perAngle, std::nullopt});
    for (std::size_t s = 0; s + 1 < stations; ++s) {
        pass.Advance(t.angles[s], t.lengths[s]);
    }
    return {pass.Station(), pass.ClosingDirection(t.angles.back()), pass.Perimeter()};
}

// The last carry of one traverse end with the data it started from: a
// carry from the very same start (bit for bit) reaches the very same end.
class CarryMemo {
  public:
    template <typename Compute>
    const Carried& Get(GridPoint start, double startDirection, double perAngle, Compute&& compute) {
        const std::array<std::uint64_t, 4> key{
            std::bit_cast<std::uint64_t>(start.x), std::bit_cast<std::uint64_t>(start.y),
            std::bit_cast<std::uint64_t>(startDirection), std::bit_cast<std::uint64_t>(perAngle)};
        if (!valid_ || key != key_) {
            value_ = compute();
            key_ = key;
            valid_ = true;
        }
        return value_;
    }

  private:
    bool valid_ = false;
    std::array<std::uint64_t, 4> key_{};
    Carried value_;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

class JunctionSolver {
  public:
    // `keepPasses`: false, each traverse keeps only its new points (the
    // coordinates alone are wanted).
    JunctionSolver(const TraverseSystem& system, int maxSweeps, bool keepPasses)
        : system_(system), maxSweeps_(maxSweeps), keepPasses_(keepPasses) {}

    std::variant<JunctionSolution, SystemRefusal> Run() {
        IndexSystem();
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
            solution.junctions.push_back(values_[junctionOf_.at(name)]);
        }
        for (std::size_t t = 0; t < system_.traverses.size(); ++t) {
            solution.traverses.push_back(
                AdjustBetweenEnds(system_.traverses[t], EndsOf(t), keepPasses_));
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
    // The stations at a traverse's two ends: a control point, or a junction.
    struct Station {
        const ControlPoint* control = nullptr;
        std::size_t junction = kNone;
    };

    // What stays fixed of one end of a traverse through the sweeps, and the
    // carries towards it (index 0 its first station, 1 its last).
    struct EndState {
        Station station;
        DirectionOffset offset;
        bool throughOwnLeg = false;
        std::optional<std::pair<GridPoint, double>> controlData;
        CarryMemo measured;
        CarryMemo corrected;
    };

    static std::size_t Side(bool atStart) { return atStart ? 0 : 1; }

    // The junctions by name (the first of a name), the stations at the
    // traverses' ends.
    void IndexSystem() {
        junctionOf_.reserve(system_.junctions.size());
        for (std::size_t j = 0; j < system_.junctions.size(); ++j) {
            junctionOf_.emplace(system_.junctions[j], j);
        }
        ends_.resize(system_.junctions.size());
        values_.resize(system_.junctions.size());
        reached_.assign(system_.junctions.size(), false);
        byCoordinates_.assign(system_.junctions.size(), false);
        state_.resize(system_.traverses.size());
        reversed_.resize(system_.traverses.size());
        for (std::size_t t = 0; t < system_.traverses.size(); ++t) {
            const MeasuredTraverse& tr = system_.traverses[t];
            const std::size_t n = tr.names.size();
            for (const bool atStart : {true, false}) {
                const std::string& name = atStart ? tr.names[1] : tr.names[n - 2];
                Station& station = state_[t][Side(atStart)].station;
                station.control = ControlOf(system_, name);
                if (const auto found = junctionOf_.find(name); found != junctionOf_.end()) {
                    station.junction = found->second;
                }
            }
        }
    }

    void GatherJunctionEnds() {
        for (std::size_t t = 0; t < system_.traverses.size(); ++t) {
            const MeasuredTraverse& tr = system_.traverses[t];
            const std::size_t n = tr.names.size();
            if (const std::size_t j = state_[t][0].station.junction; j != kNone) {
                ends_[j].push_back(
                    {t, true, tr.names[0], tr.names[2], DegreesOf(tr.angles.front())});
            }
            if (const std::size_t j = state_[t][1].station.junction; j != kNone) {
                ends_[j].push_back(
                    {t, false, tr.names[n - 1], tr.names[n - 3], -DegreesOf(tr.angles.back())});
            }
        }
    }

    const std::vector<JunctionEnd>& EndsAt(std::size_t junction) const {
        const std::vector<JunctionEnd>& ends = ends_[junction];
        if (ends.empty()) {
            throw std::out_of_range("a junction that no traverse meets");
        }
        return ends;
    }

    // The offset of J->O from the junction direction J->R for every traverse
    // end at J, through the angles at J of the other sheets.
    std::optional<SystemRefusal> FindOffsets() {
        for (const std::string& junction : system_.junctions) {
            const std::size_t j = junctionOf_.at(junction);
            const std::vector<JunctionEnd>& ends = EndsAt(j);
            JunctionValue& value = values_[j];
            value.name = junction;
            value.reference = ends.front().orientation;
            for (const JunctionEnd& end : ends) {
                EndState& state = state_[end.traverse][Side(end.atStart)];
                // Through the angles alone first; the directions onto
                // control points tied by J's position only where the angles
                // leave the end untied.
                std::optional<DirectionOffset> offset;
                for (const bool byCoordinates : {false, true}) {
                    offset = TieWithout(ends, value.reference, end.orientation, end.traverse,
                                        byCoordinates);
                    if (offset) {
                        break;
                    }
                    // The traverse's own last leg J->N, once carried, is a
                    // direction at J too: tied to R by the other sheets'
                    // angles, it orients the traverse through its own angle
                    // at J, which then carries nothing of the junction.
                    if (std::optional<DirectionOffset> leg = TieWithout(
                            ends, value.reference, end.neighbour, end.traverse, byCoordinates)) {
                        leg->angles = CircleReading(leg->angles - end.delta);
                        offset = std::move(leg);
                        state.throughOwnLeg = true;
                        break;
                    }
                }
                if (!offset) {
                    return SystemRefusal{"Система ходов: в узловой точке " +
                                         QuotedInMessage(junction) + " направление на " +
                                         QuotedInMessage(end.orientation) + " (лист " +
                                         QuotedInMessage(system_.traverses[end.traverse].sheet) +
                                         ") не приводится к направлению узла на " +
                                         QuotedInMessage(value.reference) +
                                         ": его не связывает с ним ни один угол других листов"};
                }
                if (!offset->fromControl.empty()) {
                    byCoordinates_[j] = true;
                    offset->from = ControlOf(system_, offset->fromControl);
                    offset->to = ControlOf(system_, offset->toControl);
                }
                state.offset = std::move(*offset);
            }
        }
        return std::nullopt;
    }

    // Breadth first over the angles at J of all traverses but `excluded`;
    // `byCoordinates`: the first direction onto a control point reached
    // leads as well onto every other direction at J onto a control point.
    std::optional<DirectionOffset> TieWithout(const std::vector<JunctionEnd>& ends,
                                              const std::string& from, const std::string& to,
                                              std::size_t excluded, bool byCoordinates) const {
        std::map<std::string, DirectionOffset> reached{{from, {}}};
        std::deque<std::string> queue{from};
        bool controlTied = !byCoordinates;
        while (!queue.empty()) {
            const std::string at = queue.front();
            queue.pop_front();
            const DirectionOffset here = reached.at(at);
            for (const JunctionEnd& e : ends) {
                if (e.traverse == excluded) {
                    continue;
                }
                std::optional<std::pair<std::string, double>> next;
                if (e.orientation == at) {
                    next.emplace(e.neighbour, here.angles + e.delta);
                } else if (e.neighbour == at) {
                    next.emplace(e.orientation, here.angles - e.delta);
                }
                if (next && !reached.contains(next->first)) {
                    DirectionOffset offset = here;
                    offset.angles = CircleReading(next->second);
                    reached.emplace(next->first, std::move(offset));
                    queue.push_back(next->first);
                }
            }
            if (!controlTied && ControlOf(system_, at) != nullptr) {
                controlTied = true;
                for (const JunctionEnd& e : ends) {
                    for (const std::string* name : {&e.orientation, &e.neighbour}) {
                        if (ControlOf(system_, *name) != nullptr && !reached.contains(*name)) {
                            reached.emplace(*name, DirectionOffset{here.angles, at, *name});
                            queue.push_back(*name);
                        }
                    }
                }
            }
        }
        const auto found = reached.find(to);
        return found == reached.end() ? std::nullopt
                                      : std::optional<DirectionOffset>(found->second);
    }

    // The offset of traverse t's orientation at its end `atStart` from the
    // junction direction there, with the junction at `at`.
    double OffsetOf(std::size_t t, bool atStart, GridPoint at) const {
        const DirectionOffset& offset = state_[t][Side(atStart)].offset;
        if (offset.fromControl.empty()) {
            return offset.angles;
        }
        return CircleReading(offset.angles +
                             InverseProblem(at.x, at.y, offset.to->x, offset.to->y).direction -
                             InverseProblem(at.x, at.y, offset.from->x, offset.from->y).direction);
    }

    bool Known(const Station& station) const {
        return station.control != nullptr ||
               (station.junction != kNone && reached_[station.junction]);
    }

    // The fixed data of one end of traverse t: its station's position and
    // the bearing from it onto its orientation point.
    std::pair<GridPoint, double> EndData(std::size_t t, bool atStart) {
        EndState& state = state_[t][Side(atStart)];
        if (const ControlPoint* point = state.station.control) {
            if (!state.controlData) {
                const MeasuredTraverse& tr = system_.traverses[t];
                const std::string& orientation = atStart ? tr.names[0] : tr.names.back();
                const ControlPoint* aim = ControlOf(system_, orientation);
                const InverseResult r = InverseProblem(point->x, point->y, aim->x, aim->y);
                state.controlData.emplace(GridPoint{point->x, point->y}, r.direction);
            }
            return *state.controlData;
        }
        if (state.station.junction == kNone) {
            throw std::out_of_range("a traverse end neither on a control point nor a junction");
        }
        const JunctionValue& value = values_[state.station.junction];
        return {value.position,
                CircleReading(value.bearing + OffsetOf(t, atStart, value.position))};
    }

    // Traverse t walked towards its end `atStart`: from the other end (the
    // reversed copy made once).
    WalkRef WalkedTowards(std::size_t t, bool atStart) {
        if (!atStart) {
            const MeasuredTraverse& tr = system_.traverses[t];
            return {tr.angles, tr.lengths};
        }
        if (!reversed_[t]) {
            reversed_[t].emplace(Reversed(system_.traverses[t]));
        }
        return {reversed_[t]->angles, reversed_[t]->lengths};
    }

    // Traverse t's estimate of the junction at its end `atStart` (true: its
    // first station), carried from its other end: the bearing still that of
    // its own orientation J->O, the position as the measured angles give it.
    JunctionEstimate EstimateOf(std::size_t t, bool atStart) {
        const MeasuredTraverse& sheet = system_.traverses[t];
        const WalkRef walked = WalkedTowards(t, atStart);
        const std::pair<GridPoint, double> end = EndData(t, !atStart);
        const GridPoint from = end.first;
        const double startDirection = CircleReading(end.second + 180.0);
        EndState& state = state_[t][Side(atStart)];
        // Oriented through its own last leg, the traverse brings its angles
        // up to the leg; its angle at J cancels out.
        const int n = static_cast<int>(walked.angles.size()) - (state.throughOwnLeg ? 1 : 0);
        const Carried& measured = state.measured.Get(from, startDirection, 0.0, [&] {
            return Carry(walked, StationCount(sheet), from, startDirection, 0.0);
        });
        JunctionEstimate e;
        e.traverse = t;
        e.angleCount = n;
        e.bearing = measured.closingDirection;
        e.position = measured.end;
        e.length = measured.length;
        return e;
    }

    // The contributing traverses of a junction: those whose other end is
    // known (all of them after the first reaching).
    std::vector<std::pair<std::size_t, bool>> Contributors(std::size_t junction) const {
        std::vector<std::pair<std::size_t, bool>> found;
        for (const JunctionEnd& end : EndsAt(junction)) {
            const MeasuredTraverse& tr = system_.traverses[end.traverse];
            const std::string& here = end.atStart ? tr.names[1] : tr.names[tr.names.size() - 2];
            const std::string& other = end.atStart ? tr.names[tr.names.size() - 2] : tr.names[1];
            if (other != here && Known(state_[end.traverse][Side(!end.atStart)].station)) {
                found.emplace_back(end.traverse, end.atStart);
            }
        }
        return found;
    }

    struct Means {
        double bearing = 0.0;
        GridPoint position;
        std::vector<JunctionEstimate> estimates;
    };

    // The two weighted means of one junction from its contributors' carried
    // estimates, the directions onto control points there taken from `at`.
    Means MeansAt(const std::vector<std::pair<std::size_t, bool>>& contributors,
                  std::vector<JunctionEstimate> estimates, GridPoint at) {
        for (std::size_t i = 0; i < estimates.size(); ++i) {
            estimates[i].bearing = CircleReading(
                estimates[i].bearing - OffsetOf(contributors[i].first, contributors[i].second, at));
        }
        // The bearing: weights 1/n about the first estimate, so that bearings
        // either side of 0 average as they should.
        const double base = estimates.front().bearing;
        double sum = 0.0;
        double weights = 0.0;
        for (const JunctionEstimate& e : estimates) {
            const double p = 1.0 / e.angleCount;
            sum += p * SignedAngleBelowHalfTurn(e.bearing - base);
            weights += p;
        }
        const double bearing = CircleReading(base + sum / weights);
        // The coordinates: each traverse with its angles corrected to the
        // mean bearing, weights 1/[S].
        for (std::size_t i = 0; i < estimates.size(); ++i) {
            JunctionEstimate& e = estimates[i];
            const bool atStart = contributors[i].second;
            const WalkRef walked = WalkedTowards(e.traverse, atStart);
            const std::pair<GridPoint, double> end = EndData(e.traverse, !atStart);
            const GridPoint from = end.first;
            const double misclosure = SignedAngleBelowHalfTurn(e.bearing - bearing);
            const double startDirection = CircleReading(end.second + 180.0);
            const double perAngle = -misclosure / e.angleCount;
            const std::size_t stations = StationCount(system_.traverses[e.traverse]);
            e.position =
                state_[e.traverse][Side(atStart)]
                    .corrected
                    .Get(from, startDirection, perAngle,
                         [&] { return Carry(walked, stations, from, startDirection, perAngle); })
                    .end;
        }
        const GridPoint position = LengthWeightedMean(estimates);
        return {bearing, position, std::move(estimates)};
    }
    // The means of a junction whose directions onto control points its
    // position ties: the position they are taken from is the one the means
    // give back, found by Newton's method from `start` (the means' position
    // as a function of it, its derivatives by differences over a
    // millimetre). A near orientation point turns its bearing fast with the
    // position, so that a mere repetition would run away.
    Means SettledMeans(const std::vector<std::pair<std::size_t, bool>>& contributors,
                       const std::vector<JunctionEstimate>& carried, GridPoint start) {
        constexpr int kSteps = 20;
        constexpr double kSettled = 1e-7;  // metres
        constexpr double h = 0.001;        // metres
        GridPoint at = start;
        Means means = MeansAt(contributors, carried, at);
        for (int step = 0; step < kSteps; ++step) {
            const double rx = means.position.x - at.x;
            const double ry = means.position.y - at.y;
            if (!(std::max(std::abs(rx), std::abs(ry)) > kSettled)) {
                break;
            }
            const GridPoint alongX = MeansAt(contributors, carried, {at.x + h, at.y}).position;
            const GridPoint alongY = MeansAt(contributors, carried, {at.x, at.y + h}).position;
            // The derivatives of the residual, the means' position less `at`.
            const double a = (alongX.x - means.position.x) / h - 1.0;
            const double b = (alongY.x - means.position.x) / h;
            const double c = (alongX.y - means.position.y) / h;
            const double d = (alongY.y - means.position.y) / h - 1.0;
            const double det = a * d - b * c;
            if (!std::isfinite(det) || det == 0.0) {
                break;
            }
            at = {at.x - (d * rx - b * ry) / det, at.y - (a * ry - c * rx) / det};
            means = MeansAt(contributors, carried, at);
        }
        return means;
    }

    // The two weighted means of one junction from its contributors; returns
    // the largest change of the bearing (degrees) and of a coordinate.
    std::pair<double, double> Update(std::size_t junction) {
        JunctionValue& value = values_[junction];
        const std::vector<std::pair<std::size_t, bool>> contributors = Contributors(junction);
        std::vector<JunctionEstimate> carried;
        for (const auto& [t, atStart] : contributors) {
            carried.push_back(EstimateOf(t, atStart));
        }
        const bool first = !reached_[junction];
        // Directions onto control points tied by the junction's position
        // take it, the first time, from the measured angles.
        Means means = !byCoordinates_[junction]
                          ? MeansAt(contributors, std::move(carried), value.position)
                          : SettledMeans(contributors, carried,
                                         first ? LengthWeightedMean(carried) : value.position);
        const double bearingChange =
            first ? 0.0 : std::abs(SignedAngleBelowHalfTurn(means.bearing - value.bearing));
        const double coordinateChange =
            first ? 0.0
                  : std::max(std::abs(means.position.x - value.position.x),
                             std::abs(means.position.y - value.position.y));
        value.bearing = means.bearing;
        value.position = means.position;
        value.estimates = std::move(means.estimates);
        reached_[junction] = true;
        return {bearingChange, coordinateChange};
    }

    // The first values, junction by junction from the control ends.
    void ReachJunctions() {
        for (bool progress = true; progress;) {
            progress = false;
            for (const std::string& name : system_.junctions) {
                const std::size_t junction = junctionOf_.at(name);
                if (!reached_[junction] && !Contributors(junction).empty()) {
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
        for (const std::size_t junction : order_) {
            const auto [b, c] = Update(junction);
            bearingChange = std::max(bearingChange, b);
            coordinateChange = std::max(coordinateChange, c);
        }
        return bearingChange <= kBearingSettled && coordinateChange <= kCoordinateSettled;
    }

    TraverseEnds EndsOf(std::size_t t) {
        const auto [start, startBearing] = EndData(t, true);
        const auto [end, endBearing] = EndData(t, false);
        TraverseEnds ends;
        ends.start = start;
        ends.end = end;
        ends.closingDirection = endBearing;
        // A control end is oriented exactly as the compute orients it.
        const MeasuredTraverse& tr = system_.traverses[t];
        if (const ControlPoint* second = state_[t][0].station.control) {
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
            const MeasuredTraverse& tr = system_.traverses[t];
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
    bool keepPasses_;
    // The junctions by name; below, by their index in system_.junctions
    // (the first of a name) and the traverses by theirs.
    std::unordered_map<std::string, std::size_t> junctionOf_;
    std::vector<std::vector<JunctionEnd>> ends_;
    // The junctions where an offset passes from one control point's
    // direction onto another's.
    std::vector<bool> byCoordinates_;
    std::vector<JunctionValue> values_;
    std::vector<bool> reached_;
    std::vector<std::size_t> order_;
    std::vector<std::array<EndState, 2>> state_;
    std::vector<std::optional<Walk>> reversed_;
};

}  // namespace

std::string NoConvergenceMessage(int sweeps) {
    return "Система ходов: последовательные приближения по способу узловых точек не сошлись, "
           "шагов: " +
           std::to_string(sweeps) +
           "; уравняйте систему строго: «Система ходов: строгое уравнивание (МНК)»";
}

std::variant<JunctionSolution, SystemRefusal> SolveByJunctions(const TraverseSystem& system,
                                                               int maxSweeps) {
    return JunctionSolver(system, maxSweeps, true).Run();
}

std::variant<std::vector<GridPoint>, SystemRefusal> ApproximateSystemCoordinates(
    const TraverseSystem& system) {
    std::variant<JunctionSolution, SystemRefusal> solved =
        JunctionSolver(system, kMaxSweeps, false).Run();
    if (auto* solution = std::get_if<JunctionSolution>(&solved)) {
        return std::move(solution->newPoints);
    }
    return std::get<SystemRefusal>(std::move(solved));
}

ApproximationBeside::ApproximationBeside(const TraverseSystem& system) {
    try {
        thread_ = std::jthread([this, &system] { Compute(system); });
    } catch (const std::system_error&) {
        Compute(system);
    }
}

void ApproximationBeside::Compute(const TraverseSystem& system) {
    try {
        result_ = ApproximateSystemCoordinates(system);
    } catch (...) {
        failed_ = std::current_exception();
    }
}

std::variant<std::vector<GridPoint>, SystemRefusal> ApproximationBeside::Take() {
    if (thread_.joinable()) {
        thread_.join();
    }
    if (failed_) {
        std::rethrow_exception(failed_);
    }
    return std::move(*result_);
}

}  // namespace vemra::tsys
