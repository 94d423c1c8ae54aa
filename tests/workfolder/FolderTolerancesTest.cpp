#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/TypedNumber.h"
#include "window/RecordingWindow.h"
#include "workfolder/FolderTolerances.h"

namespace vemra {
namespace {

using List = std::vector<FolderTolerances>;

const Tolerances kStrict = {"10", "0.05", "5000"};
const Tolerances kLoose = {"30", "0.2", "2000"};

// Written by hand: a section per folder, the console's option names.
TEST(FolderTolerances, SettingsTextOfEachFolder) {
    EXPECT_EQ(
        TolerancesSettings({{"/home/геодезист/Объект 1", kStrict}, {"C:\\Объекты\\2", kLoose}}),
        "[Tolerances:/home/геодезист/Объект 1]\r\nmb=10\r\nfabs=0.05\r\nfrel=5000\r\n"
        "[Tolerances:C:\\Объекты\\2]\r\nmb=30\r\nfabs=0.2\r\nfrel=2000\r\n");
    EXPECT_EQ(TolerancesSettings({}), "");
}

struct ParseCase {
    const char* name;
    std::string settings;
    List expected;
};

class ParseTolerancesTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTolerancesTest, ReadsLeniently) {
    EXPECT_EQ(ParseTolerances(GetParam().settings), GetParam().expected);
}

const std::string kRecent = "; Vemra_r\r\n[RecentFolders]\r\nFolder1=/a\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTolerancesTest,
    ::testing::Values(
        ParseCase{"AfterTheRecentFolders",
                  kRecent + "[Tolerances:/a]\r\nmb=10\r\nfabs=0.05\r\nfrel=5000\r\n",
                  {{"/a", kStrict}}},
        ParseCase{"AnyLineEndKeysInAnyOrderBlanksAroundTheValues",
                  "\xEF\xBB\xBF[Tolerances:/a b]\nfrel = 5000\rmb=10 \nfabs=0.05",
                  {{"/a b", kStrict}}},
        ParseCase{"APathHoldingABracket",
                  "[Tolerances:/a]b]\nmb=10\nfabs=0.05\nfrel=5000\n",
                  {{"/a]b", kStrict}}},
        ParseCase{"ASectionLackingATolerance", "[Tolerances:/a]\nmb=10\nfabs=0.05\n", {}},
        ParseCase{"ATolerancesThatIsNoNumber",
                  "[Tolerances:/a]\nmb=10\nfabs=0,05\nfrel=5000\n"
                  "[Tolerances:/b]\nmb=abc\nfabs=0.05\nfrel=5000\n",
                  {}},
        ParseCase{"ATolerancesOfUnlikelyLength",
                  "[Tolerances:/a]\nmb=1" + std::string(40, '0') + "\nfabs=0.05\nfrel=5000\n",
                  {}},
        ParseCase{"NoFolderNamed", "[Tolerances:]\nmb=10\nfabs=0.05\nfrel=5000\n", {}},
        ParseCase{"KeysOutsideASectionOrInAnother",
                  "mb=1\n[RecentFolders]\nmb=10\nfabs=0.05\nfrel=5000\n",
                  {}},
        ParseCase{"TheFirstSectionOfAFolderCounts",
                  "[Tolerances:/a]\nmb=10\nfabs=0.05\nfrel=5000\n"
                  "[Tolerances:/a]\nmb=30\nfabs=0.2\nfrel=2000\n"
                  "[Tolerances:/b]\nmb=30\nfabs=0.2\nfrel=2000\n",
                  {{"/a", kStrict}, {"/b", kLoose}}},
        ParseCase{"NotASettingsText", std::string("\0\xff[", 3), {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FolderTolerances, AsManyFoldersAreReadAsAreKept) {
    std::string settings;
    for (std::size_t i = 0; i <= kToleranceFoldersKept; ++i) {
        settings += "[Tolerances:/" + std::to_string(i) + "]\nmb=10\nfabs=0.05\nfrel=5000\n";
    }
    const List list = ParseTolerances(settings);
    ASSERT_EQ(list.size(), kToleranceFoldersKept);
    EXPECT_EQ(list.back().folder, "/" + std::to_string(kToleranceFoldersKept - 1));
}

TEST(FolderTolerances, RememberedNewestFirstAndTheFormsOwnNotKept) {
    List list = RememberTolerances({}, "/a", kStrict);
    list = RememberTolerances(std::move(list), "/b", kLoose);
    EXPECT_EQ(list, (List{{"/b", kLoose}, {"/a", kStrict}}));
    list = RememberTolerances(std::move(list), "/a", kLoose);
    EXPECT_EQ(list, (List{{"/a", kLoose}, {"/b", kLoose}}));
    // Back to the form's: the folder opens with them anyway.
    list = RememberTolerances(std::move(list), "/b", FormTolerances());
    EXPECT_EQ(list, (List{{"/a", kLoose}}));
    // Nothing a settings line cannot hold.
    EXPECT_EQ(RememberTolerances(list, "/x\n[RecentFolders]", kStrict), list);
    EXPECT_EQ(RememberTolerances(list, "", kStrict), list);

    EXPECT_EQ(TolerancesOf(list, "/a"), kLoose);
    EXPECT_EQ(TolerancesOf(list, "/b"), (Tolerances{"20", "0.10", "3000"}));
}

TEST(FolderTolerances, TheOldestGoBeyondTheLimit) {
    List list;
    for (std::size_t i = 0; i <= kToleranceFoldersKept; ++i) {
        list = RememberTolerances(std::move(list), "/" + std::to_string(i), kStrict);
    }
    ASSERT_EQ(list.size(), kToleranceFoldersKept);
    EXPECT_EQ(list.front().folder, "/" + std::to_string(kToleranceFoldersKept));
    EXPECT_EQ(list.back().folder, "/1");
}

// The window shows them with its decimal separator and gives them back with
// "."; a tolerance that is no number by the rule for typed numbers is no
// tolerance to keep.
TEST(FolderTolerances, ShownWithTheRegionalSeparator) {
    RecordingWindow window(NumberSeparators{",", "\xC2\xA0"});
    ShowTolerances(window, {"7.5", "0.05", "5000"});
    EXPECT_EQ(window.Text(ControlId::Edit24), "7,5");
    EXPECT_EQ(window.Text(ControlId::Edit26), "0,05");
    EXPECT_EQ(window.Text(ControlId::Edit25), "5000");
    EXPECT_EQ(TolerancesShown(window), (Tolerances{"7.5", "0.05", "5000"}));

    window.SetText(ControlId::Edit26, "0.05");  // a point where the separator is a comma
    EXPECT_EQ(TolerancesShown(window), std::nullopt);
    window.SetText(ControlId::Edit26, "");
    EXPECT_EQ(TolerancesShown(window), std::nullopt);
}

}  // namespace
}  // namespace vemra
