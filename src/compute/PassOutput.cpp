#include "compute/PassOutput.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

#include "compute/CoordinateFile.h"
#include "sketch/SketchSvg.h"
#include "text/Text.h"

namespace vemra {
namespace {

// The adjustment pass again over the sheet, which the computation has read
// three times and not changed: the same legs from the same start give the
// very coordinates written to "Vemra.txt". The sketch is drawn only once
// the computation has completed, when the pass has read all `count` points.
void ReplayNewPoints(FileSystem& files, TraversePass traverse, std::size_t count,
                     const std::function<void(double, double)>& take) {
    TraverseSheet sheet(files);
    sheet.Open();
    sheet.ReadFirstControlName();
    SheetStation station = sheet.ReadStartStation();
    double length = sheet.ReadLegLength();
    for (std::size_t k = 0; k < count; ++k) {
        const PassLeg leg = traverse.NextLeg(station.angle, length);
        station = sheet.ReadNewPoint();
        take(leg.forward.next.x, leg.forward.next.y);
        length = sheet.ReadLegLength();
    }
    sheet.Close();
}

}  // namespace

void ListingOutput::WriteLeg(const SheetStation& station, std::optional<double> height,
                             const PassLeg& leg, double length) {
    WriteStationAndLeg(station, height, leg, length, std::nullopt);
}

void ListingOutput::WriteStationAndLeg(const SheetStation& station, std::optional<double> height,
                                       const PassLeg& leg, double length,
                                       std::optional<GridPoint> incrementCorrection) {
    listing_.WriteLeg({station.name, station.angle, correctionSeconds_, incrementCorrection,
                       leg.station, height, false},
                      leg, length);
}

AdjustmentOutput::AdjustmentOutput(listing::SectionWriter& listing, double correctionSeconds,
                                   TextFile& coordinates, TraverseSketch& sketch, FileSystem& files,
                                   const TraversePass& start, int newPoints,
                                   const std::vector<double>& heights)
    : ListingOutput(listing, correctionSeconds),
      coordinates_(coordinates),
      sketch_(sketch),
      heights_(heights) {
    const auto count = static_cast<std::size_t>(std::max(newPoints, 0));
    sketch_.newPoints.clear();
    sketch_.track.reset();
    if (count > kNamedPointLimit) {
        sketch_.track.emplace().forEach = [&files, start,
                                           count](const std::function<void(double, double)>& take) {
            ReplayNewPoints(files, start, count, take);
        };
    } else {
        sketch_.newPoints.reserve(count);
    }
}

void AdjustmentOutput::WriteLeg(const SheetStation& station, std::optional<double> height,
                                const PassLeg& leg, double length) {
    WriteStationAndLeg(station, height, leg, length, leg.incrementCorrection);
}

void AdjustmentOutput::StartNewPoints(int count) {
    coordinates_.OpenForWriting();
    coordinates::WriteCountLine(coordinates_, count);
}

void AdjustmentOutput::WriteNewPoint(std::string_view nameField, GridPoint position) {
    const double height = written_ < heights_.size() ? heights_[written_] : 0.0;
    ++written_;
    coordinates::WriteRecord(coordinates_, nameField, position, height);
    if (sketch_.track) {
        sketch_.track->Take(position.x, position.y);
    } else {
        sketch_.newPoints.push_back({Trim(nameField), position.x, position.y});
    }
}

void AdjustmentOutput::EndNewPoints() {
    coordinates_.Close();
}

void AdjustmentOutput::EndTraverse(const std::array<ControlPoint, 4>& control) {
    sketch_.control = control;
}

}  // namespace vemra
