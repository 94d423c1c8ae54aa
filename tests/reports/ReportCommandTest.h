#pragma once

#include <string>
#include <string_view>

#include "reports/ReportCommands.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

namespace vemra::test {

// Windows-1251, the code page of the machines the program is made for.
inline constexpr std::string_view kWindows1251 = "CP1251";

// A command test of the project data and report buttons: an empty working
// folder and a recording window whose report buttons run on it, the printable
// report in Windows-1251 unless the test registers another code page.
class ReportCommandTest : public WorkingFolderTest {
  protected:
    ReportCommandTest() { UseCodePage(kWindows1251); }

    void UseCodePage(std::string_view codePage) {
        RegisterReportCommands(window_.Commands(), window_, files_, std::string(codePage));
    }

    // The window as a completed computation leaves it: the project data and
    // the printable report enabled, the word-processor copy not yet.
    void AfterComputation() {
        window_.SetEnabled(ControlId::Button9, true);
        window_.SetEnabled(ControlId::Button6, true);
        window_.SetEnabled(ControlId::Button12, false);
    }

    RecordingWindow window_;
};

}  // namespace vemra::test
