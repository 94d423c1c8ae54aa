#include "GeneratedSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <unordered_map>

namespace vemra::bench {
namespace {

constexpr double kSpacing = 2000.0;
constexpr double kPi = std::numbers::pi;

double Direction(GridPoint from, GridPoint to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

// To whole seconds, as the sheet holds an angle.
DmsAngle Split(double degrees) {
    const long long seconds = std::llround(degrees * 3600.0) % (360LL * 3600LL);
    return {static_cast<double>(seconds / 3600), static_cast<double>(seconds % 3600 / 60),
            static_cast<double>(seconds % 60)};
}

}  // namespace

GeneratedSystem GenerateSystem(const SystemPlan& plan) {
    std::mt19937 generator(plan.seed);
    std::uniform_real_distribution<double> jitter(-300.0, 300.0), unit(0.0, 1.0);
    std::normal_distribution<double> normal(0.0, 1.0);
    GeneratedSystem g;
    std::unordered_map<std::string, GridPoint> at;
    const auto add = [&](const std::string& name, GridPoint p) {
        g.names.push_back(name);
        g.truth.push_back(p);
        at[name] = p;
    };

    // The nodes: control points (station and orientation point) or junctions.
    struct Node {
        std::string name;
        std::string orientation;  // a control point's; empty for a junction
    };
    // The traverses along the edges: right, down, and down-right.
    std::vector<std::pair<int, int>> edges;
    const auto nodeAt = [&plan](int r, int c) { return r * plan.columns + c; };
    for (int r = 0; r < plan.rows; ++r) {
        for (int c = 0; c < plan.columns; ++c) {
            if (c + 1 < plan.columns)
                edges.emplace_back(nodeAt(r, c), nodeAt(r, c + 1));
            if (r + 1 < plan.rows)
                edges.emplace_back(nodeAt(r, c), nodeAt(r + 1, c));
            if (r + 1 < plan.rows && c + 1 < plan.columns)
                edges.emplace_back(nodeAt(r, c), nodeAt(r + 1, c + 1));
        }
    }
    // A junction of two traverses would give both the same angle there.
    std::vector<int> degree(static_cast<std::size_t>(plan.rows * plan.columns), 0);
    for (const auto& [a, b] : edges) {
        ++degree[static_cast<std::size_t>(a)];
        ++degree[static_cast<std::size_t>(b)];
    }

    std::vector<Node> nodes;
    std::vector<std::pair<std::string, GridPoint>> junctions;
    for (int r = 0; r < plan.rows; ++r) {
        for (int c = 0; c < plan.columns; ++c) {
            const GridPoint p{r * kSpacing + jitter(generator), c * kSpacing + jitter(generator)};
            const auto index = std::to_string(nodes.size());
            if ((r % 4 == 0 && c % 4 == 0) || degree[static_cast<std::size_t>(nodeAt(r, c))] <= 2) {
                const double towards = 2.0 * kPi * unit(generator);
                Node node{"C" + index, "O" + index};
                add(node.name, p);
                add(node.orientation,
                    {p.x + 500.0 * std::cos(towards), p.y + 500.0 * std::sin(towards)});
                g.system.control.push_back({node.name, p.x, p.y, 0.0});
                g.system.control.push_back(
                    {node.orientation, at[node.orientation].x, at[node.orientation].y, 0.0});
                nodes.push_back(node);
            } else {
                nodes.push_back({"J" + index, {}});
                junctions.emplace_back(nodes.back().name, p);
            }
        }
    }
    const std::size_t controlCount = g.names.size();
    for (const auto& [name, p] : junctions) {
        add(name, p);
        g.system.junctions.push_back(name);
    }

    const double perTraverse =
        static_cast<double>(plan.newPoints - static_cast<int>(junctions.size())) /
        static_cast<double>(edges.size());
    // The neighbouring station of each traverse at each of its ends.
    std::unordered_map<std::string, std::vector<std::pair<std::size_t, std::string>>> incident;
    std::vector<std::vector<std::string>> stations;
    int made = 0;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const std::string& a = nodes[static_cast<std::size_t>(edges[e].first)].name;
        const std::string& b = nodes[static_cast<std::size_t>(edges[e].second)].name;
        const int target = static_cast<int>(std::lround(perTraverse * static_cast<double>(e + 1)));
        const int count = std::max(1, target - made);
        made += count;
        const GridPoint pa = at[a], pb = at[b];
        const double dx = pb.x - pa.x, dy = pb.y - pa.y, s = std::hypot(dx, dy);
        const double bow = 300.0 * (unit(generator) - 0.5);
        std::vector<std::string> route{a};
        for (int k = 1; k <= count; ++k) {
            const double t = static_cast<double>(k) / (count + 1);
            const double side = bow * std::sin(kPi * t) + 4.0 * ((k % 2) - 0.5);
            const std::string name =
                "P" + std::to_string(g.names.size() - controlCount - junctions.size());
            add(name, {pa.x + t * dx - side * dy / s, pa.y + t * dy + side * dx / s});
            g.system.newPoints.push_back(name);
            route.push_back(name);
        }
        route.push_back(b);
        incident[a].emplace_back(e, route[1]);
        incident[b].emplace_back(e, route[route.size() - 2]);
        stations.push_back(std::move(route));
    }
    // Junctions first appear as stations of the sheets: the new points in
    // the order a reader of the sheets meets them.
    {
        std::vector<std::string> order;
        std::unordered_map<std::string, bool> seen;
        for (const auto& route : stations) {
            for (const std::string& name : route) {
                if (name[0] != 'C' && !seen[name]) {
                    seen[name] = true;
                    order.push_back(name);
                }
            }
        }
        g.system.newPoints = std::move(order);
    }

