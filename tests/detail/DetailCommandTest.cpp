// "Съёмочные точки (пикеты)" of the listing pane's menu through the window's
// dispatcher: the listing shown, the verdicts and refusals as boxes, the
// options the window chose for the run, and the known points gathered from
// the results and the catalog.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commands/RegisterCommands.h"
#include "detail/DetailCommand.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

namespace vemra::test {
namespace {

constexpr std::string_view kCatalog =
    "Каталог\r\n  B1  1100.000  2000.000  120.000\r\n  B2  1000.000  2100.000  121.000\r\n"
    "  S1  1000.000  2000.000  130.000\r\n";
// From S1, B1 is due north (0°) and B2 due east (90°).
constexpr std::string_view kBook =
    "ST S1 1.5\r\nBS B1 0 00 00\r\nBS B2 90 00 00\r\n"
    "P1 90 00 00 90 00 00 200.000 1.5 угол\r\n";

class DetailCommandTest : public WorkingFolderTest {
  protected:
    DetailCommandTest() { RegisterCommands(window_.Commands(), window_, files_); }

    RecordingWindow window_;
};

TEST_F(DetailCommandTest, TheEntryShowsTheListingItWrote) {
    folder_.WriteBytes("Obcat.txt", kCatalog);
    folder_.WriteBytes("Thpik.txt", kBook);
    ASSERT_TRUE(window_.IsEnabled(ControlId::MenuItem10));  // from the start
    window_.Click(ControlId::MenuItem10);
    EXPECT_EQ(window_.Informations(), std::vector<std::string>{});
    EXPECT_EQ(window_.Lines(ControlId::Memo3), CrLfLines(folder_.ReadBytes("Thlst_pik.txt")));
    EXPECT_EQ(CrLfLines(folder_.ReadBytes("Vemra_pik.txt")).at(1),
              "      P1      1000.000      2200.000   130.003 угол");
}

// The coefficient of refraction typed into "Высоты: способ и допуски…" holds
// for the detail survey that follows: k = 1 - 0.6 makes the 200 m sight's
// correction 0.6 * 200^2 / 2R = 1.9 mm instead of 2.7 mm.
TEST_F(DetailCommandTest, TheRefractionChosenForTheHeightsHoldsForTheShots) {
    folder_.WriteBytes("Obcat.txt", kCatalog);
    folder_.WriteBytes("Thpik.txt", kBook);
    window_.AnswerText("Т 0.04 0.04 50 0.4");
    window_.Click(ControlId::MenuItem9);
    window_.ClearLog();
    window_.Click(ControlId::MenuItem10);
    EXPECT_EQ(window_.Informations(), std::vector<std::string>{});
    EXPECT_EQ(CrLfLines(folder_.ReadBytes("Vemra_pik.txt")).at(1),
              "      P1      1000.000      2200.000   130.002 угол");
    EXPECT_NE(folder_.ReadBytes("Thlst_pik.txt").find("Коэффициент рефракции k = 0.40"),
              std::string::npos);
}

// Each check over its tolerance is its own verdict box, after the listing
// is shown; a refusal leaves the pane and the files as they were.
TEST_F(DetailCommandTest, VerdictsAndRefusalsAreBoxes) {
    struct Case {
        const char* name;
        std::string_view book;
        std::vector<std::pair<std::string, std::string>> options;
        std::vector<std::string> boxes;
        bool written;
    };
    const Case cases[] = {
        {"two sights 3' apart, each 90\" off the mean",
         "ST S1 1.5\r\nBS B1 0 00 00\r\nBS B2 90 03 00\r\nP1 90 00 00 90 00 00 200 1.5\r\n",
         {},
         {"Съёмочные точки: отклонения ориентирования больше допуска (отмечены «!» в "
          "Thlst_pik.txt)"},
         true},
        {"a point measured twice 0.2 m apart",
         "ST S1 1.5\r\nBS B1 0 00 00\r\nP1 90 00 00 90 00 00 200 1.5\r\n"
         "P1 90 00 00 90 00 00 200.2 1.5\r\n",
         {},
         {"Съёмочные точки: расхождения повторных определений больше допуска (отмечены «!» в "
          "Thlst_pik.txt)"},
         true},
        {"a sight over the longest",
         kBook,
         {{"longest-sight", "150"}},
         {"Съёмочные точки: визирные лучи длиннее предельного (отмечены «!» в Thlst_pik.txt)"},
         true},
        {"a tolerance of zero",
         kBook,
         {{"tolerance-orientation", "0"}},
         {"Съёмочные точки: значение «0» (tolerance-orientation) не положительное число"},
         false},
        {"a station nowhere known",
         "ST S9 1.5\r\nBS B1 0 00 00\r\nP1 90 00 00 90 00 00 200 1.5\r\n",
         {},
         {"Thpik.txt, строка 1: станции \"S9\" нет ни в результатах вычисления, ни в каталоге"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        LocalFileSystem files(folder.Path());
        RecordingWindow window;
        RegisterCommands(window.Commands(), window, files);
        for (const auto& [name, value] : c.options) {
            window.SetOption(name, value);
        }
        folder.WriteBytes("Obcat.txt", kCatalog);
        folder.WriteBytes("Thpik.txt", c.book);
        const std::vector<std::string> before = window.Lines(ControlId::Memo3);
        window.Click(ControlId::MenuItem10);
        EXPECT_EQ(window.Informations(), c.boxes);
        EXPECT_EQ(folder.Contains("Thlst_pik.txt"), c.written);
        if (c.written) {
            EXPECT_EQ(window.Lines(ControlId::Memo3), CrLfLines(folder.ReadBytes("Thlst_pik.txt")));
        } else {
            EXPECT_EQ(window.Lines(ControlId::Memo3), before);
        }
    }
}

// The known points: a result's point before the catalog's of the same name,
// a result's H of 0 as no height, the catalog's H always.
TEST_F(DetailCommandTest, KnownPointsTakeTheResultsFirstAndTheirHeightsWhenComputed) {
    folder_.WriteBytes("Obcat.txt",
                       "Каталог\r\n  S1  1.000  2.000  0.000\r\n"
                       "  S2  5.000  6.000  7.000\r\n");
    folder_.WriteBytes("Vemra_sys.txt",
                       "         2\r\n"
                       "S1               10.000        20.000     0.000\r\n"
                       "S3               30.000        40.000    50.000\r\n");
    const auto gathered = survey::GatherKnownPoints(files_, "UTF-8", survey::ResultSource::System);
    ASSERT_TRUE(std::holds_alternative<survey::KnownPoints>(gathered));
    const auto& known = std::get<survey::KnownPoints>(gathered);
    const survey::KnownPoint* s1 = known.Find("S1");
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->position.x, 10.0);
    EXPECT_FALSE(s1->height.has_value());
    EXPECT_EQ(known.Find("S2")->height, 7.0);
    EXPECT_EQ(known.Find("S3")->height, 50.0);

    const auto catalogOnly = survey::GatherKnownPoints(files_, "UTF-8", std::nullopt);
    EXPECT_EQ(std::get<survey::KnownPoints>(catalogOnly).Find("S1")->height, 0.0);
}

}  // namespace
}  // namespace vemra::test
