#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "adjust/LeastSquares.h"
#include "heights/HeightLine.h"
#include "heights/HeightSettings.h"
#include "heights/JunctionHeights.h"
#include "heights/StationHeights.h"
#include "system/SystemNetwork.h"
#include "system/SystemReading.h"
#include "system/TraverseSystem.h"
#include "textio/TextFile.h"

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

namespace tsys {

// The files of the rigorous adjustment of a system of traverses, beside
// those of the single traverse, which it never touches: its listing, its
// coordinate file in the layout of "Vemra.txt" (every new point once,
// junctions included) and its sketch with the error ellipses.
inline constexpr std::string_view kSystemAdjustListingFile = "Thlst_sys_mnk.txt";
inline constexpr std::string_view kSystemAdjustCoordinateFile = "Vemra_sys_mnk.txt";
inline constexpr std::string_view kSystemAdjustSketchFile = "Vemra_sys_mnk.svg";

inline constexpr std::string_view kSystemAdjustListingTitle =
    "Строгое уравнивание системы теодолитных ходов по методу наименьших квадратов (МНК)";

// What "Thlst_sys_mnk.txt" prints.
struct SystemAdjustmentReport {
    const TraverseSystem& system;
    const SystemNetwork& network;
    adjust::AprioriAccuracy accuracy;
    double angleTolerance = 0.0;  // mb, seconds, as typed
    const adjust::AdjustmentResult& result;
    // The junction-point method's coordinates of the new points, in the
    // order of the network's free points, for the differences the listing
    // prints; or its refusal, when the method does not take the system (a
    // system that only the rigorous adjustment takes: the columns are left
    // out and the refusal says why).
    std::variant<std::vector<GridPoint>, SystemRefusal> junctionMethod;
    // The heights by least squares of "Thprv.txt" (not found: nothing to
    // print), the lines they were adjusted along and the method.
    const heights::AdjustedStationHeights& heights;
    const std::vector<heights::SystemLineInput>& heightLines;
    heights::HeightMethod heightMethod = heights::HeightMethod::Trigonometric;
};

// An observation of the system as the listing and the verdict name it:
// "угол в точке T5 (ход 2, T2.txt)", "линия T5 - T6 (ход 2, T2.txt)".
std::string SystemObservationName(const SystemAdjustmentReport& report,
                                  const adjust::ObservationResult& observation);

// The listing in UTF-8 with CR LF, in the columns of "Thlst_mnk.txt": the
// control points and the accuracies; per traverse, in the order of
// "Thsys.txt", the residuals of its angles and lengths with their redundancy
// numbers and standardised residuals; every new point once with its
// standard errors and error ellipse (junctions marked); the global test,
// the weakest point and the data-snooping verdict; then, with "Thprv.txt",
// the heights' section (HeightAdjustmentListing.h) or why there is none.
void WriteSystemAdjustmentListing(TextFile& file, const SystemAdjustmentReport& report);

// The rigorous adjustment of `system` with the a priori accuracies, its three
// files written through safe rewrites and the listing shown in the listing
// pane; a failed global test or a suspected blunder is a verdict box, a
// system that cannot be adjusted a refusal that writes nothing. `mb` is the
// tolerance per angle the listing prints. False when refused.
//
// When the folder holds "Thprv.txt" (read in `codePage` where it is not
// UTF-8), every h of the system is adjusted at once by least squares with
// the weights of the method of `settings`, each line judged by its
// tolerances, in the listing's heights section, and the
// coordinate file carries each new point's H; a sheet that gives no heights
// is a notice and the section says why. The system's code page and the
// default settings when not given.
bool WriteSystemAdjustment(Window& window, FileSystem& files, const TraverseSystem& system,
                           const adjust::AprioriAccuracy& accuracy, double mb);
bool WriteSystemAdjustment(Window& window, FileSystem& files, const TraverseSystem& system,
                           const adjust::AprioriAccuracy& accuracy, double mb,
                           std::string_view codePage, const heights::HeightSettings& settings);

}  // namespace tsys

// "Система ходов: строгое уравнивание (МНК)" of the listing pane's menu and
// the console's `system-adjust`: reads the system ("Thsys.txt" and its
// sheets, the catalog) and adjusts it rigorously; the a priori accuracies as
// for the single traverse.
// The sheets and "Thsys.txt" are read in `codePage` where they are not UTF-8,
// as the system's junction-point method reads them.
void MenuItem7Click(Window& window, FileSystem& files, std::string_view codePage);

void RegisterSystemAdjustCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                                  std::string codePage);

}  // namespace vemra
