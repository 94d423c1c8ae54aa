#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/CatalogCommands.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

// Helpers of the catalog command tests. They live in their own namespace so
// that they never meet helpers of the same name in other test folders.
namespace vemra::test::catalog {

inline constexpr std::string_view kCatalog = "Obcat.txt";
inline constexpr std::string_view kBackup = "Obcat.bak";
inline constexpr std::string_view kScratch = "obv.txt";
inline constexpr std::string_view kComputedPoints = "Vemra.txt";

// Memo1 after a normalisation: the catalog's lines, an empty line and the
// summary line.
inline std::vector<std::string> ShownWithCount(std::string_view catalogBytes, int count) {
    std::vector<std::string> lines = CrLfLines(catalogBytes);
    lines.emplace_back();
    lines.push_back("- Всего пунктов: " + std::to_string(count));
    return lines;
}

// The normalised test catalog, record by record (header "     7").
inline const std::vector<std::string> kNormalisedRecords = {
    "   Helen 588240.000 2254100.000   325.000", "BazaQRX0 593500.000 2325500.000   215.700",
    "  pp1111 593718.950 2324953.470   225.123", "  pp2222 593951.780 2325309.070   205.321",
    "  pp3333 593816.320 2325635.030   200.555", "  pp4444 593420.500 2325596.930   255.000",
    "  pp5555 593350.650 2325201.120   235.222",
};

// A normalised catalog: header line of five blanks and the count, then the
// records.
inline std::string NormalisedCatalog(const std::vector<std::string>& records) {
    std::vector<std::string> lines = {"     " + std::to_string(records.size())};
    lines.insert(lines.end(), records.begin(), records.end());
    return CrLfFile(lines);
}

// A command test of the catalog buttons: an empty working folder and a
// recording window whose catalog buttons run the catalog commands on it.
class CatalogCommandTest : public WorkingFolderTest {
  protected:
    CatalogCommandTest() { RegisterCatalogCommands(window_.Commands(), window_, files_); }

    void WriteCatalog(std::string_view bytes) { folder_.WriteBytes(kCatalog, bytes); }
    std::string Catalog() const { return folder_.ReadBytes(kCatalog); }
    std::vector<std::string> Memo1() const { return window_.Lines(ControlId::Memo1); }

    // Clicks a button the way the user does, first enabling it (the catalog
    // buttons Button4, Button5 and Button18 start disabled).
    void ClickEnabled(ControlId button) {
        window_.SetEnabled(button, true);
        window_.Click(button);
    }

    RecordingWindow window_;
};

}  // namespace vemra::test::catalog
