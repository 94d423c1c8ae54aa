#pragma once

#include <string>

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

// Binds the buttons of the project data and the reports to their commands:
// project data (Button9, Button11), printable report (Button6) and
// word-processor copy (Button12). The printable report is written in
// `codePage` (CodePage.h): the window program passes SystemCodePage(), the
// console program the code page of its options. `window` and `files` must
// outlive the dispatcher.
void RegisterReportCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                            std::string codePage);

}  // namespace vemra
