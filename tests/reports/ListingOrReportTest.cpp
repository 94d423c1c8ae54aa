#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "reports/ListingOrReport.h"
#include "reports/ReportCommandTest.h"
#include "support/TemporaryFolder.h"

namespace vemra {
namespace {

using test::ExpectedReport;
using test::TestExampleFixture;

struct ContentCase {
    const char* name;
    std::string bytes;  // of "Thlst.txt"
    ListingFileContent content;
};

void PrintTo(const ContentCase& row, std::ostream* out) {
    *out << row.name;
}

class WhatListingFileHolds : public test::WorkingFolderTest,
                             public ::testing::WithParamInterface<ContentCase> {};

TEST_P(WhatListingFileHolds, ByItsFirstLine) {
    folder_.WriteBytes("Thlst.txt", GetParam().bytes);

    EXPECT_EQ(vemra::WhatListingFileHolds(files_), GetParam().content);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), GetParam().bytes);
}

const std::string kListingTitle = std::string(18, ' ') + "Определение угловой невязки";

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatListingFileHolds,
    ::testing::Values(ContentCase{"TestExampleListing", TestExampleFixture("Thlst.txt"),
                                  ListingFileContent::Listing},
                      // A listing cut short by a refused computation still starts with its title.
                      ContentCase{"TitleOnly", kListingTitle + "\r\n", ListingFileContent::Listing},
                      ContentCase{"ReportInWindows1251",
                                  ExpectedReport("TestExampleReport.cp1251.txt"),
                                  ListingFileContent::Other},
                      ContentCase{"ReportInUtf8", ExpectedReport("TestExampleReport.utf8.txt"),
                                  ListingFileContent::Other},
                      ContentCase{"Empty", "", ListingFileContent::Other},
                      ContentCase{"TitleShiftedByABlank", " " + kListingTitle + "\r\n",
                                  ListingFileContent::Other}),
    [](const ::testing::TestParamInfo<ContentCase>& row) { return row.param.name; });

using ListingFile = test::WorkingFolderTest;

TEST_F(ListingFile, MissingHoldsNothing) {
    EXPECT_EQ(vemra::WhatListingFileHolds(files_), ListingFileContent::None);
}

}  // namespace
}  // namespace vemra
