#include "system/SystemReading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "catalog/CatalogDisplay.h"
#include "catalog/CatalogRecords.h"
#include "errors/IoError.h"
#include "errors/LineRefusal.h"
#include "errors/RunTimeError.h"
#include "files/FileSystem.h"
#include "numbers/NumberFormat.h"
#include "sheet/NormalisedSheet.h"
#include "sheet/SheetFormat.h"
#include "sheet/SheetNormalisation.h"
#include "system/SystemCommand.h"
#include "text/CodePage.h"
#include "text/DisplayName.h"
#include "text/Text.h"
#include "text/Words.h"
#include "textio/InputFile.h"
#include "textio/TextFile.h"
#include "textio/TextReader.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra::tsys {
namespace {

constexpr std::string_view kPrefix = "Система ходов: ";

// A thrown refusal: the reading stops at the first fault it finds.
struct Refused {
    SystemRefusal refusal;
};

[[noreturn]] void Refuse(std::string message,
                         SystemRefusal::Kind kind = SystemRefusal::Kind::System,
                         std::string sheet = {}, std::size_t line = 0) {
    throw Refused{{std::string(kPrefix) + std::move(message), kind, std::move(sheet), line}};
}

// A sheet refused at its line (0 for the sheet as a whole).
[[noreturn]] void RefuseSheet(const std::string& sheet, std::size_t line, std::string what) {
    Refuse(Located("лист " + QuotedInMessage(sheet), {line, std::move(what)}),
           SystemRefusal::Kind::Sheet, sheet, line);
}

// "Thsys.txt" refused at its line.
[[noreturn]] void RefuseList(std::size_t line, std::string what) {
    Refuse(Located(kSystemFile, {line, std::move(what)}), SystemRefusal::Kind::List, {}, line);
}

// A plain file name of the working folder: a name from outside input never
// chooses a path (no folder, no drive, no parent).
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return name.find_first_of("/\\:") == std::string_view::npos &&
           std::ranges::none_of(name, [](char c) { return static_cast<unsigned char>(c) < 32; });
}

// The value a normalised sheet would hold: the field as the number rule
// writes it, read back as the compute reads it.
double AsNormalised(double value, int decimals) {
    const std::string field = FormatFixed(value, decimals);
    double read = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), read);
    if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(read)) {
        throw RunTimeError(std::string(kInvalidInput));
    }
    return read;
}

// The fields of one sheet as the positional reading gives them, counted so
// that a failure can name the line it stopped on.
class SheetCollector : public SheetFieldSink {
  public:
    void AddName(std::string_view name) override {
        ++fields_;
        names_.push_back(Trim(name));
    }
    void AddAngle(const SheetStation& station, bool /*closing*/) override {
        ++fields_;
        DmsAngle angle;
        angle.degrees = AsNormalised(station.angle.degrees, kSheetAngleDecimals);
        angle.minutes = AsNormalised(station.angle.minutes, kSheetAngleDecimals);
        angle.seconds = AsNormalised(station.angle.seconds, kSheetAngleDecimals);
        names_.push_back(Trim(station.name));
        angles_.push_back(angle);
    }
    void AddLength(double length) override {
        ++fields_;
        lengths_.push_back(AsNormalised(length, kSheetLengthDecimals));
    }

    std::size_t Fields() const { return fields_; }
    MeasuredTraverse Take(std::string sheet) {
        return {std::move(sheet), std::move(names_), std::move(angles_), std::move(lengths_)};
    }

  private:
    std::size_t fields_ = 0;
    std::vector<std::string> names_;
    std::vector<DmsAngle> angles_;
    std::vector<double> lengths_;
};

