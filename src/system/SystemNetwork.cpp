#include "system/SystemNetwork.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace vemra::tsys {
namespace {

using adjust::Network;

// The network's point of each name of a traverse, orientation points included.
using Route = std::vector<int>;

// One traverse in one direction: the points of the route and the left angle
// at each station (radians); run backwards, the route is reversed and each
// left angle becomes the full turn less itself.
struct Run {
    Route route;
    std::vector<double> angles;   // one per station, route[1] .. route[n - 2]
    std::vector<double> lengths;  // one per leg
};

Run Forwards(const Route& route, const MeasuredTraverse& t) {
    Run run{route, {}, t.lengths};
    for (const DmsAngle& angle : t.angles) {
        run.angles.push_back(adjust::AngleRadians(angle));
    }
    return run;
}

Run Backwards(const Route& route, const MeasuredTraverse& t) {
    Run run{Route(route.rbegin(), route.rend()), {}, {t.lengths.rbegin(), t.lengths.rend()}};
    for (auto angle = t.angles.rbegin(); angle != t.angles.rend(); ++angle) {
        run.angles.push_back(2.0 * std::numbers::pi - adjust::AngleRadians(*angle));
    }
    return run;
}

// Carries the coordinates from the run's first station, oriented on the
// point before it, to every station after it; sets only the stations not
// known yet, and spreads the misclosure at a last station that was known.
void Carry(const Run& run, std::vector<GridPoint>& at, std::vector<bool>& known) {
    const auto p = [&at](int i) -> GridPoint& { return at[static_cast<std::size_t>(i)]; };
    const std::size_t stations = run.angles.size();
    const GridPoint origin = p(run.route[0]), start = p(run.route[1]);
    double direction = std::atan2(start.y - origin.y, start.x - origin.x);
    std::vector<GridPoint> carried{start};
    std::vector<double> runLength{0.0};
    for (std::size_t k = 0; k + 1 < stations; ++k) {
        direction += std::numbers::pi + run.angles[k];
        const GridPoint here = carried.back();
        carried.push_back({here.x + run.lengths[k] * std::cos(direction),
                           here.y + run.lengths[k] * std::sin(direction)});
        runLength.push_back(runLength.back() + run.lengths[k]);
    }
    const int last = run.route[stations];
    double fx = 0.0, fy = 0.0;
    if (known[static_cast<std::size_t>(last)] && runLength.back() > 0.0) {
        fx = p(last).x - carried.back().x;
        fy = p(last).y - carried.back().y;
    }
    for (std::size_t k = 1; k <= stations; ++k) {
        const auto point = static_cast<std::size_t>(run.route[k]);
        if (!known[point]) {
            const double share = runLength.back() > 0.0 ? runLength[k - 1] / runLength.back() : 0.0;
            at[point] = {carried[k - 1].x + share * fx, carried[k - 1].y + share * fy};
            known[point] = true;
        }
    }
}

// The network's points: the control points first, then the new points, each
// name once; the index of each name in the network.
std::unordered_map<std::string, int> AddPoints(const TraverseSystem& system, Network& network) {
    std::unordered_map<std::string, int> index;
    for (const ControlPoint& c : system.control) {
        if (index.emplace(c.name, static_cast<int>(network.points.size())).second) {
            network.points.push_back({c.name, {c.x, c.y}, true});
        }
    }
    for (const std::string& name : system.newPoints) {
        if (index.emplace(name, static_cast<int>(network.points.size())).second) {
            network.points.push_back({name, {}, false});
        }
    }
    return index;
}

// The angles and lengths of one traverse added to the network; its route.
std::variant<Route, SystemNetworkFailure> AddTraverse(
    const MeasuredTraverse& t, const std::unordered_map<std::string, int>& index,
    SystemNetwork& made) {
    using Kind = SystemNetworkFailure::Kind;
    if (t.angles.size() < 2 || t.names.size() != t.angles.size() + 2 ||
        t.lengths.size() + 1 != t.angles.size()) {
        return SystemNetworkFailure{Kind::Malformed, t.sheet, {}};
    }
    Route route;
    for (const std::string& name : t.names) {
        const auto found = index.find(name);
        if (found == index.end()) {
            return SystemNetworkFailure{Kind::UnknownPoint, t.sheet, name};
        }
        route.push_back(found->second);
    }
    Network& network = made.network;
    made.traverses.push_back({network.angles.size(), network.lengths.size()});
    for (std::size_t k = 0; k < t.angles.size(); ++k) {
        network.angles.push_back(
            {route[k], route[k + 1], route[k + 2], adjust::AngleRadians(t.angles[k])});
    }
    for (std::size_t k = 0; k < t.lengths.size(); ++k) {
        network.lengths.push_back({route[k + 1], route[k + 2], t.lengths[k]});
    }
    return route;
}

// The approximate coordinates, traverse after traverse, until none moves on;
// the first point none reaches is refused.
std::optional<SystemNetworkFailure> CarryAll(const std::vector<Route>& routes,
                                             const TraverseSystem& system, Network& network) {
    std::vector<GridPoint> at;
    std::vector<bool> known;
    for (const adjust::NetworkPoint& p : network.points) {
        at.push_back(p.position);
        known.push_back(p.fixed);
    }
    std::vector<bool> carried(routes.size(), false);
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < routes.size(); ++i) {
            const Route& r = routes[i];
            const auto isKnown = [&known](int point) {
                return known[static_cast<std::size_t>(point)];
            };
            if (carried[i]) {
                continue;
            }
            if (isKnown(r[0]) && isKnown(r[1])) {
                Carry(Forwards(r, system.traverses[i]), at, known);
            } else if (isKnown(r[r.size() - 1]) && isKnown(r[r.size() - 2])) {
                Carry(Backwards(r, system.traverses[i]), at, known);
            } else {
                continue;
            }
            carried[i] = true;
            progress = true;
        }
    }
    for (std::size_t i = 0; i < network.points.size(); ++i) {
        if (!known[i]) {
            return SystemNetworkFailure{
                SystemNetworkFailure::Kind::Undetermined, {}, network.points[i].name};
        }
        network.points[i].position = at[i];
    }
    return std::nullopt;
}

}  // namespace

std::variant<SystemNetwork, SystemNetworkFailure> BuildSystemNetwork(const TraverseSystem& system) {
    SystemNetwork made;
    const std::unordered_map<std::string, int> index = AddPoints(system, made.network);
    std::vector<Route> routes;
    for (const MeasuredTraverse& t : system.traverses) {
        std::variant<Route, SystemNetworkFailure> added = AddTraverse(t, index, made);
        if (auto* failure = std::get_if<SystemNetworkFailure>(&added)) {
            return *failure;
        }
        routes.push_back(std::move(std::get<Route>(added)));
    }
    if (std::optional<SystemNetworkFailure> failure = CarryAll(routes, system, made.network)) {
        return *failure;
    }
    return made;
}

}  // namespace vemra::tsys
