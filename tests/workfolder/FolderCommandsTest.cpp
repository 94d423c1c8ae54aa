#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "files/SystemReason.h"
#include "files/WorkingFolder.h"
#include "support/TemporaryFolder.h"
#include "window/FormDefinition.h"
#include "window/RecordingWindow.h"
#include "workfolder/FolderCommands.h"
#include "workfolder/Settings.h"

namespace vemra {
namespace {

using test::TemporaryFolder;

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

class FolderCommandsTest : public ::testing::Test {
  protected:
    FolderCommandsTest() {
        std::filesystem::create_directory(Object("start"));
        std::filesystem::create_directory(Object("Объект 1"));
        RegisterCommands(window_.Commands(), window_, folder_, settings_);
    }
    std::filesystem::path Object(std::string_view name) const {
        return root_.Path() / PathFromUtf8(name);
    }
    std::string Caption(std::string_view name) const {
        return CaptionWithFolder(Utf8(Object(name)));
    }

    TemporaryFolder root_;
    const FolderSettings settings_{root_.Path() / "settings"};
    WorkingFolder folder_{
        (std::filesystem::create_directory(root_.Path() / "start"), root_.Path() / "start")};
    RecordingWindow window_;
};

TEST_F(FolderCommandsTest, StartWithoutAFolderShowsTheWorkingFolder) {
    OpenStartFolder(window_, folder_, settings_, {});
    EXPECT_EQ(window_.Caption(), Caption("start"));
    EXPECT_EQ(window_.FolderToolTipText(), FolderToolTip(Utf8(Object("start"))));
    EXPECT_TRUE(window_.Boxes().empty());
    // Nothing opened, nothing kept: no settings file is written at start.
    EXPECT_FALSE(std::filesystem::exists(root_.Path() / "settings"));
}

TEST_F(FolderCommandsTest, StartInTheFolderGiven) {
    const std::vector<std::string> arguments = {Utf8(Object("Объект 1"))};
    OpenStartFolder(window_, folder_, settings_, arguments);
    EXPECT_EQ(window_.Caption(), Caption("Объект 1"));
    EXPECT_EQ(folder_.Path(), Utf8(Object("Объект 1")));
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(LoadRecentFolders(folder_, settings_.folder), arguments);
}

// The settings file as a surveyor's machine holds it: the tolerances of
// "Объект 1" typed at an earlier run.
TEST_F(FolderCommandsTest, StartInAFolderShowsTheTolerancesKeptForIt) {
    std::filesystem::create_directory(settings_.folder.value());
    std::ofstream(settings_.folder.value() / "Vemra_r.ini", std::ios::binary)
        << "[RecentFolders]\r\nFolder1=" << Utf8(Object("Объект 1")) << "\r\n"
        << "[Tolerances:" << Utf8(Object("Объект 1")) << "]\r\nmb=10\r\nfabs=0.05\r\nfrel=5000\r\n";
    const std::vector<std::string> arguments = {Utf8(Object("Объект 1"))};
    OpenStartFolder(window_, folder_, settings_, arguments);
    EXPECT_EQ(window_.Text(ControlId::Edit24), "10");
    EXPECT_EQ(window_.Text(ControlId::Edit26), "0.05");
    EXPECT_EQ(window_.Text(ControlId::Edit25), "5000");
    EXPECT_TRUE(window_.Boxes().empty());
}

// Typed in the folder and kept at the end of the program, the whole file
// written once; an end with nothing typed writes nothing.
TEST_F(FolderCommandsTest, TolerancesTypedAreKeptAtTheEnd) {
    const std::vector<std::string> arguments = {Utf8(Object("Объект 1"))};
    OpenStartFolder(window_, folder_, settings_, arguments);
    const std::filesystem::path file = settings_.folder.value() / "Vemra_r.ini";
    std::filesystem::remove(file);
    KeepTypedTolerances(folder_, settings_);
    EXPECT_FALSE(std::filesystem::exists(file)) << "written with nothing typed";

    window_.Type(ControlId::Edit24, "15");
    window_.Type(ControlId::Edit26, "0.2");
    KeepTypedTolerances(folder_, settings_);
    std::ifstream read(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(read), {}};
    EXPECT_EQ(bytes,
              "; Vemra_r: the object folders opened last, the newest first\r\n"
              "[RecentFolders]\r\n"
              "[Tolerances:" +
                  Utf8(Object("Объект 1")) + "]\r\nmb=15\r\nfabs=0.2\r\nfrel=3000\r\n");

    // The next run in the folder.
    RecordingWindow next;
    WorkingFolder nextFolder(Object("start"));
    const FolderSettings nextSettings{settings_.folder};
    RegisterCommands(next.Commands(), next, nextFolder, nextSettings);
    OpenStartFolder(next, nextFolder, nextSettings, arguments);
    EXPECT_EQ(next.Text(ControlId::Edit24), "15");
    EXPECT_EQ(next.Text(ControlId::Edit26), "0.2");
    EXPECT_EQ(next.Text(ControlId::Edit25), "3000");
}

TEST_F(FolderCommandsTest, AStartFolderThatCannotBeOpenedIsRefused) {
    root_.WriteBytes("Obcat.txt", "x");
    struct Case {
        std::vector<std::string> arguments;
        std::string text;
    };
    const std::string instead = "\r\nПрограмма работает в папке «" + Utf8(Object("start")) + "».";
    const Case cases[] = {
        {{Utf8(Object("нет такой"))},
         "Не удалось открыть папку объекта «" + Utf8(Object("нет такой")) +
             "»: " + SystemReason(ENOENT) + "." + instead},
        {{Utf8(Object("Obcat.txt"))},
         "Не удалось открыть папку объекта «" + Utf8(Object("Obcat.txt")) +
             "»: " + SystemReason(ENOTDIR) + "." + instead},
        {{""}, "Не удалось открыть папку объекта «»: " + SystemReason(ENOENT) + "." + instead},
        {{Utf8(Object("Объект 1")), Utf8(Object("start"))},
         "Программе можно передать одну папку объекта, передано 2." + instead},
    };
    for (const Case& c : cases) {
        window_.ClearLog();
        OpenStartFolder(window_, folder_, settings_, c.arguments);
        ASSERT_EQ(window_.Boxes().size(), 1u);
        EXPECT_EQ(window_.Boxes()[0], (BoxRecord{BoxKind::Refusal, c.text, ""}));
        EXPECT_EQ(window_.Caption(), Caption("start"));
        EXPECT_EQ(folder_.Path(), Utf8(Object("start")));
    }
    EXPECT_FALSE(std::filesystem::exists(root_.Path() / "settings"));
}

// The settings cannot be written: the folder is changed all the same, and
// the recent folders are simply not kept.
TEST_F(FolderCommandsTest, UnwritableSettingsDoNotStopTheChange) {
    root_.WriteBytes("settings", "a file where the settings folder would be");
    window_.AnswerFolderDialog(Utf8(Object("Объект 1")));
    window_.Click(ControlId::MenuItem8);
    EXPECT_EQ(window_.Caption(), Caption("Объект 1"));
    EXPECT_TRUE(window_.Commands().RecentFolders().empty());
    EXPECT_EQ(root_.ReadBytes("settings"), "a file where the settings folder would be");
    // The dialog opened in the working folder, with the command's caption.
    ASSERT_FALSE(window_.Boxes().empty());
    EXPECT_EQ(window_.Boxes()[0], (BoxRecord{BoxKind::FolderDialog, Utf8(Object("start")),
                                             std::string(kOpenFolderCaption)}));
}

// A folder is never exchanged under a running command: a drop or a recent
// folder chosen meanwhile is ignored.
TEST_F(FolderCommandsTest, NoChangeWhileACommandRuns) {
    window_.Commands().Bind(ControlId::Button10,
                            [this] { window_.Commands().OpenFolder(Utf8(Object("Объект 1"))); });
    window_.Click(ControlId::Button10);
    EXPECT_EQ(folder_.Path(), Utf8(Object("start")));
    window_.Commands().OpenFolder(Utf8(Object("Объект 1")));
    EXPECT_EQ(folder_.Path(), Utf8(Object("Объект 1")));
}

}  // namespace
}  // namespace vemra
