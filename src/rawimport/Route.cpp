#include "rawimport/Route.h"

#include <algorithm>
#include <cmath>

#include "fieldbook/FieldBookUnits.h"
#include "text/Text.h"

namespace vemra::rawimport {
namespace {

using fieldbook::RawReading;

std::string LineText(std::size_t line) {
    return "строка " + CountAsText(static_cast<long long>(line));
}

std::string StationText(const SetupMeans& setup) {
    return "Станция " + setup.setup->station + " (" + LineText(setup.setup->line) + ")";
}

bool HasDirection(const TargetMeans* target) {
    return target != nullptr && target->direction.has_value();
}

// A target the route needs: a direction to it, from its pairs or, read on
// one face only, from that face (the listing warns of it). A face left over
// beside the pairs, a set more than the first target's, are not needed.
const TargetMeans& RequireTarget(const SetupMeans& setup, const std::string& name,
                                 const char* which) {
    const TargetMeans* target = setup.Find(name);
    if (!HasDirection(target)) {
        throw ReductionError(setup.setup->line,
                             StationText(setup) + ": нет наблюдений " + which + " точки " + name);
    }
    return *target;
}

// The setup for station `index` of a named route: on that station, with
// both neighbours observed; one not used yet where there is one.
const SetupMeans& ChooseSetup(const std::vector<SetupMeans>& setups,
                              const std::vector<std::string>& points, std::size_t index,
                              std::vector<bool>& used) {
    const std::string& station = points[index];
    const SetupMeans* firstOn = nullptr;
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < setups.size(); ++i) {
        if (setups[i].setup->station != station) {
            continue;
        }
        if (firstOn == nullptr) {
            firstOn = &setups[i];
        }
        if (HasDirection(setups[i].Find(points[index - 1])) &&
            HasDirection(setups[i].Find(points[index + 1]))) {
            if (!used[i]) {
                chosen = i;
                break;
            }
            if (!chosen) {
                chosen = i;
            }
        }
    }
    if (firstOn == nullptr) {
        throw ReductionError(
            0,
            "Пункт " + station + " из порядка хода не был станцией: в файле нет измерений на нём");
    }
    if (!chosen) {
        // No setup has both: the first setup on the station names what it lacks.
        (void)RequireTarget(*firstOn, points[index - 1], "задней");
        (void)RequireTarget(*firstOn, points[index + 1], "передней");
    }
    used[*chosen] = true;
    return setups[*chosen];
}

// Every name of the route is a point of the file, and every station of it
// was set up on: checked before any setup, so that a mistyped name is told
// as such.
void RequireObserved(const std::vector<SetupMeans>& setups,
                     const std::vector<std::string>& points) {
    const auto isStation = [&setups](const std::string& name) {
        return std::ranges::any_of(
            setups, [&name](const SetupMeans& setup) { return setup.setup->station == name; });
    };
    const auto isTarget = [&setups](const std::string& name) {
        return std::ranges::any_of(
            setups, [&name](const SetupMeans& setup) { return setup.Find(name) != nullptr; });
    };
    for (const std::string& name : points) {
        if (!isStation(name) && !isTarget(name)) {
            throw ReductionError(0, "Пункт " + name + " из порядка хода в файле не наблюдался");
        }
    }
    for (std::size_t index = 1; index + 1 < points.size(); ++index) {
        if (!isStation(points[index])) {
            throw ReductionError(0, "Пункт " + points[index] +
                                        " из порядка хода не был станцией: в файле нет измерений "
                                        "на нём");
        }
    }
}

// The leg between two stations, and into `length` the length the sheet takes.
RouteLeg MakeLeg(const RouteStation& from, const RouteStation& to, const Tolerances& tolerances,
                 double& length) {
    RouteLeg leg;
    leg.from = from.name;
    leg.to = to.name;
    leg.forward = from.forward->horizontalDistance;
    leg.back = to.back->horizontalDistance;
    if (leg.forward && leg.back) {
        length = (*leg.forward + *leg.back) / 2;
        leg.relativeDifference = std::abs(*leg.forward - *leg.back) / length;
        // Equal passes: the difference may be the length over N exactly.
        leg.passes = std::abs(*leg.forward - *leg.back) * tolerances.lengthDenominator <= length;
    } else if (leg.forward || leg.back) {
        length = leg.forward ? *leg.forward : *leg.back;
    } else {
        throw ReductionError(from.setup->setup->line,
                             "Линия " + from.name + " - " + to.name +
                                 ": длина не измерена ни на станции " + from.name + " (" +
                                 LineText(from.setup->setup->line) + "), ни на станции " + to.name +
                                 " (" + LineText(to.setup->setup->line) + ")");
    }
    return leg;
}

}  // namespace

