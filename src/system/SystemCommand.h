#pragma once

#include <string>
#include <string_view>

namespace vemra {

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
void MenuItem6Click(Window& window, FileSystem& files);
void MenuItem6Click(Window& window, FileSystem& files, std::string_view codePage);

// `codePage`: the system's code page, in which a list or sheet that is not
// UTF-8 is read.
void RegisterSystemCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                            std::string codePage);

}  // namespace vemra
