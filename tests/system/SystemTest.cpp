#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "commands/RegisterCommands.h"
#include "compute/CoordinateFile.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "system/JunctionMethod.h"
#include "system/SystemBuilder.h"
#include "system/SystemCommand.h"
#include "system/SystemReading.h"
#include "text/Text.h"
#include "textio/FileLines.h"
#include "textio/TextFile.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

using test::SystemLayout;
using test::TestExampleFixture;

constexpr std::string_view kUtf8 = "UTF-8";

class SystemTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override { RegisterCommands(window_.Commands(), window_, files_); }

    void RunSystem() { MenuItem6Click(window_, files_, kUtf8); }

    tsys::TraverseSystem Read() {
        auto read = tsys::ParseTraverseSystem(files_, kUtf8);
        if (auto* refusal = std::get_if<tsys::SystemRefusal>(&read)) {
            ADD_FAILURE() << refusal->message;
            return {};
        }
        return std::get<tsys::TraverseSystem>(read);
    }

    // The new points of "Vemra_sys.txt" by trimmed name.
    std::map<std::string, GridPoint> WrittenPoints() {
        std::map<std::string, GridPoint> points;
        TextFile file(files_, "Vemra_sys.txt");
        file.OpenForReading();
        const int count = static_cast<int>(file.ReadNumber());
        file.NextLine();
        for (int i = 0; i < count; ++i) {
            const std::string name = Trim(file.ReadName());
            const double x = file.ReadNumber();
            const double y = file.ReadNumber();
            file.NextLine();
            points[name] = {x, y};
        }
        return points;
    }

    void ExpectExactPointsBack(const SystemLayout& layout) {
        WriteLayout(folder_, layout);
        RunSystem();
        ASSERT_TRUE(window_.Informations().empty()) << window_.Informations().front();
        const std::map<std::string, GridPoint> written = WrittenPoints();
        const tsys::TraverseSystem system = Read();
        ASSERT_EQ(written.size(), system.newPoints.size());
        for (const std::string& name : system.newPoints) {
            const GridPoint truth = layout.points.at(name);
            EXPECT_NEAR(written.at(name).x, truth.x, 1e-6) << name;
            EXPECT_NEAR(written.at(name).y, truth.y, 1e-6) << name;
        }
        // The function for the rigorous adjustment gives the same points.
        const std::optional<std::vector<GridPoint>> approximate =
            tsys::ApproximateSystemCoordinates(system);
        ASSERT_TRUE(approximate.has_value());
        for (std::size_t i = 0; i < system.newPoints.size(); ++i) {
            EXPECT_NEAR((*approximate)[i].x, layout.points.at(system.newPoints[i]).x, 1e-9);
            EXPECT_NEAR((*approximate)[i].y, layout.points.at(system.newPoints[i]).y, 1e-9);
        }
    }

    RecordingWindow window_;
};

TEST_F(SystemTest, OneJunctionFromKnownCoordinatesGivesTheExactPointsBack) {
    ExpectExactPointsBack(test::OneJunctionOnGridAxes());
    const tsys::TraverseSystem system = Read();
    EXPECT_EQ(system.junctions, std::vector<std::string>{"J"});
    const std::vector<std::string> newPoints = {"P11", "P12", "J", "P21", "P31"};
    EXPECT_EQ(system.newPoints, newPoints);
    // Every traverse is an estimate of the junction: three rows of the table.
    const std::vector<std::string> lines = LoadLines(files_, "Thlst_sys.txt");
    EXPECT_EQ(lines[3], "Узловая точка \"J\", направление узла на \"P21\"");
    EXPECT_EQ(window_.Lines(ControlId::Memo3), lines);
}

TEST_F(SystemTest, TwoJunctionsFromKnownCoordinatesGiveTheExactPointsBack) {
    ExpectExactPointsBack(test::TwoJunctionsOnGridAxes());
    const tsys::TraverseSystem system = Read();
    const std::vector<std::string> junctions = {"J1", "J2"};
    EXPECT_EQ(system.junctions, junctions);
}

