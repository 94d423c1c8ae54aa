#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "adjust/LeastSquares.h"
#include "catalog/ControlPoint.h"
#include "textio/TextFile.h"

namespace vemra::adjust {

// What the listing of the rigorous adjustment "Thlst_mnk.txt" prints: the
// traverse as read, the accuracies it was weighted with, and the result.
struct AdjustmentReport {
    std::array<ControlPoint, 4> control;  // control points 1 to 4, trimmed names
    // The traverse as read: the new points' names are their 8-byte fields.
    ControlledTraverse traverse;
    // The traverse as adjusted: its points named by the traverse (trimmed),
    // the new points at the approximate adjustment's positions.
    Network network;
    AprioriAccuracy accuracy;
    AdjustmentResult result;
};

inline constexpr std::string_view kListingTitle =
    "Строгое уравнивание теодолитного хода по методу наименьших квадратов (МНК)";
inline constexpr std::string_view kGlobalTestFailed = "Тест хи-квадрат не пройден !!!";
inline constexpr std::string_view kBlunderSuspected = "Вероятна грубая ошибка измерения !!!";

// The pieces of the listing that the listing of a system of traverses
// ("Thlst_sys_mnk.txt") shares with it.
inline constexpr int kListingLineLength = 98;
// Column headers: each label stands over its field, opened by "|".
inline constexpr std::string_view kAngleHeader =
    "   Имя  |  ГГ ММ СС| v, сек.| m, сек.|   r  | v/m(v)|";
inline constexpr std::string_view kLengthHeader =
    "   От   |   До   | S изм., м|  v, мм | m, мм  |   r  | v/m(v)|";
inline constexpr std::string_view kPointHeader =
    "   Имя  |     X, м     |     Y, м     | mX, мм| mY, мм|  M, мм|  a, мм|  b, мм|Аз(a),°| dX, "
    "мм| "
    "dY, мм|";
inline constexpr std::string_view kPointLegend =
    "mX, mY, M - СКО координат и положения точки; a, b, Аз(a) - полуоси эллипса ошибок "
    "и дирекционный угол большой полуоси (по априорным СКО)";

// A line of dashes the width of the listing; a line of text; an empty line,
// a title and a column header between two lines of dashes.
void Separator(TextFile& file);
void Line(TextFile& file, std::string_view text);
void Heading(TextFile& file, std::string_view title, std::string_view header);
// The a priori accuracies, the counts of the observations, unknowns, degrees
// of freedom and iterations, and the meaning of v, m and r: three lines.
void WriteCounts(TextFile& file, const AprioriAccuracy& accuracy, std::size_t angles,
                 std::size_t lengths, const AdjustmentResult& result);
// The residual and its a priori sigma, then the redundancy, the
// standardised residual and the flag of a failed test, and the line's end.
void WriteResidual(TextFile& file, const ObservationResult& obs, bool suspect);
// The line of an angle (its station, as measured, the residual's columns)
// and of a length (its two ends, as measured, the residual's columns).
void WriteAngleLine(TextFile& file, std::string_view station, const DmsAngle& angle,
                    const ObservationResult& obs, bool suspect);
void WriteLengthLine(TextFile& file, std::string_view from, std::string_view to, double metres,
                     const ObservationResult& obs, bool suspect);
// An adjusted point's name, X, Y, mX, mY, M, a, b and Аз(a), without the line's end.
void WritePointColumns(TextFile& file, std::string_view nameField, GridPoint point,
                       const PointAccuracy& accuracy);
// dX and dY: `adjusted` minus `other`, in millimetres, without the line's end.
void WriteDifferenceColumns(TextFile& file, GridPoint adjusted, GridPoint other);
// The assessment: [pvv], sigma0 and the chi-square test, the weakest point,
// the data-snooping verdict and the two verdict lines.
void WriteAssessment(TextFile& file, const AdjustmentResult& result, std::string_view weakestName,
                     std::string_view suspectName);

// The station of an angle or the two ends of a leg, as the listing names
// them (the network's names): "T5", "T5 - T6".
std::string ObservationName(const AdjustmentReport& report, const ObservationResult& observation);

// The observation the data snooping names, as the listing and the verdict
// say it: "угол в точке T5", "линия T5 - T6"; empty when none.
std::string SuspectName(const AdjustmentReport& report);

// The listing in UTF-8 with CR LF, in fixed columns like "Thlst.txt": the
// control points and the accuracies, the residuals of the angles and of the
// lengths with their redundancies and standardised residuals, the adjusted
// points with their standard errors, error ellipses and differences from the
// approximate adjustment, and the global test, the weakest point and the
// data-snooping verdict.
void WriteAdjustmentListing(TextFile& file, const AdjustmentReport& report);

}  // namespace vemra::adjust
