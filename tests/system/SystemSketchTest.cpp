#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "sketch/SketchSvg.h"
#include "support/MemoryFileSystem.h"
#include "support/TestFiles.h"
#include "system/SystemSketch.h"
#include "textio/OutputSet.h"

namespace vemra::tsys {
namespace {

using Kind = SystemSketch::Kind;

using test::CountOf;

// Two traverses from control points A (oriented on A0) and B (on B0) to the
// junction J (oriented on K), each through `newPoints` new points on a
// straight line; with ellipses when asked.
SystemSketch TwoTraverses(std::size_t newPoints, bool ellipses) {
    SystemSketch sketch;
    sketch.points = {
        {"A0", -100.0, 0.0, Kind::Control, {}},    {"A", 0.0, 0.0, Kind::Control, {}},
        {"B0", -100.0, 2000.0, Kind::Control, {}}, {"B", 0.0, 2000.0, Kind::Control, {}},
        {"K", 1000.0, 1000.0, Kind::Control, {}},  {"J", 500.0, 1000.0, Kind::Junction, {}}};
    sketch.routes = {{0, 1}, {2, 3}};
    for (std::size_t t = 0; t < 2; ++t) {
        for (std::size_t i = 1; i <= newPoints; ++i) {
            const double share = static_cast<double>(i) / static_cast<double>(newPoints + 1);
            sketch.points.push_back({(t == 0 ? "a" : "b") + std::to_string(i),
                                     500.0 * share,
                                     t == 0 ? 1000.0 * share : 2000.0 - 1000.0 * share,
                                     Kind::New,
                                     {}});
            sketch.routes[t].push_back(sketch.points.size() - 1);
        }
        sketch.routes[t].push_back(5);
        sketch.routes[t].push_back(4);
        sketch.sheets.push_back(t == 0 ? "t1.txt" : "t2.txt");
    }
    if (ellipses) {
        for (SystemSketch::Point& p : sketch.points) {
            if (p.kind != Kind::Control) {
                p.ellipse = SketchEllipse{0.02, 0.01, 30.0};
            }
        }
    }
    sketch.title = "Схема";
    sketch.note = "Ходов: 2";
    sketch.notes = {"СКО единицы веса μ = 1.000"};
    return sketch;
}

// Every point drawn once by its symbol, a line of legs per traverse, each
// orientation direction dashed once, the ellipses enlarged by a round factor the legend
// states: 0.05 of the 2000 m extent over the 0.02 m semi-axis is 5000.
TEST(SystemSketchTest, DrawsEveryPointOnceWithItsSymbolAndEllipse) {
    const std::string svg = SystemSketchSvg(TwoTraverses(3, true));
    EXPECT_EQ(CountOf(svg, "<use class=\"control\""), 5u);
    EXPECT_EQ(CountOf(svg, "<use class=\"junction\" data-name=\"J\""), 1u);
    EXPECT_EQ(CountOf(svg, "<circle class=\"new\""), 6u);
    EXPECT_EQ(CountOf(svg, "<path data-sheet="), 2u);
    // A0-A, B0-B, and J-K once for both traverses: dashes drawn twice out
    // of step would look solid.
    const std::size_t orientation = svg.find("<g class=\"orientation\"");
    EXPECT_EQ(
        CountOf(svg.substr(orientation, svg.find("</g>", orientation) - orientation), "<path d="),
        3u);
    EXPECT_EQ(CountOf(svg, "<ellipse cx="), 8u) << "six new points, the junction, the legend";
    EXPECT_NE(svg.find("data-factor=\"5000\""), std::string::npos);
    EXPECT_NE(svg.find("в масштабе ×5000</text>"), std::string::npos);
    EXPECT_NE(svg.find("<g class=\"north\">"), std::string::npos);
    EXPECT_NE(svg.find("<g class=\"scale\""), std::string::npos);
    EXPECT_EQ(CountOf(svg, "font-weight=\"bold\">J</text>"), 1u) << "the junction named once";
    // Without ellipses (the junction-point method) no ellipse and no row
    // of the legend for them.
    const std::string plain = SystemSketchSvg(TwoTraverses(3, false));
    EXPECT_EQ(plain.find("<ellipse"), std::string::npos);
    EXPECT_EQ(plain.find("эллипс"), std::string::npos);
}

// Past the named-point limit the new points are dots on the legs without
// names or ellipses; control points and the junction keep their names.
TEST(SystemSketchTest, PastTheLimitNewPointsAreDotsWithoutNamesOrEllipses) {
    const std::size_t each = kNamedPointLimit / 2;
    const std::string named = SystemSketchSvg(TwoTraverses(each, true));
    EXPECT_EQ(CountOf(named, "<circle class=\"new\""), 2 * each);
    EXPECT_EQ(CountOf(named, "marker-mid"), 0u);

    const std::string dots = SystemSketchSvg(TwoTraverses(each + 1, true));
    EXPECT_EQ(CountOf(dots, "<circle class=\"new\""), 0u);
    EXPECT_EQ(CountOf(dots, "marker-mid=\"url(#dot)\""), 2u);
    EXPECT_EQ(dots.find("<ellipse cx="), std::string::npos);
    EXPECT_EQ(dots.find(">a1</text>"), std::string::npos);
    EXPECT_NE(dots.find("font-weight=\"bold\">J</text>"), std::string::npos);
    EXPECT_NE(dots.find("font-weight=\"bold\">A</text>"), std::string::npos);
    EXPECT_NE(dots.find("без имён: их больше 300"), std::string::npos);
}

// Names and sheet names escaped for XML; points drawn on one spot share a
// label; the file written in pieces is the whole drawing.
TEST(SystemSketchTest, EscapesSharesLabelsOnOneSpotAndWritesTheSameBytes) {
    SystemSketch sketch = TwoTraverses(2, true);
    sketch.points[6].name = "a<&\"'b";
    sketch.sheets[1] = "t&2.txt";
    sketch.points[2].x = sketch.points[3].x + 0.5;  // B0 half a metre from B
    sketch.points[2].y = sketch.points[3].y;
    const std::string svg = SystemSketchSvg(sketch);
    EXPECT_NE(svg.find(">a&lt;&amp;&quot;&apos;b</text>"), std::string::npos);
    EXPECT_NE(svg.find("data-sheet=\"t&amp;2.txt\""), std::string::npos);
    EXPECT_EQ(svg.find("a<&"), std::string::npos);
    EXPECT_EQ(CountOf(svg, ">B0, B</text>"), 1u);

    const SystemSketch many = TwoTraverses(8000, false);
    test::MemoryFileSystem files;
    OutputSet outputs(files);
    WriteSystemSketch(outputs.Add("Vemra_sys.svg", 1 << 16), many);
    outputs.Commit();
    const std::string expected = SystemSketchSvg(many);
    ASSERT_GT(expected.size(), std::size_t{1} << 17) << "written in several pieces";
    EXPECT_EQ(files.Get("Vemra_sys.svg"), expected);
}

}  // namespace
}  // namespace vemra::tsys
