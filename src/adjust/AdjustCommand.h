#pragma once

#include <string>
#include <string_view>

#include "adjust/LeastSquares.h"

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

namespace adjust {

// The defaults of the a priori accuracies. The angle's is half the tolerance
// per angle typed in the window (a tolerance is twice a standard deviation:
// 20" gives 10", a 30" theodolite's traverse); the length's fits a steel
// tape measured forth and back with its corrections applied, about 1:10 000
// of the length plus 5 mm for plumbing and marking the two ends.
inline constexpr double kDefaultLengthMm = 5.0;
inline constexpr double kDefaultLengthPpm = 100.0;

// The names of the console's options (Window::Option).
inline constexpr std::string_view kSigmaAngleOption = "sigma-angle";
inline constexpr std::string_view kSigmaLengthOption = "sigma-length";
inline constexpr std::string_view kSigmaPpmOption = "sigma-ppm";

// The refusal of an adjustment that cannot be made, as the box says it.
std::string FailureMessage(const AdjustmentFailure& failure);

// The a priori accuracies of the window: the console's options where given;
// else the angle's half the tolerance per angle (Edit24), the length's the
// defaults above.
AprioriAccuracy WindowAccuracy(const Window& window);

}  // namespace adjust

// "Строгое уравнивание (МНК)" of the listing pane's menu, usable once a
// computation has completed: the least-squares adjustment of the traverse
// the computation left (the normalised "Thdat.txt", whose new points must be
// those of "Vemra.txt", and the catalog), written to "Thlst_mnk.txt",
// "Vemra_mnk.txt" and "Vemra_mnk.svg" and shown in the listing pane. The
// files of the approximate adjustment are not touched. A failed global test
// or a standardised residual above the critical value is a verdict box, as a
// tolerance is; a traverse that cannot be adjusted is refused and nothing
// is written.
//
// When the folder holds the sheet of height differences "Thprv.txt" (read in
// `codePage` where it is not UTF-8), the heights are adjusted too, by the
// least squares of the legs' mean h between control points 2 and 3 (the
// method and weights of the window's heights settings): the listing gets
// their section and "Vemra_mnk.txt" the new points' H. A sheet that gives no
// heights is a notice and the section says why; the plan adjustment is
// written as without it.
void MenuItem4Click(Window& window, FileSystem& files);
void MenuItem4Click(Window& window, FileSystem& files, std::string_view codePage);

void RegisterAdjustCommands(Dispatcher& dispatcher, Window& window, FileSystem& files);
void RegisterAdjustCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                            std::string codePage);

}  // namespace vemra