// One sheet, normalised in memory: its non-blank lines trimmed, their words
// reversed, read by position as the normalisation reads them.
MeasuredTraverse ReadSheet(FileSystem& files, const std::string& sheet, std::string_view codePage) {
    const InputText text = ReadInputText(files, sheet, codePage);
    if (text.verdict.kind == InputVerdict::Kind::Refuse) {
        RefuseSheet(sheet, 0, text.verdict.message);
    }
    const std::vector<std::string>& lines = text.lines;
    std::vector<std::size_t> lineNumbers;  // of the non-blank lines, from 1
    std::string reversed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = TrimmedView(lines[i]);
        if (line.empty()) {
            continue;
        }
        lineNumbers.push_back(i + 1);
        AppendReversedWords(reversed, line);
        reversed += "\r\n";
    }
    std::size_t taken = 0;
    TextReader reader(
        [&reversed, &taken](std::span<char> bytes) {
            const std::size_t count = std::min(bytes.size(), reversed.size() - taken);
            std::memcpy(bytes.data(), reversed.data() + taken, count);
            taken += count;
            return Transfer{count, 0};
        },
        TextFile::kDefaultBufferSize);
    SheetCollector collector;
    try {
        ReadSheetFields(reader, static_cast<int>(lineNumbers.size()), collector);
    } catch (const RunTimeError& error) {
        // Each field is one line of the normalised sheet: the failing field
        // is the line after those read.
        if (lineNumbers.empty()) {
            Refuse("лист " + QuotedInMessage(sheet) + " пуст", SystemRefusal::Kind::Sheet, sheet);
        }
        const std::size_t line = lineNumbers[std::min(collector.Fields(), lineNumbers.size() - 1)];
        RefuseSheet(sheet, line, error.what());
    }
    MeasuredTraverse traverse = collector.Take(sheet);
    if (traverse.angles.size() < 2) {
        RefuseSheet(sheet, 0, "в ходе меньше двух станций");
    }
    for (std::size_t s = 1; s + 1 < traverse.names.size(); ++s) {
        if (traverse.names[s].empty()) {
            // Station s is line 2s of the normalised sheet (the first is 1).
            RefuseSheet(sheet, lineNumbers[std::min(2 * s - 1, lineNumbers.size() - 1)],
                        "станция без имени");
        }
    }
    return traverse;
}

// The sheet names of "Thsys.txt", each checked and found.
std::vector<std::string> ReadSheetNames(FileSystem& files, std::string_view codePage) {
    const InputText text = ReadInputText(files, kSystemFile, codePage);
    if (text.verdict.kind == InputVerdict::Kind::Refuse) {
        throw Refused{{text.verdict.message, SystemRefusal::Kind::List}};
    }
    const std::vector<std::string>& lines = text.lines;
    std::vector<std::string> names;
    std::map<std::string, std::size_t> lineOf;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string name = Trim(lines[i]);
        if (name.empty()) {
            continue;
        }
        const std::size_t line = i + 1;
        if (!IsPlainFileName(name)) {
            RefuseList(line, QuotedInMessage(name) + " - не имя файла рабочей папки");
        }
        // The files the system writes are never its input: its command would
        // replace a sheet by its own output.
        if (name == kSystemFile || name == kSystemListingFile || name == kSystemCoordinateFile ||
            name == kSystemSketchFile || name == kSystemHeightListingFile) {
            RefuseList(line, QuotedInMessage(name) + " - не лист хода, а файл системы ходов");
        }
        if (const auto seen = lineOf.find(name); seen != lineOf.end()) {
            RefuseList(line, "лист " + QuotedInMessage(name) + " уже назван в строке " +
                                 std::to_string(seen->second));
        }
        if (!FileExists(files, name)) {
            RefuseList(line, "нет файла " + QuotedInMessage(name));
        }
        lineOf.emplace(name, line);
        names.push_back(name);
    }
    if (names.empty()) {
        Refuse("в файле Thsys.txt не назван ни один лист", SystemRefusal::Kind::List);
    }
    return names;
}

// Where a name stands as a station: the traverse and the station's index.
struct Place {
    std::size_t traverse;
    std::size_t station;  // 0 .. stations - 1
};

