#include <gtest/gtest.h>

#include <filesystem>

#include "commands/RegisterCommands.h"
#include "textio/FileSystem.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

TEST(RegisterCommands, BindsTheChangeHandlersOfTheNewPointFields) {
    RecordingWindow window;
    LocalFileSystem files(std::filesystem::temp_directory_path());
    RegisterCommands(window.Commands(), window, files);

    for (ControlId edit :
         {ControlId::Edit1, ControlId::Edit2, ControlId::Edit3, ControlId::Edit4}) {
        EXPECT_TRUE(window.Commands().IsBound(edit)) << ControlName(edit);
    }
    window.Type(ControlId::Edit1, "T8");
    window.Type(ControlId::Edit2, "593000.000");
    window.Type(ControlId::Edit3, "2325000.000");
    EXPECT_FALSE(window.IsEnabled(ControlId::Button4));
    window.Type(ControlId::Edit4, "0");
    EXPECT_TRUE(window.IsEnabled(ControlId::Button4));
}

}  // namespace
}  // namespace vemra
