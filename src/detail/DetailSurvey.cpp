#include "detail/DetailSurvey.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "errors/LineRefusal.h"
#include "geometry/Circle.h"
#include "text/DisplayName.h"
#include "text/Text.h"

namespace vemra::survey {
namespace {

constexpr double kSecondsPerDegree = 3600.0;

const KnownPoint& Known(const KnownPoints& known, std::string_view name, std::size_t line,
                        std::string_view role) {
    const KnownPoint* point = known.Find(name);
    if (point == nullptr) {
        throw LineRefused(line, std::string(role) + " " + QuotedInMessage(name) +
                                    " нет ни в результатах вычисления, ни в каталоге");
    }
    return *point;
}

}  // namespace

void KnownPoints::Add(std::string_view name, KnownPoint point) {
    points_.try_emplace(std::string(TrimmedView(name)), point);
}

const KnownPoint* KnownPoints::Find(std::string_view name) const {
    const auto found = points_.find(std::string(TrimmedView(name)));
    return found == points_.end() ? nullptr : &found->second;
}

void PolarComputation::Station(const BookStation& station) {
    End();
    station_.emplace();
    station_->station = station;
    station_->point = Known(known_, station.name, station.line, "станции");
    oriented_ = false;
}

void PolarComputation::Sight(const BookSight& sight) {
    const KnownPoint& point = Known(known_, sight.point, sight.line, "точки ориентирования");
    const GridPoint from = station_->point.position;
    const InverseResult inverse =
        InverseProblem(from.x, from.y, point.position.x, point.position.y);
    if (inverse.distance == 0.0) {
        throw LineRefused(
            sight.line,
            "ориентирование станции " + QuotedInMessage(station_->station.name) + " на саму себя");
    }
    SightResult result;
    result.sight = sight;
    result.distance = inverse.distance;
    result.bearing = inverse.direction;
    result.orientation = CircleReading(inverse.direction - sight.circle);
    station_->sights.push_back(result);
}

// The mean orientation, each sight's taken the short way round from the
// first's, so that 359 59 50 and 0 00 10 average to 0, not to 180.
void PolarComputation::Orient() {
    std::vector<SightResult>& sights = station_->sights;
    const double first = sights.front().orientation;
    double sum = 0.0;
    for (const SightResult& sight : sights) {
        sum += SignedAngle(sight.orientation - first);
    }
    station_->orientation = CircleReading(first + sum / static_cast<double>(sights.size()));
    for (SightResult& sight : sights) {
        sight.deviation =
            SignedAngle(sight.orientation - station_->orientation) * kSecondsPerDegree;
        sight.flagged = std::fabs(sight.deviation) > options_.orientationTolerance;
    }
    oriented_ = true;
    sink_.Station(*station_);
}

void PolarComputation::Shot(const BookShot& shot) {
    if (!oriented_) {
        Orient();
    }
    ShotResult result;
    result.shot = &shot;
    result.zenith = shot.verticalKind == VerticalKind::Zenith
                        ? shot.vertical
                        : ZenithOfVerticalAngle(shot.vertical);
    const double instrument = station_->station.instrumentHeight;
    result.reduced = shot.distanceKind == DistanceKind::Slope
                         ? ReduceSlopeSight(result.zenith, shot.distance, instrument,
                                            shot.targetHeight, options_.refraction)
                         : ReduceHorizontalSight(result.zenith, shot.distance, instrument,
                                                 shot.targetHeight, options_.refraction);
    result.bearing = CircleReading(station_->orientation + shot.circle);
    result.position = LegEnd(station_->point.position, result.bearing, result.reduced.horizontal);
    if (station_->point.height) {
        result.height = *station_->point.height + result.reduced.height;
    }
    result.tooLong = result.reduced.horizontal > options_.longestSight;
    sink_.Shot(result);
}

void PolarComputation::End() {
    if (station_ && !oriented_ && !station_->sights.empty()) {
        Orient();
    }
    station_.reset();
}

std::uint64_t PointIndex::Key(std::string_view name) {
    std::uint64_t key = 0;
    std::memcpy(&key, name.data(), std::min(name.size(), sizeof key));
    return key;
}

std::size_t PointIndex::Slot(std::uint64_t key) const {
    // A multiplicative hash spreads names that differ in one digit.
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20) & mask;
    while (slots_[slot] != 0 && entries_[slots_[slot] - 1].name != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void PointIndex::Grow() {
    slots_.assign(slots_.empty() ? 1024 : 2 * slots_.size(), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        slots_[Slot(entries_[i].name)] = static_cast<std::uint32_t>(i + 1);
    }
}

PointIndex::Entry& PointIndex::Add(std::string_view name, GridPoint position,
                                   std::optional<double> height) {
    if (2 * (entries_.size() + 1) > slots_.size()) {
        Grow();
    }
    const std::uint64_t key = Key(name);
    const std::size_t slot = Slot(key);
    if (slots_[slot] == 0) {
        Entry made;
        made.name = key;
        made.first = position;
        made.firstHeight = height.value_or(0.0);
        made.firstHasHeight = height.has_value();
        entries_.push_back(made);
        slots_[slot] = static_cast<std::uint32_t>(entries_.size());
    }
    Entry& entry = entries_[slots_[slot] - 1];
    entry.sumX += position.x;
    entry.sumY += position.y;
    ++entry.count;
    if (height) {
        entry.sumH += *height;
        ++entry.heights;
    }
    return entry;
}

PointIndex::Entry* PointIndex::Find(std::string_view name) {
    if (slots_.empty()) {
        return nullptr;
    }
    const std::size_t slot = Slot(Key(name));
    return slots_[slot] == 0 ? nullptr : &entries_[slots_[slot] - 1];
}

GridPoint PointIndex::Mean(const Entry& entry) {
    if (entry.count == 1) {
        return entry.first;
    }
    return {entry.sumX / entry.count, entry.sumY / entry.count};
}

std::optional<double> PointIndex::FirstHeight(const Entry& entry) {
    return entry.firstHasHeight ? std::optional<double>(entry.firstHeight) : std::nullopt;
}

std::optional<double> PointIndex::MeanHeight(const Entry& entry) {
    if (entry.heights == 0) {
        return std::nullopt;
    }
    if (entry.count == 1) {
        return FirstHeight(entry);
    }
    return entry.sumH / entry.heights;
}

RepeatResult RepeatOf(const PointIndex::Entry& entry, GridPoint position,
                      std::optional<double> height, double tolerance) {
    RepeatResult repeat;
    repeat.dx = position.x - entry.first.x;
    repeat.dy = position.y - entry.first.y;
    if (height && entry.firstHasHeight) {
        repeat.dh = *height - entry.firstHeight;
    }
    repeat.plan = std::hypot(repeat.dx, repeat.dy);
    repeat.flagged = repeat.plan > tolerance;
    return repeat;
}

}  // namespace vemra::survey
