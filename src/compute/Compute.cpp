#include "compute/Compute.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "catalog/CatalogDisplay.h"
#include "catalog/ControlPoint.h"
#include "catalog/FindControlPoint.h"
#include "compute/CoordinateFile.h"
#include "compute/Listing.h"
#include "compute/TraverseSheet.h"
#include "files/FileSystem.h"
#include "geometry/Traverse.h"
#include "geometry/TraversePass.h"
#include "numbers/TypedNumber.h"
#include "sheet/SheetFormat.h"
#include "sheet/SheetNormalisation.h"
#include "sketch/SketchSvg.h"
#include "text/Text.h"
#include "textio/FileLines.h"
#include "textio/InputFile.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {
namespace {

constexpr std::string_view kNoListing = "В каталоге нет файла  Thlst.txt";
// The normalised files are UTF-8 whatever the system's code page.
constexpr std::string_view kUtf8 = "UTF-8";

enum class Pass { Angular, Correction, Adjustment };

// The three tolerance fields, converted with the regional separators; the
// listing prints them at extended precision, the checks compare in double
// so that a misclosure equal to its typed tolerance passes.
struct Tolerances {
    long double angleSeconds = 0.0L;  // per measured angle
    long double absolute = 0.0L;      // metres
    long double relative = 0.0L;      // denominator, printed only
};

Tolerances ReadTolerances(const Window& window) {
    const NumberSeparators separators = window.Separators();
    Tolerances t;
    t.angleSeconds = NumberFromEdit(window.Text(ControlId::Edit24), separators);
    t.absolute = NumberFromEdit(window.Text(ControlId::Edit26), separators);
    t.relative = NumberFromEdit(window.Text(ControlId::Edit25), separators);
    return t;
}

listing::ControlPointLine LineOf(const ControlPoint& point) {
    return {point.name, point.x, point.y, point.h};
}

GridPoint PositionOf(const ControlPoint& point) {
    return {point.x, point.y};
}

// The misclosures of the correction pass as the sketch's legend shows them.
SketchMisclosures SketchMisclosuresOf(const listing::Summary& summary, double absolute) {
    return {summary.angularMisclosure,
            summary.angularTolerance,
            summary.linearMisclosure.x,
            summary.linearMisclosure.y,
            absolute,
            summary.truncatedMisclosure,
            static_cast<double>(summary.toleranceAbsolute),
            summary.perimeter,
            static_cast<double>(summary.toleranceRelative)};
}

// One run of the compute command: the state that its three passes hand on.
class TraverseComputation {
  public:
    TraverseComputation(Window& window, FileSystem& files)
        : window_(window),
          files_(files),
          sheet_(files),
          listing_(files, std::string(kListingFile)),
          coordinates_(files, std::string(kCoordinateFile)) {}

    void Run() {
        NormaliseInputs();
        if (!InputFilesPresent() || !InputFilesUtf8()) {
            return;
        }
        window_.ClearLines(ControlId::Memo3);
        if (!RunPass(Pass::Angular)) {
            return;
        }
        HandOver();
        if (!RunPass(Pass::Correction)) {
            return;
        }
        HandOver();
        if (!RunPass(Pass::Adjustment)) {
            return;
        }
        Complete();
    }

  private:
    // Both input files into their normalised layouts; the sheet
    // normalisation also sets the point count the pass starts from.
    void NormaliseInputs() {
        window_.Press(ControlId::Button7);
        window_.Press(ControlId::Button8);
    }

    bool InputFilesPresent() {
        if (!FileExists(files_, kCatalogFile)) {
            window_.ShowInformation(BoxRole::Refusal, kNoCatalogMessage);
            return false;
        }
        if (!FileExists(files_, kSheetFile)) {
            window_.ShowInformation(BoxRole::Refusal, kNoSheetMessage);
            return false;
        }
        return true;
    }

    // A normalisation that could not read its file (neither UTF-8 nor the
    // system's code page) refused it and left it as it was; the computation
    // ends with that refusal, as it ends with its own for a missing file.
    // Judged as UTF-8, such a file gets the very refusal its normalisation
    // gave: a file in the code page alone is refused only when the code page
    // is UTF-8, and a file of two encodings whatever the code page.
    bool InputFilesUtf8() {
        for (const std::string_view file : {kCatalogFile, kSheetFile}) {
            const InputVerdict verdict = JudgeInputFile(files_, file, kUtf8);
            if (verdict.kind != InputVerdict::Kind::Utf8) {
                window_.ShowInformation(BoxRole::Refusal, verdict.message);
                return false;
            }
        }
        return true;
    }

