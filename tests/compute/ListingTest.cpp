#include <gtest/gtest.h>

#include <functional>

#include "compute/Listing.h"
#include "support/TemporaryFolder.h"
#include "textio/TextFile.h"

namespace vemra {
namespace {

class ListingTest : public test::WorkingFolderTest {
  protected:
    // The bytes that one writer puts into a fresh file.
    std::string Written(const std::function<void(TextFile&)>& write) {
        TextFile file(files_, "Thlst.txt");
        file.OpenForWriting();
        write(file);
        file.Close();
        return folder_.ReadBytes("Thlst.txt");
    }
};

TEST_F(ListingTest, StationColumnsOfTheThreeSectionsEndAtTheSameX) {
    const DmsAngle angle{232, 31, 48};
    const GridPoint position{593669.632, 2325068.457};
    struct Case {
        const char* name;
        listing::StationLine station;
        const char* line;
    };
    const Case cases[] = {
        {"angular section",
         {"      T1", angle, std::nullopt, std::nullopt, position, std::nullopt, false},
         "      T1  232 31 48                                                       593669.632  "
         "2325068.457\r\n"},
        {"correction section",
         {"      T1", angle, 2.6922, std::nullopt, position, std::nullopt, false},
         "      T1  232 31 48    2.69                                               593669.632  "
         "2325068.457\r\n"},
        {"adjustment section",
         {"      T1", angle, 2.6922, GridPoint{0.0034, -0.0022}, position, std::nullopt, false},
         "      T1  232 31 48    2.69                              0.003     -0.002 593669.632  "
         "2325068.457\r\n"},
        {"start station with its height",
         {"pp1111",
          {56, 25, 48},
          std::nullopt,
          std::nullopt,
          {593718.950, 2324953.470},
          225.123,
          false},
         "  pp1111   56 25 48                                                       593718.950  "
         "2324953.470   225.123\r\n"},
        {"closing station",
         {"pp5555",
          {219, 53, 24},
          2.6922,
          std::nullopt,
          {593350.650, 2325201.120},
          std::nullopt,
          true},
         "  pp5555  219 53 24    2.69                                               593350.650  "
         "2325201.120 (kontrol)\r\n"},
        {"a Cyrillic name counts its bytes",
         {"Т1", angle, std::nullopt, std::nullopt, position, std::nullopt, false},
         "     Т1  232 31 48                                                       593669.632  "
         "2325068.457\r\n"},
        {"a number wider than its field pushes the rest of the line",
         {"      T1", angle, std::nullopt, std::nullopt, {593669.632, 1232506800.457}, 1.0, false},
         "      T1  232 31 48                                                       59366"
         "9.6321232506800.457     1.000\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written([&](TextFile& f) { listing::WriteStation(f, c.station); }), c.line)
            << c.name;
    }
}

TEST_F(ListingTest, DirectionsPrintTruncatedPartsWithNegativeSecondsInTheirColumn) {
    struct Case {
        const char* name;
        double direction;
        std::optional<double> distance;
        const char* line;
    };
    const Case cases[] = {
        {"given direction with its distance", 236.7851244271, 425.0425495,
         "                             236 47  6.4    425.043\r\n"},
        {"closing direction", 79.98519, std::nullopt,
         "                              79 59  6.7\r\n"},
        {"seconds of 59.96 print as 60.0, nothing carries", 10.0 + 59.0 / 60.0 + 59.96 / 3600.0,
         std::nullopt, "                              10 59 60.0\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            Written([&](TextFile& f) { listing::WriteDirection(f, c.direction, c.distance); }),
            c.line)
            << c.name;
    }
}

TEST_F(ListingTest, LegLineKeepsTheSignOfAnIncrementThatRoundsToZero) {
    EXPECT_EQ(Written([](TextFile& f) {
                  listing::WriteLeg(f, 90.0, 12.5, {-0.0002, 12.5});
              }),
              "                              90  0  0.0     12.500     -0.000     12.500\r\n");
}

TEST_F(ListingTest, SummaryBlockOfTheAngularSectionOfTheTestExample) {
    listing::Summary s;
    s.angularMisclosure = -24.23021 / 3600.0;
    s.perimeter = 654.267;
    s.computedSums = {-368.311, 247.682};
    s.angularTolerance = 60.0 / 3600.0;
    s.givenSums = {-368.300, 247.650};
    s.toleranceSeconds = 20.0L;
    s.linearMisclosure = {-0.011, 0.032};
    s.truncatedMisclosure = 0.033;
    s.toleranceAbsolute = 0.10L;
    s.toleranceRelative = 3000.0L;
    EXPECT_EQ(Written([&](TextFile& f) { listing::WriteSummary(f, s); }),
              "      mb =  0  0-24.2               P =     654.267   -368.311    247.682\r\n"
              "mb(доп.) =  0  1  0.0                                 -368.300    247.650\r\n"
              "mb(доп.) =   20(сек.) x Sqrt(i)                         -0.011      0.032\r\n"
              "                                                    f(abs) =    0.033            "
              "f(отн.) = 1 :       19826\r\n"
              "                                               f(abs доп.) =    0.100 м     f(отн. "
              "доп.) = 1 :   3000\r\n");
}

TEST_F(ListingTest, MisclosureOfMinusHalfADegree) {
    listing::Summary s;
    s.angularMisclosure = -0.5;
    const std::string block = Written([&](TextFile& f) { listing::WriteSummary(f, s); });
    EXPECT_EQ(block.substr(0, 21), "      mb =  0-30  0.0");
}

// The checks of a section: fb of the first pass against the angular
// tolerance, this pass's f(abs) against the typed one; a value equal to its
// tolerance passes. Only the correction section names a suspect leg.
TEST_F(ListingTest, VerdictsOfEachSectionAndTheirLines) {
    const std::string angles = "          Углы не в допуске !!!\r\n";
    const std::string lines = "        Линии не в допуске !!!\r\n";
    const std::string linesWithHint =
        "\r\n        Линии не в допуске !!!Возможно, ошибка в линии с А(дир.) примерно = "
        "217 +-180 градусов\r\n";
    struct Case {
        const char* name;
        listing::Section section;
        double fb;
        double absolute;
        std::string written;
    };
    const Case cases[] = {
        {"both within", listing::Section::Angular, 0.001, 0.05, ""},
        {"both equal to their tolerances", listing::Section::Correction, -0.25, 0.25, ""},
        {"angles out, by a negative fb", listing::Section::Angular, -0.3, 0.05, angles},
        {"lines out in the first section", listing::Section::Angular, 0.001, 0.3, lines},
        {"lines out in the correction section", listing::Section::Correction, 0.001, 0.3,
         linesWithHint},
        {"both out in the adjustment section", listing::Section::Adjustment, 0.3, 0.3,
         angles + lines},
    };
    listing::Tolerances tolerances;
    tolerances.absolute = 0.25L;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassClosure closure;
        closure.absoluteMisclosure = c.absolute;
        closure.misclosureDirection = 217.0;
        listing::Verdicts verdicts;
        EXPECT_EQ(Written([&](TextFile& f) {
                      verdicts = listing::SectionWriter(f).WriteVerdicts(c.section, c.fb, 0.25,
                                                                         closure, tolerances);
                  }),
                  c.written);
        EXPECT_EQ(verdicts.anglesOut, c.written.find("Углы") != std::string::npos);
        EXPECT_EQ(verdicts.linesOut, c.written.find("Линии") != std::string::npos);
    }
}

// The adjustment section prints the misclosures and the angular tolerance
// of the correction section again (its own traverse closes), with the
// tolerance fields as they are read for it.
TEST_F(ListingTest, AdjustmentSummaryRepeatsTheCorrectionSection) {
    PassClosure correction;
    correction.perimeter = 654.267;
    correction.linearMisclosure = {-0.011, 0.032};
    correction.truncatedMisclosure = 0.033;
    const PassClosure adjusted;  // closes: every misclosure 0
    listing::Tolerances tolerances;
    tolerances.angleSeconds = 20.0L;
    tolerances.absolute = 0.10L;
    tolerances.relative = 3000.0L;
    listing::Summary repeated;
    Written([&](TextFile& f) {
        listing::SectionWriter sections(f);
        sections.WriteSummary(listing::Section::Correction, 0.01, correction, 0.02, tolerances);
        tolerances.relative = 5000.0L;
        repeated =
            sections.WriteSummary(listing::Section::Adjustment, 0.01, adjusted, 0.5, tolerances);
    });
    EXPECT_EQ(repeated.perimeter, 654.267);
    EXPECT_EQ(repeated.linearMisclosure.y, 0.032);
    EXPECT_EQ(repeated.truncatedMisclosure, 0.033);
    EXPECT_EQ(repeated.angularTolerance, 0.02);
    EXPECT_EQ(repeated.toleranceRelative, 5000.0L);
}

}  // namespace
}  // namespace vemra
