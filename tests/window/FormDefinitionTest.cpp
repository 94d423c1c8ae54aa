#include <gtest/gtest.h>

#include <set>
#include <string>

#include "window/ControlId.h"
#include "window/FormDefinition.h"
#include "window/RightLayout.h"

namespace vemra {
namespace {

TEST(FormDefinition, EveryControlOfTheEnumerationHasItsRowOfTheRightKind) {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<ControlId>(i);
        const FormControl& row = FormControlOf(control);
        EXPECT_EQ(row.name, ControlName(control));
        EXPECT_EQ(ControlFromName(row.name), control);
        if (IsEdit(control)) {
            EXPECT_EQ(row.kind, ControlKind::Edit) << row.name;
        } else if (IsPane(control)) {
            EXPECT_EQ(row.kind, ControlKind::Pane) << row.name;
        } else if (IsMenuItem(control)) {
            EXPECT_EQ(row.kind, ControlKind::MenuItem) << row.name;
        } else {
            EXPECT_TRUE(row.kind == ControlKind::Button || row.kind == ControlKind::CloseButton)
                << row.name;
        }
    }
    EXPECT_EQ(ControlFromName("Label6"), std::nullopt);
    EXPECT_EQ(ControlFromName("button7"), std::nullopt);
}

// At start only the first step of each chain can be taken.
TEST(FormDefinition, StartStateEnablesOnlyTheFirstSteps) {
    const std::set<ControlId> enabledButtons = {
        ControlId::Button1,  ControlId::Button2,  ControlId::Button3,
        ControlId::Button7,  ControlId::Button8,  ControlId::Button10,
        ControlId::Button11, ControlId::Button19, ControlId::BitBtn1,
    };
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<ControlId>(i);
        bool expected = true;
        if (IsButton(control)) {
            expected = enabledButtons.contains(control);
        } else if (control == ControlId::MenuItem5 || control == ControlId::MenuItem8 ||
                   control == ControlId::MenuItem9 || control == ControlId::MenuItem10) {
            // the import of a new sheet, another folder, the heights' settings,
            // the detail survey: at any time
            expected = true;
        } else if (IsMenuItem(control)) {
            // Usable once a computation has completed, but for the systems
            // of traverses, which read their own files at any time.
            expected = control == ControlId::MenuItem6 || control == ControlId::MenuItem7;
        } else if (control >= ControlId::Edit14 && control <= ControlId::Edit23) {
            expected = false;  // the sheet-entry fields
        }
        EXPECT_EQ(FormControlOf(control).enabledAtStart, expected) << ControlName(control);
    }
}

// Every menu item belongs to one pane's menu, but the opening of another
// object's folder, which the catalog's and the sheet's menus both hold with
// the recent folders after it; no menu item is a widget of the form.
TEST(FormDefinition, MenuItemsBelongToOnePaneMenuEach) {
    std::multiset<ControlId> inMenus;
    std::set<ControlId> withRecentFolders;
    for (const PaneMenu& menu : PaneMenus()) {
        EXPECT_TRUE(IsPane(menu.pane));
        inMenus.insert(menu.items.begin(), menu.items.end());
        if (menu.recentFolders) {
            withRecentFolders.insert(menu.pane);
            EXPECT_EQ(menu.items.back(), ControlId::MenuItem8) << ControlName(menu.pane);
        }
    }
    for (const FormControl& row : FormMenuItems()) {
        const ControlId item = *ControlFromName(row.name);
        EXPECT_EQ(inMenus.count(item), item == ControlId::MenuItem8 ? 2u : 1u) << row.name;
    }
    EXPECT_EQ(inMenus.size(), FormMenuItems().size() + 1);
    EXPECT_EQ(withRecentFolders, (std::set<ControlId>{ControlId::Memo1, ControlId::Memo2}));
    for (const FormControl& row : FormControls()) {
        EXPECT_NE(row.kind, ControlKind::MenuItem) << row.name;
    }
}

TEST(FormDefinition, RecentFolderEntriesShowTheirAmpersands) {
    EXPECT_EQ(RecentFolderEntryText("/объекты/Дом & сад"), "/объекты/Дом && сад");
    EXPECT_EQ(RecentFolderEntryText("&&a&"), "&&&&a&&");
    EXPECT_EQ(RecentFolderEntryText("C:\\Объекты"), "C:\\Объекты");
    EXPECT_EQ(RecentFolderEntryText(""), "");
}

