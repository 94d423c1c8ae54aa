#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sketch/SketchDetail.h"
#include "sketch/SketchPage.h"
#include "sketch/SketchSvg.h"
#include "sketch/TraverseSketch.h"
#include "support/MemoryFileSystem.h"
#include "support/TestFiles.h"

namespace vemra {
namespace {

using test::CountOf;

// A straight traverse northwards of `newPoints` legs of 100 m.
TraverseSketch StraightTraverse(std::size_t newPoints) {
    TraverseSketch sketch;
    const double end = 100.0 * static_cast<double>(newPoints + 1);
    sketch.control = {ControlPoint{"A", -200.0, 0.0, 10.0}, ControlPoint{"B", 0.0, 0.0, 11.0},
                      ControlPoint{"C", end, 0.0, 12.0},
                      ControlPoint{"D", end + 200.0, 50.0, 13.0}};
    for (std::size_t i = 1; i <= newPoints; ++i) {
        sketch.newPoints.push_back({"T" + std::to_string(i), 100.0 * static_cast<double>(i), 0.0});
    }
    sketch.misclosures = {0.001, 0.01, 0.02, -0.01, 0.0224, 0.022, 0.1, end, 3000.0};
    return sketch;
}

TEST(RoundLengthBelowTest, OneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double value, expected;
    };
    const Case cases[] = {{0.37, 0.2}, {740.0, 500.0}, {1000.0, 1000.0}, {1.0, 1.0},
                          {2.5, 2.0},  {9.99, 5.0},    {0.001, 0.001},   {199.9, 100.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RoundLengthBelow(c.value), c.expected) << c.value;
    }
}

// A value equal to its tolerance passes, as in the listing.
TEST(SketchVerdictTest, EqualToTheTolerancePasses) {
    SketchMisclosures m{0.01, 0.01, 0.0, 0.0, 0.1, 0.1, 0.1, 300.0, 3000.0};
    EXPECT_TRUE(AnglesWithinTolerance(m));
    EXPECT_TRUE(AbsoluteWithinTolerance(m));
    EXPECT_TRUE(RelativeWithinTolerance(m));  // 300 / 0.1 = 3000
    m.angular = -0.0101;
    m.absolute = 0.1004;  // prints 0.100 and still fails, as the listing's check
    m.truncatedAbsolute = 0.101;
    EXPECT_FALSE(AnglesWithinTolerance(m));
    EXPECT_FALSE(AbsoluteWithinTolerance(m));
    EXPECT_FALSE(RelativeWithinTolerance(m));
    m.truncatedAbsolute = 0.0;  // closes within a millimetre
    EXPECT_TRUE(RelativeWithinTolerance(m));
}

std::string PageNumber(double value) {
    std::string text;
    AppendPageNumber(text, value);
    return text;
}

TEST(PageNumberTest, TenthsOfAPixelWithoutATrailingZeroOrTheSignOfZero) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},          {-0.0, "0"},         {-0.04, "0"},      {0.05, "0.1"},
        {-0.05, "-0.1"},     {12.25, "12.3"},     {-7.96, "-8"},     {3.0, "3"},
        {0.5, "0.5"},        {1234.56, "1234.6"}, {1e9, "10000000"}, {-1e9, "-10000000"},
        {std::nan(""), "0"}, {INFINITY, "0"},     {99.95, "100"},    {-0.96, "-1"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(PageNumber(value), text) << value;
    }
}

// The same digits as the general fixed conversion of the rounded value.
TEST(PageNumberTest, AgreesWithTheGeneralConversion) {
    std::mt19937_64 random(1607);
    std::uniform_real_distribution<double> exponent(-3.0, 7.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * ((i & 1) != 0 ? -1.0 : 1.0);
        double rounded = std::round(value * 10.0) / 10.0;
        if (rounded == 0.0) {
            rounded = 0.0;
        }
        char buffer[32];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1).ptr;
        std::string expected(buffer, end);
        if (expected.ends_with(".0")) {
            expected.resize(expected.size() - 2);
        }
        ASSERT_EQ(PageNumber(value), expected) << value;
    }
}