std::size_t StationCount(const MeasuredTraverse& t) {
    return t.names.size() - 2;
}
const std::string& StationName(const MeasuredTraverse& t, std::size_t s) {
    return t.names[s + 1];
}
bool IsEnd(const MeasuredTraverse& t, std::size_t s) {
    return s == 0 || s + 1 == StationCount(t);
}

class SystemChecks {
  public:
    SystemChecks(const CatalogPoints& catalog, TraverseSystem& system)
        : catalog_(catalog), system_(system) {}

    void Run() {
        GatherPlaces();
        FindCatalogPoints();
        CheckPlaces();
        CheckEnds();
        CheckOrientation();
        CheckRepeatedMeasurements();
        CheckFixed();
        ListNewPoints();
    }

  private:
    const std::vector<MeasuredTraverse>& Traverses() const { return system_.traverses; }
    const std::string& SheetOf(const Place& p) const { return Traverses()[p.traverse].sheet; }

    void GatherPlaces() {
        for (std::size_t t = 0; t < Traverses().size(); ++t) {
            for (std::size_t s = 0; s < StationCount(Traverses()[t]); ++s) {
                places_[StationName(Traverses()[t], s)].push_back({t, s});
            }
        }
    }

    // Every name once, by first appearance in the sheets' order.
    void FindCatalogPoints() {
        std::unordered_set<std::string> seen;
        for (const MeasuredTraverse& t : Traverses()) {
            for (const std::string& name : t.names) {
                if (!seen.insert(name).second) {
                    continue;
                }
                order_.push_back(name);
                if (const ControlPoint* point = catalog_.Find(name)) {
                    system_.control.push_back(*point);
                    inCatalog_.insert(name);
                }
            }
        }
    }

    bool InCatalog(const std::string& name) const { return inCatalog_.contains(name); }

    // A station inside a traverse is a new point of that traverse alone.
    void CheckPlaces() {
        for (const auto& [name, places] : places_) {
            const auto inside = std::ranges::find_if(places, [this](const Place& p) {
                return !IsEnd(Traverses()[p.traverse], p.station);
            });
            if (inside == places.end()) {
                continue;
            }
            if (InCatalog(name)) {
                Refuse("имя " + QuotedInMessage(name) + " дано двум разным точкам: в листе " +
                       QuotedInMessage(SheetOf(*inside)) + " и в каталоге Obcat.txt");
            }
            for (const Place& other : places) {
                if (&other == &*inside) {
                    continue;
                }
                if (other.traverse == inside->traverse) {
                    Refuse("имя " + QuotedInMessage(name) + " дано двум разным точкам в листе " +
                           QuotedInMessage(SheetOf(*inside)));
                }
                Refuse("имя " + QuotedInMessage(name) + " дано двум разным точкам: в листе " +
                       QuotedInMessage(SheetOf(*inside)) + " и в листе " +
                       QuotedInMessage(SheetOf(other)));
            }
        }
    }

    // An end not in the catalog is a junction: two traverses at least.
    void CheckEnds() {
        for (const std::string& name : order_) {
            const auto found = places_.find(name);
            if (found == places_.end() || InCatalog(name) ||
                !IsEnd(Traverses()[found->second[0].traverse], found->second[0].station)) {
                continue;
            }
            std::set<std::size_t> meeting;
            for (const Place& p : found->second) {
                meeting.insert(p.traverse);
            }
            if (meeting.size() < 2) {
                Refuse("конец хода " + QuotedInMessage(name) + " (лист " +
                       QuotedInMessage(SheetOf(found->second[0])) +
                       ") не пункт каталога и не узловая точка: его не встречает другой ход");
            }
            system_.junctions.push_back(name);
        }
    }

