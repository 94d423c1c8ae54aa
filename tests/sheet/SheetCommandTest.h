#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/SheetCommands.h"
#include "support/TemporaryFolder.h"
#include "textio/RunTimeError.h"
#include "window/RecordingWindow.h"

namespace vemra::test {

// A command test of the sheet buttons: an empty working folder and a
// recording window whose sheet buttons run the sheet commands on it.
class SheetCommandTest : public WorkingFolderTest {
  protected:
    SheetCommandTest() { RegisterSheetCommands(window_.Commands(), window_, files_); }

    RecordingWindow window_;
};

// The bytes of a file of the test example's fixtures.
inline std::string TestExampleFixture(std::string_view name) {
    const std::string path = std::string(VEMRA_FIXTURES_DIR) + "/test_example/" + std::string(name);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read fixture " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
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

// Lines joined with CR LF after every line, the last one included.
inline std::string CrLfFile(std::initializer_list<std::string_view> lines) {
    std::string bytes;
    for (std::string_view line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// The error box the dispatcher shows for a command abandoned with `message`.
inline BoxRecord ErrorBox(std::string_view message) {
    return {BoxKind::Error, ErrorBoxText(message), {}};
}
inline BoxRecord Information(std::string_view text) {
    return {BoxKind::Information, std::string(text), {}};
}
inline BoxRecord Question(std::string_view text, std::string_view caption) {
    return {BoxKind::Question, std::string(text), std::string(caption)};
}

}  // namespace vemra::test