    std::optional<ControlPoint> Find(const std::string& name) {
        std::optional<ControlPoint> point = FindControlPoint(files_, name);
        if (!point) {
            window_.ShowInformation(BoxRole::Refusal, MissingPointMessage(name));
        }
        return point;
    }

    // One pass: the traverse read from the sheet, adjusted by TraversePass,
    // written as one section of the listing.
    bool RunPass(Pass pass);
    PassCorrections CorrectionsOf(Pass pass) const;
    listing::Summary SummaryOf(const PassClosure& closure, double angularTolerance) const;
    std::optional<double> CorrectionSeconds(Pass pass) const;

    // The section of the listing, in the order of its lines.
    void WriteSectionStart(Pass pass, const ControlPoint& first, const ControlPoint& second,
                           const InverseResult& start);
    void WriteStationAndLeg(Pass pass, const SheetStation& station, std::optional<double> height,
                            const PassLeg& leg, double length);
    void WriteSectionEnd(Pass pass, const SheetStation& closingStation, const PassClosure& closure,
                         const ControlPoint& third, const ControlPoint& fourth,
                         const InverseResult& closing);
    void CheckTolerances(Pass pass, const PassClosure& closure, double angularTolerance,
                         double linearTolerance);

    // The listing is shown after every pass; the sheet is read afresh by
    // the next pass, after both files were normalised again.
    void HandOver() {
        listing_.Close();
        ShowListing();
        sheet_.Close();
        listing_.OpenForAppending();
        NormaliseInputs();
    }

    void Complete() {
        listing_.Close();
        window_.SetEnabled(ControlId::Button18, true);
        window_.SetEnabled(ControlId::Button9, true);
        window_.SetEnabled(ControlId::Button6, true);
        ShowListing();
        // Beyond the listing: the exports of the points, and the sketch.
        window_.SetEnabled(ControlId::MenuItem2, true);
        window_.SetEnabled(ControlId::MenuItem3, true);
        window_.SetEnabled(ControlId::MenuItem4, true);
        WriteSketch(files_, sketch_);
        window_.SetEnabled(ControlId::MenuItem1, true);
    }

    void ShowListing() {
        if (FileExists(files_, kListingFile)) {
            window_.SetLinesFromFile(ControlId::Memo3, files_, kListingFile);
        } else {
            window_.ShowInformation(BoxRole::Refusal, kNoListing);
        }
    }

    // A long traverse's new points are not kept for the sketch: their
    // count, the box around them, the first and the last (the track takes
    // them as the pass writes them), and the pass at its start, from which
    // ReplayNewPoints finds them again.
    void StartTrack(const TraversePass& start) {
        trackStart_.emplace(start);
        sketch_.track.emplace().forEach = [this](const std::function<void(double, double)>& take) {
            ReplayNewPoints(take);
        };
    }

    // The adjustment pass again over the sheet, which the computation has
    // just read three times and not changed: the same legs from the same
    // start give the very coordinates written to Vemra.txt.
    void ReplayNewPoints(const std::function<void(double, double)>& take) {
        TraverseSheet sheet(files_);
        sheet.Open();
        sheet.ReadFirstControlName();
        SheetStation station = sheet.ReadStartStation();
        TraversePass traverse = *trackStart_;
        double length = sheet.ReadLegLength();
        for (std::size_t k = 0; k < sketch_.track->count; ++k) {
            const PassLeg leg = traverse.NextLeg(station.angle, length);
            station = sheet.ReadNewPoint();
            take(leg.forward.next.x, leg.forward.next.y);
            length = sheet.ReadLegLength();
        }
        sheet.Close();
    }

    Window& window_;
    FileSystem& files_;
    TraverseSheet sheet_;
    TextFile listing_;
    TextFile coordinates_;

