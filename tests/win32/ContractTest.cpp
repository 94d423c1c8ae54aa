#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "ScriptedNativeBoxes.h"
#include "text/WideText.h"
#include "win32/Main.h"
#include "window/WindowContract.h"

namespace vemra::win32 {
namespace {

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The native window under the window contract: clicks and keys as messages
// (BM_CLICK, WM_CHAR), the boxes scripted.
class NativeDriver : public ContractDriver {
  public:
    NativeDriver() : window_(std::make_unique<TfMain>(boxes_, false)) {
        window_->Show(SW_SHOWNOACTIVATE);
        Pump();
        handle_ = window_->Handle();
    }
    Window& Subject() override { return *window_; }
    Dispatcher& Commands() override { return window_->Commands(); }
    void Click(ControlId button) override {
        SendMessageW(window_->Control(button), BM_CLICK, 0, 0);
        Pump();
    }
    void Type(ControlId edit, std::string_view characters) override {
        for (const wchar_t key : WideFromUtf8Lenient(characters)) {
            SendMessageW(window_->Control(edit), WM_CHAR, key, 1);
        }
    }
    bool IsOpen() override { return IsWindow(handle_) != FALSE; }
    void AnswerQuestion(bool yes) override { boxes_.questionAnswers.push_back(yes); }
    void AnswerErrorBox(ErrorBoxAnswer answer) override { boxes_.errorAnswers.push_back(answer); }
    std::vector<ShownBox> Shown() override {
        std::vector<ShownBox> shown;
        for (const auto& box : boxes_.shown) {
            shown.push_back({box.kind, box.text, box.caption});
        }
        return shown;
    }
    // The hand-made files, copied beside the test program.
    std::filesystem::path TestExampleFixtures() override {
        wchar_t program[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        return std::filesystem::path(program).parent_path() / "fixtures";
    }

  private:
    ScriptedNativeBoxes boxes_;
    std::unique_ptr<TfMain> window_;
    HWND handle_ = nullptr;
};

TEST(NativeWindowContract, EveryCase) {
    for (const ContractCase& contractCase : WindowContractCases()) {
        NativeDriver driver;
        for (const std::string& failure : RunContractCase(contractCase, driver)) {
            ADD_FAILURE() << failure;
        }
    }
}

}  // namespace
}  // namespace vemra::win32