    void CheckOrientation() {
        for (const MeasuredTraverse& t : Traverses()) {
            const std::size_t last = StationCount(t) - 1;
            for (const auto& [orientation, end] :
                 {std::pair{t.names.front(), StationName(t, 0)},
                  std::pair{t.names.back(), StationName(t, last)}}) {
                if (InCatalog(orientation)) {
                    continue;
                }
                if (InCatalog(end)) {
                    Refuse("ориентирный пункт " + QuotedInMessage(orientation) + " у пункта " +
                           QuotedInMessage(end) + " (лист " + QuotedInMessage(t.sheet) +
                           ") в каталоге не найден");
                }
                if (!places_.contains(orientation)) {
                    Refuse("пункт " + QuotedInMessage(orientation) + " (лист " +
                           QuotedInMessage(t.sheet) +
                           ") не определяется: его нет в каталоге, и ни в одном листе он не "
                           "станция");
                }
            }
        }
    }

    // An angle is its station and its two directions; a leg its two ends.
    void CheckRepeatedMeasurements() {
        // Keyed by the names joined with a byte no name holds.
        const auto key = [](std::initializer_list<std::string_view> names) {
            std::string joined;
            for (const std::string_view name : names) {
                joined.append(name);
                joined += '\n';
            }
            return joined;
        };
        std::unordered_map<std::string, std::size_t> angles;
        std::unordered_map<std::string, std::size_t> legs;
        for (std::size_t ti = 0; ti < Traverses().size(); ++ti) {
            const MeasuredTraverse& t = Traverses()[ti];
            for (std::size_t s = 0; s < StationCount(t); ++s) {
                std::string back = t.names[s];
                std::string ahead = t.names[s + 2];
                if (ahead < back) {
                    std::swap(back, ahead);
                }
                const auto [at, added] =
                    angles.try_emplace(key({StationName(t, s), back, ahead}), ti);
                if (!added && at->second != ti) {
                    Refuse("угол на станции " + QuotedInMessage(StationName(t, s)) + " между " +
                           QuotedInMessage(back) + " и " + QuotedInMessage(ahead) +
                           " дан в двух листах: " + QuotedInMessage(Traverses()[at->second].sheet) +
                           " и " + QuotedInMessage(t.sheet));
                }
            }
            for (std::size_t s = 0; s + 1 < StationCount(t); ++s) {
                std::string from = StationName(t, s);
                std::string to = StationName(t, s + 1);
                if (to < from) {
                    std::swap(from, to);
                }
                const auto [at, added] = legs.try_emplace(key({from, to}), ti);
                if (!added) {
                    Refuse(
                        "линия " + QuotedInMessage(from) + " - " + QuotedInMessage(to) +
                        " дана в двух листах: " + QuotedInMessage(Traverses()[at->second].sheet) +
                        " и " + QuotedInMessage(t.sheet));
                }
            }
        }
    }

    // Each part of the system (traverses linked by their ends) needs a
    // control end: from there its junctions are reached one by one.
    void CheckFixed() {
        const std::size_t n = Traverses().size();
        std::vector<std::size_t> part(n);
        std::iota(part.begin(), part.end(), std::size_t{0});
        const auto root = [&part](std::size_t i) {
            while (part[i] != i) {
                i = part[i] = part[part[i]];
            }
            return i;
        };
        for (const auto& [name, places] : places_) {
            for (const Place& p : places) {
                part[root(p.traverse)] = root(places[0].traverse);
            }
        }
        std::vector<bool> fixed(n, false);
        for (std::size_t t = 0; t < n; ++t) {
            const MeasuredTraverse& tr = Traverses()[t];
            if (InCatalog(StationName(tr, 0)) || InCatalog(StationName(tr, StationCount(tr) - 1))) {
                fixed[root(t)] = true;
            }
        }
        for (std::size_t t = 0; t < n; ++t) {
            if (!fixed[root(t)]) {
                std::string sheets;
                for (std::size_t u = 0; u < n; ++u) {
                    if (root(u) == root(t)) {
                        sheets +=
                            (sheets.empty() ? "" : ", ") + QuotedInMessage(Traverses()[u].sheet);
                    }
                }
                Refuse("ходы листов " + sheets +
                       " не примыкают ни к одному пункту каталога: их точки не определяются");
            }
        }
    }

