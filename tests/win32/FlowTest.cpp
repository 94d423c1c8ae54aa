#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "WindowFixture.h"
#include "commands/RegisterCommands.h"
#include "files/LocalFileSystem.h"
#include "text/CodePage.h"

namespace vemra::win32 {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The hand-made files of the test example, copied beside the test program.
fs::path FixturePath(const char* name) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return fs::path(program).parent_path() / "fixtures" / name;
}

// A fresh working folder under the system's temporary folder, removed with
// everything in it at the end.
class WorkingFolder {
  public:
    WorkingFolder() {
        static int made = 0;
        path_ =
            fs::temp_directory_path() / ("vemra-window-" + std::to_string(GetCurrentProcessId()) +
                                         "-" + std::to_string(++made));
        fs::create_directories(path_);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// The window with every command bound, working in an empty folder, the
// printable report in Windows-1251 whatever the test machine's code page.
class WindowFlowTest : public WindowFixture {
  protected:
    WindowFlowTest() { RegisterCommands(fMain().Commands(), fMain(), files_, "1251"); }
    ~WindowFlowTest() override { window_.reset(); }  // before the files it works on

    WorkingFolder folder_;
    LocalFileSystem files_{folder_.Path()};
};

TEST_F(WindowFlowTest, TestExampleComputationReportAndWordCopyByClicks) {
    // TEST: "create the test example?" Yes.
    boxes_.questionAnswers = {true};
    Click(ControlId::Button10);
    ASSERT_EQ(boxes_.shown.size(), 2u);
    EXPECT_EQ(boxes_.shown[0].caption, "TEST");
    EXPECT_EQ(boxes_.shown[1].text, "В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt");
    EXPECT_TRUE(fs::exists(folder_.Path() / "Obcat.txt"));

    // The computation, with the tolerances typed as the regional settings
    // write numbers: the listing and the coordinate file of the worked
    // example, byte for byte; the report commands open up.
    const std::string decimal = fMain().Separators().decimal;
    fMain().SetText(ControlId::Edit26, "0" + decimal + "10");
    Click(ControlId::Button3);
    EXPECT_EQ(ReadBytes(folder_.Path() / "Thlst.txt"), ReadBytes(FixturePath("Thlst.txt")));
    EXPECT_EQ(ReadBytes(folder_.Path() / "Vemra.txt"), ReadBytes(FixturePath("Vemra.txt")));
    for (const ControlId now : {ControlId::Button6, ControlId::Button9, ControlId::Button18}) {
        EXPECT_TRUE(fMain().IsEnabled(now)) << ControlName(now);
    }
    EXPECT_FALSE(fMain().Lines(ControlId::Memo3).empty());

    // The project data: uncovered, the checker's name typed, authorised.
    Click(ControlId::Button9);
    EXPECT_EQ(fMain().CurrentRightLayout(), RightLayout::ProjectData);
    SetWindowTextW(fMain().Control(ControlId::Edit13), L"А.Б. Иванов");
    Click(ControlId::Button11);
    EXPECT_EQ(fMain().CurrentRightLayout(), RightLayout::Listing);

    // The printable report replaces the listing, in Windows-1251.
    Click(ControlId::Button6);
    const std::string report = ReadBytes(folder_.Path() / "Thlst.txt");
    EXPECT_NE(FromCodePage(report, "1251").find("А.Б. Иванов"), std::string::npos);
    EXPECT_FALSE(fMain().IsEnabled(ControlId::Button6));
    EXPECT_TRUE(fMain().IsEnabled(ControlId::Button12));

    // The word-processor copy.
    Click(ControlId::Button12);
    EXPECT_FALSE(ReadBytes(folder_.Path() / "Vemra.txt.doc").empty());

    for (const auto& box : boxes_.shown) {
        EXPECT_NE(box.kind, "error") << box.text;
    }
}

TEST_F(WindowFlowTest, AMissingCatalogIsARefusalAndABusyOneTheErrorBox) {
    Click(ControlId::Button1);
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].kind, "information");

    // The catalog held open by another program (a spreadsheet, a virus
    // scanner) that shares it with nobody: the error box, and OK returns.
    std::ofstream(folder_.Path() / "Obcat.txt", std::ios::binary) << "     1\r\n";
    const HANDLE held = CreateFileW((folder_.Path() / "Obcat.txt").c_str(), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    boxes_.errorAnswers = {ErrorBoxAnswer::Ok};
    Click(ControlId::Button7);
    CloseHandle(held);
    ASSERT_EQ(boxes_.shown.size(), 2u);
    EXPECT_EQ(boxes_.shown[1].kind, "error");
    EXPECT_TRUE(IsWindow(fMain().Handle()));
    EXPECT_EQ(ReadBytes(folder_.Path() / "Obcat.txt"), "     1\r\n");
}

}  // namespace
}  // namespace vemra::win32
