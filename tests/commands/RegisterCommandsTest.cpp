#include <gtest/gtest.h>

#include <filesystem>

#include "commands/RegisterCommands.h"
#include "files/LocalFileSystem.h"
#include "files/WorkingFolder.h"
#include "window/FormDefinition.h"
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

TEST(RegisterCommands, BindsEveryButtonOfTheWindow) {
    RecordingWindow window;
    LocalFileSystem files(std::filesystem::temp_directory_path());
    RegisterCommands(window.Commands(), window, files, "CP1251");
    const ControlId buttons[] = {
        ControlId::Button1,  ControlId::Button2,  ControlId::Button3,  ControlId::Button4,
        ControlId::Button5,  ControlId::Button6,  ControlId::Button7,  ControlId::Button8,
        ControlId::Button9,  ControlId::Button10, ControlId::Button11, ControlId::Button12,
        ControlId::Button13, ControlId::Button14, ControlId::Button15, ControlId::Button16,
        ControlId::Button17, ControlId::Button18, ControlId::Button19};
    for (ControlId button : buttons) {
        EXPECT_TRUE(window.Commands().IsBound(button)) << ControlName(button);
    }
}

TEST(RegisterCommands, BindsEveryMenuItemOfThePanes) {
    RecordingWindow window;
    WorkingFolder files(std::filesystem::temp_directory_path());
    RegisterCommands(window.Commands(), window, files, FolderSettings{});
    for (const PaneMenu& menu : PaneMenus()) {
        for (ControlId item : menu.items) {
            EXPECT_TRUE(window.Commands().IsBound(item)) << ControlName(item);
        }
    }
}

}  // namespace
}  // namespace vemra
