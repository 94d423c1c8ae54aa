#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "detail/DetailBook.h"
#include "detail/DetailFiles.h"
#include "errors/RunTimeError.h"
#include "geometry/Circle.h"
#include "support/FaultyFileSystem.h"
#include "support/MemoryFileSystem.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"
#include "textio/TextFile.h"

namespace vemra::test {
namespace {

using survey::ComputeDetailSurvey;
using survey::DetailOptions;
using survey::DetailOutcome;
using survey::KnownPoints;

std::string Fixture(std::string_view name) {
    std::ifstream file(std::filesystem::path(VEMRA_FIXTURES_DIR) / "detail" / name,
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

KnownPoints ExampleFrame() {
    KnownPoints known;
    known.Add("A", {{1000.0, 2000.0}, 100.0});
    known.Add("B", {{1100.0, 2000.0}, 101.0});
    known.Add("C", {{1000.0, 2100.0}, 99.0});
    known.Add("D", {{900.0, 1900.0}, std::nullopt});
    return known;
}

constexpr std::string_view kOutputs[] = {survey::kDetailListingFile, survey::kDetailCoordinateFile,
                                         survey::kDetailCsvFile, survey::kDetailDxfFile};

// The worked example's files, typed by hand (tests/fixtures/detail/README.md).
TEST(DetailFiles, WriteTheWorkedExampleAsTypedByHand) {
    MemoryFileSystem files;
    files.Put(survey::kDetailBookFile, Fixture("Thpik.txt"));
    const DetailOutcome outcome = ComputeDetailSurvey(files, "UTF-8", ExampleFrame(), {}, ",");
    ASSERT_FALSE(outcome.refusal) << *outcome.refusal;
    EXPECT_EQ(files.Get(survey::kDetailListingFile), Fixture("Thlst_pik.txt"));
    EXPECT_EQ(files.Get(survey::kDetailCoordinateFile), Fixture("Vemra_pik.txt"));
    EXPECT_EQ(files.Get(survey::kDetailCsvFile), Fixture("Vemra_pik.csv"));
    EXPECT_EQ(outcome.counts.stations, 2u);
    EXPECT_EQ(outcome.counts.shots, 4u);
    EXPECT_EQ(outcome.counts.points, 3u);
    EXPECT_EQ(outcome.counts.repeats, 1u);
    EXPECT_EQ(outcome.counts.longShots, 1u);
    EXPECT_EQ(outcome.counts.withoutHeight, 1u);
    EXPECT_EQ(files.OpenHandles(), 0u);
}

TEST(DetailFiles, AreReadByRealReaders) {
#ifndef VEMRA_DETAIL_FILES_CHECK
    GTEST_SKIP() << "no Python, ezdxf and GDAL in this build";
#else
    TemporaryFolder folder;
    LocalFileSystem files(folder.Path());
    folder.WriteBytes(survey::kDetailBookFile, Fixture("Thpik.txt"));
    const DetailOutcome outcome = ComputeDetailSurvey(files, "UTF-8", ExampleFrame(), {}, ",");
    ASSERT_FALSE(outcome.refusal) << *outcome.refusal;
    const ProgramResult run = RunProgram("/usr/bin/python3", folder.Path(),
                                         {VEMRA_DETAIL_FILES_CHECK, folder.Path().string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
#endif
}

// A refused book writes nothing: the files of the last survey stay.
TEST(DetailFiles, ARefusedBookLeavesEveryFileAsItWas) {
    const struct {
        std::string book;
        const char* refusal;
    } rows[] = {
        {"ST A 1.5\nBS B 0 0 0\nP 0 0 0 90 0 0 10 1.5\nQ 0 0 0 90 0 0 0 1.5",
         "Thpik.txt, строка 4: длина должна быть больше нуля"},
        {"ST A 1.5\nBS B 0 0 0\nP 0 0 0 90 0 0 10 1.5\nST Z 1.5",
         "Thpik.txt, строка 4: станции \"Z\" нет ни в результатах вычисления, ни в каталоге"},
        {"# только заметка\n", "В файле Thpik.txt нет ни одной съёмочной точки: нечего вычислять"},
    };
    for (const auto& row : rows) {
        MemoryFileSystem files;
        files.Put(survey::kDetailBookFile, row.book);
        for (std::string_view name : kOutputs) {
            files.Put(name, "old " + std::string(name));
        }
        const DetailOutcome outcome = ComputeDetailSurvey(files, "UTF-8", ExampleFrame(), {}, ",");
        ASSERT_TRUE(outcome.refusal) << row.book;
        EXPECT_EQ(*outcome.refusal, row.refusal);
        for (std::string_view name : kOutputs) {
            EXPECT_EQ(files.Get(name), "old " + std::string(name));
        }
        EXPECT_EQ(files.Names().size(), 5u);
    }
    MemoryFileSystem empty;
    EXPECT_EQ(ComputeDetailSurvey(empty, "UTF-8", ExampleFrame(), {}, ",").refusal,
              "В каталоге нет файла Thpik.txt");
}

// A point measured from two stations: written once as the mean, the second
// shot's difference listed and marked over the tolerance.
TEST(DetailFiles, WriteAPointMeasuredFromTwoStationsOnceAsTheMean) {
    // From A (H 100) and C (H 99), both oriented with the circle on the
    // bearing: Q at X 1050, Y 2050 is 70.711 from each, at 45 from A and at
    // 315 from C; 70.711 gives 50.0003 each way, so Q from A is 1050.0003,
    // 2050.0003, and the second shot, 0.150 longer, 1050.1063, 2049.8937:
    // dX 0.1061, dY -0.1066, 0.1503 in plan; dH = 99 - 100.
    const std::string book =
        "ST A 1.500\nBS B 0 00 00\nQ 45 00 00 90 00 00 70.711 1.500 кол\n"
        "ST C 1.500\nBS A 270 00 00\nQ 315 00 00 90 00 00 70.861 1.500 кол\n";
    const struct {
        double tolerance;
        std::size_t flagged;
        const char* mark;
    } rows[] = {{0.10, 1, " м !"}, {0.20, 0, " м\r\n"}};
    for (const auto& row : rows) {
        MemoryFileSystem files;
        files.Put(survey::kDetailBookFile, book);
        DetailOptions options;
        options.repeatTolerance = row.tolerance;
        const DetailOutcome outcome =
            ComputeDetailSurvey(files, "UTF-8", ExampleFrame(), options, ".");
        ASSERT_FALSE(outcome.refusal) << *outcome.refusal;
        EXPECT_EQ(outcome.counts.points, 1u);
        EXPECT_EQ(outcome.counts.repeats, 1u);
        EXPECT_EQ(outcome.counts.flaggedRepeats, row.flagged);
        const std::string listing = *files.Get(survey::kDetailListingFile);
        EXPECT_NE(listing.find("повторно: dX = 0.106  dY = -0.107  dH = -1.000  в плане 0.150" +
                               std::string(row.mark)),
                  std::string::npos)
            << listing;
        // The mean of 1050.000, 2050.000 and 1050.106, 2049.894; H 100 + c
        // and 99 + c (c = 0.86 d^2 / 2R = 0.0003) averaged.
        EXPECT_EQ(*files.Get(survey::kDetailCoordinateFile),
                  "         1\r\n       Q      1050.053      2049.947    99.500 кол\r\n");
    }
}

// A survey generated from true points in space: the book typed from the
// exact observations (to 0.1" and the millimetre) gives the points back to
// within what the typed resolution allows.
TEST(DetailFiles, GiveBackTheTruePointsOfAGeneratedSurvey) {
    struct Station {
        std::string name;
        GridPoint at;
        double h;
        double i;
    };
    const std::vector<Station> stations = {{"S1", {5000.0, 3000.0}, 150.0, 1.45},
                                           {"S2", {5200.0, 3100.0}, 155.0, 1.62},
                                           {"S3", {5100.0, 2850.0}, 148.0, 1.50}};
    KnownPoints known;
    for (const Station& s : stations) {
        known.Add(s.name, {s.at, s.h});
    }
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> spread(-150.0, 150.0);
    std::uniform_real_distribution<double> rise(-15.0, 15.0);
    std::uniform_real_distribution<double> target(0.0, 3.0);
    std::uniform_real_distribution<double> circleAt(0.0, 360.0);
    struct TruePoint {
        std::string name;
        double x, y, h;
    };
    std::vector<TruePoint> truth;
    MemoryFileSystem files;
    {
        TextFile file(files, std::string(survey::kDetailBookFile));
        file.OpenForWriting();
        survey::BookWriter writer(file);
        const double k = survey::DetailOptions{}.refraction;
        for (std::size_t s = 0; s < stations.size(); ++s) {
            const Station& st = stations[s];
            const Station& back = stations[(s + 1) % stations.size()];
            const double zero = circleAt(random);  // the circle's zero's bearing
            writer.Station(st.name, st.i);
            const InverseResult toBack = InverseProblem(st.at.x, st.at.y, back.at.x, back.at.y);
            writer.Sight(back.name, CircleReading(toBack.direction - zero));
            for (int n = 0; n < 40; ++n) {
                TruePoint p{"s" + std::to_string(s) + "p" + std::to_string(n),
                            st.at.x + spread(random), st.at.y + spread(random),
                            st.h + rise(random)};
                const InverseResult to = InverseProblem(st.at.x, st.at.y, p.x, p.y);
                survey::BookShot shot;
                shot.point = p.name;
                shot.circle = CircleReading(to.direction - zero);
                shot.targetHeight = target(random);
                // The zenith angle that gives the true height difference with
                // i, v and the curvature and refraction at this distance.
                const double d = to.distance;
                const double rest = p.h - st.h - st.i + shot.targetHeight -
                                    (1.0 - k) * d * d / (2.0 * kEarthRadius);
                const double zenith = std::atan2(d, rest) * 180.0 / std::numbers::pi;
                shot.verticalKind =
                    n % 2 == 0 ? survey::VerticalKind::Zenith : survey::VerticalKind::Vertical;
                shot.vertical = n % 2 == 0 ? zenith : 90.0 - zenith;
                shot.distanceKind =
                    n % 3 == 0 ? survey::DistanceKind::Horizontal : survey::DistanceKind::Slope;
                shot.distance = n % 3 == 0 ? d : std::hypot(d, rest);
                writer.Shot(shot);
                truth.push_back(p);
            }
        }
        file.Close();
    }
    const DetailOutcome outcome = ComputeDetailSurvey(files, "UTF-8", known, {}, ".");
    ASSERT_FALSE(outcome.refusal) << *outcome.refusal;
    ASSERT_EQ(outcome.counts.points, truth.size());
    const std::string coordinates = *files.Get(survey::kDetailCoordinateFile);
    std::size_t at = coordinates.find("\r\n") + 2;
    for (const TruePoint& p : truth) {
        const std::string line = coordinates.substr(at, coordinates.find("\r\n", at) - at);
        at += line.size() + 2;
        EXPECT_EQ(line.substr(0, 8), std::string(8 - p.name.size(), ' ') + p.name);
        // 0.05" at 212 m is 0.05 mm, the millimetre of the length 0.5 mm,
        // the written millimetre 0.5 mm more.
        EXPECT_NEAR(std::stod(line.substr(8, 14)), p.x, 0.0011) << p.name;
        EXPECT_NEAR(std::stod(line.substr(22, 14)), p.y, 0.0011) << p.name;
        EXPECT_NEAR(std::stod(line.substr(36, 10)), p.h, 0.0011) << p.name;
    }
}

// A folder in memory whose book is replaced by another once the outputs
// are begun, between the two readings of the book.
class BookChangedMidway final : public FileSystem {
  public:
    BookChangedMidway(MemoryFileSystem& files, std::string later)
        : files_(files), later_(std::move(later)) {}
    int Open(std::string_view name, OpenMode mode, OsFile& file) override {
        if (mode == OpenMode::CreateTemporary && !later_.empty()) {
            files_.Put(survey::kDetailBookFile, later_);
            later_.clear();
        }
        return files_.Open(name, mode, file);
    }
    Transfer Read(OsFile file, std::span<char> buffer) override {
        return files_.Read(file, buffer);
    }
    Transfer Write(OsFile file, std::span<const char> bytes) override {
        return files_.Write(file, bytes);
    }
    int Sync(OsFile file) override { return files_.Sync(file); }
    int Close(OsFile file) override { return files_.Close(file); }
    int Stat(std::string_view name, FileStatus& status) override {
        return files_.Stat(name, status);
    }
    int SetModificationTime(std::string_view name, FileTime time) override {
        return files_.SetModificationTime(name, time);
    }
    int Remove(std::string_view name) override { return files_.Remove(name); }
    int Rename(std::string_view from, std::string_view to) override {
        return files_.Rename(from, to);
    }
    int SyncFolder(std::string_view name) override { return files_.SyncFolder(name); }
    int ListFolder(std::string_view folder, std::string_view prefix,
                   std::vector<FolderEntry>& entries) override {
        return files_.ListFolder(folder, prefix, entries);
    }
    void Pause(std::chrono::milliseconds) override {}

  private:
    MemoryFileSystem& files_;
    std::string later_;
};

// A book changed by another program between the two readings (a new point,
// a point fewer, a fault) is refused, and nothing is written.
TEST(DetailFiles, ABookChangedBetweenItsReadingsWritesNothing) {
    const std::string first =
        "ST A 1.5\nBS B 0 0 0\nP 0 0 0 90 0 0 10 1.5\nQ 0 0 0 90 0 0 10 1.5\n";
    const struct {
        std::string later;
        const char* refusal;
    } rows[] = {
        {"ST A 1.5\nBS B 0 0 0\nP 0 0 0 90 0 0 10 1.5\nR 0 0 0 90 0 0 10 1.5\n",
         "Thpik.txt, строка 4: файл изменился во время вычисления; повторите команду"},
        {"ST A 1.5\nBS B 0 0 0\nP 0 0 0 90 0 0 10 1.5\n",
         "Thpik.txt: файл изменился во время вычисления; повторите команду"},
        {"ST A 1.5\nBS B 0 0 0\nP 0 0 0 90 0 0 0 1.5\n",
         "Thpik.txt, строка 3: длина должна быть больше нуля"},
    };
    for (const auto& row : rows) {
        MemoryFileSystem memory;
        memory.Put(survey::kDetailBookFile, first);
        BookChangedMidway files(memory, row.later);
        const DetailOutcome outcome = ComputeDetailSurvey(files, "UTF-8", ExampleFrame(), {}, ",");
        ASSERT_TRUE(outcome.refusal) << row.later;
        EXPECT_EQ(*outcome.refusal, row.refusal);
        EXPECT_EQ(memory.Names(), std::vector<std::string>{std::string(survey::kDetailBookFile)});
        EXPECT_EQ(memory.OpenHandles(), 0u);
    }
}

// Every call of the file system failed in turn: the command either gives the
// error or completes, and the files of the last survey are either all as
// they were or all new.
TEST(DetailFiles, AFailedFileOperationLeavesTheLastSurveyWhole) {
    TemporaryFolder reference;
    {
        LocalFileSystem files(reference.Path());
        reference.WriteBytes(survey::kDetailBookFile, Fixture("Thpik.txt"));
        ASSERT_FALSE(ComputeDetailSurvey(files, "UTF-8", ExampleFrame(), {}, ",").refusal);
    }
    int calls = 0;
    for (int k = 1;; ++k) {
        TemporaryFolder folder;
        folder.WriteBytes(survey::kDetailBookFile, Fixture("Thpik.txt"));
        for (std::string_view name : kOutputs) {
            folder.WriteBytes(name, "old");
        }
        LocalFileSystem real(folder.Path());
        FaultyFileSystem files(real);
        files.FailAnyCall(k, EIO);
        bool failed = false;
        try {
            // A failure to look for the book is its absence.
            failed = ComputeDetailSurvey(files, "UTF-8", ExampleFrame(), {}, ",").refusal ==
                     "В каталоге нет файла Thpik.txt";
        } catch (const RunTimeError&) {
            failed = true;
        }
        std::size_t old = 0;
        for (std::string_view name : kOutputs) {
            const std::string bytes = folder.ReadBytes(name);
            old += bytes == "old" ? 1 : 0;
            if (bytes != "old") {
                EXPECT_EQ(bytes, reference.ReadBytes(name)) << name << " at call " << k;
            }
        }
        // The renames are the one step not undone: only a failed rename may
        // leave the earlier outputs new and the later ones old.
        if (!failed) {
            EXPECT_EQ(old, 0u) << k;
            calls = k;
            break;
        }
        EXPECT_EQ(folder.ReadBytes(survey::kDetailBookFile), Fixture("Thpik.txt"));
        EXPECT_EQ(folder.Names().size(), 5u) << "a temporary file left at call " << k;
    }
    EXPECT_GT(calls, 10);
}

std::size_t Occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// DXF takes layer names without regard to case, Cyrillic letters too (a
// reader keeps one of two such layers): codes that differ only so share the
// layer of the first.
TEST(DetailFiles, DrawCodesDifferingInCaseOnOneLayer) {
    MemoryFileSystem files;
    files.Put(survey::kDetailBookFile,
              "ST A 1.5\nBS B 0 0 0\nP 0 0 0 90 0 0 10 1.5 Дом\nQ 0 0 0 90 0 0 11 1.5 ДОМ\n"
              "R 0 0 0 90 0 0 12 1.5 дОм\nS 0 0 0 90 0 0 13 1.5 Ёж\nT 0 0 0 90 0 0 14 1.5 ёЖ\n"
              "U 0 0 0 90 0 0 15 1.5 Ab\nV 0 0 0 90 0 0 16 1.5 aB\nW 0 0 0 90 0 0 17 1.5 0\n"
              "Y 0 0 0 90 0 0 18 1.5 vemra_pik_names\n");
    ASSERT_FALSE(ComputeDetailSurvey(files, "UTF-8", ExampleFrame(), {}, ",").refusal);
    const std::string dxf = *files.Get(survey::kDetailDxfFile);
    // Layer 0, the names', the heights' and one a code; the code "0" is
    // layer 0's, and a code that is a label layer's name that layer.
    EXPECT_EQ(Occurrences(dxf, "AcDbLayerTableRecord"), 6u);
    EXPECT_EQ(Occurrences(dxf, "\r\n  2\r\n0\r\n"), 1u);
    EXPECT_EQ(Occurrences(dxf, "\r\n  8\r\nVEMRA_PIK_NAMES\r\n"), 10u);
    EXPECT_EQ(Occurrences(dxf, "\r\n  8\r\nДом\r\n"), 3u);
    EXPECT_EQ(Occurrences(dxf, "\r\n  8\r\nЁж\r\n"), 2u);
    EXPECT_EQ(Occurrences(dxf, "\r\n  8\r\nAb\r\n"), 2u);
    // The codes themselves are kept as they were typed.
    EXPECT_NE(files.Get(survey::kDetailCoordinateFile)->find("ДОМ"), std::string::npos);
}

TEST(DetailFiles, MakeEachCodeASafeLayerName) {
    const struct {
        const char* code;
        const char* layer;
    } rows[] = {
        {"", "VEMRA_PIK"},
        {"дом", "дом"},
        {"a/b\\c:d;e?f*g|h=i`j<k>l\"m", "a_b_c_d_e_f_g_h_i_j_k_l_m"},
        {" край ", "_край_"},
        {"x\ty", "x\xEF\xBF\xBDy"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(survey::DxfLayerOfCode(row.code), row.layer) << row.code;
    }
    EXPECT_EQ(survey::DxfLayerOfCode(std::string(300, 'a')), std::string(255, 'a'));
}

}  // namespace
}  // namespace vemra::test
