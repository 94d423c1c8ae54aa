#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>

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

}  // namespace
}  // namespace vemra
