#include "sketch/SketchSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "numbers/NumberFormat.h"
#include "sketch/SketchModel.h"
#include "text/DisplayName.h"
#include "textio/SafeRewrite.h"

namespace vemra {

// A page coordinate or length: one decimal (a tenth of a pixel). A value that
// is not finite or far off the page (a traverse with absurd coordinates) is
// held at the edge of what a viewer can take. The value in whole tenths, at
// most 10^8 of them, is written as an integer with its last digit behind the
// point; a ".0" is left out, and so is the sign of zero ("-0" means nothing
// in a drawing).
void AppendPageNumber(std::string& out, double value) {
    constexpr double kFarOff = 1e7;
    const double held = std::isfinite(value) ? std::clamp(value, -kFarOff, kFarOff) : 0.0;
    const auto tenths = static_cast<long long>(std::round(held * 10.0));
    auto rest = static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
    char buffer[24];
    char* first = buffer + sizeof buffer;
    const auto lastDigit = static_cast<char>('0' + rest % 10);
    rest /= 10;
    if (lastDigit != '0') {
        *--first = lastDigit;
        *--first = '.';
    }
    do {
        *--first = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (tenths < 0) {
        *--first = '-';
    }
    out.append(first, static_cast<std::size_t>(buffer + sizeof buffer - first));
}

namespace {

// step x 10^exponent as the nearest double: 10^|exponent| is exact up to
// 10^22, and one multiplication or division rounds once, whatever the C
// library's log10 and pow do.
double ScaledPowerOfTen(double step, int exponent) {
    double power = 1.0;
    for (int i = 0; i < std::abs(exponent); ++i) {
        power *= 10.0;
    }
    return exponent >= 0 ? step * power : step / power;
}

}  // namespace

double RoundLengthBelow(double value) {
    if (!(value > 0.0) || !std::isfinite(value)) {
        return value;
    }
    // The exponent from log10, then corrected, since log10 may land a hair
    // on either side of an exact power of ten.
    int exponent = std::clamp(static_cast<int>(std::floor(std::log10(value))), -300, 300);
    while (exponent < 300 && ScaledPowerOfTen(1.0, exponent + 1) <= value) {
        ++exponent;
    }
    while (exponent > -300 && ScaledPowerOfTen(1.0, exponent) > value) {
        --exponent;
    }
    for (double step : {5.0, 2.0, 1.0}) {
        if (ScaledPowerOfTen(step, exponent) <= value) {
            return ScaledPowerOfTen(step, exponent);
        }
    }
    return ScaledPowerOfTen(1.0, exponent);
}

namespace {

using Kind = SketchModel::Kind;

// The index of a control point among the points drawn: control points that
// appear twice (a closed traverse names one catalog point as 1 and 4) are
// drawn once, with the lines of both roles.
std::size_t AddControl(SketchModel& model, const ControlPoint& point) {
    const std::string name = DisplayName(point.name);
    for (std::size_t i = 0; i < model.points.size(); ++i) {
        const SketchModel::Point& p = model.points[i];
        if (DisplayName(p.name) == name && p.x == point.x && p.y == point.y) {
            return i;
        }
    }
    model.points.push_back({point.name, point.x, point.y, Kind::Control, std::nullopt});
    return model.points.size() - 1;
}

// New points too many to name, from the sketch's own list: drawn as a
// track is, without a copy of them.
NewPointTrack TrackOf(const std::vector<SketchPoint>& points) {
    NewPointTrack track;
    for (const SketchPoint& p : points) {
        track.Take(p.x, p.y);
    }
    track.forEach = [&points](const std::function<void(double, double)>& take) {
        for (const SketchPoint& p : points) {
            take(p.x, p.y);
        }
    };
    return track;
}

// The traverse as the sketch draws it: the control points, then its new
// points (or their track), one route from control point 1 to control point
// 4, the misclosure at control point 3, each new point's ellipse.
SketchModel ModelOf(const TraverseSketch& sketch) {
    SketchModel model;
    model.oneTraverse = true;
    std::vector<std::size_t> route;
    for (const ControlPoint& point : sketch.control) {
        route.push_back(AddControl(model, point));
    }
    std::size_t count = sketch.newPoints.size();
    if (sketch.track) {
        model.track = sketch.track;
        count = sketch.track->count;
    } else if (count > kNamedPointLimit) {
        model.track = TrackOf(sketch.newPoints);
    } else {
        std::vector<std::size_t> stations{route[1]};
        for (std::size_t i = 0; i < sketch.newPoints.size(); ++i) {
            const SketchPoint& p = sketch.newPoints[i];
            stations.push_back(model.points.size());
            model.points.push_back({p.name, p.x, p.y, Kind::New, std::nullopt});
            if (i < sketch.ellipses.size()) {
                model.points.back().ellipse = sketch.ellipses[i];
            }
        }
        route.insert(route.begin() + 2, stations.begin() + 1, stations.end());
    }
    model.misclosure = SketchModel::Misclosure{sketch.misclosures, route[route.size() - 2]};
    model.title = "Схема теодолитного хода " + DisplayName(model.points[route[1]].name) + " — " +
                  DisplayName(model.points[route[route.size() - 2]].name);
    model.note = "Новых точек: " + std::to_string(count) + ", длина хода " +
                 FormatFixed(sketch.misclosures.perimeter, 2) +
                 " м. X — на север (вверх), Y — на восток (вправо).";
    model.routes.push_back(std::move(route));
    model.detail = sketch.detail;
    return model;
}

}  // namespace

std::string SketchSvg(const TraverseSketch& sketch) {
    return SketchModelSvg(ModelOf(sketch));
}

void WriteSketch(FileSystem& files, const TraverseSketch& sketch, std::string_view fileName) {
    SafeRewrite rewrite(files, std::string(fileName), 1 << 16);
    WriteSketch(rewrite.File(), sketch);
    rewrite.Commit();
}

void WriteSketch(TextFile& file, const TraverseSketch& sketch) {
    WriteSketchModel(file, ModelOf(sketch));
}

}  // namespace vemra
