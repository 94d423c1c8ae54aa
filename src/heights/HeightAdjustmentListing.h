#pragma once

#include <string_view>
#include <vector>

#include "heights/HeightAdjustment.h"
#include "heights/HeightLine.h"
#include "heights/JunctionHeights.h"

namespace vemra {

class TextFile;

namespace heights {

inline constexpr std::string_view kHeightTestFailed = "Тест хи-квадрат для высот не пройден !!!";

// The heights section of a rigorous adjustment's listing ("Thlst_mnk.txt",
// "Thlst_sys_mnk.txt"), 98 columns as the rest of it, UTF-8 and CR LF:
//
//   an empty line, the title with the method, the weights and the unit;
//   per leg, between rules (right-aligned fields, the names in 8 bytes):
//     columns  1-8  FROM        10-17 TO         18-28 S, m (3 decimals)
//              29-38 h, m (3)   39-47 v, mm (1)  48-57 p (3)
//   an empty line, then per adjusted point, between rules:
//     columns  1-8  name        9-22 H, m (3)    23-30 mH, mm (1)
//   [pvv], f and sigma0 a priori and a posteriori in millimetres, the
//   chi-square test of [pvv] / m0^2, and the verdict line when it fails;
//   then each line's misclosure between its ends (control points or
//   adjusted junctions) against its tolerance, with the legs whose
//   forward/back difference is over its own.
//
// v is the adjusted H_TO - H_FROM minus the observed mean h. `lines` are
// those the observations were made of (LineObservations), whose legs give
// the residuals in order their lengths and weights.
void WriteHeightAdjustment(TextFile& file, const HeightAdjustment& adjustment,
                           const std::vector<SystemLineInput>& lines, HeightMethod method,
                           const std::vector<HeightLine>& judged);

// The section of a sheet that gave no heights: the title and the refusal.
void WriteHeightRefusal(TextFile& file, std::string_view message);

}  // namespace heights
}  // namespace vemra