    double angularMisclosure_ = 0.0;      // fb of the first pass, reduced
    double correctionPerAngle_ = 0.0;     // v, degrees; 0 in the first pass
    GridPoint correctionPerMetre_;        // kX, kY of the correction pass
    listing::Summary correctionSummary_;  // printed again by the adjustment section
    TraverseSketch sketch_;               // drawn at completion
    std::optional<TraversePass> trackStart_;
};

bool TraverseComputation::RunPass(Pass pass) {
    if (pass != Pass::Angular && !InputFilesPresent()) {
        return false;
    }
    // The point count serves as the count of legs still to read: raised to
    // the number of legs, counted down to 0 leg by leg.
    const int newPoints = window_.PointCount();
    int legsToRead = newPoints + 1;
    window_.SetPointCount(legsToRead);
    const int angleCount = newPoints + 2;
    if (pass != Pass::Angular) {
        correctionPerAngle_ = CorrectionPerAngle(angularMisclosure_, angleCount);
    }

    // Control points 1 and 2 orient the traverse.
    sheet_.Open();
    const std::optional<ControlPoint> first = Find(sheet_.ReadFirstControlName());
    if (!first) {
        return false;
    }
    SheetStation station = sheet_.ReadStartStation();
    const std::optional<ControlPoint> second = Find(station.name);
    if (!second) {
        return false;
    }
    const InverseResult start = InverseProblem(first->x, first->y, second->x, second->y);
    WriteSectionStart(pass, *first, *second, start);

    // The legs from control point 2 towards control point 3.
    TraversePass traverse(PositionOf(*second), start.direction, CorrectionsOf(pass));
    const bool tracked = static_cast<std::size_t>(std::max(newPoints, 0)) > kNamedPointLimit;
    if (pass == Pass::Adjustment) {
        sketch_.newPoints.clear();
        sketch_.track.reset();
        if (tracked) {
            StartTrack(traverse);
        } else {
            sketch_.newPoints.reserve(static_cast<std::size_t>(std::max(newPoints, 0)));
        }
    }
    std::optional<double> height = second->h;
    double length = sheet_.ReadLegLength();
    for (bool firstLeg = true;; firstLeg = false) {
        const PassLeg leg = traverse.NextLeg(station.angle, length);
        WriteStationAndLeg(pass, station, height, leg, length);
        --legsToRead;
        window_.SetPointCount(legsToRead);
        if (pass == Pass::Adjustment && firstLeg) {
            coordinates_.OpenForWriting();
            coordinates::WriteCountLine(coordinates_, angleCount - 2);
        }
        if (legsToRead == 0) {
            break;
        }
        station = sheet_.ReadNewPoint();
        if (pass == Pass::Adjustment) {
            coordinates::WriteRecord(coordinates_, station.name, leg.forward.next);
            if (tracked) {
                sketch_.track->Take(leg.forward.next.x, leg.forward.next.y);
            } else {
                sketch_.newPoints.push_back(
                    {Trim(station.name), leg.forward.next.x, leg.forward.next.y});
            }
        }
        length = sheet_.ReadLegLength();
        height.reset();
    }
    if (pass == Pass::Adjustment) {
        coordinates_.Close();
    }

    // The closing station, control point 3, and its orientation on 4.
    const SheetStation closingStation = sheet_.ReadClosingStation();
    const std::string fourthName = sheet_.ReadLastControlName();
    const std::optional<ControlPoint> third = Find(closingStation.name);
    if (!third) {
        return false;
    }
    const std::optional<ControlPoint> fourth = Find(fourthName);
    if (!fourth) {
        return false;
    }
    if (pass == Pass::Adjustment) {
        sketch_.control = {*first, *second, *third, *fourth};
    }
    const Tolerances tolerances = ReadTolerances(window_);
    const double angularTolerance =
        AngularTolerance(static_cast<double>(tolerances.angleSeconds), angleCount);
    const InverseResult closing = InverseProblem(third->x, third->y, fourth->x, fourth->y);
    const PassClosure closure = traverse.Close(
        closingStation.angle, {PositionOf(*second), PositionOf(*third), closing.direction});
    if (pass == Pass::Angular) {
        angularMisclosure_ = closure.angularMisclosure;
    }
    WriteSectionEnd(pass, closingStation, closure, *third, *fourth, closing);

    listing::Summary summary;
    if (pass == Pass::Adjustment) {
        // The adjustment section repeats the misclosures of the correction
        // pass; the adjusted traverse itself closes.
        summary = correctionSummary_;
    } else {
        summary = SummaryOf(closure, angularTolerance);
    }
    summary.toleranceSeconds = tolerances.angleSeconds;
    summary.toleranceAbsolute = tolerances.absolute;
    summary.toleranceRelative = tolerances.relative;
    listing::WriteSummary(listing_, summary);
    if (pass == Pass::Correction) {
        correctionSummary_ = summary;
        sketch_.misclosures = SketchMisclosuresOf(summary, closure.absoluteMisclosure);
        correctionPerMetre_ = closure.correctionPerMetre;
    }
    CheckTolerances(pass, closure, angularTolerance, static_cast<double>(tolerances.absolute));
    return true;
}

PassCorrections TraverseComputation::CorrectionsOf(Pass pass) const {
    PassCorrections corrections;
    corrections.perAngle = correctionPerAngle_;
    if (pass == Pass::Adjustment) {
        corrections.perMetre = correctionPerMetre_;
    }
    return corrections;
}

listing::Summary TraverseComputation::SummaryOf(const PassClosure& closure,
                                                double angularTolerance) const {
    listing::Summary summary;
    summary.angularMisclosure = angularMisclosure_;
    summary.perimeter = closure.perimeter;
    summary.computedSums = closure.computedSums;
    summary.angularTolerance = angularTolerance;
    summary.givenSums = closure.givenSums;
    summary.linearMisclosure = closure.linearMisclosure;
    summary.truncatedMisclosure = closure.truncatedMisclosure;
    return summary;
}

std::optional<double> TraverseComputation::CorrectionSeconds(Pass pass) const {
    if (pass == Pass::Angular) {
        return std::nullopt;
    }
    return 3600.0 * correctionPerAngle_;
}

void TraverseComputation::WriteStationAndLeg(Pass pass, const SheetStation& station,
                                             std::optional<double> height, const PassLeg& leg,
                                             double length) {
    std::optional<GridPoint> incrementCorrection;
    if (pass == Pass::Adjustment) {
        incrementCorrection = leg.incrementCorrection;
    }
    listing::WriteStation(listing_, {station.name, station.angle, CorrectionSeconds(pass),
                                     incrementCorrection, leg.station, height, false});
    listing::WriteLeg(listing_, leg.forward.direction, length, {leg.forward.dx, leg.forward.dy});
}

void TraverseComputation::WriteSectionEnd(Pass pass, const SheetStation& closingStation,
                                          const PassClosure& closure, const ControlPoint& third,
                                          const ControlPoint& fourth,
                                          const InverseResult& closing) {
    listing::WriteStation(
        listing_, {closingStation.name, closingStation.angle, CorrectionSeconds(pass), std::nullopt,
                   closure.computedEnd, std::nullopt, true});
    listing::WriteDirection(listing_, closure.computedClosingDirection, std::nullopt);
    listing::WriteSeparator(listing_);
    listing::WriteControlPoint(listing_, LineOf(third));
    listing::WriteDirection(listing_, closing.direction, closing.distance);
    listing::WriteControlPoint(listing_, LineOf(fourth));
    listing::WriteSeparator(listing_);
}

// Both passes after the first check the fb of the first pass; the lines
// are checked with this pass's f(abs), which after the adjustment is the
// closing residual. A failed check is reported and the computation goes on.
void TraverseComputation::CheckTolerances(Pass pass, const PassClosure& closure,
                                          double angularTolerance, double linearTolerance) {
    if (std::abs(angularMisclosure_) > angularTolerance) {
        listing::WriteVerdict(listing_, listing::kAnglesOutOfTolerance);
        window_.ShowInformation(BoxRole::Verdict, listing::kAnglesOutOfTolerance);
    }
    if (closure.absoluteMisclosure > linearTolerance) {
        if (pass == Pass::Correction) {
            listing::WriteLinesVerdictWithHint(listing_, closure.misclosureDirection);
        } else {
            listing::WriteVerdict(listing_, listing::kLinesOutOfTolerance);
        }
        window_.ShowInformation(BoxRole::Verdict, listing::kLinesOutOfTolerance);
    }
}

void TraverseComputation::WriteSectionStart(Pass pass, const ControlPoint& first,
                                            const ControlPoint& second,
                                            const InverseResult& start) {
    switch (pass) {
        case Pass::Angular:
            window_.ClearLines(ControlId::Memo3);
            listing_.OpenForWriting();
            listing::WriteSectionHead(listing_, listing::kAngularTitle,
                                      listing::kAngularTitleWidth);
            break;
        case Pass::Correction:
            listing_.EndLine();
            listing_.EndLine();
            listing::WriteSectionHead(listing_, listing::kCorrectionTitle,
                                      listing::kCorrectionTitleWidth);
            break;
        case Pass::Adjustment:
            listing_.EndLine();
            listing_.EndLine();
            listing::WriteSectionHead(listing_, listing::kAdjustmentTitle,
                                      listing::kAdjustmentTitleWidth);
            break;
    }
    listing::WriteControlPoint(listing_, LineOf(first));
    listing::WriteDirection(listing_, start.direction, start.distance);
    listing::WriteControlPoint(listing_, LineOf(second));
    listing::WriteSeparator(listing_);
}

}  // namespace

std::string MissingPointMessage(std::string_view name) {
    return "Пункт с именем :\"" + std::string(name) + "\" в каталоге не найден !!!";
}

void Button3Click(Window& window, FileSystem& files) {
    TraverseComputation(window, files).Run();
}

void RegisterComputeCommands(Dispatcher& dispatcher, Window& window, FileSystem& files) {
    dispatcher.Bind(ControlId::Button3, [&window, &files] { Button3Click(window, files); });
}

}  // namespace vemra
