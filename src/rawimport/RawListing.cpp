#include "rawimport/RawListing.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "numbers/NumberFormat.h"
#include "rawimport/AngleRounding.h"
#include "rawimport/SideShots.h"
#include "sheet/SheetFormat.h"
#include "text/Text.h"
#include "textio/ListingLines.h"

namespace vemra::rawimport {
namespace {

using fieldbook::RawReading;

constexpr std::string_view kTitle = "                  Обработка измерений тахеометра";
constexpr int kSeparatorLength = 98;
constexpr std::string_view kReadingHeader =
    "    Цель Приём  Гор.круг КЛ  Гор.круг КП  2c, сек     Зенит КЛ     Зенит КП  МО, сек";
constexpr std::string_view kMeanHeader =
    "                Направление                       Зенит.расст. Наклонная, м Горизонт., м";
constexpr std::string_view kLegTitle = "Линии: прямо, обратно, среднее";
constexpr std::string_view kLegHeader =
    "      От      До    Прямо, м  Обратно, м  Среднее, м  Разность, м       1:N";
constexpr std::string_view kSheetTitle = "В ведомость ";
constexpr std::string_view kSheetHeader = "   Пункт Левый угол   Длина, м";
constexpr std::string_view kUnusedTitle = "Не использовано в ходе";
constexpr std::string_view kNothingUnused = "(нет)";
constexpr std::string_view kWarningTitle = "Предупреждения";
constexpr std::string_view kVerdictTitle = "Допуски";
constexpr std::string_view kAllPass = "Все допуски выполнены";
constexpr std::string_view kNotUsed = "  не используется в ходе";
constexpr std::string_view kCollimationMark = " 2c!";
constexpr std::string_view kIndexMark = " МО!";
constexpr std::string_view kNotInMean = "  нет приёма на первую цель, не в среднем";

constexpr std::string_view kHeightHeader =
    "      От      До Зенит.расст.     i, м     v, м  Попр., м  Превыш., м";
constexpr std::string_view kHeightsPass = "Все допуски превышений выполнены";

constexpr int kNameWidth = 8;
constexpr int kSetWidth = 6;
constexpr int kDegreesWidth = 5;
constexpr int kSecondsWidth = 5;  // one decimal
constexpr int kErrorWidth = 9;    // 2c and MO, one decimal
constexpr int kDistanceWidth = 13;
constexpr int kLegWidth = 12;
constexpr int kDifferenceWidth = 13;
constexpr int kRatioWidth = 10;
constexpr int kHeightPartWidth = 9;   // i and v, millimetres
constexpr int kCorrectionWidth = 10;  // curvature and refraction, 0.1 mm
constexpr int kHeightWidth = 12;

std::string Line(std::size_t line) {
    return CountAsText(static_cast<long long>(line));
}

// 2c, MO and the tolerances to a tenth of a second, a value that rounds to
// zero written "0.0" whichever side of zero it was computed.
double Tenths(double seconds) {
    const double rounded = std::round(seconds * 10) / 10;
    return rounded == 0 ? 0.0 : rounded;
}

std::string Seconds(double value) {
    return FormatFixed(Tenths(value), 1);
}

void WriteSeconds(TextFile& file, double seconds) {
    file.WriteNumber(Tenths(seconds), kErrorWidth, 1);
}

// Degrees 5, minutes 3, seconds 5 with one decimal: 13 columns.
void WriteDms(TextFile& file, double angle) {
    const DmsAngle dms = RoundToTenths(angle);
    file.WriteInteger(static_cast<long long>(dms.degrees), kDegreesWidth);
    file.WriteInteger(static_cast<long long>(dms.minutes), 3);
    file.WriteNumber(dms.seconds, kSecondsWidth, 1);
}

void WriteBlankDms(TextFile& file) {
    file.WriteText("", kDegreesWidth + 3 + kSecondsWidth);
}

void WriteOptionalDms(TextFile& file, std::optional<double> angle) {
    if (angle) {
        WriteDms(file, *angle);
    } else {
        WriteBlankDms(file);
    }
}

void WriteOptionalNumber(TextFile& file, std::optional<double> value, int width, int decimals) {
    if (value) {
        file.WriteNumber(*value, width, decimals);
    } else {
        file.WriteText("", width);
    }
}

// A set: face I and face II of one target, 2c, MO and their marks.
void WritePair(TextFile& file, const TargetMeans& target, std::size_t set, const FacePair& pair) {
    file.WriteText(target.target, kNameWidth);
    file.WriteInteger(static_cast<long long>(set), kSetWidth);
    WriteDms(file, *pair.faceLeft->direction);
    WriteDms(file, *pair.faceRight->direction);
    WriteSeconds(file, *pair.collimation);
    WriteOptionalDms(file, pair.faceLeft->zenith);
    WriteOptionalDms(file, pair.faceRight->zenith);
    if (pair.index) {
        WriteSeconds(file, *pair.index);
    } else if (!pair.collimationPasses) {
        file.WriteText("", kErrorWidth);  // the mark keeps its column
    }
    if (!pair.collimationPasses) {
        file.WriteText(kCollimationMark);
    }
    if (!pair.indexPasses) {
        file.WriteText(kIndexMark);
    }
    if (!pair.inMean) {
        file.WriteText(kNotInMean);
    }
    file.EndLine();
}

bool IsFaceRight(const RawReading& reading) {
    return reading.zenith && *reading.zenith > 180;
}

std::string_view FaceText(const RawReading& reading) {
    return IsFaceRight(reading) ? "КП" : "КЛ";
}

// A reading left without its other face: in the face's own columns.
void WriteUnpaired(TextFile& file, const TargetMeans& target, const RawReading& reading) {
    const bool right = IsFaceRight(reading);
    file.WriteText(target.target, kNameWidth);
    file.WriteText("-", kSetWidth);
    if (right) {
        WriteBlankDms(file);
    }
    WriteOptionalDms(file, reading.direction);
    if (!right) {
        WriteBlankDms(file);
    }
    file.WriteText("", kErrorWidth);
    if (right) {
        WriteBlankDms(file);
    }
    WriteOptionalDms(file, reading.zenith);
    if (!right) {
        WriteBlankDms(file);
    }
    file.WriteText("", kErrorWidth);
    file.WriteText(right ? "  КП без пары" : "  КЛ без пары");
    file.EndLine();
}

// The target's means: "ср" in the set column (4 bytes of UTF-8 in 8 bytes,
// 6 letters wide), then the direction under face I's circle, the zenith
// angle under face I's zenith, the slope and the horizontal distance. Blank
// fields at the end of the line are left out, so no line ends in blanks.
void WriteMeans(TextFile& file, const TargetMeans& target, bool used) {
    file.WriteText(target.target, kNameWidth);
    file.WriteText("ср", kSetWidth + 2);
    const bool anyDistance = target.slopeDistance || target.horizontalDistance;
    const bool more = target.zenith || anyDistance || !used;
    if (target.direction || more) {
        WriteOptionalDms(file, target.direction);
    }
    if (more) {
        file.WriteText("", kDegreesWidth + 3 + kSecondsWidth + kErrorWidth);
        WriteOptionalDms(file, target.zenith);
    }
    if (target.slopeDistance || target.horizontalDistance) {
        WriteOptionalNumber(file, target.slopeDistance, kDistanceWidth, 3);
    }
    if (target.horizontalDistance) {
        file.WriteNumber(*target.horizontalDistance, kDistanceWidth, 3);
    }
    if (!used) {
        file.WriteText(kNotUsed);
    }
    file.EndLine();
}

using UsedTargets = std::set<const TargetMeans*>;

UsedTargets TargetsUsed(const RawTraverse& traverse) {
    UsedTargets used;
    for (const RouteStation& station : traverse.stations) {
        used.insert(station.back);
        used.insert(station.forward);
    }
    return used;
}

bool SetupUsed(const RawTraverse& traverse, const SetupMeans& setup) {
    return std::ranges::any_of(traverse.stations, [&setup](const RouteStation& station) {
        return station.setup == &setup;
    });
}

void WriteSetup(TextFile& file, const SetupMeans& setup, const UsedTargets& used, bool setupUsed) {
    file.WriteText("Станция " + setup.setup->station + " (строка " + Line(setup.setup->line) + ")");
    if (setup.setup->instrumentHeight) {
        file.WriteText(", i = " + FormatFixed(*setup.setup->instrumentHeight, 3) + " м");
    }
    if (!setupUsed) {
        file.WriteText(kNotUsed);
    }
    file.EndLine();
    WriteTextLine(file, kReadingHeader);
    WriteTextLine(file, kMeanHeader);
    for (const TargetMeans& target : setup.targets) {
        for (std::size_t set = 0; set < target.pairs.size(); ++set) {
            WritePair(file, target, set + 1, target.pairs[set]);
        }
        for (const RawReading* reading : target.unpaired) {
            WriteUnpaired(file, target, *reading);
        }
        WriteMeans(file, target, used.contains(&target));
    }
    for (const fieldbook::PassedRecord& note : setup.setup->notes) {
        WriteTextLine(file, "строка " + Line(note.line) + ": " + note.what);
    }
    WriteRule(file, kSeparatorLength);
}

// The leg's 1 : N beside its difference, which is listed to the
// millimetre: a difference that lists as 0.000 has no N ("-"), and an N too
// long for its column is still parted from the difference by a blank.
void WriteRatio(TextFile& file, double length, double difference) {
    if (std::round(difference * 1000) == 0) {
        file.WriteText("-", kRatioWidth);
        return;
    }
    const std::string ratio = "1:" + CountAsText(std::llround(length / difference));
    if (ratio.size() >= static_cast<std::size_t>(kRatioWidth)) {
        file.WriteText(" ");
    }
    file.WriteText(ratio, kRatioWidth);
}

void WriteLegs(TextFile& file, const RawTraverse& traverse) {
    WriteTextLine(file, kLegTitle);
    WriteTextLine(file, kLegHeader);
    for (std::size_t i = 0; i < traverse.legs.size(); ++i) {
        const RouteLeg& leg = traverse.legs[i];
        const double length = traverse.measured.lengths[i];
        file.WriteText(leg.from, kNameWidth);
        file.WriteText(leg.to, kNameWidth);
        WriteOptionalNumber(file, leg.forward, kLegWidth, 3);
        WriteOptionalNumber(file, leg.back, kLegWidth, 3);
        file.WriteNumber(length, kLegWidth, 3);
        if (leg.forward && leg.back) {
            const double difference = std::abs(*leg.forward - *leg.back);
            file.WriteNumber(difference, kDifferenceWidth, 3);
            WriteRatio(file, length, difference);
            if (!leg.passes) {
                file.WriteText(" !");
            }
        }
        file.EndLine();
    }
    WriteRule(file, kSeparatorLength);
}

void WriteSheetLines(TextFile& file, const RawTraverse& traverse, std::string_view sheet) {
    WriteTextLine(file, std::string(kSheetTitle) + std::string(sheet));
    WriteTextLine(file, kSheetHeader);
    const std::vector<std::string>& points = traverse.measured.names;
    file.WriteText(SheetName(points.front()), kNameWidth);
    file.EndLine();
    for (std::size_t i = 0; i < traverse.stations.size(); ++i) {
        const DmsAngle angle = RoundToWholeSeconds(traverse.measured.angles[i].degrees);
        file.WriteText(SheetName(traverse.stations[i].name), kNameWidth);
        file.WriteInteger(static_cast<long long>(angle.degrees), kDegreesWidth);
        file.WriteInteger(static_cast<long long>(angle.minutes), 3);
        file.WriteNumber(angle.seconds, 3, 0);
        file.EndLine();
        if (i < traverse.legs.size()) {
            file.WriteNumber(traverse.measured.lengths[i], 30, kSheetLengthDecimals);
            file.EndLine();
        }
    }
    file.WriteText(SheetName(points.back()), kNameWidth);
    file.EndLine();
    std::set<std::string> noted;
    for (const std::string& name : points) {
        if (SheetName(name) != name && noted.insert(name).second) {
            WriteTextLine(file, "Имя " + name + " длиннее 8 байт, в ведомости: " + SheetName(name));
        }
    }
    WriteRule(file, kSeparatorLength);
}

void WriteUnused(TextFile& file, const RawListingInput& input, const UsedTargets& used) {
    std::vector<std::pair<std::size_t, std::string>> unused;
    for (const fieldbook::PassedRecord& record : input.book->passed) {
        unused.emplace_back(record.line, record.what);
    }
    for (const SetupMeans& setup : *input.setups) {
        if (!SetupUsed(*input.traverse, setup)) {
            unused.emplace_back(setup.setup->line, "станция " + setup.setup->station);
            continue;
        }
        for (const TargetMeans& target : setup.targets) {
            const std::string where = "станция " + setup.setup->station + ", цель " + target.target;
            if (!used.contains(&target)) {
                unused.emplace_back(target.line,
                                    where + (target.sideShot ? " (пикет, контроль)" : ""));
                continue;
            }
            if (target.singleFace) {
                continue;  // its one face is what the route used
            }
            for (const RawReading* reading : target.unpaired) {
                unused.emplace_back(reading->line,
                                    where + ", " + std::string(FaceText(*reading)) + " без пары");
            }
        }
    }
    std::ranges::stable_sort(unused, {}, &std::pair<std::size_t, std::string>::first);
    WriteTextLine(file, kUnusedTitle);
    if (unused.empty()) {
        WriteTextLine(file, kNothingUnused);
    }
    for (const auto& [line, what] : unused) {
        file.WriteText("строка " + Line(line) + ": " + what);
        file.EndLine();
    }
    WriteRule(file, kSeparatorLength);
}

std::string_view MissingText(MissingHeightPart missing) {
    switch (missing) {
        case MissingHeightPart::Zenith:
            return "  нет зенитного расстояния, превышения нет";
        case MissingHeightPart::Distance:
            return "  нет расстояния, превышения нет";
        case MissingHeightPart::InstrumentHeight:
            return "  нет высоты прибора i, превышения нет";
        case MissingHeightPart::TargetHeight:
            return "  нет высоты цели v, превышения нет";
        case MissingHeightPart::None:
            break;
    }
    return "";
}

// One direction of a leg: the station, the target, then the sight's parts
// as far as the file gives them and h, or what the sight lacks for h.
void WriteHeightSight(TextFile& file, const std::string& station, const std::string& target,
                      const HeightSight& sight) {
    file.WriteText(station, kNameWidth);
    file.WriteText(target, kNameWidth);
    if (sight.zenith) {
        WriteDms(file, *sight.zenith);
    }
    if (sight.reduced) {
        file.WriteNumber(*sight.instrumentHeight, kHeightPartWidth, 3);
        file.WriteNumber(*sight.targetHeight, kHeightPartWidth, 3);
        file.WriteNumber(sight.reduced->correction, kCorrectionWidth, 4);
        file.WriteNumber(sight.reduced->height, kHeightWidth, 3);
    } else {
        file.WriteText(MissingText(sight.missing));
    }
    file.EndLine();
}

void WriteHeights(TextFile& file, const std::vector<LegHeights>& legs,
                  const HeightReduction& reduction) {
    WriteTextLine(file, "Превышения: прямо и обратно, k = " + FormatFixed(reduction.refraction, 2) +
                            ", поправка (1 - k) d^2 / 2R, R = 6371 км");
    WriteTextLine(file, kHeightHeader);
    std::size_t lines = 0;
    for (const LegHeights& leg : legs) {
        WriteHeightSight(file, leg.from, leg.to, leg.forward);
        WriteHeightSight(file, leg.to, leg.from, leg.back);
        file.WriteText("", 2 * kNameWidth);
        if (leg.difference) {
            file.WriteText("|h прямо + h обратно| = " + FormatFixed(*leg.difference, 3) +
                           " м, допуск " + FormatFixed(leg.tolerance, 3) + " м" +
                           (leg.passes ? "" : " !"));
        } else if (leg.forward.reduced || leg.back.reduced) {
            file.WriteText("превышение в одну сторону, без контроля");
        } else {
            file.WriteText("превышений нет, в " + std::string(kHeightSheetFile) + " не пишется");
        }
        file.EndLine();
        if (leg.forward.reduced || leg.back.reduced) {
            ++lines;
        }
    }
    WriteTextLine(file, "В " + std::string(kHeightSheetFile) +
                            " линий: " + CountAsText(static_cast<long long>(lines)) +
                            ", допуск |h прямо + h "
                            "обратно| " +
                            FormatFixed(reduction.legDifferencePer100m, 2) + " м на 100 м");
    const std::vector<std::string> failures = HeightFailures(legs);
    if (failures.empty()) {
        WriteTextLine(file, kHeightsPass);
    }
    for (const std::string& failure : failures) {
        WriteTextLine(file, failure);
    }
    WriteRule(file, kSeparatorLength);
}

}  // namespace

std::string SheetName(std::string_view name) {
    return BoundedText(name, kSheetNameWidth);
}

std::vector<std::string> ToleranceFailures(const RawTraverse& traverse,
                                           const Tolerances& tolerances) {
    std::vector<std::string> failures;
    std::set<const TargetMeans*> seen;
    for (const RouteStation& station : traverse.stations) {
        for (const TargetMeans* target : {station.back, station.forward}) {
            if (!seen.insert(target).second) {
                continue;
            }
            const std::string where = "Станция " + station.name + " (строка " +
                                      Line(station.setup->setup->line) + "), цель " +
                                      target->target + ", приём ";
            for (std::size_t set = 0; set < target->pairs.size(); ++set) {
                const FacePair& pair = target->pairs[set];
                if (!pair.collimationPasses) {
                    failures.push_back(where + CountAsText(static_cast<long long>(set + 1)) +
                                       ": 2c = " + Seconds(*pair.collimation) + " сек, допуск " +
                                       Seconds(tolerances.collimationSeconds) + " сек");
                }
                if (!pair.indexPasses) {
                    failures.push_back(where + CountAsText(static_cast<long long>(set + 1)) +
                                       ": МО = " + Seconds(*pair.index) + " сек, допуск " +
                                       Seconds(tolerances.indexSeconds) + " сек");
                }
            }
        }
    }
    for (const RouteLeg& leg : traverse.legs) {
        if (!leg.passes) {
            failures.push_back(
                "Линия " + leg.from + " - " + leg.to + ": прямо " + FormatFixed(*leg.forward, 3) +
                " м, обратно " + FormatFixed(*leg.back, 3) +
                " м, расхождение 1:" + CountAsText(std::llround(1 / *leg.relativeDifference)) +
                ", допуск 1:" + CountAsText(std::llround(tolerances.lengthDenominator)));
        }
    }
    return failures;
}

std::vector<std::string> RouteWarnings(const RawTraverse& traverse) {
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < traverse.stations.size(); ++i) {
        const RouteStation& station = traverse.stations[i];
        std::string targets;
        for (const TargetMeans* target : {station.back, station.forward}) {
            if (target->singleFace) {
                const RawReading& first = *target->unpaired.front();
                targets += (targets.empty() ? ": " : ", ") + target->target + " только при " +
                           std::string(FaceText(first)) + " (строка " + Line(first.line) + ")";
            }
        }
        if (!targets.empty()) {
            warnings.push_back("Станция " + station.name + " (строка " +
                               Line(station.setup->setup->line) + "): угол " +
                               traverse.measured.names[i] + " - " + traverse.measured.names[i + 2] +
                               " измерен при одном круге" + targets);
        }
    }
    return warnings;
}