TEST(FormDefinition, TabOrderIsUniqueAmongFocusableControls) {
    std::set<int> seen;
    for (const FormControl& row : FormControls()) {
        if (row.kind == ControlKind::Label) {
            EXPECT_EQ(row.tabOrder, -1) << row.name;
            continue;
        }
        EXPECT_TRUE(seen.insert(row.tabOrder).second) << row.name;
    }
}

// Captions where a doubled, missing or trailing blank is easily lost.
TEST(FormDefinition, CaptionsKeepTheirBlanks) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"Button6", "Сформировать отчет для печати в файл  Thlst.txt"},
        {"Button12", "То же, в файл  Vemra.doc"},
        {"Button2", "Читать из файлаThdat.txt"},
        {"Label23", "Исх. 2-й:"},
        {"Label22", "Исх.1-й:"},
        {"Label5", "        Имя     |ГУ (Град Мин Сек)| S гор., м|"},
        {"Edit12", "_____________"},
        {"Edit26", "0.10"},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const FormControl& row : FormControls()) {
            if (row.name == c.name) {
                EXPECT_EQ(row.text, c.text) << c.name;
                found = true;
            }
        }
        EXPECT_TRUE(found) << c.name;
    }
}

TEST(FormDefinition, NameEditsAreLimitedToEightCharactersAndCoordinatesAlignRight) {
    EXPECT_EQ(FormControlOf(ControlId::Edit1).maxLength, 8);
    EXPECT_EQ(FormControlOf(ControlId::Edit5).maxLength, 8);
    EXPECT_EQ(FormControlOf(ControlId::Edit14).maxLength, 0);
    for (ControlId edit : {ControlId::Edit2, ControlId::Edit3, ControlId::Edit4}) {
        EXPECT_TRUE(FormControlOf(edit).rightAligned) << ControlName(edit);
    }
    EXPECT_FALSE(FormControlOf(ControlId::Edit1).rightAligned);
}

TEST(FormDefinition, CaptionAndTheTwoLayoutsOfTheRightHandArea) {
    EXPECT_EQ(WindowCaption(),
              "Vemra_r, v 5.2 - Вычисление координат точек отдельного теодолитного хода "
              "(рулетка, инвар)");
    const RightLayoutGeometry listing = GeometryOf(RightLayout::Listing);
    EXPECT_EQ(listing.memo3Top, 50);
    EXPECT_EQ(listing.memo3Height, 500);
    EXPECT_EQ(listing.label6Top, 36);
    const RightLayoutGeometry projectData = GeometryOf(RightLayout::ProjectData);
    EXPECT_EQ(projectData.memo3Top, 200);
    EXPECT_EQ(projectData.memo3Height, 250);
    EXPECT_EQ(projectData.label6Top, 185);
    // The form itself starts in the listing layout.
    EXPECT_EQ(FormControlOf(ControlId::Memo3).geometry.top, listing.memo3Top);
    EXPECT_EQ(FormControlOf(ControlId::Memo3).geometry.height, listing.memo3Height);
}

// The roles the windows read instead of names: which rows have them, and
// where the rows the layout places stand in each layout.
TEST(FormDefinition, RolesAndWhereTheLayoutPutsTheirRows) {
    const struct {
        const char* name;
        ControlRole roles;
        ControlGeometry listing;
        ControlGeometry projectData;
    } cases[] = {
        {"Memo1", ControlRole::None, {1, 50, 299, 390}, {1, 50, 299, 390}},
        {"Memo2", ControlRole::WrapsLines, {301, 50, 213, 154}, {301, 50, 213, 154}},
        {"Memo3",
         ControlRole::WrapsLines | ControlRole::Listing,
         {519, 50, 774, 500},
         {519, 200, 774, 250}},
        {"Label6", ControlRole::ListingHeader, {517, 36, 754, 13}, {517, 185, 754, 13}},
    };
    auto same = [](const ControlGeometry& a, const ControlGeometry& b) {
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    };
    std::size_t withRoles = 0;
    for (const FormControl& row : FormControls()) {
        withRoles += row.roles != ControlRole::None ? 1 : 0;
        for (const auto& c : cases) {
            if (row.name == c.name) {
                EXPECT_EQ(row.roles, c.roles) << c.name;
                EXPECT_TRUE(same(GeometryIn(row, RightLayout::Listing), c.listing)) << c.name;
                EXPECT_TRUE(same(GeometryIn(row, RightLayout::ProjectData), c.projectData))
                    << c.name;
            }
        }
        if (row.roles == ControlRole::None) {
            EXPECT_TRUE(same(GeometryIn(row, RightLayout::ProjectData), row.geometry)) << row.name;
        }
    }
    EXPECT_EQ(withRoles, 3u);
}

}  // namespace
}  // namespace vemra
