// From the field to the coordinates: a traverse of known points observed as
// a total station records it (two sets, 2c and MO, slope distances), reduced
// into the sheet, then computed by the compute command: the sheet holds the
// known angles and lengths and the coordinate file the known points.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "numbers/NumberFormat.h"
#include "rawimport/FieldBookBuilder.h"
#include "rawimport/ImportFieldBook.h"
#include "rawimport/KnownTraverse.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "textio/TextReader.h"
#include "window/RecordingWindow.h"

namespace vemra::rawimport {
namespace {

// The sheet that holds the known angles and lengths, in the normalised layout.
std::string ExpectedSheet(const test::KnownTraverse& traverse) {
    const auto name = [](const std::string& text) {
        return std::string(8 - text.size(), ' ') + text;
    };
    const auto angle = [](double degrees, int degreesWidth) {
        const long long seconds = std::llround(degrees * 3600);
        const auto field = [](long long value, int width) {
            const std::string digits = std::to_string(value);
            return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
        };
        return field(seconds / 3600, degreesWidth) + field(seconds / 60 % 60, 3) +
               field(seconds % 60, 3);
    };
    const std::vector<test::KnownPoint>& p = traverse.points;
    std::vector<std::string> lines = {name(p[0].name)};
    for (std::size_t i = 0; i < traverse.angles.size(); ++i) {
        const bool closing = i + 1 == traverse.angles.size();
        lines.push_back(name(p[i + 1].name) + angle(traverse.angles[i], closing ? 5 : 4));
        if (!closing) {
            const std::string length = FormatFixed(traverse.lengths[i], 3);
            lines.push_back(std::string(27 - length.size(), ' ') + length);
        }
    }
    lines.push_back(name(p.back().name));
    return test::CrLfFile(lines);
}

struct PlanCase {
    const char* name;
    test::ObservationPlan plan;
};

void PrintTo(const PlanCase& row, std::ostream* out) {
    *out << row.name;
}

class KnownTraverseImport : public test::WorkingFolderTest,
                            public ::testing::WithParamInterface<PlanCase> {};

TEST_P(KnownTraverseImport, GivesTheKnownSheetAndCoordinates) {
    RecordingWindow window;
    RegisterCommands(window.Commands(), window, files_, "UTF-8");
    const test::KnownTraverse known = test::SampleTraverse();
    folder_.WriteBytes("Obcat.txt", test::CatalogOf(known));

    ImportFieldBook(window, files_, "UTF-8", test::ObserveTraverse(known, GetParam().plan),
                    "known.gsi", {});
    EXPECT_TRUE(window.Boxes().empty());
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), ExpectedSheet(known));

    window.Press(ControlId::Button3);
    EXPECT_TRUE(window.Boxes().empty()) << "no tolerance verdict";
    test::ExpectKnownCoordinates(folder_.ReadBytes("Vemra.txt"), known, 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Reduction, KnownTraverseImport,
    ::testing::Values(PlanCase{"TwoSetsSlopeDistances", {}},
                      PlanCase{"OneSetHorizontalDistances", {1, -12, -7, 91.25, true}},
                      PlanCase{"FourSetsSteepSights", {4, 19, 14, 75.0, false}}));

}  // namespace
}  // namespace vemra::rawimport