    // The sheets: orientation at each end, the angles and lengths with noise.
    const auto orientation = [&](const std::string& end, std::size_t e) {
        const auto& meeting = incident[end];
        for (std::size_t i = 0; i < meeting.size(); ++i) {
            if (meeting[i].first == e) {
                return meeting[(i + 1) % meeting.size()].second;
            }
        }
        return std::string();
    };
    std::unordered_map<std::string, std::string> controlOrientation;
    for (const Node& n : nodes) {
        if (!n.orientation.empty()) {
            controlOrientation[n.name] = n.orientation;
        }
    }
    const auto orient = [&](const std::string& end, std::size_t e) {
        const auto found = controlOrientation.find(end);
        return found != controlOrientation.end() ? found->second : orientation(end, e);
    };
    for (std::size_t e = 0; e < stations.size(); ++e) {
        const std::vector<std::string>& route = stations[e];
        MeasuredTraverse t;
        t.sheet = "S" + std::to_string(e + 1) + ".txt";
        t.names.push_back(orient(route.front(), e));
        t.names.insert(t.names.end(), route.begin(), route.end());
        t.names.push_back(orient(route.back(), e));
        for (std::size_t k = 1; k + 1 < t.names.size(); ++k) {
            const GridPoint back = at[t.names[k - 1]], here = at[t.names[k]],
                            fore = at[t.names[k + 1]];
            double angle = (Direction(here, fore) - Direction(here, back)) * 180.0 / kPi;
            angle += plan.sigmaAngle * normal(generator) / 3600.0;
            while (angle < 0.0)
                angle += 360.0;
            while (angle >= 360.0)
                angle -= 360.0;
            t.angles.push_back(Split(angle));
            if (k + 2 < t.names.size()) {
                const GridPoint next = fore;
                const double length = std::hypot(next.x - here.x, next.y - here.y);
                const double sigma = (plan.sigmaLengthMm + plan.sigmaPpm * length * 1e-3) * 1e-3;
                t.lengths.push_back(std::round((length + sigma * normal(generator)) * 1000.0) /
                                    1000.0);
            }
        }
        g.system.traverses.push_back(std::move(t));
    }
    return g;
}

bool SetPlanOption(SystemPlan& plan, const std::string& option, const std::string& value) {
    const int number = std::atoi(value.c_str());
    if (option == "--rows") {
        plan.rows = number;
    } else if (option == "--columns") {
        plan.columns = number;
    } else if (option == "--points") {
        plan.newPoints = number;
    } else if (option == "--catalog") {
        plan.catalogPoints = number;
    } else if (option == "--seed") {
        plan.seed = static_cast<std::uint32_t>(number);
    } else {
        return false;
    }
    return true;
}

void WriteSystemFiles(const std::filesystem::path& folder, const GeneratedSystem& generated,
                      const SystemPlan& plan) {
    const std::vector<ControlPoint>& control = generated.system.control;
    const int others = std::max(0, plan.catalogPoints - static_cast<int>(control.size()));
    {
        // Points of other works, far from the system, before its own.
        std::ofstream catalog(folder / "Obcat.txt", std::ios::binary);
        char line[160];
        catalog << others + static_cast<int>(control.size()) << "\r\n";
        for (int i = 0; i < others; ++i) {
            std::snprintf(line, sizeof line, "W%d %.3f %.3f %.3f\r\n", i + 1, -50000.0 - 7.0 * i,
                          -60000.0 + 3.0 * i, 100.0);
            catalog << line;
        }
        for (const ControlPoint& p : control) {
            std::snprintf(line, sizeof line, "%s %.3f %.3f %.3f\r\n", p.name.c_str(), p.x, p.y,
                          p.h);
            catalog << line;
        }
    }
    std::ofstream list(folder / "Thsys.txt", std::ios::binary);
    for (const MeasuredTraverse& t : generated.system.traverses) {
        list << t.sheet << "\r\n";
        std::ofstream sheet(folder / t.sheet, std::ios::binary);
        sheet << t.names.front() << "\r\n";
        char line[160];
        for (std::size_t s = 0; s < t.angles.size(); ++s) {
            const DmsAngle& a = t.angles[s];
            std::snprintf(line, sizeof line, "%s %.0f %.0f %.0f\r\n", t.names[s + 1].c_str(),
                          a.degrees, a.minutes, a.seconds);
            sheet << line;
            if (s < t.lengths.size()) {
                std::snprintf(line, sizeof line, "%.3f\r\n", t.lengths[s]);
                sheet << line;
            }
        }
        sheet << t.names.back() << "\r\n";
    }
}

}  // namespace vemra::bench
