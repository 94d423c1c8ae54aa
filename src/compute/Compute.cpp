#include "compute/Compute.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "catalog/CatalogDisplay.h"
#include "catalog/CatalogRecords.h"
#include "catalog/ControlPoint.h"
#include "catalog/FindControlPoint.h"
#include "compute/Listing.h"
#include "compute/ListingTolerances.h"
#include "compute/PassOutput.h"
#include "compute/TraverseHeights.h"
#include "compute/TraverseSheet.h"
#include "files/FileSystem.h"
#include "geometry/ThreePasses.h"
#include "geometry/Traverse.h"
#include "geometry/TraversePass.h"
#include "heights/HeightSettings.h"
#include "sheet/SheetFormat.h"
#include "sheet/SheetNormalisation.h"
#include "sketch/SketchSvg.h"
#include "text/DisplayName.h"
#include "textio/FileLines.h"
#include "textio/InputFile.h"
#include "textio/SafeRewrite.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {
namespace {

constexpr std::string_view kNoListing = "В каталоге нет файла  Thlst.txt";
// The normalised files are UTF-8 whatever the system's code page.
constexpr std::string_view kUtf8 = "UTF-8";

// Each pass writes its section of the listing.
using Pass = listing::Section;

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

// Control points 1 and 2, which orient the traverse, as a pass reads them
// first, with the station at control point 2 (its angle starts the legs).
struct PassStart {
    ControlPoint first;
    ControlPoint second;
    SheetStation station;
    InverseResult orientation;  // from control point 1 to 2
};

// The closing station at control point 3, and control point 4, on which it
// is oriented.
struct PassEnd {
    SheetStation station;
    ControlPoint third;
    ControlPoint fourth;
};

// One run of the compute command: the state that its three passes hand on.
class TraverseComputation {
  public:
    TraverseComputation(Window& window, FileSystem& files, std::string_view codePage)
        : window_(window),
          files_(files),
          codePage_(codePage),
          sheet_(files),
          listing_(files, std::string(kListingFile)),
          sections_(listing_),
          coordinates_(files, std::string(kCoordinateFile)) {}

    void Run() {
        if (!HeightSettingsRead()) {
            return;
        }
        NormaliseInputs();
        if (!InputFilesPresent() || !InputFilesUtf8() || !CatalogNormalised()) {
            return;
        }
        // The sketch's new version is begun before the listing is touched,
        // so a sketch that cannot be replaced (a folder of its name, a
        // read-only file) stops the computation while the listing and the
        // coordinate file are as they were. The listing itself is written in
        // place, pass by pass, since the window shows it between the passes.
        sketchFile_.emplace(files_, std::string(kSketchFile), 1 << 16);
        window_.ClearLines(ControlId::Memo3);
        if (!RunPass(Pass::Angular)) {
            return;
        }
        HandOver();
        if (!RunPass(Pass::Correction)) {
            return;
        }
        HandOver();
        if (heights_->Wanted()) {
            heights_->Compute();
        }
        if (!RunPass(Pass::Adjustment)) {
            return;
        }
        Complete();
    }

  private:
    // The method and tolerances of the heights, checked before any file is
    // touched whether or not the folder holds "Thprv.txt": an option the
    // console was given that cannot be taken refuses the computation.
    bool HeightSettingsRead() {
        auto settings = heights::HeightSettingsOf(window_);
        if (const auto* refusal = std::get_if<std::string>(&settings)) {
            window_.ShowInformation(BoxRole::Refusal, *refusal);
            return false;
        }
        heights_.emplace(files_, std::string(codePage_),
                         std::get<heights::HeightSettings>(settings));
        return true;
    }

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

