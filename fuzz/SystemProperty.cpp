#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "Properties.h"
#include "PropertySupport.h"
#include "errors/RunTimeError.h"
#include "system/SystemReading.h"
#include "textio/WorkingFiles.h"

namespace vemra::fuzz {
namespace {

constexpr std::string_view kOutputs[] = {kSystemListingFile, kSystemCoordinateFile,
                                         kSystemSketchFile};

// The input's files: the catalog, "Thsys.txt", then sheets, each its name
// up to its first line end and its bytes after it.
std::map<std::string, std::string> FilesOf(std::string_view input) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = input.find(kSystemSeparator, at);
        parts.push_back(input.substr(at, next == std::string_view::npos ? next : next - at));
        if (next == std::string_view::npos) {
            break;
        }
        at = next + kSystemSeparator.size();
    }
    std::map<std::string, std::string> files;
    files["Obcat.txt"] = std::string(parts[0]);
    if (parts.size() > 1) {
        files[std::string(kSystemFile)] = std::string(parts[1]);
    }
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::size_t end = parts[i].find('\n');
        const std::string name(parts[i].substr(0, end));
        if (!name.empty() && name.find('/') == std::string::npos && name[0] != '.') {
            files.try_emplace(name, end == std::string_view::npos ? "" : parts[i].substr(end + 1));
        }
    }
    return files;
}

// What the reading gave, checked for what every system holds.
void CheckSystem(Findings& findings, const tsys::TraverseSystem& system) {
    std::set<std::string> newPoints(system.newPoints.begin(), system.newPoints.end());
    findings.Expect(newPoints.size() == system.newPoints.size(), "a new point listed twice");
    for (const std::string& junction : system.junctions) {
        findings.Expect(newPoints.contains(junction), "a junction not among the new points");
    }
    for (const MeasuredTraverse& t : system.traverses) {
        findings.Expect(t.names.size() == t.angles.size() + 2 && t.angles.size() >= 2 &&
                            t.lengths.size() + 1 == t.angles.size(),
                        "a traverse of the wrong shape: " + t.sheet);
        for (std::size_t s = 1; s + 1 < t.names.size(); ++s) {
            findings.Expect(
                newPoints.contains(t.names[s]) || tsys::ControlOf(system, t.names[s]) != nullptr,
                "a station neither new nor in the catalog: " + t.names[s]);
        }
    }
}

}  // namespace

std::string CheckSystemReading(std::string_view input) {
    const std::map<std::string, std::string> inputs = FilesOf(input);
    Session run;
    for (const auto& [name, bytes] : inputs) {
        run.files.Put(name, bytes);
    }
    Findings findings;
    {
        Session read;
        for (const auto& [name, bytes] : inputs) {
            read.files.Put(name, bytes);
        }
        try {
            auto parsed = tsys::ParseTraverseSystem(read.files, kFuzzCodePage);
            if (const auto* system = std::get_if<tsys::TraverseSystem>(&parsed)) {
                CheckSystem(findings, *system);
            }
        } catch (const RunTimeError& error) {
            findings.ExpectEqual(error.what(), "Invalid input", "the reading's error");
        }
    }
    // A sheet may bear an output's name (the reading refuses it): only what
    // the run changed counts as written.
    std::vector<FileState> before;
    for (std::string_view name : kOutputs) {
        before.push_back(StateOf(run.files, name));
    }
    run.window.Click(ControlId::MenuItem6);

    // The inputs are read, never written; the outputs are all or none.
    for (const auto& [name, bytes] : inputs) {
        findings.Expect(run.files.Get(name) == bytes, name + " was changed");
    }
    const std::size_t written = ChangedFiles(run.files, kOutputs, before).size();
    const bool refused = std::ranges::any_of(run.window.Boxes(), [](const FuzzWindow::Box& box) {
        return box.kind == FuzzWindow::BoxKind::Refusal || box.kind == FuzzWindow::BoxKind::Error;
    });
    findings.Expect(written == (refused ? 0 : 3), "output files: " + std::to_string(written) +
                                                      (refused ? " after a refusal" : ""));
    for (const std::string& error : ErrorBoxes(run.window)) {
        findings.ExpectEqual(error, ErrorBoxOf("Invalid input"), "error box");
    }
    findings.Expect(run.files.OpenHandles() == 0, "a handle left open");
    for (const std::string& name : run.files.Names()) {
        findings.Expect(
            inputs.contains(name) || std::ranges::find(kOutputs, name) != std::end(kOutputs),
            "a file left: " + name);
    }
    return findings.Text();
}

}  // namespace vemra::fuzz