TEST(SketchSvgTest, NamesAreEscapedForXml) {
    TraverseSketch sketch = StraightTraverse(2);
    sketch.newPoints[0].name = "a<&\"'b";
    const std::string svg = SketchSvg(sketch);
    EXPECT_NE(svg.find(">a&lt;&amp;&quot;&apos;b</text>"), std::string::npos);
    EXPECT_EQ(svg.find("a<&"), std::string::npos);
}

TEST(SketchSvgTest, LongTraverseDrawsDotsWithoutNamesAndStaysSmall) {
    const std::string named = SketchSvg(StraightTraverse(kNamedPointLimit));
    EXPECT_EQ(CountOf(named, "<circle class=\"new\""), kNamedPointLimit);
    EXPECT_EQ(CountOf(named, "marker-mid"), 0u);

    const std::size_t many = 20000;
    const std::string dots = SketchSvg(StraightTraverse(many));
    EXPECT_EQ(CountOf(dots, "<circle class=\"new\""), 0u);
    EXPECT_EQ(CountOf(dots, "marker-mid=\"url(#dot)\""), 1u);
    EXPECT_EQ(dots.find(">T1<"), std::string::npos);
    EXPECT_LT(dots.size(), 20 * many) << "bytes per point";
    // The same sketch gives the same bytes.
    EXPECT_EQ(dots, SketchSvg(StraightTraverse(many)));
}

// A long traverse whose new points are not kept, only gone through again
// when the legs are drawn, draws the very bytes of the same traverse given
// point by point; and the sketch written to its file in pieces is the whole
// sketch.
TEST(SketchSvgTest, LongTraverseFromItsTrackDrawsTheSameBytes) {
    const std::size_t many = 20000;
    const TraverseSketch listed = StraightTraverse(many);
    TraverseSketch tracked = listed;
    tracked.newPoints.clear();
    NewPointTrack& track = tracked.track.emplace();
    track.count = many;
    track.first = listed.newPoints.front();
    track.last = listed.newPoints.back();
    track.minX = 100.0, track.maxX = 100.0 * static_cast<double>(many);
    int walks = 0;
    track.forEach = [&walks, many](const std::function<void(double, double)>& take) {
        ++walks;
        for (std::size_t i = 1; i <= many; ++i) {
            take(100.0 * static_cast<double>(i), 0.0);
        }
    };
    const std::string expected = SketchSvg(listed);
    EXPECT_EQ(SketchSvg(tracked), expected);
    EXPECT_EQ(walks, 1) << "the legs are the one walk through the points";

    test::MemoryFileSystem files;
    WriteSketch(files, tracked);
    ASSERT_GT(expected.size(), std::size_t{1} << 17) << "written in several pieces";
    EXPECT_EQ(files.Get(kSketchFile), expected);
}

// The label of a control point, "<text ...>name</text>".
std::string ControlLabel(const std::string& svg, const std::string& name) {
    const std::size_t end = svg.find("font-weight=\"bold\">" + name + "</text>");
    const std::size_t begin = svg.rfind("<text", end);
    return end == std::string::npos ? std::string() : svg.substr(begin, end - begin);
}

// A control point's name goes where none of its lines runs, whether the new
// points are named or drawn as dots: A has one line, north to B, so its name
// stands below it; B has lines south and north, so its name stands beside it.
TEST(SketchSvgTest, ControlNamesKeepClearOfTheirLinesInALongTraverse) {
    for (const std::size_t newPoints : {kNamedPointLimit, kNamedPointLimit + 1}) {
        TraverseSketch sketch;
        sketch.control = {ControlPoint{"A", -1000.0, 0.0, 0.0}, ControlPoint{"B", 0.0, 0.0, 0.0},
                          ControlPoint{"C", 1000.0, 0.0, 0.0}, ControlPoint{"D", 2000.0, 0.0, 0.0}};
        // Back and forth between 300 m and 600 m north of B.
        for (std::size_t i = 1; i <= newPoints; ++i) {
            sketch.newPoints.push_back({"T" + std::to_string(i), i % 2 == 0 ? 600.0 : 300.0, 0.0});
        }
        sketch.misclosures = {0.001, 0.01, 0.02, -0.01, 0.0224, 0.022, 0.1, 1000.0, 3000.0};
        const std::string svg = SketchSvg(sketch);
        EXPECT_NE(ControlLabel(svg, "A").find("text-anchor=\"middle\""), std::string::npos)
            << newPoints << ": " << ControlLabel(svg, "A");
        EXPECT_EQ(ControlLabel(svg, "B").find("text-anchor=\"middle\""), std::string::npos)
            << newPoints << ": " << ControlLabel(svg, "B");
    }
}