    // A catalog record its normalisation could not read was refused and
    // left the catalog as it was; the search would read it by position, so
    // the computation ends with the same refusal.
    bool CatalogNormalised() {
        if (const auto fault = FirstCatalogFault(files_, kUtf8)) {
            window_.ShowInformation(BoxRole::Refusal, CatalogFaultMessage(*fault));
            return false;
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

    // One pass: the traverse read from the sheet, adjusted by TraversePass
    // leg by leg, written to the pass's outputs; then the section of the
    // listing closes with the misclosures and their verdicts.
    bool RunPass(Pass pass);
    std::optional<PassStart> ReadStart();
    std::optional<PassEnd> ReadEnd();
    std::unique_ptr<PassOutput> OutputOf(Pass pass, const TraversePass& start, int newPoints);
    void ClosePass(Pass pass, const PassStart& start, const PassEnd& end,
                   const TraversePass& traverse, int angleCount);
    std::optional<double> CorrectionSeconds(Pass pass) const;

    // The section of the listing around the legs, in the order of its lines.
    void WriteSectionStart(Pass pass, const PassStart& start);
    void WriteSummary(Pass pass, const PassClosure& closure, const listing::Tolerances& tolerances,
                      double angularTolerance);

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
        WriteSketch(sketchFile_->File(), sketch_);
        sketchFile_->Commit();
        window_.SetEnabled(ControlId::MenuItem1, true);
        heights_->Report(window_);
    }

    void ShowListing() {
        if (FileExists(files_, kListingFile)) {
            window_.SetLinesFromFile(ControlId::Memo3, files_, kListingFile);
        } else {
            window_.ShowInformation(BoxRole::Refusal, kNoListing);
        }
    }

    Window& window_;
    FileSystem& files_;
    std::string_view codePage_;
    TraverseSheet sheet_;
    TextFile listing_;
    listing::SectionWriter sections_;  // writes into listing_, pass by pass
    TextFile coordinates_;

    // What each pass adds to the measurements, from the closures before it:
    // fb of the first pass, v, kX and kY of the correction pass.
    PassSchedule schedule_;
    TraverseSketch sketch_;  // drawn at completion
    std::optional<SafeRewrite> sketchFile_;
    // Fed by the first pass, used by the adjustment pass.
    std::optional<TraverseHeights> heights_;
};

// The legs still to read are counted down to 0; the window paints at each
// leg (Window::KeepPainting).
bool TraverseComputation::RunPass(Pass pass) {
    if (pass != Pass::Angular && !InputFilesPresent()) {
        return false;
    }
    const int newPoints = window_.PointCount();
    int legsToRead = newPoints + 1;
    // The heights need the traverse's stations and legs, read once.
    TraverseHeights* heights = pass == Pass::Angular && heights_->Wanted() ? &*heights_ : nullptr;
    window_.KeepPainting();
    sheet_.Open();
    const std::optional<PassStart> start = ReadStart();
    if (!start) {
        return false;
    }
    WriteSectionStart(pass, *start);
    TraversePass traverse(PositionOf(start->second), start->orientation.direction,
                          schedule_.Corrections());
    const std::unique_ptr<PassOutput> output = OutputOf(pass, traverse, newPoints);

    // The legs from control point 2 towards control point 3.
    SheetStation station = start->station;
    double length = sheet_.ReadLegLength();
    if (heights != nullptr) {
        heights->TakeStart(station.name, start->second.h);
        heights->TakeLeg(length);
    }
    PassLeg leg = traverse.NextLeg(station.angle, length);
    output->WriteLeg(station, start->second.h, leg, length);
    --legsToRead;
    window_.KeepPainting();
    output->StartNewPoints(newPoints);
    while (legsToRead != 0) {
        station = sheet_.ReadNewPoint();
        output->WriteNewPoint(station.name, leg.forward.next);
        length = sheet_.ReadLegLength();
        if (heights != nullptr) {
            heights->TakeNewPoint(station.name);
            heights->TakeLeg(length);
        }
        leg = traverse.NextLeg(station.angle, length);
        output->WriteLeg(station, std::nullopt, leg, length);
        --legsToRead;
        window_.KeepPainting();
    }
    output->EndNewPoints();

    const std::optional<PassEnd> end = ReadEnd();
    if (!end) {
        return false;
    }
    if (heights != nullptr) {
        heights->TakeEnd(end->station.name, end->third.h);
    }
    output->EndTraverse({start->first, start->second, end->third, end->fourth});
    ClosePass(pass, *start, *end, traverse, newPoints + 2);
    return true;
}

std::optional<PassStart> TraverseComputation::ReadStart() {
    const std::optional<ControlPoint> first = Find(sheet_.ReadFirstControlName());
    if (!first) {
        return std::nullopt;
    }
    SheetStation station = sheet_.ReadStartStation();
    const std::optional<ControlPoint> second = Find(station.name);
    if (!second) {
        return std::nullopt;
    }
    return PassStart{*first, *second, std::move(station),
                     InverseProblem(first->x, first->y, second->x, second->y)};
}

std::optional<PassEnd> TraverseComputation::ReadEnd() {
    SheetStation station = sheet_.ReadClosingStation();
    const std::string fourthName = sheet_.ReadLastControlName();
    const std::optional<ControlPoint> third = Find(station.name);
    if (!third) {
        return std::nullopt;
    }
    const std::optional<ControlPoint> fourth = Find(fourthName);
    if (!fourth) {
        return std::nullopt;
    }
    return PassEnd{std::move(station), *third, *fourth};
}

// The first two passes write the listing only; the adjustment pass also the
// coordinate file and the sketch.
std::unique_ptr<PassOutput> TraverseComputation::OutputOf(Pass pass, const TraversePass& start,
                                                          int newPoints) {
    if (pass == Pass::Adjustment) {
        return std::make_unique<AdjustmentOutput>(
            sections_, 3600.0 * schedule_.CorrectionPerAngle(), coordinates_, sketch_, files_,
            start, newPoints, heights_->NewPointHeights());
    }
    return std::make_unique<ListingOutput>(sections_, CorrectionSeconds(pass));
}

// The closing station on control points 3 and 4: the misclosures, the end
// of the section, its summary and the verdicts.
void TraverseComputation::ClosePass(Pass pass, const PassStart& start, const PassEnd& end,
                                    const TraversePass& traverse, int angleCount) {
    const listing::Tolerances tolerances = listing::ReadTolerances(window_);
    const double angularTolerance =
        AngularTolerance(static_cast<double>(tolerances.angleSeconds), angleCount);
    const InverseResult closing =
        InverseProblem(end.third.x, end.third.y, end.fourth.x, end.fourth.y);
    const PassClosure closure = traverse.Close(
        end.station.angle, {PositionOf(start.second), PositionOf(end.third), closing.direction});
    schedule_.Close(closure, angleCount);
    sections_.WriteEnd(
        {end.station.name,
         end.station.angle,
         CorrectionSeconds(pass),
         {LineOf(end.third), LineOf(end.fourth), closing.direction, closing.distance}},
        closure);
    WriteSummary(pass, closure, tolerances, angularTolerance);
    // A failed check is reported and the computation goes on.
    listing::ShowVerdicts(window_, sections_.WriteVerdicts(pass, schedule_.AngularMisclosure(),
                                                           angularTolerance, closure, tolerances));
}

std::optional<double> TraverseComputation::CorrectionSeconds(Pass pass) const {
    if (pass == Pass::Angular) {
        return std::nullopt;
    }
    return 3600.0 * schedule_.CorrectionPerAngle();
}

// The misclosures of the correction pass are also the sketch's (its kX, kY,
// which correct the increments of the adjustment pass, the schedule keeps).
void TraverseComputation::WriteSummary(Pass pass, const PassClosure& closure,
                                       const listing::Tolerances& tolerances,
                                       double angularTolerance) {
    const listing::Summary& summary = sections_.WriteSummary(pass, schedule_.AngularMisclosure(),
                                                             closure, angularTolerance, tolerances);
    if (pass == Pass::Correction) {
        sketch_.misclosures = SketchMisclosuresOf(summary, closure.absoluteMisclosure);
    }
}

void TraverseComputation::WriteSectionStart(Pass pass, const PassStart& start) {
    if (pass == Pass::Angular) {
        window_.ClearLines(ControlId::Memo3);
        listing_.OpenForWriting();
    }
    sections_.WriteHead(pass, {LineOf(start.first), LineOf(start.second),
                               start.orientation.direction, start.orientation.distance});
}

}  // namespace

std::string MissingPointMessage(std::string_view name) {
    return "Пункт с именем :\"" + ShownInMessage(name) + "\" в каталоге не найден !!!";
}

void Button3Click(Window& window, FileSystem& files, std::string_view codePage) {
    TraverseComputation(window, files, codePage).Run();
}

void RegisterComputeCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                             std::string codePage) {
    dispatcher.Bind(ControlId::Button3, [&window, &files, codePage = std::move(codePage)] {
        Button3Click(window, files, codePage);
    });
}

}  // namespace vemra
