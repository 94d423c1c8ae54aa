#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "catalog/ControlPoint.h"
#include "compute/Listing.h"
#include "compute/TraverseSheet.h"
#include "geometry/Traverse.h"
#include "geometry/TraversePass.h"
#include "sketch/TraverseSketch.h"
#include "textio/TextFile.h"

namespace vemra {

class FileSystem;

// Where a pass of the computation writes the traverse as it reads it, leg by
// leg. Every pass prints its stations and legs in its section of the listing;
// the adjustment pass, whose coordinates are the final ones, also writes the
// coordinate file and gathers the new points of the sketch. The pass calls,
// in this order: WriteLeg for control point 2, StartNewPoints, then for each
// new point WriteNewPoint and WriteLeg, EndNewPoints, and EndTraverse once
// control points 3 and 4 are found.
class PassOutput {
  public:
    virtual ~PassOutput() = default;

    // A station, its angle and the leg leaving it; the height is printed at
    // control point 2 only.
    virtual void WriteLeg(const SheetStation& station, std::optional<double> height,
                          const PassLeg& leg, double length) = 0;
    // After the first leg: `count` new points follow.
    virtual void StartNewPoints(int /*count*/) {}
    // The new point at the far end of the leg written last.
    virtual void WriteNewPoint(std::string_view /*nameField*/, GridPoint /*position*/) {}
    virtual void EndNewPoints() {}
    // Control points 1 to 4, as the catalog gave them.
    virtual void EndTraverse(const std::array<ControlPoint, 4>& /*control*/) {}
};

// The first two passes: the listing only, with the correction per angle
// (seconds) from the correction pass on.
class ListingOutput : public PassOutput {
  public:
    ListingOutput(listing::SectionWriter& listing, std::optional<double> correctionSeconds)
        : listing_(listing), correctionSeconds_(correctionSeconds) {}

    void WriteLeg(const SheetStation& station, std::optional<double> height, const PassLeg& leg,
                  double length) override;

  protected:
    void WriteStationAndLeg(const SheetStation& station, std::optional<double> height,
                            const PassLeg& leg, double length,
                            std::optional<GridPoint> incrementCorrection);

  private:
    listing::SectionWriter& listing_;
    std::optional<double> correctionSeconds_;
};

// The adjustment pass: the listing with the corrections of the increments,
// the coordinate file "Vemra.txt" (each new point with its height from
// `heights`, in traverse order, or 0 when it is empty), and the sketch's new
// points. A traverse of
// more new points than the sketch names keeps none of them: the sketch's
// track counts and boxes them, and finds them again by the adjustment pass
// over the sheet from `start`, the pass as it stood at control point 2.
class AdjustmentOutput : public ListingOutput {
  public:
    AdjustmentOutput(listing::SectionWriter& listing, double correctionSeconds,
                     TextFile& coordinates, TraverseSketch& sketch, FileSystem& files,
                     const TraversePass& start, int newPoints, const std::vector<double>& heights);

    void WriteLeg(const SheetStation& station, std::optional<double> height, const PassLeg& leg,
                  double length) override;
    void StartNewPoints(int count) override;
    void WriteNewPoint(std::string_view nameField, GridPoint position) override;
    void EndNewPoints() override;
    void EndTraverse(const std::array<ControlPoint, 4>& control) override;

  private:
    TextFile& coordinates_;
    TraverseSketch& sketch_;
    const std::vector<double>& heights_;
    std::size_t written_ = 0;  // records of the coordinate file
};

}  // namespace vemra
