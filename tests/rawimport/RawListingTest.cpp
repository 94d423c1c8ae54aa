// The reduction listing of a small traverse against its golden file, built
// by hand from these values:
//
// Setup A (line 1, i = 1.550):
//   X  L 10°00'00" V 90°00'10", R 190°00'06" V 269°59'56":
//      2c = 10°00'00" - 10°00'06" = -6.0"; MO = (90°00'10" + 269°59'56" - 360°) / 2
//      = +3.0"; direction 10°00'03"; zenith 90°00'10" - 3" = 90°00'07".
//   B  L 100°00'00" V 88°00'00", R 280°00'04" V 272°00'04", slope 100.061 and
//      horizontal 100.004 on both faces: 2c = -4.0"; MO = +2.0"; direction
//      100°00'02"; zenith 87°59'58".
//   P1 a side shot on face I only (line 6): slope 12.345, 12.345 sin 91° =
//      12.343120: not used.
// Setup B (line 7):
//   A  L 200°00'00" V 92°00'00" HD 100.008, R 20°00'00" V 268°00'00" HD 100.012:
//      2c 0, MO 0, HD 100.010.
//   Y  L 20°00'10", R 200°00'10": direction 20°00'10".
// A note at line 12.
// Angles: A 100°00'02" - 10°00'03" = 89°59'59"; B 20°00'10" - 200°00'00" + 360°
// = 180°00'10". Leg A-B: forward 100.004, back 100.010, mean 100.007,
// difference 0.006 = 1:16668 (100.007 / 0.006 = 16667.8), within 1:10000.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rawimport/FieldBookBuilder.h"
#include "rawimport/RawListing.h"
#include "rawimport/Route.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "textio/SafeRewrite.h"

namespace vemra::rawimport {
namespace {

using test::Dms;
using test::FieldBookBuilder;
using Kind = fieldbook::RawReading::Kind;

fieldbook::FieldBook SmallTraverse() {
    fieldbook::FieldBook book = FieldBookBuilder()
                                    .Setup("A")
                                    .Read("X", 10.0, Dms(90, 0, 10))
                                    .Read("X", Dms(190, 0, 6), Dms(269, 59, 56))
                                    .Read("B", 100.0, 88.0, 100.061, 100.004)
                                    .Read("B", Dms(280, 0, 4), Dms(272, 0, 4), 100.061, 100.004)
                                    .Read("P1", 45.0, 91.0, 12.345, {}, Kind::SideShot)
                                    .Setup("B")
                                    .Read("A", 200.0, 92.0, {}, 100.008)
                                    .Read("A", 20.0, 268.0, {}, 100.012)
                                    .Read("Y", Dms(20, 0, 10), 90.0)
                                    .Read("Y", Dms(200, 0, 10), 270.0)
                                    .Passed("примечание")
                                    .Build();
    book.setups[0].instrumentHeight = 1.550;
    return book;
}

// The listing of a field book whose route the file gives.
std::string ListingOf(const fieldbook::FieldBook& book, test::TemporaryFolder& folder,
                      FileSystem& files) {
    std::vector<SetupMeans> setups;
    for (const fieldbook::RawSetup& setup : book.setups) {
        setups.push_back(ReduceSetup(setup, Tolerances{}));
    }
    const std::optional<std::vector<std::string>> route = AutomaticRoute(setups);
    EXPECT_TRUE(route);
    const RawTraverse traverse =
        BuildTraverse(setups, route.value_or(std::vector<std::string>{}), true, Tolerances{});
    SafeRewrite listing(files, "Thlst_raw.txt");
    WriteRawListing(listing.File(), {"traverse.gsi", &book, &setups, &traverse, Tolerances{}});
    listing.Commit();
    return folder.ReadBytes("Thlst_raw.txt");
}

class RawListingTest : public test::WorkingFolderTest {};

TEST_F(RawListingTest, SmallTraverseGivesTheHandBuiltListing) {
    EXPECT_EQ(
        ListingOf(SmallTraverse(), folder_, files_),
        test::ReadTestFile(std::string(VEMRA_FIXTURES_DIR) + "/rawimport/Thlst_raw.small.txt"));
}

// A difference below the last millimetre (the same distance converted from
// feet, say) has no 1 : N; one of 1 : 10 000 000 fills its column and still
// stands apart from the difference.
TEST_F(RawListingTest, LegDifferenceAndItsRatioStandApart) {
    const fieldbook::FieldBook book = FieldBookBuilder()
                                          .Setup("A")
                                          .Both("X", 10)
                                          .Both("B", 100, 100.0)
                                          .Setup("B")
                                          .Both("A", 200, 100.00000000001)
                                          .Both("C", 20, 19999.999)
                                          .Setup("C")
                                          .Both("B", 0, 20000.001)
                                          .Both("Y", 90)
                                          .Build();
    const std::string listing = ListingOf(book, folder_, files_);
    EXPECT_NE(listing.find("\r\n       A       B     100.000     100.000     100.000        0.000"
                           "         -\r\n"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("\r\n       B       C   19999.999   20000.001   20000.000        0.002"
                           " 1:10000000\r\n"),
              std::string::npos)
        << listing;
}

}  // namespace
}  // namespace vemra::rawimport
