#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "detail/DetailSurvey.h"

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

namespace survey {

// The results whose new points are the stations of a detail survey, each
// from its own coordinate file in the layout of "Vemra.txt": the traverse
// ("Vemra.txt"), its rigorous adjustment ("Vemra_mnk.txt"), the system of
// traverses ("Vemra_sys.txt") and its rigorous adjustment
// ("Vemra_sys_mnk.txt").
enum class ResultSource { Compute, Adjust, System, SystemAdjust };

// The console's names of the sources ("compute", "adjust", "system",
// "system-adjust"), the command's names of them, and their files.
std::string_view SourceName(ResultSource source);
std::optional<ResultSource> SourceNamed(std::string_view name);
std::string_view CoordinateFileOf(ResultSource source);

// The names of the command's options (Window::Option); k is the heights'
// `refraction` (heights/HeightSettings.h), so that "Высоты: способ и
// допуски…" sets it for the detail survey too.
inline constexpr std::string_view kFromOption = "from";
inline constexpr std::string_view kOrientationToleranceOption = "tolerance-orientation";
inline constexpr std::string_view kRepeatToleranceOption = "tolerance-repeat";
inline constexpr std::string_view kLongestSightOption = "longest-sight";

// The latest results of the working folder: of the coordinate files
// present, the one modified last; on equal times the later in the order
// compute, adjust, system, system-adjust (an adjustment is made from the
// computation before it). Nothing when none is present.
std::optional<ResultSource> LatestResults(FileSystem& files);

// The known points of a detail survey: the new points of the coordinate
// file `source` (none when nothing), then the catalog's records. A result's
// H of 0.000 is a point without a height (the coordinate files write 0 for a
// height not computed); the catalog's H is always the point's height. The
// first point of a name is kept. A missing catalog adds nothing; a catalog
// that cannot be read is refused (the Russian message).
std::variant<KnownPoints, std::string> GatherKnownPoints(FileSystem& files,
                                                         std::string_view codePage,
                                                         std::optional<ResultSource> source);

// The settings of the window's options over their defaults, or the refusal
// of a value (a number of zero or below, k outside [0, 1)).
std::variant<DetailOptions, std::string> DetailOptionsOf(const Window& window);

}  // namespace survey

// "Съёмочные точки (пикеты)" of the listing pane's menu, usable at any time:
// the side shots of "Thpik.txt" computed from the stations of the results the
// option `from` names (the latest without it) and the catalog's points,
// written to "Thlst_pik.txt", "Vemra_pik.txt", "Vemra_pik.csv" and
// "Vemra_pik.dxf" and the listing shown in the listing pane. A sight, a
// repeated point or a shot over its tolerance is a verdict box, as a
// tolerance of the traverse is; a book that cannot be computed is refused
// and nothing is written.
void MenuItem10Click(Window& window, FileSystem& files, std::string_view codePage);

void RegisterDetailCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                            std::string codePage);

}  // namespace vemra
