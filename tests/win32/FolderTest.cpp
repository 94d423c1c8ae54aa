// The object folders in the native window: the caption and the tooltips, the
// panes' context menus with "Открыть папку объекта…" and "Недавние папки" as
// the window builds them, and a folder dropped on the window.

#include <windows.h>
// After windows.h, whose types they use.
#include <commctrl.h>
#include <shlobj.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BuiltMenu.h"
#include "WindowFixture.h"
#include "commands/RegisterCommands.h"
#include "files/WorkingFolder.h"
#include "text/WideText.h"
#include "window/FormDefinition.h"
#include "workfolder/FolderCommands.h"
#include "workfolder/Settings.h"

namespace vemra::win32 {
namespace {

using Texts = std::vector<std::string>;

std::string Utf8Of(const std::filesystem::path& path) {
    return Utf8FromWide(path.wstring());
}

// The window with every command and the folder commands, started in the
// first of its object folders (Cyrillic names, one with "&"), its settings
// in a folder of its own.
class NativeFolderTest : public WindowFixture {
  protected:
    NativeFolderTest()
        : root_(std::filesystem::temp_directory_path() /
                (L"vemra-win32-folders-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++made_))) {
        std::filesystem::remove_all(root_);
        for (const wchar_t* name : {L"Объект А", L"Объект Б & В", L"Участок 3"}) {
            std::filesystem::create_directories(root_ / name);
        }
        folder_ = std::make_unique<WorkingFolder>(root_ / L"Объект А");
        RegisterCommands(fMain().Commands(), fMain(), *folder_, settings_);
        OpenStartFolder(fMain(), *folder_, settings_, {});
    }
    ~NativeFolderTest() override {
        window_.reset();  // its commands refer to the folder
        folder_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string Path(const wchar_t* name) { return Utf8Of(root_ / name); }
    std::string Caption() {
        wchar_t text[4096] = {};
        GetWindowTextW(fMain().Handle(), text, 4096);
        return Utf8FromWide(text);
    }
    // The texts of a menu's entries, "-" for a separator.
    static Texts EntriesOf(HMENU menu) {
        Texts texts;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            texts.push_back((state & MF_SEPARATOR) ? "-" : BuiltMenu::Text(menu, i));
        }
        return texts;
    }
    // MenuItem8 chosen from the catalog's menu, the dialog answering the
    // folder (nothing: Cancel).
    void OpenByDialog(const wchar_t* name) {
        boxes_.folderAnswers.push_back(*name ? (root_ / name).wstring() : std::wstring());
        const BuiltMenu menu(fMain(), ControlId::Memo1);
        const int at = BuiltMenu::At(menu.Handle(), FormControlOf(ControlId::MenuItem8).text);
        ASSERT_GE(at, 0);
        fMain().RunPaneMenuEntry(ControlId::Memo1, GetMenuItemID(menu.Handle(), at));
        Pump();
    }
    // The files as the shell hands them to the window that takes drops.
    void Drop(const std::vector<std::filesystem::path>& paths) {
        std::wstring list;
        for (const auto& path : paths) {
            list += path.wstring();
            list += L'\0';
        }
        list += L'\0';
        const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
        auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
        drop->pFiles = sizeof(DROPFILES);
        drop->fWide = TRUE;
        std::wmemcpy(reinterpret_cast<wchar_t*>(drop + 1), list.data(), list.size());
        GlobalUnlock(memory);
        SendMessageW(fMain().Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
        Pump();
    }

    static inline int made_ = 0;
    std::filesystem::path root_;
    FolderSettings settings_{root_ / L"settings"};
    std::unique_ptr<WorkingFolder> folder_;
};

TEST_F(NativeFolderTest, CaptionAndToolTipsShowTheWorkingFolder) {
    EXPECT_EQ(Caption(), std::string(WindowCaption()) + " — " + Path(L"Объект А"));
    const HWND tips = fMain().FolderToolTips();
    ASSERT_TRUE(tips);
    wchar_t className[64] = {};
    GetClassNameW(tips, className, 64);
    EXPECT_STREQ(className, TOOLTIPS_CLASSW);
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0),
              static_cast<LRESULT>(kFolderToolTipControls.size()));
    OpenByDialog(L"Участок 3");
    for (const ControlId control : kFolderToolTipControls) {
        std::wstring text(32768, L'\0');
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = fMain().Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(fMain().Control(control));
        tool.lpszText = text.data();
        SendMessageW(tips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(Utf8FromWide(text.c_str()), "Папка объекта: " + Path(L"Участок 3"))
            << ControlName(control);
    }
    // Still one tool a control: the texts were replaced, not added.
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0),
              static_cast<LRESULT>(kFolderToolTipControls.size()));
    EXPECT_EQ(Caption(), std::string(WindowCaption()) + " — " + Path(L"Участок 3"));
}

TEST_F(NativeFolderTest, CatalogAndSheetMenusOpenAFolderAndListTheRecentOnes) {
    // Memo1 had no form entries before; Memo2 has its own before them.
    const BuiltMenu memo1(fMain(), ControlId::Memo1);
    EXPECT_EQ(EntriesOf(memo1.Handle()), (Texts{"Копировать\tCtrl+C", "Выделить всё\tCtrl+A", "-",
                                                "Открыть папку объекта…", "Недавние папки"}));
    const BuiltMenu memo2(fMain(), ControlId::Memo2);
    Texts sheet = {"Копировать\tCtrl+C", "Выделить всё\tCtrl+A", "-"};
    for (const PaneMenu& pane : PaneMenus()) {
        if (pane.pane == ControlId::Memo2) {
            for (const ControlId item : pane.items) {
                sheet.emplace_back(FormControlOf(item).text);
            }
        }
    }
    sheet.emplace_back("Недавние папки");
    EXPECT_EQ(EntriesOf(memo2.Handle()), sheet);
    EXPECT_EQ(sheet.at(sheet.size() - 2), "Открыть папку объекта…");
    // Nothing opened yet: the submenu is there, empty and greyed.
    for (const BuiltMenu* menu : {&memo1, &memo2}) {
        ASSERT_TRUE(menu->RecentFolders());
        EXPECT_EQ(GetMenuItemCount(menu->RecentFolders()), 0);
        EXPECT_TRUE(menu->RecentFoldersGrayed());
    }
    // The listing's menu has no folders.
    const BuiltMenu memo3(fMain(), ControlId::Memo3);
    EXPECT_FALSE(memo3.RecentFolders());
    EXPECT_EQ(BuiltMenu::At(memo3.Handle(), "Открыть папку объекта…"), -1);
}

TEST_F(NativeFolderTest, TheFolderDialogOpensInTheWorkingFolder) {
    OpenByDialog(L"Объект Б & В");
    ASSERT_EQ(boxes_.folderDialogs.size(), 1u);
    EXPECT_EQ(boxes_.folderDialogs[0].caption, "Открыть папку объекта");
    EXPECT_EQ(boxes_.folderDialogs[0].initial, Path(L"Объект А"));
    EXPECT_TRUE(boxes_.shown.empty());
    // Cancel: nothing changes.
    OpenByDialog(L"");
    ASSERT_EQ(boxes_.folderDialogs.size(), 2u);
    EXPECT_EQ(Caption(), std::string(WindowCaption()) + " — " + Path(L"Объект Б & В"));
    EXPECT_EQ(boxes_.folderDialogs.at(1).initial, Path(L"Объект Б & В"));
}

// The import from the sheet's menu, after another object's folder was
// opened: its file dialog opens in that folder, and its route question
// offers the route typed before there.
TEST_F(NativeFolderTest, TheImportOpensInTheWorkingFolderAndOffersTheRouteTypedBefore) {
    OpenByDialog(L"Участок 3");
    const auto importFromTheSheetMenu = [this] {
        const BuiltMenu menu(fMain(), ControlId::Memo2);
        const int at = BuiltMenu::At(menu.Handle(), FormControlOf(ControlId::MenuItem5).text);
        ASSERT_GE(at, 0);
        fMain().RunPaneMenuEntry(ControlId::Memo2, GetMenuItemID(menu.Handle(), at));
        Pump();
    };
    importFromTheSheetMenu();  // cancelled
    ASSERT_EQ(boxes_.fileDialogs.size(), 1u);
    EXPECT_EQ(boxes_.fileDialogs[0].initial, Path(L"Участок 3"));
    EXPECT_NE(boxes_.fileDialogs[0].filter.find(
                  "*.rec;*.REC;*.are;*.ARE;*.job;*.JOB;*.csv;*.CSV;*.txt;*.TXT"),
              std::string::npos);
    // Two setups that see each other, A seeing X and B, B seeing A, Y and Z:
    // the file gives no route, so it is asked.
    const std::filesystem::path job = root_ / L"Участок 3" / L"job.gsi";
    {
        std::ofstream file(job, std::ios::binary);
        file << "110001+0000000A 84..10+00000000 85..10+00000000 86..10+00000000 "
                "88..10+00001500 \r\n"
                "110002+0000000X 21.104+01000000 22.104+09000000 \r\n"
                "110003+0000000B 21.104+10000000 22.104+09000000 31..00+00100000 \r\n"
                "110004+0000000B 84..10+00000000 85..10+00000000 86..10+00000000 "
                "88..10+00001500 \r\n"
                "110005+0000000A 21.104+01000000 22.104+09000000 31..00+00100000 \r\n"
                "110006+0000000Y 21.104+10000000 22.104+09000000 \r\n"
                "110007+0000000Z 21.104+20000000 22.104+09000000 \r\n";
    }
    for (const wchar_t* route : {L"X,A,B", L""}) {
        boxes_.fileAnswers.push_back(job.wstring());
        boxes_.textAnswers.push_back(route);
        importFromTheSheetMenu();
    }
    EXPECT_EQ(boxes_.textInitials, (Texts{"", "X,A,B"}));
    EXPECT_EQ(boxes_.fileDialogs.at(2).initial, Path(L"Участок 3"));
}

TEST_F(NativeFolderTest, RecentEntriesShowTheirPathsAndOpenTheirFolder) {
    OpenByDialog(L"Объект Б & В");
    OpenByDialog(L"Участок 3");
    std::filesystem::remove_all(root_ / L"Объект А");
    for (const ControlId pane : {ControlId::Memo1, ControlId::Memo2}) {
        const BuiltMenu menu(fMain(), pane);
        const HMENU folders = menu.RecentFolders();
        ASSERT_TRUE(folders);
        EXPECT_FALSE(menu.RecentFoldersGrayed());
        // Newest first, the working folder left out; "&" doubled so that
        // it is shown and makes no mnemonic.
        std::string withAmpersand = Path(L"Объект Б & В");
        withAmpersand.replace(withAmpersand.find('&'), 1, "&&");
        EXPECT_EQ(EntriesOf(folders), (Texts{withAmpersand, Path(L"Объект А")}));
        EXPECT_FALSE(BuiltMenu::Grayed(folders, 0));
        EXPECT_TRUE(BuiltMenu::Grayed(folders, 1)) << "a folder gone is greyed";
    }
    {
        const BuiltMenu menu(fMain(), ControlId::Memo2);
        fMain().RunPaneMenuEntry(ControlId::Memo2, GetMenuItemID(menu.RecentFolders(), 0));
        Pump();
    }
    EXPECT_EQ(Caption(), std::string(WindowCaption()) + " — " + Path(L"Объект Б & В"));
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_EQ(boxes_.folderDialogs.size(), 2u) << "a recent folder opens without the dialog";
}

TEST_F(NativeFolderTest, OneFolderDroppedIsOpenedAnythingElseIgnored) {
    const LONG_PTR exStyle = GetWindowLongPtrW(fMain().Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_ACCEPTFILES);
    const std::string start = Caption();
    // A file, two folders, a folder that is not there: nothing happens.
    const std::filesystem::path file = root_ / L"Объект А" / L"Obcat.txt";
    std::FILE* made = _wfopen(file.c_str(), L"wb");
    ASSERT_TRUE(made);
    std::fclose(made);
    Drop({file});
    Drop({root_ / L"Участок 3", root_ / L"Объект Б & В"});
    Drop({root_ / L"нет такой"});
    EXPECT_EQ(Caption(), start);
    EXPECT_TRUE(boxes_.shown.empty());
    // One folder: it becomes the working folder, the window starts afresh.
    Drop({root_ / L"Участок 3"});
    EXPECT_EQ(Caption(), std::string(WindowCaption()) + " — " + Path(L"Участок 3"));
    EXPECT_EQ(fMain().FirstLine(ControlId::Memo1),
              std::optional<std::string>("Работает с разрешением экрана 1600х900"));
    const BuiltMenu menu(fMain(), ControlId::Memo1);
    EXPECT_EQ(EntriesOf(menu.RecentFolders()), (Texts{Path(L"Объект А")}));
}

// After the change the window looks as at start: each pane at its first
// line without a selection, the sheet's editor gone, the listing layout with
// every control at its place.
TEST_F(NativeFolderTest, AnotherFolderLeavesNoScrollSelectionOrEditorBehind) {
    std::vector<std::string> many(300, "строка");
    for (const ControlId pane : {ControlId::Memo1, ControlId::Memo3}) {
        fMain().SetLines(pane, many);
        Pump();
        SendMessageW(fMain().Control(pane), WM_VSCROLL, SB_BOTTOM, 0);
        fMain().Pane(pane).SelectAll();
        ASSERT_GT(fMain().Pane(pane).TopLine(), 0u);
    }
    fMain().SetLines(ControlId::Memo2, many);
    fMain().SetReadOnly(ControlId::Memo2, false);
    ASSERT_TRUE(fMain().Pane(ControlId::Memo2).Editor());
    fMain().SetRightLayout(RightLayout::ProjectData);
    boxes_.questionAnswers.push_back(true);  // leave the open edit lock
    Drop({root_ / L"Участок 3"});
    ASSERT_EQ(Caption(), std::string(WindowCaption()) + " — " + Path(L"Участок 3"));
    for (const ControlId pane : {ControlId::Memo1, ControlId::Memo2, ControlId::Memo3}) {
        EXPECT_EQ(fMain().Pane(pane).TopLine(), 0u) << ControlName(pane);
        EXPECT_EQ(fMain().Pane(pane).SelectedText(), "") << ControlName(pane);
        EXPECT_FALSE(fMain().Pane(pane).Editor()) << ControlName(pane);
    }
    EXPECT_EQ(fMain().CurrentRightLayout(), RightLayout::Listing);
    for (const FormControl& row : FormControls()) {
        const ControlGeometry& g = row.geometry;
        const RECT at = ClientRectOf(fMain().Named(row.name));
        EXPECT_EQ(at.left, g.left) << row.name;
        EXPECT_EQ(at.top, g.top) << row.name;
        EXPECT_EQ(at.right - at.left, g.width) << row.name;
        EXPECT_EQ(at.bottom - at.top, g.height) << row.name;
    }
}

TEST(NativeWindowSettings, TheTestsKeepTheirSettingsOutOfTheUsersProfile) {
    const std::optional<std::filesystem::path> folder = UserSettingsFolder();
    ASSERT_TRUE(folder);
    EXPECT_NE(folder->wstring().find(L"vemra-win32-tests-appdata-"), std::wstring::npos)
        << Utf8FromWide(folder->wstring());
}

}  // namespace
}  // namespace vemra::win32
