#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemra {

class Window;

// The three tolerances of the window, as typed for one object: the angle's
// mb in seconds (Edit24), the absolute misclosure f(abs) in metres (Edit26)
// and the relative one 1:N (Edit25). Kept with "." as the decimal separator,
// whatever the regional settings, as the form writes its own defaults.
struct Tolerances {
    std::string angle;
    std::string absolute;
    std::string relative;
    friend bool operator==(const Tolerances&, const Tolerances&) = default;
};

// The tolerances of one object's folder (its full path, UTF-8).
struct FolderTolerances {
    std::string folder;
    Tolerances tolerances;
    friend bool operator==(const FolderTolerances&, const FolderTolerances&) = default;
};

// The settings keep the tolerances of this many folders, the ones left
// last; a folder beyond them opens with the form's tolerances again.
inline constexpr std::size_t kToleranceFoldersKept = 100;
// A kept tolerance longer than this is no number typed into the window.
inline constexpr std::size_t kToleranceTextLimit = 32;

// The form's own tolerances: "20", "0.10", "3000".
Tolerances FormTolerances();

// The tolerances the window shows, in the form kept; nothing when one of
// them is no number by the rule for typed numbers (NumberFromEdit), so
// that a slip is never kept for the next time.
std::optional<Tolerances> TolerancesShown(const Window& window);

// The three edits show the tolerances with the window's decimal separator,
// as the form's own are shown (InitialText).
void ShowTolerances(Window& window, const Tolerances& tolerances);

// The list with the folder's tolerances in front, an earlier entry of the
// folder dropped; the form's tolerances are not kept (the folder opens with
// them anyway), nor a folder that a settings line cannot hold. At most
// kToleranceFoldersKept, the oldest dropped.
std::vector<FolderTolerances> RememberTolerances(std::vector<FolderTolerances> list,
                                                 std::string_view folder,
                                                 const Tolerances& tolerances);

// The folder's tolerances in the list, or the form's.
Tolerances TolerancesOf(const std::vector<FolderTolerances>& list, std::string_view folder);

// The settings text of the list: for each folder, in order, a section
// "[Tolerances:PATH]" and its lines "mb=", "fabs=" and "frel=" (the console's
// option names), CR LF after each line.
std::string TolerancesSettings(const std::vector<FolderTolerances>& list);

// The folders' tolerances a settings text holds, read leniently: a section
// counts when it names a folder and gives all three tolerances as numbers
// (with "."); anything else is passed over, and of two sections of one
// folder the first counts. At most kToleranceFoldersKept.
std::vector<FolderTolerances> ParseTolerances(std::string_view settings);

}  // namespace vemra
