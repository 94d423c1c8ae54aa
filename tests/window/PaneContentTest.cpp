#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/MemoryFileSystem.h"
#include "support/RunTimeErrorOf.h"
#include "window/PaneContent.h"

namespace vemra {
namespace {

using Lines = std::vector<std::string>;

// A pane that keeps what it is given, and counts how often its lines were
// replaced and whether it was sent to its end.
class ShownLines final : public PaneView {
  public:
    void SetLines(PaneText lines, bool showEnd) override {
        lines_ = lines.ToVector();
        showsEnd = showEnd;
        ++replaced;
    }
    void AddLine(std::string_view line) override {
        lines_.emplace_back(line);
        showsEnd = true;
    }
    std::vector<std::string> Lines() const override { return lines_; }
    std::optional<std::string> FirstLine() const override {
        return lines_.empty() ? std::nullopt : std::optional<std::string>(lines_[0]);
    }

    int replaced = 0;
    bool showsEnd = false;

  private:
    std::vector<std::string> lines_;
};

class PaneContentTest : public ::testing::Test {
  protected:
    PaneContentTest() { files_.Put("Thlst.txt", "first\r\n\r\nthird\r\n"); }

    test::MemoryFileSystem files_;
    ShownLines view_;
    int paints_ = 0;
    PaneContent content_{view_, [this] { ++paints_; }};
};

// Until it is shown, a file's first line stands for it and what a command
// adds follows the file's lines; shown, the pane goes to its end.
TEST_F(PaneContentTest, FileIsShownWithTheLinesAddedAfterIt) {
    content_.SetLines(PaneText(Lines{"help"}));
    content_.SetLinesFromFile(files_, "Thlst.txt");
    content_.AddLine("added");
    EXPECT_TRUE(content_.HasPending());
    EXPECT_EQ(content_.FirstLine(), "first");
    EXPECT_EQ(view_.Lines(), Lines{"help"}) << "nothing shown before the loop turns";
    content_.ShowPending();
    EXPECT_FALSE(content_.HasPending());
    EXPECT_EQ(view_.Lines(), (Lines{"first", "", "third", "added"}));
    EXPECT_TRUE(view_.showsEnd);
    EXPECT_EQ(content_.Lines(), (Lines{"first", "", "third", "added"}));
}

// The cases of one load: what is asked or done before the pane shows it.
TEST_F(PaneContentTest, PendingFileAsTheCommandsSeeIt) {
    files_.Put("Empty.txt", "");
    const struct {
        const char* name;
        const char* file;
        Lines addedBefore;  // before Lines() reads the file
        Lines addedAfter;   // after it
        std::optional<std::string> firstLine;
        Lines shown;
        bool showsEnd;
    } cases[] = {
        {"file alone", "Thlst.txt", {}, {}, "first", {"first", "", "third"}, false},
        {"added while in the file",
         "Thlst.txt",
         {"a"},
         {},
         "first",
         {"first", "", "third", "a"},
         true},
        {"added after it was read",
         "Thlst.txt",
         {},
         {"b"},
         "first",
         {"first", "", "third", "b"},
         true},
        {"both", "Thlst.txt", {"a"}, {"b"}, "first", {"first", "", "third", "a", "b"}, true},
        {"empty file", "Empty.txt", {}, {}, std::nullopt, {}, false},
        {"empty file, the first line added", "Empty.txt", {"a"}, {}, "a", {"a"}, true},
    };
    for (const auto& c : cases) {
        content_.Clear();
        view_.replaced = 0;
        content_.SetLinesFromFile(files_, c.file);
        for (const std::string& line : c.addedBefore) {
            content_.AddLine(line);
        }
        Lines expected = c.shown;
        expected.resize(c.shown.size() - c.addedAfter.size());
        EXPECT_EQ(content_.Lines(), expected) << c.name;
        for (const std::string& line : c.addedAfter) {
            content_.AddLine(line);
        }
        EXPECT_EQ(content_.FirstLine(), c.firstLine) << c.name;
        EXPECT_EQ(content_.Lines(), c.shown) << c.name;
        EXPECT_EQ(view_.replaced, 0) << c.name;
        content_.ShowPending();
        EXPECT_EQ(view_.Lines(), c.shown) << c.name;
        EXPECT_EQ(view_.showsEnd, c.showsEnd) << c.name;
        EXPECT_EQ(view_.replaced, 1) << c.name;
    }
}

// The compute command loads the listing after each pass: only the last load
// is shown, and the lines added after an earlier one are gone with it.
TEST_F(PaneContentTest, OnlyTheLastLoadIsShown) {
    files_.Put("Thlst.txt", "pass 1\r\n");
    content_.SetLinesFromFile(files_, "Thlst.txt");
    content_.AddLine("after pass 1");
    files_.Put("Thlst.txt", "pass 1\r\npass 2\r\n");
    content_.SetLinesFromFile(files_, "Thlst.txt");
    content_.AddLine("after pass 2");
    content_.ShowPending();
    EXPECT_EQ(view_.Lines(), (Lines{"pass 1", "pass 2", "after pass 2"}));
    EXPECT_EQ(view_.replaced, 1);
    // Cleared or replaced before it is shown, nothing of the file is.
    content_.SetLinesFromFile(files_, "Thlst.txt");
    content_.Clear();
    EXPECT_FALSE(content_.HasPending());
    EXPECT_EQ(content_.Lines(), Lines{});
    content_.SetLinesFromFile(files_, "Thlst.txt");
    content_.SetLines(PaneText(Lines{"x"}));
    content_.ShowPending();
    EXPECT_EQ(view_.Lines(), Lines{"x"});
}

// A load that fails is the loading command's and changes nothing; a file
// gone by the time it is shown fails the show (the window's error box), and
// the pane keeps what it shows, with nothing pending any more. Asked for
// its lines, the content throws and the file stays pending.
TEST_F(PaneContentTest, FailuresOfTheLoadAndOfTheDeferredRead) {
    content_.SetLines(PaneText(Lines{"shown"}));
    const std::string missing =
        test::RunTimeErrorOf([this] { content_.SetLinesFromFile(files_, "Vemra.txt"); });
    EXPECT_NE(missing, test::kNoError);
    EXPECT_FALSE(content_.HasPending());
    EXPECT_EQ(content_.Lines(), Lines{"shown"});

    content_.SetLinesFromFile(files_, "Thlst.txt");
    ASSERT_EQ(files_.Remove("Thlst.txt"), 0);
    EXPECT_EQ(test::RunTimeErrorOf([this] { (void)content_.Lines(); }), missing);
    EXPECT_TRUE(content_.HasPending());
    EXPECT_EQ(content_.FirstLine(), "first");
    EXPECT_EQ(test::RunTimeErrorOf([this] { content_.ShowPending(); }), missing);
    EXPECT_FALSE(content_.HasPending());
    EXPECT_EQ(view_.Lines(), Lines{"shown"});
    EXPECT_EQ(content_.Lines(), Lines{"shown"});
}

// A long file is read painting every few thousand lines.
TEST_F(PaneContentTest, LongFileIsReadPainting) {
    std::string listing;
    for (int i = 0; i < 20000; ++i) {
        listing += "  Line " + std::to_string(i) + "\r\n";
    }
    files_.Put("Thlst.txt", listing);
    content_.SetLinesFromFile(files_, "Thlst.txt");
    EXPECT_EQ(paints_, 0) << "the load itself keeps no line";
    content_.ShowPending();
    EXPECT_EQ(paints_, 2);
    EXPECT_EQ(view_.Lines().size(), 20000u);
    EXPECT_EQ(view_.Lines().back(), "  Line 19999");
}

}  // namespace
}  // namespace vemra
