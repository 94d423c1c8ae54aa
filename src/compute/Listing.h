#pragma once

#include <optional>
#include <string_view>

#include "compute/ListingTolerances.h"
#include "geometry/Traverse.h"
#include "geometry/TraversePass.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"

namespace vemra {

// The computation listing "Thlst.txt": one writer per kind of line, shared
// by the angular, correction and adjustment sections. Fields follow each
// other with no separator; the blanks between columns come only from the
// right-justification of each field, so the columns below hold for lines
// whose fields all fit their widths (a wider number pushes the rest right).
namespace listing {

inline constexpr std::string_view kAngularTitle = "Определение угловой невязки";
inline constexpr int kAngularTitleWidth = 70;
inline constexpr std::string_view kCorrectionTitle = "Определение поправок в приращения координат";
inline constexpr int kCorrectionTitleWidth = 90;
inline constexpr std::string_view kAdjustmentTitle =
    "уравнивание приращений координат, вычисление координат точек теодолитного хода";
inline constexpr int kAdjustmentTitleWidth = 150;

inline constexpr int kSeparatorLength = 107;
inline constexpr std::string_view kColumnHeader =
    "   Имя  |ГУ(ГГММСС)|dU,сек.| ДирУ(ГГММСС)|S гор., м|   dX, м  |   dY, м  |   X, м   |     Y, "
    "м   |   H, м |";

inline constexpr std::string_view kAnglesOutOfTolerance = "Углы не в допуске !!!";
inline constexpr std::string_view kLinesOutOfTolerance = "Линии не в допуске !!!";

// A point of the catalog as the listing prints it: name in columns 1-8,
// X ending at 84, Y at 97, H at 107. A fixed point that is no catalog
// point (a junction of a system of traverses) has no height: its H field
// is left out, as a new point's is.
struct ControlPointLine {
    std::string_view name;
    double x = 0.0;
    double y = 0.0;
    std::optional<double> h = 0.0;
};

// A station of the traverse. The optional columns make the three sections'
// layouts: the angular section has no correction column, the adjustment
// section adds the corrections of the increments of the leg leaving the
// station, the start station (control point 2) carries its height, and the
// closing station ends with " (kontrol)".
struct StationLine {
    std::string_view name;  // the trimmed name of a control point, or the name field as read
    DmsAngle angle;
    std::optional<double> correctionSeconds;       // under "dU,сек."
    std::optional<GridPoint> incrementCorrection;  // cX, cY under "dX, м" and "dY, м"
    GridPoint position;
    std::optional<double> height;
    bool closing = false;
};

// The values of the summary block that closes each section.
struct Summary {
    double angularMisclosure = 0.0;  // fb, degrees
    double perimeter = 0.0;
    GridPoint computedSums;
    double angularTolerance = 0.0;  // degrees
    GridPoint givenSums;
    long double toleranceSeconds = 0.0L;   // the value of the angle tolerance field
    GridPoint linearMisclosure;            // fx, fy
    double truncatedMisclosure = 0.0;      // f(abs) cut down to whole millimetres
    long double toleranceAbsolute = 0.0L;  // the value of the f(abs) tolerance field
    long double toleranceRelative = 0.0L;  // the denominator of the relative tolerance
};

void WriteSeparator(TextFile& file);
// Title, separator, column header, separator.
void WriteSectionHead(TextFile& file, std::string_view title, int width);
void WriteControlPoint(TextFile& file, const ControlPointLine& point);
// A direction as degrees, minutes and seconds ending at column 40, and for a
// given direction the distance between the two control points (column 51).
void WriteDirection(TextFile& file, double direction, std::optional<double> distance);
// A leg: its direction, its length, and the increments dX, dY as computed
// (ending at columns 51, 62, 73).
void WriteLeg(TextFile& file, double direction, double length, GridPoint increments);
void WriteStation(TextFile& file, const StationLine& station);
// The five lines of the summary block.
void WriteSummary(TextFile& file, const Summary& summary);
// "Углы не в допуске !!!" or "Линии не в допуске !!!" in a field of 45.
void WriteVerdict(TextFile& file, std::string_view verdict);
// The lines verdict of the correction section: an empty line, then the
// verdict followed on the same line by the direction (whole degrees) along
// which a leg with a blunder in its length would lie.
void WriteLinesVerdictWithHint(TextFile& file, double misclosureDirectionDegrees);

// The sections of a traverse's listing, in the order the three passes write
// them; the same sections make "Thlst.txt" and each traverse of a system's
// listing.
enum class Section { Angular, Correction, Adjustment };

// A given direction of the traverse: two fixed points, the direction from
// the first to the second and the distance between them.
struct GivenDirection {
    ControlPointLine from;
    ControlPointLine to;
    double direction = 0.0;
    double distance = 0.0;
};

// The closing station at control point 3, oriented on control point 4.
struct SectionEnd {
    std::string_view name;
    DmsAngle angle;
    std::optional<double> correctionSeconds;
    GivenDirection closing;  // control point 3 to 4
};

// One section at a time, written as a pass goes: its head, then a station
// and leg line per leg as the pass computes it, the closing station, the
// summary and the verdicts. Nothing of the traverse is held: only the
// correction section's summary, which the adjustment section repeats.
class SectionWriter {
  public:
    explicit SectionWriter(TextFile& file) : file_(file) {}

    // The sections after the first begin after two empty lines.
    void WriteHead(Section section, const GivenDirection& start);
    void WriteLeg(const StationLine& station, const PassLeg& leg, double length);
    void WriteEnd(const SectionEnd& end, const PassClosure& closure);
    // The summary with fb of the first pass; the adjustment section repeats
    // the misclosures and the angular tolerance of the correction section,
    // whose adjusted traverse closes, with the tolerance fields as read now.
    const Summary& WriteSummary(Section section, double angularMisclosure,
                                const PassClosure& closure, double angularTolerance,
                                const Tolerances& tolerances);
    // fb of the first pass against the angular tolerance, this pass's
    // f(abs) against its tolerance (after the adjustment, the closing
    // residual); the correction section's lines verdict names the direction
    // of a suspect leg.
    Verdicts WriteVerdicts(Section section, double angularMisclosure, double angularTolerance,
                           const PassClosure& closure, const Tolerances& tolerances);

  private:
    TextFile& file_;
    Summary summary_;
    Summary correctionSummary_;
};

}  // namespace listing
}  // namespace vemra