// A system of one sheet is the single traverse: the same coordinates, and
// its listing is the compute's listing of the same sheet byte for byte.
TEST_F(SystemTest, OneSheetSystemIsTheTraverseOfTheCompute) {
    folder_.WriteBytes("Obcat.txt", TestExampleFixture("Obcat.normalised.txt"));
    folder_.WriteBytes("hod.txt", TestExampleFixture("Thdat.input.txt"));
    folder_.WriteBytes("Thsys.txt", "hod.txt\r\n");
    RunSystem();
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(folder_.ReadBytes("Vemra_sys.txt"), TestExampleFixture("Vemra.txt"));
    const std::string listing = folder_.ReadBytes("Thlst_sys.txt");
    const std::string single = TestExampleFixture("Thlst.txt");
    ASSERT_GE(listing.size(), single.size());
    EXPECT_EQ(listing.substr(listing.size() - single.size()), single);
    // The sheet is read, never rewritten.
    EXPECT_EQ(folder_.ReadBytes("hod.txt"), TestExampleFixture("Thdat.input.txt"));
    EXPECT_FALSE(folder_.Contains("hod.bak"));
}

TEST_F(SystemTest, ToleranceFailuresAreVerdictsAsInTheCompute) {
    folder_.WriteBytes("Obcat.txt", TestExampleFixture("Obcat.normalised.txt"));
    folder_.WriteBytes("hod.txt", TestExampleFixture("Thdat.input.txt"));
    folder_.WriteBytes("Thsys.txt", "hod.txt\r\n");
    window_.SetText(ControlId::Edit26, "0.02");
    RunSystem();
    const std::vector<std::string> messages = {"Линии не в допуске !!!", "Линии не в допуске !!!"};
    EXPECT_EQ(window_.Informations(), messages);
    const std::string listing = folder_.ReadBytes("Thlst_sys.txt");
    const std::string single = TestExampleFixture("Thlst.tight.txt");
    EXPECT_EQ(listing.substr(listing.size() - single.size()), single);
}

// The refusals: each with its message, and nothing written.
struct RefusalCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // beside a grid-axes catalog
    std::string message;
};

std::string Sheet(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += std::string(line) + "\r\n";
    }
    return text;
}

class SystemRefusalTest : public SystemTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SystemRefusalTest, RefusesAndWritesNothing) {
    const SystemLayout layout = test::OneJunctionOnGridAxes();
    folder_.WriteBytes("Obcat.txt", test::CatalogOf(layout));
    for (const auto& [name, bytes] : GetParam().files) {
        folder_.WriteBytes(name, bytes);
    }
    const std::vector<std::string> before = folder_.Names();
    RunSystem();
    ASSERT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].text, GetParam().message);
    EXPECT_EQ(folder_.Names(), before);
    for (const auto& [name, bytes] : GetParam().files) {
        EXPECT_EQ(folder_.ReadBytes(name), bytes) << name;
    }
}

const std::string kT1 =
    test::SheetOf(test::OneJunctionOnGridAxes(), {"A0", "A1", "P11", "P12", "J", "P21"});
const std::string kT2 =
    test::SheetOf(test::OneJunctionOnGridAxes(), {"B0", "B1", "P21", "J", "P31"});
const std::string kT3 =
    test::SheetOf(test::OneJunctionOnGridAxes(), {"P12", "J", "P31", "C1", "C0"});

