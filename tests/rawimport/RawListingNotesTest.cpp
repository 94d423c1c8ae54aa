// A setup's notes in the reduction listing: each on its own line, "строка
// N: ..." at the end of its setup's part, before the separator; nothing else
// of the listing changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rawimport/FieldBookBuilder.h"
#include "rawimport/RawListing.h"
#include "rawimport/Route.h"
#include "support/TemporaryFolder.h"
#include "textio/SafeRewrite.h"

namespace vemra::rawimport {
namespace {

class RawListingNotes : public test::WorkingFolderTest {
  protected:
    std::string Listing(const fieldbook::FieldBook& book) {
        std::vector<SetupMeans> setups;
        for (const fieldbook::RawSetup& setup : book.setups) {
            setups.push_back(ReduceSetup(setup, Tolerances{}));
        }
        const std::optional<std::vector<std::string>> route = AutomaticRoute(setups);
        EXPECT_TRUE(route);
        const RawTraverse traverse = BuildTraverse(setups, *route, true, Tolerances{});
        SafeRewrite listing(files_, "Thlst_raw.txt");
        WriteRawListing(listing.File(), {"traverse.raw", &book, &setups, &traverse, Tolerances{}});
        listing.Commit();
        return folder_.ReadBytes("Thlst_raw.txt");
    }
};

TEST_F(RawListingNotes, StandAtTheEndOfTheirSetup) {
    const fieldbook::FieldBook plain = test::OpenTraverse();
    fieldbook::FieldBook noted = plain;
    noted.setups[1].notes.push_back({7, "отменённая запись *F1 пропущена (наблюдение повторено)"});
    noted.setups[1].notes.push_back({9, "отменённая запись *SS пропущена (наблюдение повторено)"});

    const std::string before = Listing(plain);
    const std::string separator = std::string(98, '-') + "\r\n";
    // Setup B's part is the second one; its separator follows its last target.
    const std::size_t setupB = before.find("Станция B");
    ASSERT_NE(setupB, std::string::npos);
    const std::size_t end = before.find(separator, setupB);
    ASSERT_NE(end, std::string::npos);
    std::string expected = before;
    expected.insert(end,
                    "строка 7: отменённая запись *F1 пропущена (наблюдение повторено)\r\n"
                    "строка 9: отменённая запись *SS пропущена (наблюдение повторено)\r\n");
    EXPECT_EQ(Listing(noted), expected);
}

}  // namespace
}  // namespace vemra::rawimport
