#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "adjust/LeastSquares.h"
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
// the weakest point and the data-snooping verdict.
void WriteSystemAdjustmentListing(TextFile& file, const SystemAdjustmentReport& report);

// The rigorous adjustment of `system` with the a priori accuracies, its three
// files written through safe rewrites and the listing shown in the listing
// pane; a failed global test or a suspected blunder is a verdict box, a
// system that cannot be adjusted a refusal that writes nothing. `mb` is the
// tolerance per angle the listing prints. False when refused.
bool WriteSystemAdjustment(Window& window, FileSystem& files, const TraverseSystem& system,
                           const adjust::AprioriAccuracy& accuracy, double mb);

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
