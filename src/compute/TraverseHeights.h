#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "heights/HeightSettings.h"
#include "heights/StationHeights.h"

namespace vemra {

class FileSystem;
class Window;

// The heights of a traverse beside its plan computation, when the working
// folder holds the sheet of height differences "Thprv.txt". The first pass
// hands over the stations and the leg lengths as it reads them; before the
// adjustment pass writes "Vemra.txt" the line is computed (and
// "Thlst_vys.txt" written), so that each new point's record carries its H.
// Without "Thprv.txt" nothing is kept: the computation keeps streaming a
// traverse of any length.
class TraverseHeights {
  public:
    TraverseHeights(FileSystem& files, std::string codePage, heights::HeightSettings settings);

    // Whether "Thprv.txt" was there when the computation began.
    bool Wanted() const { return wanted_; }

    // The traverse as the first pass reads it: control point 2 with its
    // catalog height, the length of each leg, the name of each new point
    // (its 8-byte field, trimmed here), control point 3 with its height.
    void TakeStart(std::string_view name, double height);
    void TakeLeg(double length);
    void TakeNewPoint(std::string_view nameField);
    void TakeEnd(std::string_view name, double height);

    // The line computed and its listing written; a sheet that cannot give
    // the heights, or a file of the heights that cannot be read or written
    // (RunTimeError), leaves them out and keeps its message.
    void Compute();

    // The heights of the new points in traverse order; empty when none
    // were computed (then "Vemra.txt" keeps H = 0 as without the sheet).
    const std::vector<double>& NewPointHeights() const { return newHeights_; }

    // After the listing is shown: one line below it in Memo3 that names
    // "Thlst_vys.txt" and the verdict on the height misclosure, or says why
    // the heights were not computed. A misclosure (or a leg's forward/back
    // difference) over its tolerance is shown as a verdict; heights not
    // computed as a notice, since the plan computation has completed.
    void Report(Window& window) const;

  private:
    FileSystem& files_;
    std::string codePage_;
    heights::HeightSettings settings_;
    bool wanted_ = false;
    heights::HeightLineInput line_;
    heights::StationHeights outcome_;
    std::vector<double> newHeights_;
};

}  // namespace vemra
