// Raw files as instruments write them beyond the plain layout, imported
// through the vemra-cli program: the known traverse's file in each shape
// gives the sheet of the plain file, and what the reader skipped is in
// "Thlst_raw.txt".

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/CliProgramTest.h"
#include "fieldbook/RawFileGenerator.h"
#include "rawimport/KnownTraverse.h"

namespace vemra::test {
namespace {

using fieldbook::RawFormat;

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string TextOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The words of a GSI block, each without its blank.
std::vector<std::string> WordsOf(const std::string& block) {
    std::vector<std::string> words;
    std::size_t start = block.front() == '*' ? 1 : 0;
    while (start < block.size()) {
        const std::size_t end = block.find(' ', start);
        if (end > start) {
            words.push_back(block.substr(start, end - start));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return words;
}

// A Sokkia job from a serial download: STX first, ETX and a checksum last.
std::string SerialDownload(const std::string& file) {
    return "\x02" + file + "\x03" + "4F2A\r\n";
}

// Every station block (11, 84-86, 88) as the code block of a setup: code 2,
// the station's name in 42, the instrument height in 43 (GSI-8 in
// millimetres without a unit, GSI-16 in the unit of the 88 word).
std::string CodeBlockSetups(const std::string& file) {
    std::vector<std::string> lines = LinesOf(file);
    for (std::string& line : lines) {
        const std::vector<std::string> words = WordsOf(line);
        if (words.size() < 5 || words[1].substr(0, 2) != "84") {
            continue;
        }
        const bool wide = line.front() == '*';
        const std::string& name = words[0];
        const std::string& height = words[4];
        const std::string code = wide ? "0000000000000002" : "00000002";
        line = (wide ? "*41" : "41") + name.substr(2, 4) + "+" + code + " 42....+" +
               name.substr(7) + " 43" + (wide ? height.substr(2, 4) : "....") + height.substr(6) +
               " ";
    }
    return TextOf(lines);
}

// Every slope distance (word 31) recorded as not measured, in dashes.
std::string SlopeInDashes(const std::string& file) {
    std::vector<std::string> lines = LinesOf(file);
    for (std::string& line : lines) {
        const std::size_t word = line.find(" 31..");
        if (word == std::string::npos) {
            continue;
        }
        const std::size_t data = word + 8;
        const std::size_t end = line.find(' ', data);
        line.replace(data, end - data, std::string(end - data, '-'));
    }
    return TextOf(lines);
}

// Before the second setup's first pointing and before its last, the same
// pointing marked superseded with another circle reading, and a side shot
// observed twice, the first marked superseded: the 0-based lines of the
// marked records in the file returned.
std::string SupersededRecords(const std::string& file, std::vector<std::size_t>& marked) {
    std::vector<std::string> lines = LinesOf(file);
    std::vector<std::size_t> stations;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("ST,", 0) == 0) {
            stations.push_back(i);
        }
    }
    const std::size_t first = stations.at(1) + 1;
    const std::size_t last = stations.at(2) - 1;
    const auto superseded = [](std::string record) {
        // The circle reading (the fifth field) a degree off.
        std::size_t at = 0;
        for (int field = 0; field < 4; ++field) {
            at = record.find(',', at) + 1;
        }
        record.replace(at, record.find(',', at) - at, "1.0000");
        return "*" + record;
    };
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last), superseded(lines[last]));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last),
                 "SS,91,1.500,12.346,10.0010,90.0000,12:00:00");
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last),
                 "*SS,91,1.500,12.345,10.0000,90.0000,12:00:00");
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), superseded(lines[first]));
    marked = {first, last + 1, last + 3};
    return TextOf(lines);
}

class ImportRawShapes : public CliProgramTest {
  protected:
    // The sheet the plain file of the known traverse gives in the format.
    std::string PlainSheet(RawFormat format, const std::string& name) const {
        TemporaryFolder plain;
        plain.WriteBytes("Obcat.txt", CatalogOf(SampleTraverse()));
        plain.WriteBytes(name, File(format));
        const ProgramResult imported =
            RunProgram(VEMRA_CLI_PROGRAM, plain.Path(), {"import-raw", name});
        EXPECT_EQ(imported.status, 0) << imported.err;
        return plain.ReadBytes("Thdat.txt");
    }

    static std::string File(RawFormat format) {
        const ObservationPlan plan;
        return GenerateRawFile(format, SetupsOf(SampleTraverse(), plan), OptionsOf(plan));
    }

    // The shaped file imported into the test's folder; its status.
    int Import(const std::string& name, const std::string& bytes) const {
        folder_.WriteBytes("Obcat.txt", CatalogOf(SampleTraverse()));
        folder_.WriteBytes(name, bytes);
        const ProgramResult imported = Run({"import-raw", name});
        EXPECT_TRUE(imported.err.empty()) << imported.err;
        return imported.status;
    }
};

struct ShapeCase {
    const char* name;
    RawFormat format;
    const char* file;
    std::function<std::string(const std::string&)> shape;
};

void PrintTo(const ShapeCase& row, std::ostream* out) {
    *out << row.name;
}

class ImportRawShape : public ImportRawShapes, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ImportRawShape, GivesThePlainFilesSheet) {
    const ShapeCase& row = GetParam();
    const std::string expected = PlainSheet(row.format, row.file);
    EXPECT_EQ(Import(row.file, row.shape(File(row.format))), 0);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), expected);
    EXPECT_TRUE(folder_.Contains("Thlst_raw.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ImportRawShape,
    ::testing::Values(
        ShapeCase{"Sdr33SerialDownload", RawFormat::SokkiaSdr33, "job.sdr", SerialDownload},
        ShapeCase{"Gsi8CodeBlockSetups", RawFormat::LeicaGsi8, "job.gsi", CodeBlockSetups},
        ShapeCase{"Gsi16CodeBlockSetups", RawFormat::LeicaGsi16, "job16.gsi", CodeBlockSetups},
        ShapeCase{"Gsi8SlopeInDashes", RawFormat::LeicaGsi8, "job.gsi", SlopeInDashes},
        ShapeCase{"Gsi16SlopeInDashes", RawFormat::LeicaGsi16, "job16.gsi", SlopeInDashes},
        ShapeCase{"NikonSuperseded", RawFormat::NikonRaw, "job.raw",
                  [](const std::string& file) {
                      std::vector<std::size_t> marked;
                      return SupersededRecords(file, marked);
                  }}),
    [](const ::testing::TestParamInfo<ShapeCase>& row) { return std::string(row.param.name); });

TEST_F(ImportRawShapes, NikonSupersededRecordsAreNotedInTheListing) {
    std::vector<std::size_t> marked;
    const std::string file = SupersededRecords(File(RawFormat::NikonRaw), marked);
    ASSERT_EQ(Import("job.raw", file), 0);
    const std::string listing = folder_.ReadBytes("Thlst_raw.txt");
    const char* types[] = {"F1", "SS", "F2"};
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const std::string note = "строка " + std::to_string(marked[i] + 1) +
                                 ": отменённая запись *" + types[i] +
                                 " пропущена (наблюдение повторено)\r\n";
        EXPECT_NE(listing.find(note), std::string::npos) << note << listing;
    }
}

}  // namespace
}  // namespace vemra::test
