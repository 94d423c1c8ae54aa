// The window program Vemra_r.exe itself, started as Explorer starts it for a
// folder dropped on it or on its shortcut: the folder on the command line,
// the working folder another. Its settings go to the test's APPDATA
// (TestMain), which it inherits.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "text/WideText.h"
#include "window/FormDefinition.h"

namespace vemra::win32 {
namespace {

std::filesystem::path WindowProgram() {
    wchar_t tests[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, tests, MAX_PATH);
    return std::filesystem::path(tests).parent_path() / VEMRA_WINDOW_PROGRAM_FROM_TESTS;
}

std::string TextOf(HWND window) {
    wchar_t text[4096] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000,
                        &ignored);
    return Utf8FromWide(text);
}

struct Found {
    DWORD process;
    const wchar_t* className;
    HWND window;
};

// A visible top-level window of the process, of the class.
HWND WindowOf(DWORD process, const wchar_t* className) {
    Found found{process, className, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& f = *reinterpret_cast<Found*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (owner == f.process && IsWindowVisible(window) && lstrcmpW(name, f.className) == 0) {
                f.window = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// Waits up to 30 s for the condition.
template <typename Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 300; ++i) {
        if (condition()) {
            return true;
        }
        Sleep(100);
    }
    return false;
}

class WindowProgramTest : public ::testing::Test {
  protected:
    WindowProgramTest()
        : root_(std::filesystem::temp_directory_path() /
                (L"vemra-win32-program-" + std::to_wstring(GetCurrentProcessId()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / L"Документы");
        std::filesystem::create_directories(root_ / L"Объект Сосновка");
    }
    ~WindowProgramTest() override {
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process_.hProcess, 9);
                WaitForSingleObject(process_.hProcess, 10000);
            }
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Starts the program in the folder "Документы" with the arguments as
    // Explorer writes them after the program's quoted path.
    void Start(const std::wstring& arguments) {
        const std::filesystem::path program = WindowProgram();
        ASSERT_TRUE(std::filesystem::exists(program)) << Utf8FromWide(program.wstring());
        std::wstring commandLine = L"\"" + program.wstring() + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        const std::wstring folder = (root_ / L"Документы").wstring();
        ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, folder.c_str(), &startup, &process_));
        WaitForInputIdle(process_.hProcess, 30000);
        ASSERT_TRUE(Eventually([this] {
            window_ = WindowOf(process_.dwProcessId, L"VemraMainWindow");
            return window_ != nullptr && TextOf(window_).find(" — ") != std::string::npos;
        })) << "no main window with a folder in its caption";
    }
    std::string Path(const wchar_t* name) { return Utf8FromWide((root_ / name).wstring()); }
    // Closes the window; the program ends with status 0.
    void Close() {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        ASSERT_EQ(WaitForSingleObject(process_.hProcess, 30000), WAIT_OBJECT_0);
        DWORD status = 1;
        GetExitCodeProcess(process_.hProcess, &status);
        EXPECT_EQ(status, 0u);
    }

    std::filesystem::path root_;
    PROCESS_INFORMATION process_ = {};
    HWND window_ = nullptr;
};

TEST_F(WindowProgramTest, StartsInTheFolderOnItsCommandLineAndKeepsIt) {
    Start(L"\"" + (root_ / L"Объект Сосновка").wstring() + L"\"");
    EXPECT_EQ(TextOf(window_), CaptionWithFolder(Path(L"Объект Сосновка")));
    // Kept in the user's settings, under the APPDATA it was given.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    ASSERT_TRUE(appData);
    std::ifstream settings(std::filesystem::path(appData) / L"Vemra_r" / L"Vemra_r.ini",
                           std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(settings), {}};
    EXPECT_NE(kept.find(Path(L"Объект Сосновка")), std::string::npos) << kept;
    Close();
}

// The edit of the main window that shows `text`.
HWND EditShowing(HWND window, const std::string& text) {
    struct Search {
        std::string text;
        HWND edit;
    } search{text, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            if (lstrcmpiW(name, L"Edit") == 0 && TextOf(child) == s.text) {
                s.edit = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.edit;
}

// The tolerance typed in an object's folder is kept when the program ends
// and shown again at the next start in that folder.
TEST_F(WindowProgramTest, KeepsTheToleranceTypedForTheFolder) {
    const std::wstring folder = L"\"" + (root_ / L"Объект Сосновка").wstring() + L"\"";
    Start(folder);
    const HWND angle = EditShowing(window_, "20");  // mb, the form's tolerance
    ASSERT_TRUE(angle);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(angle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"15"), SMTO_BLOCK, 5000,
                        &ignored);
    Close();
    const wchar_t* appData = _wgetenv(L"APPDATA");
    ASSERT_TRUE(appData);
    std::ifstream settings(std::filesystem::path(appData) / L"Vemra_r" / L"Vemra_r.ini",
                           std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(settings), {}};
    EXPECT_NE(kept.find("[Tolerances:" + Path(L"Объект Сосновка") + "]\r\nmb=15\r\n"),
              std::string::npos)
        << kept;

    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
    Start(folder);
    EXPECT_TRUE(EditShowing(window_, "15"));
    EXPECT_FALSE(EditShowing(window_, "20"));
    Close();
}

// Explorer passes a dropped drive as "C:\", the backslash before the
// closing quote.
TEST_F(WindowProgramTest, StartsInADriveRootAsExplorerPassesIt) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring drive = std::wstring(temp).substr(0, 3);  // "C:\"
    Start(L"\"" + drive + L"\"");
    EXPECT_EQ(TextOf(window_), CaptionWithFolder(Utf8FromWide(drive)));
    Close();
}

TEST_F(WindowProgramTest, AFolderThatIsNotThereIsRefusedAndTheStartFolderKept) {
    const std::filesystem::path missing = root_ / L"Объект Лесной";
    Start(L"\"" + missing.wstring() + L"\"");
    EXPECT_EQ(TextOf(window_), CaptionWithFolder(Path(L"Документы")));
    HWND box = nullptr;
    ASSERT_TRUE(Eventually([&] { return (box = WindowOf(process_.dwProcessId, L"#32770")); }))
        << "no refusal box";
    const std::string text = TextOf(GetDlgItem(box, 0xFFFF));  // the box's text
    EXPECT_EQ(text.rfind("Не удалось открыть папку объекта «" + Path(L"Объект Лесной") + "»", 0),
              0u)
        << text;
    EXPECT_NE(text.find("Программа работает в папке «" + Path(L"Документы") + "»."),
              std::string::npos)
        << text;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Eventually([&] { return !IsWindow(box); }));
    Close();
}

}  // namespace
}  // namespace vemra::win32
