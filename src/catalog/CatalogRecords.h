#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "catalog/ControlPoint.h"

namespace vemra {

class FileSystem;

// A record line of the catalog that the normalisation cannot read: its line
// (from 1, the header being line 1) and what is wrong with it.
struct CatalogFault {
    std::size_t line = 0;
    std::string reason;
};

// "Файл Obcat.txt, строка 5: ...": the refusal of a command that reads the
// catalog, naming the file and the line.
std::string CatalogFaultMessage(const CatalogFault& fault);

// The records the catalog normalisation would write, from the catalog's
// lines (decoded to UTF-8, the mark skipped, without line ends): line 1 is
// the header whatever it holds; a blank line is no record; the last three
// words of a record line are X, Y and H, the words before them the name,
// reversed and cut to 8 bytes as the normalisation cuts it; each value is
// the one its field of 3 decimals holds once written. So a positional reader
// of the normalised catalog (FindControlPoint) and a search of these records
// give the same point for every name.
//
// The first record line of fewer than three words, or whose last three
// words are not all numbers of the number syntax (NumberSyntax.h: "nan",
// "1e400", "607558.553x" are none), is the fault, where the normalisation
// would stop with the read error.
std::variant<std::vector<ControlPoint>, CatalogFault> NormalisedCatalogRecords(
    const std::vector<std::string>& lines);

// The first fault of "Obcat.txt" (its lines as LoadInputLines gives them for
// `codePage`), or nothing when the normalisation can read every record.
std::optional<CatalogFault> FirstCatalogFault(FileSystem& files, std::string_view codePage);

// The catalog read once, for the commands that search it for many names:
// the first record of each name, as FindControlPoint finds it in the
// normalised catalog.
class CatalogPoints {
  public:
    explicit CatalogPoints(std::vector<ControlPoint> records);

    // The first record named exactly `name` (bytes, letter case included),
    // or nullptr.
    const ControlPoint* Find(std::string_view name) const;

  private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::vector<ControlPoint> records_;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> first_;
};

// "Obcat.txt" read once as the compute reads it after its normalisation:
// the points, or the refusal (the catalog's encoding refused, naming its
// line, or a CatalogFaultMessage). `codePage` is the system's code page.
// A missing catalog is the input/output error "File not found".
std::variant<CatalogPoints, std::string> ReadCatalogPoints(FileSystem& files,
                                                           std::string_view codePage);

}  // namespace vemra
