#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "compute/LastComputation.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

constexpr std::string_view kNothingComputed =
    "В каталоге нет файла Vemra.txt: сначала вычислите ход (ВЫЧИСЛИТЬ в файл Vemra.txt)";
constexpr std::string_view kSheetChanged =
    "Ведомость Thdat.txt изменилась после вычисления (точки не совпадают с файлом Vemra.txt): "
    "вычислите ход заново";

// The files the computation of the test example leaves, read back by the
// commands that work on its result.
class LastComputationTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override {
        RegisterCommands(window_.Commands(), window_, files_);
        folder_.WriteBytes("Obcat.txt", test::TestExampleFixture("Obcat.input.txt"));
        folder_.WriteBytes("Thdat.txt", test::TestExampleFixture("Thdat.input.txt"));
        window_.Click(ControlId::Button3);
        window_.ClearLog();
    }

    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string bytes = folder_.ReadBytes(file);
        bytes.replace(bytes.find(from), from.size(), to);
        folder_.WriteBytes(file, bytes);
    }

    RecordingWindow window_;
};

TEST_F(LastComputationTest, ReadsTheTraverseAsTheComputationReadIt) {
    const std::optional<LastComputation> last = ReadLastComputation(window_, files_);
    ASSERT_TRUE(last);
    EXPECT_TRUE(window_.Boxes().empty());

    const char* const controlNames[] = {"pp2222", "pp1111", "pp5555", "pp4444"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(last->control[i].name, controlNames[i]);
    }
    EXPECT_EQ(last->control[2].x, 593350.650);
    EXPECT_EQ(last->control[2].y, 2325201.120);
    EXPECT_EQ(last->control[2].h, 235.222);

    // The sheet's name fields as read, the coordinate file's X, Y.
    ASSERT_EQ(last->newPoints.size(), 7u);
    EXPECT_EQ(last->newPoints[0].nameField, "      T1");
    EXPECT_EQ(last->newPoints[0].position.x, 593669.632);
    EXPECT_EQ(last->newPoints[6].nameField, "      T7");
    EXPECT_EQ(last->newPoints[6].position.y, 2325148.902);

    // An angle at each station, control points 2 and 3 included; a length
    // per leg.
    ASSERT_EQ(last->traverse.angles.size(), 9u);
    EXPECT_EQ(last->traverse.angles[0].degrees, 56.0);
    EXPECT_EQ(last->traverse.angles[1].minutes, 31.0);
    EXPECT_EQ(last->traverse.angles[8].seconds, 24.0);
    ASSERT_EQ(last->traverse.lengths.size(), 8u);
    EXPECT_EQ(last->traverse.lengths[0], 125.122);
    EXPECT_EQ(last->traverse.lengths[7], 81.070);

    // The names in traverse order: the control points' trimmed, the new
    // points' fields as read.
    const std::vector<std::string>& names = last->traverse.names;
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], controlNames[0]);
    EXPECT_EQ(names[1], controlNames[1]);
    EXPECT_EQ(names[2], "      T1");
    EXPECT_EQ(names[8], "      T7");
    EXPECT_EQ(names[9], controlNames[2]);
    EXPECT_EQ(names[10], controlNames[3]);
}

// Each refusal, in the order the reader meets them; the readers of the last
// computation (the CSV, the DXF, the rigorous adjustment) show the same one
// and write none of their files.
TEST_F(LastComputationTest, RefusesWhatItCannotTrust) {
    struct Case {
        const char* what;
        std::vector<std::string> removed;
        std::vector<std::vector<std::string>> replaced;  // file, from, to
        std::string refusal;
    };
    const std::string missing = "В каталоге нет файла ";
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"nothing computed", {"Vemra.txt"}, {}, std::string(kNothingComputed)},
        {"nothing computed, before the catalog",
         {"Obcat.txt", "Thdat.txt", "Vemra.txt"},
         {},
         std::string(kNothingComputed)},
        {"no catalog, before the sheet", {"Thdat.txt", "Obcat.txt"}, {}, missing + "Obcat.txt"},
        {"no sheet", {"Thdat.txt"}, {}, missing + "Thdat.txt"},
        {"sheet changed since", {}, {{"Thdat.txt", "T3", "T9"}}, std::string(kSheetChanged)},
        {"sheet changed, found before the angle is read",
         {},
         {{"Thdat.txt", "T3 195 12  0", "T9 x"}},
         std::string(kSheetChanged)},
        {"control point gone from the catalog",
         {},
         {{"Obcat.txt", "pp5555", "pp5556"}},
         "Пункт с именем :\"pp5555\" в каталоге не найден !!!"},
        {"control points looked up in traverse order",
         {},
         {{"Obcat.txt", "pp4444", "pp4445"}, {"Obcat.txt", "pp1111", "pp1112"}},
         "Пункт с именем :\"pp1111\" в каталоге не найден !!!"},
        // The computation left the sheet without a mark: one put in front
        // since belongs to the first name field.
        {"mark put in front of the sheet",
         {},
         {{"Thdat.txt", "  pp2222", bom + "  pp2222"}},
         "Пункт с именем :\"" + bom + "  pp2\" в каталоге не найден !!!"},
    };
    const std::string saved[] = {folder_.ReadBytes("Obcat.txt"), folder_.ReadBytes("Thdat.txt"),
                                 folder_.ReadBytes("Vemra.txt")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder_.WriteBytes("Obcat.txt", saved[0]);
        folder_.WriteBytes("Thdat.txt", saved[1]);
        folder_.WriteBytes("Vemra.txt", saved[2]);
        for (const std::string& file : c.removed) {
            std::filesystem::remove(folder_.Path() / file);
        }
        for (const std::vector<std::string>& r : c.replaced) {
            Replace(r[0], r[1], r[2]);
        }
        window_.ClearLog();
        EXPECT_FALSE(ReadLastComputation(window_, files_));
        EXPECT_EQ(window_.Boxes(), std::vector{test::Refusal(c.refusal)});

        for (ControlId reader :
             {ControlId::MenuItem2, ControlId::MenuItem3, ControlId::MenuItem4}) {
            SCOPED_TRACE(std::string(ControlName(reader)));
            window_.ClearLog();
            window_.Click(reader);
            EXPECT_EQ(window_.Boxes(), std::vector{test::Refusal(c.refusal)});
        }
        for (const char* written : {"Vemra.csv", "Vemra.dxf", "Thlst_mnk.txt", "Vemra_mnk.txt"}) {
            EXPECT_FALSE(folder_.Contains(written)) << written;
        }
    }
}

}  // namespace
}  // namespace vemra