std::vector<std::string> RouteTargets(const SetupMeans& setup) {
    std::vector<std::string> names;
    for (const TargetMeans& target : setup.targets) {
        const bool hasDirection =
            !target.pairs.empty() || std::ranges::any_of(target.unpaired, [](const RawReading* r) {
                return r->direction.has_value();
            });
        if (hasDirection && !target.sideShot) {
            names.push_back(target.target);
        }
    }
    return names;
}

std::vector<std::string> PairedTargets(const SetupMeans& setup) {
    std::vector<std::string> names;
    for (const TargetMeans& target : setup.targets) {
        if (!target.pairs.empty() && !target.sideShot) {
            names.push_back(target.target);
        }
    }
    return names;
}

std::optional<std::vector<std::string>> AutomaticRoute(const std::vector<SetupMeans>& setups) {
    const std::size_t count = setups.size();
    if (count < 2) {
        return std::nullopt;
    }
    std::vector<std::string> points;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::string> targets = RouteTargets(setups[i]);
        if (targets.size() != 2) {
            // Detail points read on face I among the traverse's sights,
            // which have both faces: the sights are the paired targets.
            targets = PairedTargets(setups[i]);
        }
        if (targets.size() != 2) {
            return std::nullopt;
        }
        const auto observes = [&targets](const std::string& name) {
            return std::ranges::find(targets, name) != targets.end();
        };
        const auto other = [&targets](const std::string& name) {
            return targets[0] == name ? targets[1] : targets[0];
        };
        const std::string* previous = i > 0 ? &setups[i - 1].setup->station : nullptr;
        const std::string* next = i + 1 < count ? &setups[i + 1].setup->station : nullptr;
        if ((previous && !observes(*previous)) || (next && !observes(*next))) {
            return std::nullopt;
        }
        if (previous && next && *previous == *next) {
            return std::nullopt;  // both sights to one point: no traverse angle
        }
        if (i == 0) {
            const std::string first = other(*next);
            const auto& backsight = setups[0].setup->backsight;
            if (backsight && *backsight != first) {
                return std::nullopt;
            }
            points.push_back(first);
        }
        points.push_back(setups[i].setup->station);
        if (i + 1 == count) {
            points.push_back(other(*previous));
        }
    }
    return points;
}

RawTraverse BuildTraverse(const std::vector<SetupMeans>& setups,
                          const std::vector<std::string>& points, bool automatic,
                          const Tolerances& tolerances) {
    if (points.size() < 4) {
        throw ReductionError(0,
                             "В порядке хода нужно не меньше четырёх пунктов: исходный 1-й, "
                             "две станции (исходные 2-й и 3-й) и исходный 4-й");
    }
    RequireObserved(setups, points);
    RawTraverse traverse;
    traverse.measured.names = points;
    traverse.automatic = automatic;
    std::vector<bool> used(setups.size(), false);
    for (std::size_t index = 1; index + 1 < points.size(); ++index) {
        const SetupMeans& setup =
            automatic ? setups[index - 1] : ChooseSetup(setups, points, index, used);
        RouteStation station;
        station.name = points[index];
        station.setup = &setup;
        station.back = &RequireTarget(setup, points[index - 1], "задней");
        station.forward = &RequireTarget(setup, points[index + 1], "передней");
        traverse.measured.angles.push_back(
            {fieldbook::CircleReading(*station.forward->direction - *station.back->direction), 0.0,
             0.0});
        traverse.stations.push_back(station);
    }
    for (std::size_t i = 0; i + 1 < traverse.stations.size(); ++i) {
        double length = 0.0;
        traverse.legs.push_back(
            MakeLeg(traverse.stations[i], traverse.stations[i + 1], tolerances, length));
        traverse.measured.lengths.push_back(length);
    }
    return traverse;
}

std::optional<std::vector<std::string>> ParseRoute(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string name = Trim(text.substr(start, comma - start));
        if (name.empty()) {
            return std::nullopt;
        }
        names.push_back(name);
        if (comma == std::string_view::npos) {
            return names;
        }
        start = comma + 1;
    }
}

}  // namespace vemra::rawimport
