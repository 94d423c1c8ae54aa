/*
 * Tests Button1, which puts the lines of the catalog into Memo1 without interpreting them, and the
 * registration of the catalog commands. Showing differs from normalising in that it writes no
 * file, adds no total and leaves Button5 disabled. The last test builds its own window and
 * dispatcher, since it checks bindings and not what the commands do.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/CatalogCommandTest.h"
#include "window/Dispatcher.h"

namespace vemra::test::catalog {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ShowCatalog = CatalogCommandTest;

// CR LF and bare LF both end a line, and the last line needs no end. The blank line and the
// leading tab must survive, and a lone Obcat.txt shows that no backup was made.
TEST_F(ShowCatalog, ShowsTheLinesAsTheyStand) {
    WriteCatalog("7\r\nHelen    588240.000 2254100.000 325.000\n\r\n\tpp1111 1 2 3");

    window_.Click(ControlId::Button1);

    EXPECT_THAT(Memo1(),
                ElementsAre("7", "Helen    588240.000 2254100.000 325.000", "", "\tpp1111 1 2 3"));
    EXPECT_THAT(window_.Boxes(), IsEmpty());
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.txt"));
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button5));
}

TEST_F(ShowCatalog, EmptyCatalogEmptiesThePane) {
    WriteCatalog("");
    window_.Click(ControlId::Button1);
    // No lines at all, not even a header or a total, unlike the pane after normalising an empty
    // file.
    EXPECT_THAT(Memo1(), IsEmpty());
}

TEST_F(ShowCatalog, MissingCatalogIsRefused) {
    const std::vector<std::string> shownBefore = Memo1();

    window_.Click(ControlId::Button1);

    EXPECT_THAT(window_.Boxes(), ElementsAre(Refusal("В каталоге нет файла Obcat.txt")));
    // The previous text stays in the pane when there is no file to show.
    EXPECT_EQ(Memo1(), shownBefore);
    EXPECT_TRUE(folder_.Names().empty());
}

TEST(RegisterCatalogCommands, BindsTheFiveCatalogButtons) {
    TemporaryFolder folder;
    LocalFileSystem files(folder.Path());
    RecordingWindow window;
    // Declared after the window it refers to, so it is destroyed first.
    Dispatcher dispatcher(window);

    RegisterCatalogCommands(dispatcher, window, files);

    for (ControlId button : {ControlId::Button1, ControlId::Button4, ControlId::Button5,
                             ControlId::Button7, ControlId::Button18}) {
        // The name is added to the message because the loop would otherwise not say which button
        // failed.
        EXPECT_TRUE(dispatcher.IsBound(button)) << ControlName(button);
    }
    // Registration must not claim controls outside the catalog group.
    EXPECT_FALSE(dispatcher.IsBound(ControlId::Button3));
    EXPECT_FALSE(dispatcher.IsBound(ControlId::Edit1));  // the fields' own handlers
}

}  // namespace
}  // namespace vemra::test::catalog
