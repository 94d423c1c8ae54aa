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
#include "support/TestFiles.h"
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
}  // namespace vemra::test
