#pragma once

#include <array>
#include <string>
#include <vector>

#include "adjust/LeastSquares.h"
#include "catalog/ControlPoint.h"
#include "textio/TextFile.h"

namespace vemra::adjust {

// What the listing of the rigorous adjustment "Thlst_mnk.txt" prints: the
// traverse as read, the accuracies it was weighted with, and the result.
struct AdjustmentReport {
    std::array<ControlPoint, 4> control;     // control points 1 to 4, trimmed names
    std::vector<std::string> newPointNames;  // 8-byte name fields as read
    TraverseObservations observations;
    AprioriAccuracy accuracy;
    std::vector<GridPoint> approximate;  // the approximate adjustment's new points
    AdjustmentResult result;
};

inline constexpr std::string_view kListingTitle =
    "Строгое уравнивание теодолитного хода по методу наименьших квадратов (МНК)";
inline constexpr std::string_view kGlobalTestFailed = "Тест хи-квадрат не пройден !!!";
inline constexpr std::string_view kBlunderSuspected = "Вероятна грубая ошибка измерения !!!";

// The station of an angle or the two ends of a leg, as the listing names
// them (trimmed): "T5", "T5 - T6".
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
