#include "heights/HeightListing.h"

#include <string>
#include <string_view>

#include "numbers/NumberFormat.h"
#include "textio/ListingLines.h"
#include "textio/SafeRewrite.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"

namespace vemra::heights {
namespace {

constexpr int kRuleLength = 98;

// The fields of a leg row, in bytes.
constexpr int kFromWidth = 8;
constexpr int kToWidth = 9;
constexpr int kLengthWidth = 10;
constexpr int kForwardWidth = 9;
constexpr int kBackWidth = 9;
constexpr int kDifferenceWidth = 9;
constexpr int kToleranceWidth = 8;
constexpr int kMeanWidth = 9;
constexpr int kCorrectionWidth = 8;
constexpr int kCorrectedWidth = 9;
constexpr int kHeightWidth = 10;
constexpr int kDecimals = 3;

// The header's cells, each right-aligned over its column (the headings are
// counted in letters, the Russian ones taking two bytes each).
constexpr std::string_view kHeader =
    "  Откуда     Куда  Длина, м   h прям    h обр  |hп+hо|  допуск     h ср"
    "    попр   h испр      H, м";

std::string Coefficient(double value) {
    std::string text = FormatFixed(value, 6);
    while (text.size() > 1 && text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

void WriteNumberLine(TextFile& file, std::string_view text, double value, std::string_view after) {
    file.WriteText(text);
    file.WriteNumber(value, 11, kDecimals);
    file.WriteText(after);
    file.EndLine();
}

std::string_view MethodName(HeightMethod method) {
    return method == HeightMethod::Levelling ? "техническое нивелирование"
                                             : "тригонометрическое нивелирование";
}

void WriteLegRow(TextFile& file, const LineLeg& leg) {
    file.WriteText(leg.from, kFromWidth);
    file.WriteText(leg.to, kToWidth);
    file.WriteNumber(leg.length, kLengthWidth, kDecimals);
    file.WriteNumber(leg.forward, kForwardWidth, kDecimals);
    if (leg.back) {
        file.WriteNumber(*leg.back, kBackWidth, kDecimals);
    } else {
        file.WriteText("", kBackWidth);
    }
    if (leg.difference && leg.differenceTolerance) {
        file.WriteNumber(*leg.difference, kDifferenceWidth, kDecimals);
        file.WriteNumber(*leg.differenceTolerance, kToleranceWidth, kDecimals);
    } else {
        file.WriteText("", kDifferenceWidth + kToleranceWidth);
    }
    file.WriteNumber(leg.mean, kMeanWidth, kDecimals);
    file.WriteNumber(leg.correction, kCorrectionWidth, kDecimals);
    file.WriteNumber(leg.corrected, kCorrectedWidth, kDecimals);
    file.WriteNumber(leg.height, kHeightWidth, kDecimals);
    file.EndLine();
}

void WriteToleranceLine(TextFile& file, const HeightLine& line) {
    if (line.method == HeightMethod::Levelling) {
        WriteNumberLine(file,
                        "Допустимая невязка fh доп = " + Coefficient(line.tolerances.levellingMm) +
                            " мм * sqrt(L), L в км =",
                        line.tolerance, " м");
    } else {
        WriteNumberLine(
            file,
            "Допустимая невязка fh доп = " + Coefficient(line.tolerances.trigonometricCm) +
                " см * [S] / sqrt(n), [S] в м =",
            line.tolerance, " м");
    }
}

void WriteLine(TextFile& file, const HeightLine& line) {
    WriteTextLine(file,
                  "Высоты по ходу " + line.title + ": " + std::string(MethodName(line.method)));
    WriteColumnHeader(file, kHeader, kRuleLength);
    file.WriteText(line.start, kFromWidth);
    file.WriteNumber(line.startHeight, kRuleLength - kFromWidth, kDecimals);
    file.EndLine();
    std::string overTolerance;
    for (const LineLeg& leg : line.legs) {
        WriteLegRow(file, leg);
        if (leg.difference && *leg.difference > *leg.differenceTolerance) {
            overTolerance += (overTolerance.empty() ? "" : ", ") + leg.from + " - " + leg.to;
        }
    }
    WriteRule(file, kRuleLength);
    file.WriteText("Длина хода [S] =");
    file.WriteNumber(line.totalLength, 11, kDecimals);
    file.WriteText(" м, сторон n = ");
    file.WriteInteger(static_cast<long long>(line.legs.size()));
    file.EndLine();
    WriteNumberLine(file, "Сумма превышений =", line.sumOfMeans, " м");
    WriteNumberLine(file, "H кон - H нач =", line.endHeight - line.startHeight, " м");
    WriteNumberLine(file, "Невязка fh =", line.misclosure, " м");
    WriteToleranceLine(file, line);
    WriteTextLine(file,
                  line.withinTolerance ? "Невязка допустима" : "Невязка превышает допустимую");
    if (line.method == HeightMethod::Trigonometric) {
        WriteTextLine(file, "Допуск разности прямого и обратного превышений: " +
                                Coefficient(line.tolerances.legDifferencePer100m) +
                                " м на 100 м стороны");
    }
    if (!overTolerance.empty()) {
        WriteTextLine(file, "Разность превышений больше допуска: " + overTolerance);
    }
    for (const std::string& leg : line.oneWayLegs) {
        WriteTextLine(file, "Превышение только в одну сторону: " + leg);
    }
    WriteTextLine(file, "");
}

void WriteJunctions(TextFile& file, const std::vector<JunctionHeight>& junctions) {
    WriteTextLine(file, "Узловые точки");
    WriteColumnHeader(file, "   Пункт      H, м  ходов  [1/S], 1/км", 38);
    for (const JunctionHeight& junction : junctions) {
        file.WriteText(junction.name, kFromWidth);
        file.WriteNumber(junction.height, 10, kDecimals);
        file.WriteInteger(static_cast<long long>(junction.lines), 7);
        file.WriteNumber(junction.weight * 1000.0, 13, kDecimals);
        file.EndLine();
    }
    WriteRule(file, 38);
    WriteTextLine(file, "");
}

}  // namespace

void WriteHeightLines(TextFile& file, const std::vector<HeightLine>& lines,
                      const std::vector<JunctionHeight>& junctions) {
    if (!junctions.empty()) {
        WriteJunctions(file, junctions);
    }
    for (const HeightLine& line : lines) {
        WriteLine(file, line);
    }
}

void WriteHeightListing(FileSystem& files, const std::vector<HeightLine>& lines,
                        const std::vector<JunctionHeight>& junctions) {
    SafeRewrite listing(files, std::string(kHeightListingFile));
    WriteHeightLines(listing.File(), lines, junctions);
    listing.Commit();
}

}  // namespace vemra::heights
