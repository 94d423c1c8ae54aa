#pragma once

#include <string>
#include <string_view>

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

// "ВЫЧИСЛИТЬ в файл Vemra.txt": normalises the catalog and the sheet, then
// computes the traverse in three passes over the sheet. The first pass finds
// the angular misclosure with the measured angles as they stand; the
// correction pass shares it equally among the angles and finds the linear
// misclosure; the adjustment pass shares that among the increments in
// proportion to the leg lengths and writes the coordinates of the new points
// to "Vemra.txt". Each pass appends its section to the listing "Thlst.txt",
// shown in Memo3 after each pass. Tolerance failures are reported (a verdict
// line and a message) but never stop the computation.
//
// When the folder holds "Thprv.txt" (read in `codePage` unless it is UTF-8)
// the heights of the new points are computed too, by the method and the
// tolerances of heights::HeightSettingsOf: "Thlst_vys.txt" is written, each
// record of "Vemra.txt" carries its point's H, and a line below the listing
// in Memo3 says where the heights are and what their misclosure's verdict
// is. Heights that cannot be computed leave H = 0 and are a notice; the plan
// computation completes either way.
void Button3Click(Window& window, FileSystem& files, std::string_view codePage);

// The refusal of a control point that the sheet names and the catalog does
// not hold, as the compute and the readers of its result show it.
std::string MissingPointMessage(std::string_view name);

void RegisterComputeCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                             std::string codePage);

}  // namespace vemra
