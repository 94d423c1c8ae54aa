// The import of a total station's raw file through the vemra-cli program,
// as a script runs it: the generated file of the known traverse imported,
// then computed; the same traverse in the newer formats giving the RW5
// file's sheet to the byte; and in every format a file whose 2c is beyond
// the tolerance, refused without --force and written with it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliProgramTest.h"
#include "fieldbook/RawFileGenerator.h"
#include "rawimport/KnownTraverse.h"

namespace vemra::test {
namespace {

using fieldbook::RawFormat;

class ImportRawFlow : public CliProgramTest {
  protected:
    // The known traverse's catalog, and its raw file as `name`.
    void WriteJob(RawFormat format, const std::string& name, const ObservationPlan& plan) const {
        const KnownTraverse known = SampleTraverse();
        folder_.WriteBytes("Obcat.txt", CatalogOf(known));
        folder_.WriteBytes(name, GenerateRawFile(format, SetupsOf(known, plan), OptionsOf(plan)));
    }
};

TEST_F(ImportRawFlow, GsiFileImportedThenComputed) {
    WriteJob(RawFormat::LeicaGsi16, "job.gsi", {});
    const ProgramResult imported = Run({"import-raw", "job.gsi"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_TRUE(folder_.Contains("Thdat.txt"));
    EXPECT_TRUE(folder_.Contains("Thlst_raw.txt"));

    // The plan's one zenith angle for every sight models no heights: the
    // height differences the import wrote are not this traverse's.
    std::filesystem::remove(folder_.Path() / "Thprv.txt");
    const ProgramResult computed = Run({"compute"});
    EXPECT_EQ(computed.status, 0) << computed.err;
    EXPECT_TRUE(folder_.Contains("Vemra.txt"));
    EXPECT_TRUE(folder_.Contains("Thlst.txt"));
}

// A Geodimeter job file of the known traverse: the same sheet, byte for
// byte, as the Nikon file of it (whose whole seconds and millimetres the
// job file's 0.1 mgon and millimetres round to alike), then computed.
TEST_F(ImportRawFlow, GeodimeterJobWritesTheSheetOfTheOtherFormats) {
    WriteJob(RawFormat::NikonRaw, "job.raw", {});
    ASSERT_EQ(Run({"import-raw", "job.raw"}).status, 0);
    const std::string sheet = folder_.ReadBytes("Thdat.txt");
    std::filesystem::remove(folder_.Path() / "Thdat.txt");
    std::filesystem::remove(folder_.Path() / "Thlst_raw.txt");

    WriteJob(RawFormat::GeodimeterJob, "job.job", {});
    const ProgramResult imported = Run({"import-raw", "job.job"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), sheet);
    EXPECT_NE(folder_.ReadBytes("Thlst_raw.txt").find("Geodimeter JOB"), std::string::npos);

    // The plan's one zenith angle for every sight models no heights: the
    // height differences the import wrote are not this traverse's.
    std::filesystem::remove(folder_.Path() / "Thprv.txt");
    const ProgramResult computed = Run({"compute"});
    EXPECT_EQ(computed.status, 0) << computed.err;
    EXPECT_TRUE(folder_.Contains("Vemra.txt"));
}

// The files of coordinates alone (a Geodimeter area file, a TCR 705
// export) are known, and refused as holding no station: nothing written.
TEST_F(ImportRawFlow, CoordinateFilesAreRefusedAsHoldingNoStation) {
    folder_.WriteBytes("area.are", "50=AREA1\r\n5=1\r\n37=100.000\r\n38=200.000\r\n");
    folder_.WriteBytes("points.csv", "1,123.456,234.567,45.678,FENCE\r\n");
    for (const char* file : {"area.are", "points.csv"}) {
        const ProgramResult refused = Run({"import-raw", file});
        EXPECT_EQ(refused.status, 2) << file;
        EXPECT_EQ(refused.err, "Измерения из файла " + std::string(file) +
                                   " не перенесены в ведомость: в файле нет станций\n");
        EXPECT_FALSE(folder_.Contains("Thdat.txt")) << file;
        EXPECT_FALSE(folder_.Contains("Thlst_raw.txt")) << file;
    }
}

// A fault in the file: the file and its line said once, in a whole message.
TEST_F(ImportRawFlow, FaultInTheFileNamesItsLineOnce) {
    folder_.WriteBytes("bad.gsi",
                       "110001+0000000A 84..10+00000000 85..10+00000000 86..10+00000000 "
                       "88..10+00001500 \r\n"
                       "110002+0000000X 21.102+12A45678 \r\n");
    const ProgramResult refused = Run({"import-raw", "bad.gsi"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "Файл bad.gsi, строка 2: в слове 21 «21.102+12A45678» данные — не число. Ничего не "
              "записано.\n");
    EXPECT_FALSE(folder_.Contains("Thdat.txt"));
    EXPECT_FALSE(folder_.Contains("Thlst_raw.txt"));
}

struct OverCase {
    const char* name;
    RawFormat format;
    const char* file;
};

void PrintTo(const OverCase& row, std::ostream* out) {
    *out << row.name;
}

class ImportRawOverTolerance : public ImportRawFlow,
                               public ::testing::WithParamInterface<OverCase> {};

// 2c of 30" against the tolerance of 20": status 2, the listing written and
// shown but not the sheet; with --force, status 1 and both written.
TEST_P(ImportRawOverTolerance, IsRefusedWithoutForceAndWrittenWithIt) {
    const OverCase& row = GetParam();
    ObservationPlan plan;
    plan.collimationSeconds = 30;
    WriteJob(row.format, row.file, plan);

    const ProgramResult refused = Run({"--show", "import-raw", row.file});
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_FALSE(folder_.Contains("Thdat.txt"));
    EXPECT_TRUE(folder_.Contains("Thlst_raw.txt"));
    EXPECT_NE(refused.out.find("=== Memo3: вычисления и отчёт ===\n                  Обработка "
                               "измерений тахеометра\n"),
              std::string::npos)
        << refused.out;

    const ProgramResult forced = Run({"import-raw", row.file, "--force"});
    EXPECT_EQ(forced.status, 1) << forced.err;
    EXPECT_TRUE(folder_.Contains("Thdat.txt"));
    EXPECT_TRUE(folder_.Contains("Thlst_raw.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImportRawOverTolerance,
    ::testing::Values(OverCase{"LeicaGsi8", RawFormat::LeicaGsi8, "job.gsi"},
                      OverCase{"LeicaGsi16", RawFormat::LeicaGsi16, "job16.gsi"},
                      OverCase{"SokkiaSdr33", RawFormat::SokkiaSdr33, "job.sdr"},
                      OverCase{"NikonRaw", RawFormat::NikonRaw, "job.raw"},
                      OverCase{"CarlsonRw5", RawFormat::CarlsonRw5, "job.rw5"},
                      OverCase{"TopconGts7", RawFormat::TopconGts7, "job.gt7"},
                      OverCase{"CarlsonFbk", RawFormat::CarlsonFbk, "job.fbk"},
                      OverCase{"ZeissR5", RawFormat::ZeissR5, "job.r5"},
                      OverCase{"ZeissRec500", RawFormat::ZeissRec500, "job.rec"},
                      OverCase{"GeodimeterJob", RawFormat::GeodimeterJob, "job.job"}),
    [](const ::testing::TestParamInfo<OverCase>& row) { return std::string(row.param.name); });

// The same traverse in the formats read besides GSI, RW5 and the others:
// imported and computed as the RW5 file of it, to the byte of the sheet.
class ImportRawSameSheet : public ImportRawFlow, public ::testing::WithParamInterface<OverCase> {};

TEST_P(ImportRawSameSheet, AsTheRw5FileOfTheTraverse) {
    WriteJob(RawFormat::CarlsonRw5, "job.rw5", {});
    ASSERT_EQ(Run({"import-raw", "job.rw5"}).status, 0);
    const std::string rw5Sheet = folder_.ReadBytes("Thdat.txt");

    // Imported over another sheet (--yes to the question), which it keeps
    // in Thdat.bak.
    folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
    WriteJob(GetParam().format, GetParam().file, {});
    const ProgramResult imported = Run({"--yes", "import-raw", std::string(GetParam().file)});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), rw5Sheet);
    EXPECT_TRUE(folder_.Contains("Thdat.bak"));
    // The plan's one zenith angle for every sight models no heights: the
    // height differences the import wrote are not this traverse's.
    std::filesystem::remove(folder_.Path() / "Thprv.txt");
    const ProgramResult computed = Run({"compute"});
    EXPECT_EQ(computed.status, 0) << computed.err;
    EXPECT_TRUE(folder_.Contains("Vemra.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImportRawSameSheet,
    ::testing::Values(OverCase{"TopconGts7", RawFormat::TopconGts7, "job.gt7"},
                      OverCase{"CarlsonFbk", RawFormat::CarlsonFbk, "job.fbk"},
                      OverCase{"ZeissR5", RawFormat::ZeissR5, "job.r5"},
                      OverCase{"ZeissRec500", RawFormat::ZeissRec500, "job.rec"}),
    [](const ::testing::TestParamInfo<OverCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vemra::test
