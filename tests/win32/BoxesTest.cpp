#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "text/WideText.h"
#include "win32/ChoiceBox.h"
#include "win32/NativeBoxes.h"

namespace vemra::win32 {
namespace {

// Waits on another thread for the box with this caption to show, then acts
// on it as the user's keyboard or mouse would (messages posted to the box,
// which its own modal loop handles).
class BoxAnswerer {
  public:
    BoxAnswerer(const wchar_t* caption, std::function<void(HWND)> act)
        : thread_([caption, act = std::move(act)] {
              const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
              while (std::chrono::steady_clock::now() < giveUp) {
                  // Shown, so its texts and buttons are in place.
                  if (const HWND box = FindWindowW(L"#32770", caption);
                      box && IsWindowVisible(box)) {
                      act(box);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~BoxAnswerer() { thread_.join(); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  private:
    std::thread thread_;
};

void PressEscape(HWND box) {
    const HWND focused = GetDlgItem(box, kFirstChoiceId);
    PostMessageW(focused, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(focused, WM_KEYUP, VK_ESCAPE, 0xC0010001);
}

void ClickSecond(HWND box) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(kSecondChoiceId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, kSecondChoiceId)));
}

void PressEnter(HWND box) {
    const HWND focused = GetDlgItem(box, kFirstChoiceId);
    PostMessageW(focused, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageW(focused, WM_KEYUP, VK_RETURN, 0xC01C0001);
}

// The route question: the text typed and OK, or Escape, which cancels.
TEST(NativeBoxesTest, TextBoxGivesTheTextTypedOnOk) {
    NativeBoxes boxes;
    const BoxAnswerer answerer(L"Импорт измерений тахеометра", [](HWND box) {
        SetWindowTextW(GetDlgItem(box, kTextBoxEditId), L"pp2222,Т1,pp5555,pp4444");
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    });
    EXPECT_EQ(
        boxes.AskText(nullptr, L"Станции в файле: Т1.", L"Импорт измерений тахеометра", L"pp2222"),
        std::optional<std::wstring>(L"pp2222,Т1,pp5555,pp4444"));
}

// The lines of a static text as the box shows them, each with its width in
// the text's font, and the room the control gives them.
struct ShownLines {
    std::vector<std::wstring> lines;
    std::vector<int> widths;
    int room = 0;
};

ShownLines LinesOfText(HWND text) {
    ShownLines shown;
    std::wstring all(static_cast<std::size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
    all.resize(
        static_cast<std::size_t>(GetWindowTextW(text, all.data(), static_cast<int>(all.size()))));
    const HDC dc = GetDC(text);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find(L'\n', start);
        std::wstring line = all.substr(start, end == std::wstring::npos ? end : end - start);
        if (!line.empty() && line.back() == L'\r') {
            line.pop_back();
        }
        SIZE size = {};
        GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
        shown.lines.push_back(line);
        shown.widths.push_back(size.cx);
        if (end == std::wstring::npos) {
            break;
        }
        start = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    RECT client;
    GetClientRect(text, &client);
    shown.room = client.right;
    return shown;
}

// The route question and the boxes' texts break lines only at blanks: the
// system's own breaking would part "1-й" at its hyphen. Each line shown fits
// its control, so the system breaks none further, and the words and their
// order are the text's own.
TEST(NativeBoxesTest, TextsBreakOnlyAtBlanks) {
    const std::wstring prompt =
        L"Станции в файле (по порядку): 104 (5 установок), 105, 106, 107, 108, 109, 110, 111, "
        L"112, 113.\nПорядок хода по файлу не определяется. Укажите пункты хода через запятую: "
        L"исходный 1-й, станции (исходный 2-й, ..., исходный 3-й), исходный 4-й.";
    std::vector<ShownLines> shown;
    {
        NativeBoxes boxes;
        const BoxAnswerer answerer(L"Импорт измерений тахеометра", [&shown](HWND box) {
            shown.push_back(LinesOfText(GetDlgItem(box, kBoxTextId)));
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, IDCANCEL)));
        });
        boxes.AskText(nullptr, prompt, L"Импорт измерений тахеометра", L"");
    }
    const std::wstring question =
        L"В порядке хода нужно не меньше четырёх пунктов: исходный 1-й, " + std::wstring(40, L'Ж') +
        L" исходный 2-й, ... исходный 4-й.";
    {
        NativeBoxes boxes;
        const BoxAnswerer answerer(L"Вопрос", [&shown](HWND box) {
            shown.push_back(LinesOfText(GetDlgItem(box, kBoxTextId)));
            ClickSecond(box);
        });
        boxes.Question(nullptr, question + question + question, L"Вопрос");
    }
    ASSERT_EQ(shown.size(), 2u);
    const std::wstring texts[] = {prompt, question + question + question};
    for (std::size_t box = 0; box < 2; ++box) {
        const ShownLines& text = shown[box];
        EXPECT_GT(text.lines.size(), 2u);
        std::wstring joined;
        for (std::size_t i = 0; i < text.lines.size(); ++i) {
            EXPECT_LE(text.widths[i], text.room) << Utf8FromWide(text.lines[i]);
            joined += (i == 0 ? L"" : L" ") + text.lines[i];
        }
        std::wstring expected = texts[box];
        std::replace(expected.begin(), expected.end(), L'\n', L' ');
        EXPECT_EQ(Utf8FromWide(joined), Utf8FromWide(expected));
    }
}

TEST(NativeBoxesTest, TextBoxStartsWithTheInitialTextAndEscapeCancels) {
    NativeBoxes boxes;
    std::wstring shown;
    const BoxAnswerer answerer(L"Импорт измерений тахеометра", [&shown](HWND box) {
        wchar_t text[64] = {};
        GetWindowTextW(GetDlgItem(box, kTextBoxEditId), text, 64);
        shown = text;
        const HWND edit = GetDlgItem(box, kTextBoxEditId);
        PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessageW(edit, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    });
    EXPECT_EQ(
        boxes.AskText(nullptr, L"Станции в файле: Т1.", L"Импорт измерений тахеометра", L"X,A"),
        std::nullopt);
    EXPECT_EQ(shown, L"X,A");
}

TEST(NativeBoxesTest, EscapeInTheErrorBoxReturnsToTheWindow) {
    NativeBoxes boxes;
    const BoxAnswerer answerer(NativeBoxes::kProgramTitle, &PressEscape);
    EXPECT_EQ(boxes.Error(nullptr, L"Disk Full.\r\n\r\nPress OK ..."), ErrorBoxAnswer::Ok);
}

TEST(NativeBoxesTest, OnlyTheCancelButtonOfTheErrorBoxEndsTheProgram) {
    NativeBoxes boxes;
    const BoxAnswerer answerer(NativeBoxes::kProgramTitle, &ClickSecond);
    EXPECT_EQ(boxes.Error(nullptr, L"Disk Full."), ErrorBoxAnswer::Cancel);
}

TEST(NativeBoxesTest, EnterInTheErrorBoxIsOk) {
    NativeBoxes boxes;
    const BoxAnswerer answerer(NativeBoxes::kProgramTitle, &PressEnter);
    EXPECT_EQ(boxes.Error(nullptr, L"Access denied."), ErrorBoxAnswer::Ok);
}

TEST(NativeBoxesTest, QuestionHasItsCaptionAndEscapeIsNo) {
    NativeBoxes boxes;
    {
        const BoxAnswerer answerer(L"TEST", &PressEnter);
        EXPECT_TRUE(boxes.Question(nullptr, L"Создать тестовый пример?", L"TEST"));
    }
    {
        const BoxAnswerer answerer(L"TEST", &PressEscape);
        EXPECT_FALSE(boxes.Question(nullptr, L"Создать тестовый пример?", L"TEST"));
    }
    {
        const BoxAnswerer answerer(L"TEST", &ClickSecond);
        EXPECT_FALSE(boxes.Question(nullptr, L"Создать тестовый пример?", L"TEST"));
    }
}

TEST(NativeBoxesTest, ErrorBoxButtonsAndIcon) {
    NativeBoxes boxes;
    std::wstring first;
    std::wstring second;
    bool hasIcon = false;
    const BoxAnswerer answerer(NativeBoxes::kProgramTitle, [&](HWND box) {
        wchar_t text[64] = {};
        GetDlgItemTextW(box, kFirstChoiceId, text, 64);
        first = text;
        GetDlgItemTextW(box, kSecondChoiceId, text, 64);
        second = text;
        hasIcon = IsWindowVisible(GetDlgItem(box, 102)) != FALSE &&
                  SendDlgItemMessageW(box, 102, STM_GETICON, 0, 0) != 0;
        PressEscape(box);
    });
    boxes.Error(nullptr, L"Invalid input.");
    EXPECT_EQ(first, SystemButtonCaption(IDOK));
    EXPECT_EQ(second, SystemButtonCaption(IDCANCEL));
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(hasIcon);
}

// The object's folder: the common folder dialog with its caption; Cancel
// chooses nothing.
TEST(NativeBoxesTest, FolderDialogHasItsCaptionAndCancelChoosesNothing) {
    bool shown = false;
    std::wstring classes;
    std::optional<std::wstring> chosen;
    {
        const BoxAnswerer answerer(L"Открыть папку объекта", [&](HWND dialog) {
            shown = true;
            Sleep(300);  // its views in place
            EnumChildWindows(
                dialog,
                [](HWND child, LPARAM found) -> BOOL {
                    wchar_t name[64] = {};
                    GetClassNameW(child, name, 64);
                    *reinterpret_cast<std::wstring*>(found) += std::wstring(name) + L" ";
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&classes));
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        NativeBoxes boxes;
        chosen = boxes.ChooseFolder(nullptr, L"Открыть папку объекта", temp);
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(chosen);
    // The common item dialog (its explorer browser), not the older folder
    // browser.
    EXPECT_NE(classes.find(L"ExplorerBrowserControl"), std::wstring::npos) << Utf8FromWide(classes);
}

// The dialog opens in the initial folder: "." typed and OK choose the folder
// it shows, by its full path.
TEST(NativeBoxesTest, FolderDialogOpensInTheInitialFolder) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"vemra-папка-объекта";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::optional<std::wstring> chosen;
    {
        const BoxAnswerer answerer(L"Открыть папку объекта", [](HWND dialog) {
            Sleep(300);
            const HWND name = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
            SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"."));
            PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            // A dialog that does not take OK is closed, so the test fails
            // rather than waits.
            for (int i = 0; i < 50 && IsWindow(dialog); ++i) {
                Sleep(100);
            }
            if (IsWindow(dialog)) {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        });
        NativeBoxes boxes;
        chosen = boxes.ChooseFolder(nullptr, L"Открыть папку объекта", folder);
    }
    RemoveDirectoryW(folder.c_str());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(Utf8FromWide(*chosen), Utf8FromWide(folder));
}

}  // namespace
}  // namespace vemra::win32
