#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/RunTimeErrorOf.h"
#include "support/TemporaryFolder.h"
#include "textio/FileLines.h"

namespace vemra {
namespace {

using Lines = std::vector<std::string>;

struct LinesCase {
    const char* name;
    const char* bytes;
    Lines lines;
};

class LoadLinesTest : public test::WorkingFolderTest {};

TEST_F(LoadLinesTest, GivesTheLinesAsTheyStand) {
    const LinesCase cases[] = {
        {"CR LF after every line", "     7\r\n  pp1111 1\r\n", {"     7", "  pp1111 1"}},
        {"no line end after the last line", "pp2222\r\npp4444", {"pp2222", "pp4444"}},
        {"LF and CR alone", "a\nb\rc", {"a", "b", "c"}},
        {"empty lines are kept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        {"blanks are kept", "  a  \r\n", {"  a  "}},
        {"empty file", "", {}},
        {"Ctrl-Z ends the data",
         "a\r\n\x1a"
         "b\r\n",
         {"a"}},
    };
    for (const auto& c : cases) {
        folder_.WriteBytes("f.txt", c.bytes);
        EXPECT_EQ(LoadLines(files_, "f.txt"), c.lines) << c.name;
        Lines taken;
        ForEachLine(files_, "f.txt", ByteOrderMark::Keep,
                    [&taken](std::string_view line) { taken.emplace_back(line); });
        EXPECT_EQ(taken, c.lines) << c.name;
        const std::optional<std::string> first = FirstLineOf(files_, "f.txt");
        EXPECT_EQ(first, c.lines.empty() ? std::nullopt : std::optional(c.lines.front())) << c.name;
    }
}

TEST_F(LoadLinesTest, MissingFileIsTheInputOutputError) {
    EXPECT_EQ(test::RunTimeErrorOf([&] { LoadLines(files_, "Thlst.txt"); }), "File not found");
    EXPECT_EQ(test::RunTimeErrorOf([&] { FirstLineOf(files_, "Thlst.txt"); }), "File not found");
}

}  // namespace
}  // namespace vemra
