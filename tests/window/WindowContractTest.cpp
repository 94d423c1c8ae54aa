#include <gtest/gtest.h>

#include "window/FormDefinition.h"
#include "window/RecordingWindow.h"
#include "window/WindowContract.h"

namespace vemra {
namespace {

// The memory window under the window contract: the recording window of the
// command tests, the user's clicks and keys through its dispatcher.
class MemoryDriver : public ContractDriver {
  public:
    Window& Subject() override { return window_; }
    Dispatcher& Commands() override { return window_.Commands(); }
    void Click(ControlId button) override {
        if (!window_.IsEnabled(button)) {
            return;
        }
        if (FormControlOf(button).kind == ControlKind::CloseButton) {
            window_.EndProgram();  // as every window's "Выход"
            return;
        }
        window_.Click(button);
    }
    void Type(ControlId edit, std::string_view characters) override {
        for (std::size_t i = 0; i < characters.size();) {
            std::size_t end = i + 1;
            while (end < characters.size() &&
                   (static_cast<unsigned char>(characters[end]) & 0xC0) == 0x80) {
                ++end;
            }
            window_.Type(edit, window_.Text(edit) + std::string(characters.substr(i, end - i)));
            i = end;
        }
    }
    bool IsOpen() override { return !window_.EndRequested(); }
    void AnswerQuestion(bool yes) override { window_.AnswerQuestion(yes); }
    void AnswerErrorBox(ErrorBoxAnswer answer) override { window_.AnswerErrorBox(answer); }
    std::vector<ShownBox> Shown() override {
        std::vector<ShownBox> shown;
        for (const BoxRecord& box : window_.Boxes()) {
            if (box.kind == BoxKind::FolderDialog || box.kind == BoxKind::FileDialog ||
                box.kind == BoxKind::TextQuestion) {
                continue;  // dialogs, not boxes
            }
            const char* kind = box.kind == BoxKind::Question ? "question"
                               : box.kind == BoxKind::Error  ? "error"
                                                             : "information";
            shown.push_back({kind, box.text, box.caption});
        }
        return shown;
    }
    std::filesystem::path TestExampleFixtures() override {
        return std::filesystem::path(VEMRA_FIXTURES_DIR) / "test_example";
    }
    void AnswerFolderDialog(std::optional<std::string> path) override {
        window_.AnswerFolderDialog(std::move(path));
    }
    std::optional<ControlId> FocusedControl() override {
        const std::optional<ControlId> focused = window_.FocusedControl();
        return focused && !IsPane(*focused) ? focused : std::nullopt;
    }
    // An edit given the focus has its whole text selected.
    std::string SelectedText(ControlId edit) override {
        return window_.FocusedControl() == edit ? window_.Text(edit) : std::string();
    }
    std::string Caption() override { return window_.Caption(); }
    std::string ToolTip(ControlId control) override {
        for (ControlId carrier : kFolderToolTipControls) {
            if (carrier == control) {
                return window_.FolderToolTipText();
            }
        }
        return {};
    }
    // The memory window has no menu: its entries are the dispatcher's, the
    // submenu enabled when it has one.
    bool RecentFolderMenuEnabled(ControlId /*pane*/) override {
        return !window_.Commands().RecentFolders().empty();
    }
    std::vector<RecentFolder> RecentFolderMenu(ControlId /*pane*/) override {
        return window_.Commands().RecentFolders();
    }
    void ChooseRecentFolder(ControlId /*pane*/, std::size_t index) override {
        window_.Commands().OpenFolder(window_.Commands().RecentFolders().at(index).path);
    }

  private:
    RecordingWindow window_;
};

TEST(WindowContract, MemoryWindow) {
    for (const ContractCase& contractCase : WindowContractCases()) {
        MemoryDriver driver;
        for (const std::string& failure : RunContractCase(contractCase, driver)) {
            ADD_FAILURE() << failure;
        }
    }
}

}  // namespace
}  // namespace vemra
