#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "detail/DetailBook.h"
#include "geometry/Sight.h"
#include "geometry/Traverse.h"

namespace vemra::survey {

// A point whose position is known: a station of the survey or a point it is
// oriented on. A point without a height gives its shots no height.
struct KnownPoint {
    GridPoint position;
    std::optional<double> height;
};

// The known points by name, as the caller gathers them (the latest results,
// then the catalog): the first given under a name is kept. Names are taken
// without the blanks that pad them in their fields.
class KnownPoints {
  public:
    void Add(std::string_view name, KnownPoint point);
    const KnownPoint* Find(std::string_view name) const;

  private:
    std::unordered_map<std::string, KnownPoint> points_;
};

// The settings of the computation.
struct DetailOptions {
    double refraction = kDefaultRefraction;  // k of (1 - k) d^2 / 2R
    double orientationTolerance = 60.0;      // seconds: a sight's deviation from the mean
    double repeatTolerance = 0.10;           // metres: two positions of one point, in plan
    double longestSight = 300.0;             // metres: the horizontal distance of a shot
};

// An orientation sight as computed: the bearing to the known point, the
// orientation it gives (bearing less circle reading, [0, 360)) and its
// deviation from the station's mean.
struct SightResult {
    BookSight sight;
    double distance = 0.0;     // metres, from the coordinates
    double bearing = 0.0;      // decimal degrees
    double orientation = 0.0;  // decimal degrees
    double deviation = 0.0;    // seconds, this sight's orientation less the mean
    bool flagged = false;      // |deviation| over the tolerance
};

struct StationResult {
    BookStation station;
    KnownPoint point;
    double orientation = 0.0;  // the mean over the sights, [0, 360)
    std::vector<SightResult> sights;
};

// The earlier position of a point measured again, and the difference of
// this position from it.
struct RepeatResult {
    double dx = 0.0, dy = 0.0;
    std::optional<double> dh;
    double plan = 0.0;  // sqrt(dx^2 + dy^2)
    bool flagged = false;
};

struct ShotResult {
    const BookShot* shot = nullptr;  // good while the sink runs
    double zenith = 0.0;             // decimal degrees
    ReducedSight reduced;            // d and h
    double bearing = 0.0;
    GridPoint position;
    std::optional<double> height;  // none when the station has none
    bool tooLong = false;          // d over the longest sight
};

// What receives the computation as the book is read.
class SurveySink {
  public:
    virtual ~SurveySink() = default;
    // A station with its orientation, once all its sights are in: before
    // its first shot, or at the next station or the end of the book.
    virtual void Station(const StationResult& station) = 0;
    virtual void Shot(const ShotResult& shot) = 0;
};

// The polar computation of the side shots as a sink of the book: each
// station looked up, oriented on its sights, each shot reduced (Sight.h)
// and carried from the station (LegEnd). A station or an orientation point
// the lookup does not know, or a sight on the station itself, is refused
// with LineRefused at its line.
class PolarComputation final : public BookSink {
  public:
    PolarComputation(const KnownPoints& known, const DetailOptions& options, SurveySink& sink)
        : known_(known), options_(options), sink_(sink) {}
    void Station(const BookStation& station) override;
    void Sight(const BookSight& sight) override;
    void Shot(const BookShot& shot) override;
    // Hands on the last station when no shot followed its sights.
    void End();

  private:
    void Orient();

    const KnownPoints& known_;
    const DetailOptions& options_;
    SurveySink& sink_;
    std::optional<StationResult> station_;
    bool oriented_ = false;
};

// Every detail point once, by name, with the sum of its positions: the
// compact index of the check of points measured from two stations (or more).
// A name is at most kBookNameBytes bytes, so it is kept as one 64-bit word;
// the entries stand in one array and a table of their places finds them
// (open addressing, at most half full): about 80 bytes a point.
class PointIndex {
  public:
    struct Entry {
        std::uint64_t name = 0;
        GridPoint first;
        double firstHeight = 0.0;
        double sumX = 0.0, sumY = 0.0, sumH = 0.0;
        std::uint32_t count = 0;
        std::uint32_t heights : 31 = 0;  // positions with a height
        std::uint32_t written : 1 = 0;   // by the files' pass
        bool firstHasHeight = false;
    };
    // The entry of `name` (at most kBookNameBytes bytes), made at its first
    // position.
    Entry& Add(std::string_view name, GridPoint position, std::optional<double> height);
    Entry* Find(std::string_view name);
    std::size_t Count() const { return entries_.size(); }
    // The mean of the positions.
    static GridPoint Mean(const Entry& entry);
    static std::optional<double> MeanHeight(const Entry& entry);
    static std::optional<double> FirstHeight(const Entry& entry);

  private:
    static std::uint64_t Key(std::string_view name);
    // The slot of `key`: its entry's, or the empty one where it would go.
    std::size_t Slot(std::uint64_t key) const;
    void Grow();

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // 0 empty, else the entry's index + 1
};

// The difference of a later position from the point's first, judged by the
// tolerance.
RepeatResult RepeatOf(const PointIndex::Entry& entry, GridPoint position,
                      std::optional<double> height, double tolerance);

}  // namespace vemra::survey