void WriteRawListing(TextFile& file, const RawListingInput& given) {
    // A file of side shots only is listed as a traverse of no stations.
    static const RawTraverse kNoTraverse;
    RawListingInput input = given;
    if (input.traverse == nullptr) {
        input.traverse = &kNoTraverse;
    }
    const Tolerances& tolerances = input.tolerances;
    WriteTextLine(file, kTitle);
    WriteTextLine(file, "Файл: " + std::string(input.source));
    WriteTextLine(file, "Формат: " + std::string(fieldbook::FormatName(input.book->format)));
    WriteTextLine(file, "Допуски: |2c| <= " + Seconds(tolerances.collimationSeconds) +
                            " сек, |МО| <= " + Seconds(tolerances.indexSeconds) + " сек, линии 1:" +
                            CountAsText(std::llround(tolerances.lengthDenominator)));
    WriteTextLine(file, given.traverse == nullptr ? "Хода в файле нет: только пикеты"
                        : input.traverse->automatic ? "Порядок хода: по файлу"
                                                    : "Порядок хода: задан пользователем");
    WriteRule(file, kSeparatorLength);
    const UsedTargets used = TargetsUsed(*input.traverse);
    for (const SetupMeans& setup : *input.setups) {
        WriteSetup(file, setup, used, SetupUsed(*input.traverse, setup));
    }
    if (given.traverse != nullptr) {
        WriteLegs(file, *input.traverse);
        WriteSheetLines(file, *input.traverse, input.sheet);
    }
    WriteUnused(file, input, used);
    if (input.heights != nullptr && AnyZenith(*input.heights)) {
        WriteHeights(file, *input.heights, input.heightReduction);
    }
    const std::vector<std::string> warnings = RouteWarnings(*input.traverse);
    if (!warnings.empty()) {
        WriteTextLine(file, kWarningTitle);
        for (const std::string& warning : warnings) {
            WriteTextLine(file, warning);
        }
        WriteRule(file, kSeparatorLength);
    }
    WriteTextLine(file, kVerdictTitle);
    const std::vector<std::string> failures = ToleranceFailures(*input.traverse, tolerances);
    if (failures.empty()) {
        WriteTextLine(file, kAllPass);
    }
    for (const std::string& failure : failures) {
        WriteTextLine(file, failure);
    }
    if (input.sideShots != nullptr && !input.sideShots->Empty()) {
        WriteRule(file, kSeparatorLength);
        WriteSideShotSection(file, *input.sideShots);
    }
}

}  // namespace vemra::rawimport
