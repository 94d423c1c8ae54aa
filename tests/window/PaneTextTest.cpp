#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "window/PaneText.h"

namespace vemra {
namespace {

using Lines = std::vector<std::string>;

// A listing's worth of lines: more bytes than one block holds, so that
// lines fall on both sides of a block's end.
Lines ManyLines(std::size_t count, std::size_t width) {
    Lines lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back(std::to_string(i) + std::string(width, static_cast<char>('a' + i % 26)));
    }
    return lines;
}

TEST(PaneTextTest, GivesBackEveryLineAsAdded) {
    Lines withLongLine = ManyLines(10, 40);
    withLongLine.insert(withLongLine.begin() + 5, std::string(3 << 20, 'x'));  // over a block
    const struct {
        const char* name;
        Lines lines;
    } cases[] = {
        {"no line", {}},
        {"one empty line", {""}},
        {"empty lines around text", {"", "a", "", "", "bc", ""}},
        {"lines across blocks", ManyLines(20000, 120)},
        {"a line longer than a block", withLongLine},
    };
    for (const auto& c : cases) {
        PaneText text(c.lines);
        std::size_t bytes = 0;
        ASSERT_EQ(text.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            ASSERT_EQ(text[i], c.lines[i]) << c.name << ", line " << i;
            bytes += c.lines[i].size();
        }
        EXPECT_EQ(text.ByteCount(), bytes) << c.name;
        text.shrink_to_fit();
        // Shrinking and moving keep every line where it can be read.
        PaneText moved = std::move(text);
        text = std::move(moved);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            ASSERT_EQ(text[i], c.lines[i]) << c.name << ", line " << i << " after shrinking";
        }
        text.push_back("after");
        EXPECT_EQ(text[text.size() - 1], "after") << c.name;
        EXPECT_EQ(text.ToVector().size(), c.lines.size() + 1) << c.name;
        text.clear();
        EXPECT_TRUE(text.empty()) << c.name;
    }
}

}  // namespace
}  // namespace vemra
