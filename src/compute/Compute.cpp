#include "compute/Compute.h"

#include <cmath>
#include <optional>
#include <string>

#include "catalog/CatalogFormat.h"
#include "catalog/ControlPoint.h"
#include "catalog/FindControlPoint.h"
#include "compute/CoordinateFile.h"
#include "compute/Listing.h"
#include "geometry/Dms.h"
#include "geometry/Traverse.h"
#include "sheet/SheetFormat.h"
#include "sketch/SketchSvg.h"
#include "textio/FileLines.h"
#include "textio/FileSystem.h"
#include "textio/InputFile.h"
#include "textio/Text.h"
#include "textio/TextFile.h"
#include "textio/TypedNumber.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {
namespace {

constexpr std::string_view kNoCatalog = "В каталоге нет файла Obcat.txt";
constexpr std::string_view kNoSheet = "В каталоге нет файла Thdat.txt";
constexpr std::string_view kNoListing = "В каталоге нет файла  Thlst.txt";
// The normalised files are UTF-8 whatever the system's code page.
constexpr std::string_view kUtf8 = "UTF-8";

std::string MissingPointMessage(std::string_view name) {
    return "Пункт с именем :\"" + std::string(name) + "\" в каталоге не найден !!!";
}

enum class Pass { Angular, Correction, Adjustment };

// The misclosure of two directions, brought into (-180, 180]: a computed
// closing direction of 359.99 against a given one of 0.01 misses by -0.02
// degrees, not by 359.98.
double ReduceMisclosure(double misclosure) {
    const double reduced = std::remainder(misclosure, 360.0);
    return reduced == -180.0 ? 180.0 : reduced;
}

// f(abs) cut down to whole millimetres, as the relative misclosure uses it.
double TruncateToMillimetres(double distance) {
    return (1000.0 * distance - Frac(1000.0 * distance)) / 1000.0;
}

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

// The angular tolerance in degrees: the tolerance per angle times the square
// root of the number of measured angles.
double AngularTolerance(const Tolerances& tolerances, int angleCount) {
    const double seconds =
        static_cast<double>(tolerances.angleSeconds) * std::sqrt(static_cast<double>(angleCount));
    return seconds / 3600.0;
}

MeasuredAngle ReadAngle(TextFile& sheet) {
    MeasuredAngle angle;
    angle.degrees = sheet.ReadNumber();
    angle.minutes = sheet.ReadNumber();
    angle.seconds = sheet.ReadNumber();
    return angle;
}

double ReadLength(TextFile& sheet) {
    const double length = sheet.ReadNumber();
    sheet.NextLine();
    return length;
}

listing::ControlPointLine LineOf(const ControlPoint& point) {
    return {point.name, point.x, point.y, point.h};
}

GridPoint Difference(GridPoint a, GridPoint b) {
    return {a.x - b.x, a.y - b.y};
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
          sheet_(files, std::string(kSheetFile)),
          listing_(files, std::string(listing::kFileName)),
          coordinates_(files, std::string(coordinates::kFileName)) {}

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
            window_.ShowInformation(BoxRole::Refusal, kNoCatalog);
            return false;
        }
        if (!FileExists(files_, kSheetFile)) {
            window_.ShowInformation(BoxRole::Refusal, kNoSheet);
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

    bool RunPass(Pass pass);
    void WriteSectionStart(Pass pass, const ControlPoint& first, const ControlPoint& second,
                           const InverseResult& start);
    void CheckTolerances(Pass pass, double linearMisclosure, double linearTolerance);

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
        WriteSketch(files_, sketch_);
        window_.SetEnabled(ControlId::MenuItem1, true);
    }

    void ShowListing() {
        if (FileExists(files_, listing::kFileName)) {
            window_.SetLines(ControlId::Memo3, LoadLines(files_, listing::kFileName));
        } else {
            window_.ShowInformation(BoxRole::Refusal, kNoListing);
        }
    }

    Window& window_;
    FileSystem& files_;
    TextFile sheet_;
    TextFile listing_;
    TextFile coordinates_;

