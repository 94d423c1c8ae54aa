#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "heights/JunctionHeights.h"

namespace vemra {

inline constexpr std::string_view kSystemHeightListingFile = "Thlst_sys_vys.txt";

class Dispatcher;
class FileSystem;
class Window;

// "Система ходов (Thsys.txt)" of the listing pane's menu, usable at any time
// (a system reads its own sheets and needs no computation before it): reads
// the system (ReadTraverseSystem), adjusts it by the junction-point method
// (JunctionMethod.h) and writes, each through a safe rewrite,
//   "Thlst_sys.txt"  the table of the traverses (each one's n, [S], fb and
//                    its tolerance, f(abs), 1 : N and verdict), the junction
//                    table (each traverse's estimate of the
//                    junction bearing with its weight 1/n, of the junction's
//                    coordinates with 1000/[S], the means), then each
//                    traverse's listing in the layout of "Thlst.txt";
//   "Vemra_sys.txt"  every new point once, junctions included, in the layout
//                    of "Vemra.txt";
//   "Vemra_sys.svg"  the sketch of the whole system, junctions marked;
// and shows the listing in Memo3. The tolerances are those of the window;
// each failed check is a verdict line in the traverse's listing and a
// verdict box, as in the compute. A refused system writes nothing.
//
// When the folder holds the sheet of height differences "Thprv.txt", the
// heights too: the junctions' heights as the weighted means of the lines
// that meet there (weights 1/[S]), each line then adjusted between its
// fixed ends (the method and tolerances of the window's heights settings);
// their listing goes to its own file, so that neither the system's listing
// nor the compute's "Thlst_vys.txt" changes,
//   "Thlst_sys_vys.txt" the junctions, then each line in the layout of
//                    "Thlst_vys.txt";
// and "Vemra_sys.txt" carries each new point's H. A sheet that gives no
// heights is a notice: the plan is written as without it and the heights
// listing is left as it was.
void MenuItem6Click(Window& window, FileSystem& files);
void MenuItem6Click(Window& window, FileSystem& files, std::string_view codePage);

// `codePage`: the system's code page, in which a list or sheet that is not
// UTF-8 is read.
namespace tsys {
struct TraverseSystem;

// The system's traverses as lines of heights: each from its first station
// to its last (control points or junctions), titled by its number and
// sheet, "2 (T2.txt)"; and the heights the catalog gives its control points.
std::vector<heights::SystemLineInput> HeightLinesOf(const TraverseSystem& system);
heights::KnownHeights KnownHeightsOf(const TraverseSystem& system);
}  // namespace tsys

void RegisterSystemCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                            std::string codePage);

}  // namespace vemra