TEST(SketchSvgTest, NoArrowWhenTheTraverseClosesExactly) {
    TraverseSketch sketch = StraightTraverse(1);
    sketch.misclosures.fx = sketch.misclosures.fy = 0.0;
    sketch.misclosures.absolute = sketch.misclosures.truncatedAbsolute = 0.0;
    const std::string svg = SketchSvg(sketch);
    EXPECT_EQ(svg.find("class=\"misclosure\""), std::string::npos);
    EXPECT_NE(svg.find("f(отн) = менее 1 мм"), std::string::npos);
}

// The marks of the detail points: the page positions of the dots in the
// group of detail points, in their order.
std::vector<std::pair<double, double>> DetailMarks(const std::string& svg) {
    std::vector<std::pair<double, double>> marks;
    const std::size_t begin = svg.find("<g class=\"detail\"");
    if (begin == std::string::npos) {
        return marks;
    }
    const std::size_t end = svg.find("</g>", begin);
    for (std::size_t at = svg.find("<circle cx=\"", begin); at < end;
         at = svg.find("<circle cx=\"", at + 1)) {
        const std::size_t cy = svg.find("cy=\"", at);
        marks.emplace_back(std::stod(svg.substr(at + 12)), std::stod(svg.substr(cy + 4)));
    }
    return marks;
}

TEST(SketchDetailTest, DetailPointsAreMarksOfTheirOwnInsideTheExtent) {
    TraverseSketch sketch = StraightTraverse(3);
    const std::string plain = SketchSvg(sketch);
    EXPECT_EQ(plain.find("detail"), std::string::npos);
    EXPECT_EQ(plain.find("пикеты"), std::string::npos);

    // Two shots beside the traverse, one far to the east: the page takes it.
    sketch.detail = {{"p1", 150.0, 30.0}, {"p<2", 250.0, -20.0}, {"far", 100.0, 2000.0}};
    const std::string svg = SketchSvg(sketch);
    const auto marks = DetailMarks(svg);
    ASSERT_EQ(marks.size(), 3u);
    for (const auto& [x, y] : marks) {
        EXPECT_GE(x, sketch::kPlotLeft);
        EXPECT_LE(x, sketch::kPlotRight);
        EXPECT_GE(y, sketch::kPlotTop);
        EXPECT_LE(y, sketch::kPlotBottom);
    }
    // The far one is the easternmost thing drawn: right of every new point.
    EXPECT_GT(marks[2].first, marks[0].first + 500.0);
    // Still circles of the new points and triangles of the control points,
    // apart from the detail points' dots.
    EXPECT_EQ(CountOf(svg, "<circle class=\"new\""), 3u);
    EXPECT_EQ(CountOf(svg, "<use class=\"control\""), 4u);
    EXPECT_NE(svg.find("<g class=\"detail-names\""), std::string::npos);
    EXPECT_NE(svg.find(">p1</text>"), std::string::npos);
    EXPECT_NE(svg.find(">p&lt;2</text>"), std::string::npos);
    EXPECT_NE(svg.find(">съёмочные точки (пикеты): 3</text>"), std::string::npos);
}

