#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "Properties.h"
#include "errors/RunTimeError.h"
#include "heights/HeightSheet.h"
#include "support/MemoryFileSystem.h"
#include "text/Utf8.h"
#include "textio/WorkingFiles.h"

namespace vemra::fuzz {
namespace {

// The lines as the reader counts them: each CR LF, lone CR or lone LF ends
// one (an upper bound for a UTF-16 file, whose bytes are counted here).
std::size_t LineCount(std::string_view bytes) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines;
}

// The properties of one leg read: plain names of at most 8 bytes, two
// different points, finite numbers, a line of the file, and the leg found
// again under its names in both directions.
std::string CheckLeg(const heights::HeightSheet& sheet, const heights::HeightLeg& leg,
                     std::size_t lines) {
    std::string problems;
    for (const std::string* name : {&leg.from, &leg.to}) {
        if (name->empty() || name->size() > 8 || std::ranges::any_of(*name, [](char c) {
                return static_cast<unsigned char>(c) <= 32;
            })) {
            problems += "a name that is no word of at most 8 bytes\n";
        }
        if (!IsWellFormedUtf8(*name)) {
            problems += "a name that is not UTF-8\n";
        }
    }
    if (leg.from == leg.to) {
        problems += "a leg from a point to itself\n";
    }
    if (!std::isfinite(leg.forward) || (leg.back && !std::isfinite(*leg.back))) {
        problems += "a height difference that is not finite\n";
    }
    if (leg.line < 1 || leg.line > lines) {
        problems +=
            "a leg at line " + std::to_string(leg.line) + " of " + std::to_string(lines) + "\n";
    }
    const auto ahead = heights::FindLeg(sheet, leg.from, leg.to);
    const auto turned = heights::FindLeg(sheet, leg.to, leg.from);
    if (!ahead || !turned || ahead->forward != leg.forward || turned->forward != -leg.forward ||
        ahead->line != leg.line) {
        problems += "a leg not found again under its names\n";
    }
    return problems;
}

}  // namespace

std::string CheckHeightSheetReading(std::string_view file) {
    test::MemoryFileSystem files;
    files.Put(kHeightSheetFile, file);
    std::variant<heights::HeightSheet, std::string> read;
    try {
        read = heights::ReadHeightSheet(files, "CP1251");
    } catch (const RunTimeError& error) {
        return std::string("an error reading the sheet: ") + error.what() + "\n";
    }
    std::string problems;
    if (files.Get(kHeightSheetFile) != std::string(file)) {
        problems += "the sheet changed\n";
    }
    if (files.OpenHandles() != 0 || files.Names().size() != 1) {
        problems += "a handle or a file left behind\n";
    }
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        if (refusal->find(kHeightSheetFile) == std::string::npos || !IsWellFormedUtf8(*refusal)) {
            problems +=
                "a refusal that does not name the sheet or is not UTF-8: " + *refusal + "\n";
        }
        return problems;
    }
    const heights::HeightSheet& sheet = std::get<heights::HeightSheet>(read);
    std::set<std::pair<std::string, std::string>> legs;
    const std::size_t lines = LineCount(file);
    for (const heights::HeightLeg& leg : sheet.legs) {
        problems += CheckLeg(sheet, leg, lines);
        const auto key =
            leg.from < leg.to ? std::pair{leg.from, leg.to} : std::pair{leg.to, leg.from};
        if (!legs.insert(key).second) {
            problems += "a leg read twice\n";
        }
    }
    return problems;
}

}  // namespace vemra::fuzz
