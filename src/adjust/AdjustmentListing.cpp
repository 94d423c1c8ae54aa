#include "adjust/AdjustmentListing.h"

#include <cmath>
#include <string_view>

#include "numbers/NumberFormat.h"
#include "text/Text.h"
#include "textio/ListingLines.h"

namespace vemra::adjust {
namespace {

// Station k along the traverse (control point 2, the new points, control
// point 3) by the network's name of it: the traverse network's point k + 1.
const std::string& StationName(const AdjustmentReport& report, std::size_t k) {
    return report.network.points[k + 1].name;
}

// The 8-byte name field of new point j as the sheet gives it.
const std::string& NewPointField(const AdjustmentReport& report, std::size_t j) {
    return report.traverse.measured.Station(j + 1);
}

void WriteHead(TextFile& file, const AdjustmentReport& report) {
    file.WriteText(kListingTitle, 90);
    file.EndLine();
    Separator(file);
    Line(file, "Исходные пункты (неподвижны):");
    static constexpr std::string_view kRoles[] = {"1исх", "2исх", "3исх", "4исх"};
    for (std::size_t i = 0; i < report.control.size(); ++i) {
        const ControlPoint& p = report.control[i];
        file.WriteText(kRoles[i], 8);
        file.WriteText(p.name, 10);
        file.WriteNumber(p.x, 14, 3);
        file.WriteNumber(p.y, 14, 3);
        file.EndLine();
    }
    WriteCounts(file, report.accuracy, report.traverse.measured.angles.size(),
                report.traverse.measured.lengths.size(), report.result);
}

void WriteAngles(TextFile& file, const AdjustmentReport& report) {
    Heading(file, "Поправки в измеренные углы", kAngleHeader);
    const auto& obs = report.result.observations;
    const MeasuredTraverse& traverse = report.traverse.measured;
    for (std::size_t i = 0; i < traverse.angles.size(); ++i) {
        WriteAngleLine(file, ObservationName(report, obs[i]), traverse.angles[i], obs[i],
                       report.result.suspect == i);
    }
    Separator(file);
}

void WriteLengths(TextFile& file, const AdjustmentReport& report) {
    Heading(file, "Поправки в измеренные линии", kLengthHeader);
    const auto& obs = report.result.observations;
    const MeasuredTraverse& traverse = report.traverse.measured;
    const std::size_t first = traverse.angles.size();
    for (std::size_t k = 0; k < traverse.lengths.size(); ++k) {
        const std::size_t i = first + k;
        WriteLengthLine(file, StationName(report, k), StationName(report, k + 1),
                        traverse.lengths[k], obs[i], report.result.suspect == i);
    }
    Separator(file);
}

void WritePoints(TextFile& file, const AdjustmentReport& report) {
    Heading(file, "Уравненные координаты и их точность", kPointHeader);
    const AdjustmentResult& r = report.result;
    for (std::size_t j = 0; j < r.points.size(); ++j) {
        const PointAccuracy& a = r.accuracy[j];
        WritePointColumns(file, NewPointField(report, j), r.points[j], a);
        WriteDifferenceColumns(file, r.points[j], report.network.points[j + 2].position);
        file.EndLine();
    }
    Separator(file);
    Line(file, std::string(kPointLegend) + ";");
    Line(file, "dX, dY - уравненные МНК минус уравненные приближённо (Thlst.txt, Vemra.txt)");
}

}  // namespace

void Separator(TextFile& file) {
    WriteRule(file, kListingLineLength);
}

void Line(TextFile& file, std::string_view text) {
    WriteTextLine(file, text);
}

void Heading(TextFile& file, std::string_view title, std::string_view header) {
    file.EndLine();
    WriteTextLine(file, title);
    WriteColumnHeader(file, header, kListingLineLength);
}

void WriteResidual(TextFile& file, const ObservationResult& obs, bool suspect) {
    file.WriteNumber(obs.residual, 9, 1);
    file.WriteNumber(obs.sigma, 9, 1);
    file.WriteNumber(obs.redundancy, 7, 2);
    if (obs.standardised) {
        file.WriteNumber(*obs.standardised, 8, 2);
        if (std::abs(*obs.standardised) > kSnoopingCriticalValue) {
            file.WriteText(suspect ? "  <<< грубая ошибка?" : "  !");
        }
    } else {
        file.WriteText("       -");
    }
    file.EndLine();
}

void WriteCounts(TextFile& file, const AprioriAccuracy& a, std::size_t angles, std::size_t lengths,
                 const AdjustmentResult& result) {
    const auto sigma = [](double value) { return FormatFixed(value, 1); };
    Line(file, "Априорные СКО: угла m(b) = " + sigma(a.angleSeconds) + " сек.;  линии m(S) = " +
                   sigma(a.lengthMm) + " мм + " + sigma(a.lengthPpm) + " мм/км (ppm)");
    Line(file, "Измерено углов " + std::to_string(angles) + ", линий " + std::to_string(lengths) +
                   "; неизвестных " + std::to_string(2 * result.points.size()) +
                   "; число степеней свободы f = " + std::to_string(result.test.degreesOfFreedom) +
                   "; итераций " + std::to_string(result.iterations));
    Line(file,
         "v - поправка в измерение (уравненное минус измеренное), m - её априорная СКО, "
         "r - доля избыточности");
}

void WriteAngleLine(TextFile& file, std::string_view station, const DmsAngle& angle,
                    const ObservationResult& obs, bool suspect) {
    file.WriteText(station, 8);
    file.WriteNumber(angle.degrees, 5, 0);
    file.WriteNumber(angle.minutes, 3, 0);
    file.WriteNumber(angle.seconds, 3, 0);
    WriteResidual(file, obs, suspect);
}

void WriteLengthLine(TextFile& file, std::string_view from, std::string_view to, double metres,
                     const ObservationResult& obs, bool suspect) {
    file.WriteText(from, 8);
    file.WriteText(to, 9);
    file.WriteNumber(metres, 11, 3);
    WriteResidual(file, obs, suspect);
}

void WritePointColumns(TextFile& file, std::string_view nameField, GridPoint point,
                       const PointAccuracy& a) {
    file.WriteText(nameField, 8);
    file.WriteNumber(point.x, 15, 3);
    file.WriteNumber(point.y, 15, 3);
    for (double metres : {a.mx, a.my, a.position, a.semiMajor, a.semiMinor}) {
        file.WriteNumber(1000.0 * metres, 8, 1);
    }
    file.WriteNumber(a.majorBearing, 8, 1);
}

void WriteDifferenceColumns(TextFile& file, GridPoint adjusted, GridPoint other) {
    file.WriteNumber(1000.0 * (adjusted.x - other.x), 8, 1);
    file.WriteNumber(1000.0 * (adjusted.y - other.y), 8, 1);
}

void WriteAssessment(TextFile& file, const AdjustmentResult& r, std::string_view weakestName,
                     std::string_view suspectName) {
    const GlobalTest& t = r.test;
    file.EndLine();
    Line(file, "Оценка точности");
    Separator(file);
    Line(file, "[pvv] = " + FormatFixed(t.weightedSquares, 3) +
                   ";  f = " + std::to_string(t.degreesOfFreedom) +
                   ";  СКО единицы веса: априорная 1.000, "
                   "апостериорная mu = " +
                   FormatFixed(t.sigma0, 3));
    Line(file, "Тест хи-квадрат (95 %): " + FormatFixed(t.lower, 3) +
                   " <= [pvv] = " + FormatFixed(t.weightedSquares, 3) +
                   " <= " + FormatFixed(t.upper, 3) + (t.passes ? " - пройден" : " - НЕ ПРОЙДЕН"));
    // Which side failed says what to look at: a ratio above 1 points to
    // blunders or optimistic accuracies, below 1 to pessimistic ones.
    if (t.weightedSquares > t.upper) {
        Line(file,
             "  mu больше 1: измерения хуже априорных СКО (грубая ошибка или заниженные СКО)");
    } else if (t.weightedSquares < t.lower) {
        Line(file, "  mu меньше 1: измерения лучше априорных СКО (СКО завышены)");
    }
    const PointAccuracy& weakest = r.accuracy[r.weakestPoint];
    Line(file, "Слабейшая точка: " + std::string(weakestName) +
                   ", M = " + FormatFixed(1000.0 * weakest.position, 1) + " мм");
    if (r.suspect) {
        const ObservationResult& obs = r.observations[*r.suspect];
        const bool angle = obs.kind == ObservationResult::Kind::Angle;
        Line(file,
             "Поиск грубых ошибок (v/m(v), критическое значение 3.29): вероятно ошибочно "
             "измерен" +
                 std::string(angle ? " " : "а ") + std::string(suspectName) +
                 ", v/m(v) = " + FormatFixed(*obs.standardised, 2) + ", оценка ошибки " +
                 FormatFixed(r.suspectError, 1) + (angle ? " сек." : " мм"));
    } else {
        Line(file, "Поиск грубых ошибок (v/m(v), критическое значение 3.29): не обнаружено");
    }
    if (!t.passes) {
        file.WriteText(kGlobalTestFailed, 45);
        file.EndLine();
    }
    if (r.suspect) {
        file.WriteText(kBlunderSuspected, 45);
        file.EndLine();
    }
}

std::string SuspectName(const AdjustmentReport& report) {
    if (!report.result.suspect) {
        return {};
    }
    const ObservationResult& obs = report.result.observations[*report.result.suspect];
    return (obs.kind == ObservationResult::Kind::Angle ? "угол в точке " : "линия ") +
           ObservationName(report, obs);
}

std::string ObservationName(const AdjustmentReport& report, const ObservationResult& observation) {
    if (observation.kind == ObservationResult::Kind::Angle) {
        return StationName(report, observation.index);
    }
    return StationName(report, observation.index) + " - " +
           StationName(report, observation.index + 1);
}

void WriteAdjustmentListing(TextFile& file, const AdjustmentReport& report) {
    WriteHead(file, report);
    WriteAngles(file, report);
    WriteLengths(file, report);
    WritePoints(file, report);
    WriteAssessment(file, report.result, StationName(report, report.result.weakestPoint + 1),
                    SuspectName(report));
}

}  // namespace vemra::adjust