TEST(SketchDetailTest, PastTheNamedPointLimitDetailPointsAreDotsWithoutNames) {
    struct Case {
        std::size_t count;
        bool named;
    };
    for (const Case c : {Case{kNamedPointLimit, true}, Case{kNamedPointLimit + 1, false}}) {
        TraverseSketch sketch = StraightTraverse(3);
        for (std::size_t i = 0; i < c.count; ++i) {
            const double k = static_cast<double>(i);
            sketch.detail.push_back({"d" + std::to_string(i), 10.0 + k, 40.0 + 0.1 * k});
        }
        const std::string svg = SketchSvg(sketch);
        EXPECT_EQ(DetailMarks(svg).size(), c.count);
        EXPECT_EQ(svg.find(">d0</text>") != std::string::npos, c.named) << c.count;
        EXPECT_EQ(svg.find("detail-names") != std::string::npos, c.named) << c.count;
        const std::string legend = "съёмочные точки (пикеты): " + std::to_string(c.count) +
                                   (c.named ? "" : ", без имён: их больше 300");
        EXPECT_NE(svg.find(">" + legend + "</text>"), std::string::npos) << c.count;
    }
}

// "Vemra_pik.txt" beside "Vemra.txt": it belongs to the results when it was
// written no earlier than they were; a file that cannot be read gives no
// points.
TEST(SketchDetailTest, DetailFileBelongsWhenNotOlderThanTheCoordinateFile) {
    const std::string good =
        "         2\r\np1      1000.000 2000.000 12.000 забор\r\n"
        "p2         1001.500      2002.250      0.000\r\n";
    struct Case {
        const char* what;
        std::optional<std::string> detail;  // none: no such file
        long long afterCoordinates;         // ns, its time against Vemra.txt's
        bool present, readable;
        std::size_t points;
    };
    const Case cases[] = {
        {"none", std::nullopt, 0, false, false, 0},
        {"older", good, -1, false, false, 0},
        {"same time", good, 0, true, true, 2},
        {"newer", good, 5, true, true, 2},
        {"no points", std::string("         0\r\n"), 1, true, true, 0},
        {"count past its records", std::string("         3\r\np1 1 2 0\r\n"), 1, true, false, 0},
        {"a letter for X", std::string("         1\r\np1      1x0 2 0\r\n"), 1, true, false, 0},
        {"no count", std::string("p1 1 2 0\r\n"), 1, true, false, 0},
        {"half a count", std::string("       1.5\r\np1 1 2 0\r\n"), 1, true, false, 0},
    };
    for (const Case& c : cases) {
        test::MemoryFileSystem files;
        files.Put("Vemra.txt", "         0\r\n");
        FileStatus coordinates;
        ASSERT_EQ(files.Stat("Vemra.txt", coordinates), 0);
        if (c.detail) {
            files.Put("Vemra_pik.txt", *c.detail);
            ASSERT_EQ(files.SetModificationTime(
                          "Vemra_pik.txt",
                          coordinates.modified + std::chrono::nanoseconds(c.afterCoordinates)),
                      0);
        }
        const SketchDetail detail = ReadSketchDetail(files, "Vemra.txt");
        EXPECT_EQ(DetailPointsBelong(files, "Vemra.txt"), c.present) << c.what;
        EXPECT_EQ(detail.present, c.present) << c.what;
        EXPECT_EQ(detail.readable, c.readable) << c.what;
        EXPECT_EQ(detail.points.size(), c.points) << c.what;
        EXPECT_EQ(files.OpenHandles(), 0u) << c.what;
    }
    test::MemoryFileSystem files;
    files.Put("Vemra.txt", "         0\r\n");
    files.Put("Vemra_pik.txt", good);
    const SketchDetail detail = ReadSketchDetail(files, "Vemra.txt");
    ASSERT_EQ(detail.points.size(), 2u);
    EXPECT_EQ(detail.points[0].name, "p1");
    EXPECT_EQ(detail.points[0].x, 1000.0);
    EXPECT_EQ(detail.points[0].y, 2000.0);
    EXPECT_EQ(detail.points[1].name, "p2");
    EXPECT_EQ(detail.points[1].x, 1001.5);
    EXPECT_EQ(detail.points[1].y, 2002.25);
}

}  // namespace
}  // namespace vemra
