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
void Button3Click(Window& window, FileSystem& files);

// The refusal of a control point that the sheet names and the catalog does
// not hold, as the compute and the readers of its result show it.
std::string MissingPointMessage(std::string_view name);

void RegisterComputeCommands(Dispatcher& dispatcher, Window& window, FileSystem& files);

}  // namespace vemra
