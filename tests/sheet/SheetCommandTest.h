#pragma once

#include "sheet/SheetCommands.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

namespace vemra::test {

// A command test of the sheet buttons: an empty working folder and a
// recording window whose sheet buttons run the sheet commands on it.
class SheetCommandTest : public WorkingFolderTest {
  protected:
    SheetCommandTest() { RegisterSheetCommands(window_.Commands(), window_, files_); }

    RecordingWindow window_;
};

}  // namespace vemra::test
