// The import through vemra-cli into a sheet of another name (--sheet, one
// traverse of a system), the names refused as a usage error, and the
// options of the height differences.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliProgramTest.h"
#include "fieldbook/RawFileGenerator.h"
#include "rawimport/KnownTraverse.h"

namespace vemra::test {
namespace {

using fieldbook::RawFormat;

class ImportRawSheet : public CliProgramTest {
  protected:
    void SetUp() override {
        const ObservationPlan plan;
        const KnownTraverse known = SampleTraverse();
        folder_.WriteBytes("Obcat.txt", CatalogOf(known));
        folder_.WriteBytes("job.gsi", GenerateRawFile(RawFormat::LeicaGsi16, SetupsOf(known, plan),
                                                      OptionsOf(plan)));
    }
};

TEST_F(ImportRawSheet, WritesTheNamedSheetAndNamesItInTheListing) {
    const ProgramResult imported = Run({"import-raw", "job.gsi", "--sheet", "Ход2.txt"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_TRUE(folder_.Contains("Ход2.txt"));
    EXPECT_FALSE(folder_.Contains("Thdat.txt"));
    const std::string listing = folder_.ReadBytes("Thlst_raw.txt");
    EXPECT_NE(listing.find("\r\nВ ведомость Ход2.txt\r\n"), std::string::npos) << listing;

    // The same file imported as the compute's sheet gives the same lines.
    ASSERT_EQ(Run({"import-raw", "job.gsi"}).status, 0);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), folder_.ReadBytes("Ход2.txt"));
}

// The instrument's file is never written over, not even when the sheet is
// given its name (the console answers the question before replacing a sheet
// with --yes).
TEST_F(ImportRawSheet, TheRawFileItselfIsNotTheSheet) {
    const std::string raw = folder_.ReadBytes("job.gsi");
    const ProgramResult refused = Run({"--yes", "import-raw", "job.gsi", "--sheet", "job.gsi"});
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_NE(refused.err.find("сам файл измерений"), std::string::npos) << refused.err;
    EXPECT_EQ(folder_.ReadBytes("job.gsi"), raw);
    EXPECT_FALSE(folder_.Contains("Thlst_raw.txt"));
}

struct RefusedName {
    const char* name;
    const char* sheet;
    const char* message;  // a part of what the console says
};

void PrintTo(const RefusedName& row, std::ostream* out) {
    *out << row.name;
}

class ImportRawRefusedSheet : public ImportRawSheet,
                              public ::testing::WithParamInterface<RefusedName> {};

// Refused as the other usage errors are, before anything is read or written.
TEST_P(ImportRawRefusedSheet, IsAUsageError) {
    const RefusedName& row = GetParam();
    const int usage = Run({"import-raw", "job.gsi", "--no-such-option"}).status;
    ASSERT_NE(usage, 0);
    const ProgramResult refused = Run({"import-raw", "job.gsi", "--sheet", row.sheet});
    EXPECT_EQ(refused.status, usage);
    EXPECT_NE(refused.err.find(row.message), std::string::npos) << refused.err;
    EXPECT_FALSE(folder_.Contains("Thdat.txt"));
    EXPECT_FALSE(folder_.Contains("Thlst_raw.txt"));
    EXPECT_FALSE(folder_.Contains("Thprv.txt"));
}

constexpr const char* kPath = "не имя файла";
constexpr const char* kReserved = "занято файлом самой программы";

INSTANTIATE_TEST_SUITE_P(
    Names, ImportRawRefusedSheet,
    ::testing::Values(RefusedName{"Empty", "", "пустое"},
                      RefusedName{"Folder", "sub/Thdat.txt", kPath},
                      RefusedName{"WindowsFolder", "sub\\Thdat.txt", kPath},
                      RefusedName{"Drive", "C:Thdat.txt", kPath},
                      RefusedName{"Absolute", "/tmp/Thdat.txt", kPath},
                      RefusedName{"Up", "..", kPath}, RefusedName{"Here", ".", kPath},
                      RefusedName{"LeadingBlank", " Ход2.txt", "недопустимые знаки"},
                      RefusedName{"Catalog", "Obcat.txt", kReserved},
                      RefusedName{"CatalogOtherCase", "OBCAT.TXT", kReserved},
                      RefusedName{"Listing", "Thlst.txt", kReserved},
                      RefusedName{"RawListing", "Thlst_raw.txt", kReserved},
                      RefusedName{"Coordinates", "Vemra.txt", kReserved},
                      RefusedName{"System", "Thsys.txt", kReserved},
                      RefusedName{"HeightSheet", "Thprv.txt", kReserved},
                      RefusedName{"HeightListing", "Thlst_vys.txt", kReserved},
                      RefusedName{"Backup", "Ход2.bak", kReserved},
                      // Its backup would be the catalog's.
                      RefusedName{"BackupOverTheCatalogs", "Obcat.dat", kReserved}),
    [](const ::testing::TestParamInfo<RefusedName>& row) { return std::string(row.param.name); });

// k outside [0, 1) refused, nothing written; a tolerance of |h_f + h_b| too
// small for the sights marks every leg in the listing, and the sheet and
// the height sheet are written all the same.
TEST_F(ImportRawSheet, HeightOptionsReachTheReduction) {
    const ProgramResult refused = Run({"import-raw", "job.gsi", "--refraction", "1"});
    EXPECT_NE(refused.status, 0);
    EXPECT_FALSE(folder_.Contains("Thdat.txt"));
    EXPECT_FALSE(folder_.Contains("Thlst_raw.txt"));

    const ProgramResult tight = Run({"import-raw", "job.gsi", "--tolerance-dh", "0.00001"});
    EXPECT_EQ(tight.status, 0) << tight.err;
    EXPECT_TRUE(folder_.Contains("Thprv.txt"));
    const std::string listing = folder_.ReadBytes("Thlst_raw.txt");
    EXPECT_NE(listing.find("допуск |h прямо + h обратно| 0.00 м на 100 м"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find(" м, допуск 0.000 м !\r\n"), std::string::npos) << listing;
}

}  // namespace
}  // namespace vemra::test
