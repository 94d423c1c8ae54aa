#pragma once

#include <cstddef>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "errors/RunTimeError.h"
#include "window/RecordingWindow.h"

// Helpers shared by the command tests: the hand-made fixtures, the lines of
// a file as a pane shows them, and the boxes a command is expected to show.
namespace vemra::test {

// The bytes of a file of the test data.
inline std::string ReadTestFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The bytes of a file of the test example's fixtures (tests/fixtures/test_example).
inline std::string TestExampleFixture(std::string_view name) {
    return ReadTestFile(std::string(VEMRA_FIXTURES_DIR) + "/test_example/" + std::string(name));
}

// A printable report of the test example laid out by hand (tests/reports/expected).
inline std::string ExpectedReport(std::string_view name) {
    return ReadTestFile(std::string(VEMRA_REPORTS_EXPECTED_DIR) + "/" + std::string(name));
}

// Lines joined with CR LF after every line, the last one included: a list
// of texts in braces, or a vector of strings.
template <class Lines = std::initializer_list<std::string_view>>
std::string CrLfFile(const Lines& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// How many times `part` stands in `text`, the places not overlapping.
inline std::size_t CountOf(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The lines of a file written with CR LF after every line, as a pane shows
// them.
inline std::vector<std::string> CrLfLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes);
            break;
        }
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 2);
    }
    return lines;
}

inline BoxRecord ErrorBox(std::string_view message) {
    return {BoxKind::Error, ErrorBoxText(message), {}};
}
inline BoxRecord Notice(std::string_view text) {
    return {BoxKind::Notice, std::string(text), {}};
}
inline BoxRecord Refusal(std::string_view text) {
    return {BoxKind::Refusal, std::string(text), {}};
}
inline BoxRecord Verdict(std::string_view text) {
    return {BoxKind::Verdict, std::string(text), {}};
}
inline BoxRecord Question(std::string_view text, std::string_view caption) {
    return {BoxKind::Question, std::string(text), std::string(caption)};
}

}  // namespace vemra::test