    void ListNewPoints() {
        for (const std::string& name : order_) {
            if (places_.contains(name) && !InCatalog(name)) {
                system_.newPoints.push_back(name);
            }
        }
    }

    const CatalogPoints& catalog_;
    TraverseSystem& system_;
    std::unordered_set<std::string> inCatalog_;  // the names of system_.control
    std::map<std::string, std::vector<Place>> places_;
    std::vector<std::string> order_;  // every name, by first appearance
};

}  // namespace

void IndexNames(TraverseSystem& system) {
    system.controlIndex.clear();
    for (std::size_t i = 0; i < system.control.size(); ++i) {
        system.controlIndex.try_emplace(system.control[i].name, i);
    }
    system.junctionIndex = {system.junctions.begin(), system.junctions.end()};
}

bool IsJunction(const TraverseSystem& system, std::string_view name) {
    if (system.junctionIndex.size() == system.junctions.size() && !system.junctions.empty()) {
        return system.junctionIndex.contains(std::string(name));
    }
    return std::ranges::find(system.junctions, name) != system.junctions.end();
}

const ControlPoint* ControlOf(const TraverseSystem& system, std::string_view name) {
    if (system.controlIndex.size() == system.control.size() && !system.control.empty()) {
        const auto found = system.controlIndex.find(std::string(name));
        if (found == system.controlIndex.end()) {
            return nullptr;
        }
        if (const ControlPoint& point = system.control[found->second]; point.name == name) {
            return &point;
        }
    }
    const auto found = std::ranges::find_if(
        system.control, [name](const ControlPoint& point) { return point.name == name; });
    return found == system.control.end() ? nullptr : &*found;
}

std::variant<TraverseSystem, SystemRefusal> ParseTraverseSystem(FileSystem& files,
                                                                std::string_view codePage) {
    if (!FileExists(files, kSystemFile)) {
        return SystemRefusal{std::string(kNoSystemMessage), SystemRefusal::Kind::List};
    }
    if (!FileExists(files, kCatalogFile)) {
        return SystemRefusal{std::string(kNoCatalogMessage), SystemRefusal::Kind::Catalog};
    }
    try {
        TraverseSystem system;
        for (const std::string& sheet : ReadSheetNames(files, codePage)) {
            system.traverses.push_back(ReadSheet(files, sheet, codePage));
        }
        // The catalog as the compute reads it once it has normalised it,
        // read once for every name the sheets give.
        std::variant<CatalogPoints, std::string> catalog = ReadCatalogPoints(files, codePage);
        if (auto* refusal = std::get_if<std::string>(&catalog)) {
            Refuse(std::move(*refusal), SystemRefusal::Kind::Catalog);
        }
        SystemChecks(std::get<CatalogPoints>(catalog), system).Run();
        IndexNames(system);
        return system;
    } catch (Refused& refused) {
        return std::move(refused.refusal);
    }
}

std::optional<TraverseSystem> ReadTraverseSystem(Window& window, FileSystem& files,
                                                 std::string_view codePage) {
    std::variant<TraverseSystem, SystemRefusal> read = ParseTraverseSystem(files, codePage);
    if (auto* refusal = std::get_if<SystemRefusal>(&read)) {
        window.ShowInformation(BoxRole::Refusal, refusal->message);
        return std::nullopt;
    }
    return std::move(std::get<TraverseSystem>(read));
}

std::optional<TraverseSystem> ReadTraverseSystem(Window& window, FileSystem& files) {
    return ReadTraverseSystem(window, files, SystemCodePage());
}

}  // namespace vemra::tsys
