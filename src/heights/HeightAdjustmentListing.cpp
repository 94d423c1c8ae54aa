#include "heights/HeightAdjustmentListing.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "numbers/NumberFormat.h"
#include "textio/ListingLines.h"
#include "textio/TextFile.h"

namespace vemra::heights {
namespace {

constexpr int kRuleLength = 98;
constexpr std::string_view kTitle = "Уравнивание высот по МНК (Thprv.txt)";

// Each label stands over its field, opened by "|", as in the rest of the
// listing.
constexpr std::string_view kLegHeader =
    "   От   |   До   |    S, м  |   h, м  |  v, мм |     p   |";
constexpr std::string_view kPointHeader = "   Имя  |     H, м    | mH, мм|";

std::string_view WeightLine(HeightMethod method) {
    return method == HeightMethod::Levelling
               ? "Техническое нивелирование: вес p = 1 км / L; единица веса - превышение по ходу "
                 "1 км"
               : "Тригонометрическое нивелирование: вес p = (100 м / S)^2; единица веса - "
                 "превышение по стороне 100 м";
}

// A residual in millimetres to the 0.1 mm printed: one that rounds to zero
// is written as zero, never as "-0.0".
double ShownResidual(double metres) {
    const double mm = 1000.0 * metres;
    return std::abs(mm) < 0.05 ? 0.0 : mm;
}

std::string Millimetres(double metres) {
    return FormatFixed(1000.0 * metres, 1);
}

void WriteAssessment(TextFile& file, const HeightAdjustment& a) {
    WriteTextLine(file, "[pvv] = " + FormatFixed(1e6 * a.weightedSquares, 3) +
                            " мм^2;  f = " + std::to_string(a.degreesOfFreedom) +
                            ";  СКО единицы веса: априорная m0 = " + Millimetres(a.aprioriSigma0) +
                            " мм, апостериорная mu = " +
                            (a.sigma0 ? Millimetres(*a.sigma0) + " мм" : std::string("-")));
    if (!a.sigma0) {
        WriteTextLine(file,
                      "Избыточных превышений нет: тест хи-квадрат не выполняется, mH по "
                      "априорной m0");
        return;
    }
    WriteTextLine(file, "Тест хи-квадрат (95 %): " + FormatFixed(a.lower, 3) +
                            " <= [pvv] / m0^2 = " + FormatFixed(a.testValue, 3) +
                            " <= " + FormatFixed(a.upper, 3) +
                            (a.testPasses ? " - пройден" : " - НЕ ПРОЙДЕН"));
    if (!a.testPasses) {
        file.WriteText(kHeightTestFailed, 45);
        file.EndLine();
    }
}

// Metres to the millimetre, a value that rounds to zero as "0.000".
std::string Metres(double value) {
    return FormatFixed(std::abs(value) < 0.0005 ? 0.0 : value, 3);
}

// A line's misclosure, its tolerance and the verdict, in one line; the legs
// over their difference tolerance after it.
void WriteLineVerdict(TextFile& file, const HeightLine& line) {
    WriteTextLine(file, "Ход" + (line.title.empty() ? std::string() : " " + line.title) +
                            ": n = " + std::to_string(line.legs.size()) + ", [S] = " +
                            Metres(line.totalLength) + " м, fh = " + Metres(line.misclosure) +
                            " м, fh доп = " + Metres(line.tolerance) + " м - " +
                            (line.withinTolerance ? "допустима" : "превышает допустимую"));
    std::string over;
    for (const LineLeg& leg : line.legs) {
        if (leg.difference && *leg.difference > *leg.differenceTolerance) {
            over += (over.empty() ? "" : ", ") + leg.from + " - " + leg.to;
        }
    }
    if (!over.empty()) {
        WriteTextLine(file, "  Разность прямого и обратного превышений больше допуска: " + over);
    }
}

}  // namespace

void WriteHeightAdjustment(TextFile& file, const HeightAdjustment& adjustment,
                           const std::vector<SystemLineInput>& lines, HeightMethod method,
                           const std::vector<HeightLine>& judged) {
    file.EndLine();
    WriteTextLine(file, kTitle);
    WriteTextLine(file, WeightLine(method));
    WriteColumnHeader(file, kLegHeader, kRuleLength);
    std::size_t i = 0;
    for (const SystemLineInput& line : lines) {
        for (const double length : line.lengths) {
            if (i >= adjustment.residuals.size()) {
                break;
            }
            const HeightResidual& leg = adjustment.residuals[i++];
            file.WriteText(leg.from, 8);
            file.WriteText(leg.to, 9);
            file.WriteNumber(length, 11, 3);
            file.WriteNumber(leg.observed, 10, 3);
            file.WriteNumber(ShownResidual(leg.residual), 9, 1);
            file.WriteNumber(method == HeightMethod::Levelling ? LevellingWeight(length)
                                                               : TrigonometricWeight(length),
                             10, 3);
            file.EndLine();
        }
    }
    WriteRule(file, kRuleLength);
    file.EndLine();
    WriteTextLine(file, "Уравненные высоты и их точность");
    WriteColumnHeader(file, kPointHeader, kRuleLength);
    for (const AdjustedHeight& point : adjustment.points) {
        file.WriteText(point.name, 8);
        file.WriteNumber(point.height, 14, 3);
        file.WriteNumber(1000.0 * point.standardError, 8, 1);
        file.EndLine();
    }
    WriteRule(file, kRuleLength);
    WriteAssessment(file, adjustment);
    if (judged.empty()) {
        return;
    }
    file.EndLine();
    WriteTextLine(file,
                  "Невязки ходов по высоте (концы - исходные пункты или уравненные узловые "
                  "точки):");
    for (const HeightLine& line : judged) {
        WriteLineVerdict(file, line);
    }
}

void WriteHeightRefusal(TextFile& file, std::string_view message) {
    file.EndLine();
    WriteTextLine(file, kTitle);
    WriteTextLine(file, "Высоты не уравнены: " + std::string(message));
}

}  // namespace vemra::heights
