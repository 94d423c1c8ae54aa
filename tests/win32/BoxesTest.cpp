#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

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

}  // namespace
}  // namespace vemra::win32
