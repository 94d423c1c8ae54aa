#include "compute/TraverseHeights.h"

#include <utility>

#include "errors/RunTimeError.h"
#include "files/FileSystem.h"
#include "numbers/NumberFormat.h"
#include "text/Text.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra {
namespace {

constexpr std::string_view kHeightsVerdict = "Высоты не в допуске !!!";
constexpr std::string_view kNotComputed = "Высоты хода не вычислены: ";
constexpr std::string_view kZeroHeights = "; H новых точек в Vemra.txt = 0.000";

// A misclosure that rounds to nothing is shown without a sign.
std::string Metres(double value) {
    std::string text = FormatFixed(value, 3);
    if (text == "-0.000") {
        text.erase(0, 1);
    }
    return text;
}

// The sheet's own refusal names its line but not what it cost.
std::string NotComputedLine(const std::string& message) {
    std::string line =
        message.starts_with(kNotComputed) ? message : std::string(kNotComputed) + message;
    return line + std::string(kZeroHeights);
}

std::string HeightsPaneLine(const heights::HeightLine& line) {
    std::string text =
        "Высоты точек хода в Thlst_vys.txt: невязка fh = " + Metres(line.misclosure) +
        " м, fh доп = " + Metres(line.tolerance) + " м, ";
    text += line.withinTolerance ? "невязка допустима" : "невязка превышает допустимую";
    if (!line.legsWithinTolerance) {
        text += "; разность прямого и обратного превышений больше допуска";
    }
    return text;
}

}  // namespace

TraverseHeights::TraverseHeights(FileSystem& files, std::string codePage,
                                 heights::HeightSettings settings)
    : files_(files),
      codePage_(std::move(codePage)),
      settings_(settings),
      wanted_(FileExists(files, kHeightSheetFile)) {}

void TraverseHeights::TakeStart(std::string_view name, double height) {
    line_.stations.assign(1, std::string(name));
    line_.lengths.clear();
    line_.startHeight = height;
}

void TraverseHeights::TakeLeg(double length) {
    line_.lengths.push_back(length);
}

void TraverseHeights::TakeNewPoint(std::string_view nameField) {
    line_.stations.push_back(Trim(nameField));
}

void TraverseHeights::TakeEnd(std::string_view name, double height) {
    line_.stations.emplace_back(name);
    line_.endHeight = height;
    line_.title = line_.stations.front() + " - " + line_.stations.back();
}

void TraverseHeights::Compute() {
    // Two sections of the plan listing are written by now: a file of the
    // heights that cannot be read or replaced costs the heights alone, told
    // as their notice, and the plan computation completes.
    try {
        outcome_ = heights::ComputeTraverseHeights(files_, codePage_, line_, settings_.method,
                                                   settings_.tolerances);
    } catch (const RunTimeError& error) {
        outcome_ = {};
        outcome_.sheetFound = true;
        outcome_.message = std::string(kHeightSheetFile) + ", " + std::string(kHeightListingFile) +
                           ": " + error.what();
    }
    newHeights_.clear();
    if (!outcome_.lines.empty()) {
        for (const auto& point : outcome_.lines.front().NewHeights()) {
            newHeights_.push_back(point.second);
        }
    }
}

void TraverseHeights::Report(Window& window) const {
    if (!outcome_.sheetFound) {
        return;
    }
    if (outcome_.lines.empty()) {
        const std::string line = NotComputedLine(outcome_.message);
        window.AddLine(ControlId::Memo3, line);
        window.ShowInformation(BoxRole::Notice, line);
        return;
    }
    const heights::HeightLine& line = outcome_.lines.front();
    window.AddLine(ControlId::Memo3, HeightsPaneLine(line));
    if (!line.withinTolerance || !line.legsWithinTolerance) {
        window.ShowInformation(BoxRole::Verdict, kHeightsVerdict);
    }
}

}  // namespace vemra
