// The console program on Windows: files held by another program, read-only
// files, a working folder with a Cyrillic name, the report's code pages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/CliProgramTest.h"

namespace vemra::test {
namespace {

using ::testing::HasSubstr;

// Another program's handle on a file of the folder: reading and writing
// shared, deleting (and so replacing) not, as an editor or a virus scanner
// may hold it.
class HeldFile {
  public:
    explicit HeldFile(const std::filesystem::path& path)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool IsHeld() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (IsHeld()) {
            ::CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }

  private:
    HANDLE handle_;
};

class WindowsFiles : public CliProgramTest {};

// The new version cannot replace a catalog another program holds: the
// rename is tried again for a while, then the command fails with the
// message and the catalog is as it was. Once the handle is closed the same
// command succeeds.
TEST_F(WindowsFiles, ACatalogHeldWithoutShareDeleteIsLeftAsItWas) {
    WriteTestExample();
    HeldFile held(folder_.Path() / "Obcat.txt");
    ASSERT_TRUE(held.IsHeld());

    const ProgramResult refused = Run({"normalize-catalog"});
    EXPECT_EQ(refused.status, 3);
    EXPECT_THAT(refused.err, HasSubstr("Ошибка: Access denied."));
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.input.txt"));
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Obcat.bak", "Obcat.txt", "Thdat.txt"}));

    held.Release();
    const ProgramResult done = Run({"normalize-catalog"});
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.normalised.txt"));
}

TEST_F(WindowsFiles, AReadOnlyCatalogIsRefusedWithAccessDenied) {
    WriteTestExample();
    const std::filesystem::path catalog = folder_.Path() / "Obcat.txt";
    ASSERT_TRUE(::SetFileAttributesW(catalog.c_str(), FILE_ATTRIBUTE_READONLY));

    const ProgramResult refused = Run({"add-point", "T9", "1", "2", "3"});
    EXPECT_EQ(refused.status, 3);
    EXPECT_THAT(refused.err, HasSubstr("Ошибка: Access denied."));
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.input.txt"));

    ASSERT_TRUE(::SetFileAttributesW(catalog.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(Run({"add-point", "T9", "1", "2", "3"}).status, 0);
}

// The folder's name reaches the program in UTF-16 and the files are opened
// through the wide API.
TEST_F(WindowsFiles, AWorkingFolderWithACyrillicName) {
    const std::filesystem::path object = folder_.Path() / std::filesystem::path(u8"Объект №1");
    ASSERT_TRUE(std::filesystem::create_directory(object));
    const std::u8string name = object.u8string();

    const ProgramResult result =
        Run({"-C", std::string(name.begin(), name.end()), "--yes", "test-example", "compute"});

    EXPECT_EQ(result.status, 0) << result.err;
    std::ifstream file(object / "Vemra.txt", std::ios::binary);
    const std::string coordinates{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    EXPECT_EQ(coordinates, TestExampleFixture("Vemra.txt"));
}

struct CodePageCase {
    const char* codePage;
    const char* expected;
};

// The Win32 converters give the same report as iconv.
TEST_F(WindowsFiles, ThePrintableReportInTheCodePageGiven) {
    WriteComputedTestExample();
    const CodePageCase cases[] = {
        {"1251", "TestExampleReport.cp1251.txt"},
        {"WINDOWS-1251", "TestExampleReport.cp1251.txt"},
        {"65001", "TestExampleReport.utf8.txt"},
        {"UTF-8", "TestExampleReport.utf8.txt"},
    };
    for (const CodePageCase& c : cases) {
        ASSERT_EQ(Run({"compute"}).status, 0);
        const ProgramResult result =
            Run({"--code-page", c.codePage, "report", "--verified-by", "А.А. Петров"});
        EXPECT_EQ(result.status, 0) << c.codePage;
        EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), ExpectedReport(c.expected)) << c.codePage;
    }
}

// Without --code-page the report is in the system's ANSI code page.
TEST_F(WindowsFiles, ThePrintableReportInTheSystemCodePageByDefault) {
    WriteComputedTestExample();
    const UINT system = ::GetACP();
    if (system != 1251 && system != 65001) {
        GTEST_SKIP() << "the system's code page is " << system << ", not 1251 or 65001";
    }
    ASSERT_EQ(Run({"report", "--verified-by", "А.А. Петров"}).status, 0);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"),
              ExpectedReport(system == 1251 ? "TestExampleReport.cp1251.txt"
                                            : "TestExampleReport.utf8.txt"));
}

}  // namespace
}  // namespace vemra::test