    double angularMisclosure_ = 0.0;      // fb of the first pass, reduced
    double correctionPerAngle_ = 0.0;     // v, degrees; 0 in the first pass
    GridPoint correctionPerMetre_;        // kX, kY of the correction pass
    listing::Summary correctionSummary_;  // printed again by the adjustment section
    TraverseSketch sketch_;               // drawn at completion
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
        correctionPerAngle_ = -angularMisclosure_ / angleCount;
    }
    const double v = correctionPerAngle_;

    sheet_.OpenForReading();
    sheet_.SkipByteOrderMark();
    const std::string firstName = Trim(sheet_.ReadName());
    sheet_.NextLine();
    const std::optional<ControlPoint> first = Find(firstName);
    if (!first) {
        return false;
    }
    const std::string secondName = Trim(sheet_.ReadName());
    MeasuredAngle angle = ReadAngle(sheet_);
    sheet_.NextLine();
    const std::optional<ControlPoint> second = Find(secondName);
    if (!second) {
        return false;
    }
    const InverseResult start = InverseProblem(first->x, first->y, second->x, second->y);
    WriteSectionStart(pass, *first, *second, start);

    // Walk the legs from control point 2 towards control point 3.
    std::optional<double> correctionSeconds;
    if (pass != Pass::Angular) {
        correctionSeconds = 3600.0 * v;
    }
    std::string stationName = second->name;
    GridPoint station = PositionOf(*second);
    std::optional<double> height = second->h;
    double previousDirection = start.direction;
    double length = ReadLength(sheet_);
    double perimeter = 0.0;
    ForwardResult leg;
    for (bool firstLeg = true;; firstLeg = false) {
        GridPoint from = station;
        std::optional<GridPoint> incrementCorrection;
        if (pass == Pass::Adjustment) {
            // The linear misclosure shared in proportion to the leg length:
            // the leg starts from the station moved by its correction.
            incrementCorrection =
                GridPoint{length * correctionPerMetre_.x, length * correctionPerMetre_.y};
            from = {length * correctionPerMetre_.x + station.x,
                    length * correctionPerMetre_.y + station.y};
        }
        leg = ForwardProblem(from.x, from.y, 180.0 + previousDirection + v, angle, length);
        listing::WriteStation(listing_, {stationName, angle, correctionSeconds, incrementCorrection,
                                         station, height, false});
        listing::WriteLeg(listing_, leg.direction, length, {leg.dx, leg.dy});
        --legsToRead;
        window_.SetPointCount(legsToRead);
        perimeter += length;
        if (pass == Pass::Adjustment && firstLeg) {
            coordinates_.OpenForWriting();
            coordinates::WriteCountLine(coordinates_, angleCount - 2);
        }
        if (legsToRead == 0) {
            break;
        }
        stationName = sheet_.ReadName();  // a new point keeps its 8-byte name field
        angle = ReadAngle(sheet_);
        sheet_.NextLine();
        if (pass == Pass::Adjustment) {
            coordinates::WriteRecord(coordinates_, stationName, leg.next);
            sketch_.newPoints.push_back({Trim(stationName), leg.next.x, leg.next.y});
        }
        length = ReadLength(sheet_);
        station = leg.next;
        height.reset();
        previousDirection = leg.direction;
    }
    if (pass == Pass::Adjustment) {
        coordinates_.Close();
    }

    // The closing station, control point 3, and its orientation on 4.
    const std::string thirdName = Trim(sheet_.ReadName());
    const MeasuredAngle closingAngle = ReadAngle(sheet_);
    sheet_.NextLine();
    const std::string fourthName = Trim(sheet_.ReadName());
    const std::optional<ControlPoint> third = Find(thirdName);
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
    const double angularTolerance = AngularTolerance(tolerances, angleCount);

    const GridPoint computedThird = leg.next;
    const double computedClosing = NextDirection(180.0 + leg.direction + v, closingAngle);
    listing::WriteStation(listing_, {thirdName, closingAngle, correctionSeconds, std::nullopt,
                                     computedThird, std::nullopt, true});
    listing::WriteDirection(listing_, computedClosing, std::nullopt);
    listing::WriteSeparator(listing_);
    const InverseResult closing = InverseProblem(third->x, third->y, fourth->x, fourth->y);
    listing::WriteControlPoint(listing_, LineOf(*third));
    listing::WriteDirection(listing_, closing.direction, closing.distance);
    listing::WriteControlPoint(listing_, LineOf(*fourth));
    listing::WriteSeparator(listing_);

    // How far the computed control point 3 misses its catalog position.
    const InverseResult miss = InverseProblem(computedThird.x, computedThird.y, third->x, third->y);
    listing::Summary summary;
    if (pass == Pass::Adjustment) {
        // The adjustment section repeats the misclosures of the correction
        // pass; the adjusted traverse itself closes.
        summary = correctionSummary_;
    } else {
        if (pass == Pass::Angular) {
            angularMisclosure_ = ReduceMisclosure(computedClosing - closing.direction);
        }
        summary.angularMisclosure = angularMisclosure_;
        summary.perimeter = perimeter;
        summary.computedSums = Difference(computedThird, PositionOf(*second));
        summary.angularTolerance = angularTolerance;
        summary.givenSums = Difference(PositionOf(*third), PositionOf(*second));
        summary.linearMisclosure = Difference(summary.computedSums, summary.givenSums);
        summary.truncatedMisclosure = TruncateToMillimetres(miss.distance);
    }
    summary.toleranceSeconds = tolerances.angleSeconds;
    summary.toleranceAbsolute = tolerances.absolute;
    summary.toleranceRelative = tolerances.relative;
    listing::WriteSummary(listing_, summary);

    if (pass == Pass::Correction) {
        correctionSummary_ = summary;
        sketch_.misclosures = SketchMisclosuresOf(summary, miss.distance);
        // A traverse of no length has nothing to share the misclosure by.
        if (perimeter != 0.0) {
            correctionPerMetre_ = {-summary.linearMisclosure.x / perimeter,
                                   -summary.linearMisclosure.y / perimeter};
        }
    }
    const double linearTolerance = static_cast<double>(tolerances.absolute);
    if (std::abs(angularMisclosure_) > angularTolerance) {
        listing::WriteVerdict(listing_, listing::kAnglesOutOfTolerance);
        window_.ShowInformation(BoxRole::Verdict, listing::kAnglesOutOfTolerance);
    }
    if (miss.distance > linearTolerance) {
        if (pass == Pass::Correction) {
            listing::WriteLinesVerdictWithHint(listing_, miss.directionDms.degrees);
        } else {
            listing::WriteVerdict(listing_, listing::kLinesOutOfTolerance);
        }
        window_.ShowInformation(BoxRole::Verdict, listing::kLinesOutOfTolerance);
    }
    return true;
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

void Button3Click(Window& window, FileSystem& files) {
    TraverseComputation(window, files).Run();
}

void RegisterComputeCommands(Dispatcher& dispatcher, Window& window, FileSystem& files) {
    dispatcher.Bind(ControlId::Button3, [&window, &files] { Button3Click(window, files); });
}

}  // namespace vemra