const RefusalCase kRefusals[] = {
    {"no list", {}, "В каталоге нет файла Thsys.txt"},
    {"an empty list",
     {{"Thsys.txt", "\r\n  \r\n"}},
     "Система ходов: в файле Thsys.txt не назван ни один лист"},
    {"a parent folder",
     {{"Thsys.txt", "../t1.txt\r\n"}},
     "Система ходов: Thsys.txt, строка 1: \"../t1.txt\" - не имя файла рабочей папки"},
    {"an absolute path",
     {{"Thsys.txt", "\r\n/etc/passwd\r\n"}},
     "Система ходов: Thsys.txt, строка 2: \"/etc/passwd\" - не имя файла рабочей папки"},
    {"a drive",
     {{"Thsys.txt", "C:t1.txt\r\n"}},
     "Система ходов: Thsys.txt, строка 1: \"C:t1.txt\" - не имя файла рабочей папки"},
    {"a backslash",
     {{"Thsys.txt", "sub\\t1.txt\r\n"}},
     "Система ходов: Thsys.txt, строка 1: \"sub\\t1.txt\" - не имя файла рабочей папки"},
    {"a missing sheet",
     {{"Thsys.txt", "t1.txt\r\n"}},
     "Система ходов: Thsys.txt, строка 1: нет файла \"t1.txt\""},
    {"a sheet named twice",
     {{"Thsys.txt", "t1.txt\r\nt1.txt\r\n"}, {"t1.txt", kT1}},
     "Система ходов: Thsys.txt, строка 2: лист \"t1.txt\" уже назван в строке 1"},
    {"a malformed sheet",
     {{"Thsys.txt", "t.txt\r\n"}, {"t.txt", Sheet({"A0", "A1 0 0 0", "abc", "J 0 0 0", "P21"})}},
     "Система ходов: лист \"t.txt\", строка 3: Invalid input"},
    {"a sheet of one station",
     {{"Thsys.txt", "t.txt\r\n"}, {"t.txt", Sheet({"A0", "A1 0 0 0", "A0"})}},
     "Система ходов: лист \"t.txt\": в ходе меньше двух станций"},
    {"a junction met once",
     {{"Thsys.txt", "t1.txt\r\n"}, {"t1.txt", kT1}},
     "Система ходов: конец хода \"J\" (лист \"t1.txt\") не пункт каталога и не узловая точка: его "
     "не встречает другой ход"},
    {"a new point in two sheets",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\nt4.txt\r\n"},
      {"t1.txt", kT1},
      {"t2.txt", kT2},
      {"t3.txt", kT3},
      {"t4.txt", Sheet({"C0", "C1 90 0 0", "10", "P11 90 0 0", "10", "B1 0 0 0", "B0"})}},
     "Система ходов: имя \"P11\" дано двум разным точкам: в листе \"t1.txt\" и в листе \"t4.txt\""},
    {"a new point named as a control point",
     {{"Thsys.txt", "t.txt\r\n"},
      {"t.txt", Sheet({"A0", "A1 90 0 0", "10", "B1 90 0 0", "10", "C1 0 0 0", "C0"})}},
     "Система ходов: имя \"B1\" дано двум разным точкам: в листе \"t.txt\" и в каталоге Obcat.txt"},
    {"a leg in two sheets, the other way round",
     {{"Thsys.txt", "a.txt\r\nb.txt\r\n"},
      {"a.txt", Sheet({"A0", "A1 90 0 0", "10", "C1 0 0 0", "C0"})},
      {"b.txt", Sheet({"B0", "C1 10 0 0", "12", "A1 0 0 0", "B1"})}},
     "Система ходов: линия \"A1\" - \"C1\" дана в двух листах: \"a.txt\" и \"b.txt\""},
    {"an angle in two sheets",
     {{"Thsys.txt", "a.txt\r\nb.txt\r\n"},
      {"a.txt", Sheet({"A0", "A1 90 0 0", "10", "X 90 0 0", "10", "J 0 0 0", "Y"})},
      {"b.txt", Sheet({"B0", "B1 270 0 0", "10", "Y 90 0 0", "10", "J 0 0 0", "X"})}},
     "Система ходов: угол на станции \"J\" между \"X\" и \"Y\" дан в двух листах: \"a.txt\" и "
     "\"b.txt\""},
    {"an orientation point missing at a control end",
     {{"Thsys.txt", "a.txt\r\n"}, {"a.txt", Sheet({"Z0", "A1 90 0 0", "10", "C1 0 0 0", "C0"})}},
     "Система ходов: ориентирный пункт \"Z0\" у пункта \"A1\" (лист \"a.txt\") в каталоге не "
     "найден"},
    {"an orientation point that nothing determines",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\n"},
      {"t1.txt", Sheet({"A0", "A1 90 0 0", "10", "J 0 0 0", "FAR"})},
      {"t2.txt", kT2}},
     "Система ходов: пункт \"FAR\" (лист \"t1.txt\") не определяется: его нет в каталоге, и ни в "
     "одном листе он не станция"},
    {"a part without control points",
     {{"Thsys.txt", "u.txt\r\nv.txt\r\n"},
      {"u.txt", Sheet({"K2", "K1 90 0 0", "10", "K2 0 0 0", "K1"})},
      {"v.txt", Sheet({"K1", "K2 90 0 0", "12", "U 90 0 0", "10", "K1 0 0 0", "U"})}},
     "Система ходов: ходы листов \"u.txt\", \"v.txt\" не примыкают ни к одному пункту каталога: "
     "их точки не определяются"},
    {"a junction orientation tied to no other angle",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\n"},
      {"t1.txt", Sheet({"A0", "A1 90 0 0", "10", "J 0 0 0", "B0"})},
      {"t2.txt", Sheet({"B0", "B1 90 0 0", "10", "J 0 0 0", "A0"})}},
     "Система ходов: в узловой точке \"J\" направление на \"A0\" (лист \"t2.txt\") не приводится к "
     "направлению узла на \"B0\": его не связывает с ним ни один угол других листов"},
};

INSTANTIATE_TEST_SUITE_P(Table, SystemRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& row) {
                             std::string name;
                             for (const char c : std::string(row.param.what)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace vemra
