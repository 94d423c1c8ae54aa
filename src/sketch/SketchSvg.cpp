#include "sketch/SketchSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "numbers/NumberFormat.h"
#include "sketch/SketchPage.h"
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

using sketch::Box;
using sketch::Frame;
using sketch::kFailColour;
using sketch::kLegColour;
using sketch::kPassColour;
using sketch::kPlotBottom;
using sketch::kPlotLeft;
using sketch::kSameSpot;
using sketch::Screen;
using sketch::Svg;

// The misclosure arrow is drawn about this part of the traverse's extent.
constexpr double kArrowShare = 0.12;

// The new points as the sketch reads them: from the sketch's own list, or
// through the track of a long traverse.
NewPointTrack TrackOf(const TraverseSketch& sketch) {
    if (sketch.track) {
        return *sketch.track;
    }
    NewPointTrack track;
    const std::vector<SketchPoint>& points = sketch.newPoints;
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

// A point as drawn: control points that appear twice (a closed traverse names
// one catalog point as 1 and 4) are drawn once, with the lines of both roles.
struct DrawnPoint {
    std::string name;  // valid UTF-8
    double x = 0.0;
    double y = 0.0;
    bool control = false;
    std::vector<std::size_t> neighbours;  // indices of the points it is joined to
};

class SketchDrawing {
  public:
    SketchDrawing(const TraverseSketch& sketch, Svg svg)
        : sketch_(sketch),
          track_(TrackOf(sketch)),
          named_(track_.count <= kNamedPointLimit),
          svg_(std::move(svg)) {}

    std::string Draw() {
        CollectPoints();
        ChooseMisclosureFactor();
        ChooseEllipseFactor();
        MakeFrame();
        Header();
        Orientation();
        Legs();
        MisclosureArrow();
        Ellipses();
        Points();
        Names();
        sketch::NorthArrow(svg_);
        sketch::ScaleBar(svg_, frame_->Scale());
        Legend();
        svg_ << "</svg>\n";
        svg_.Flush(true);
        return svg_.Take();
    }

  private:
    std::size_t AddControl(const ControlPoint& point) {
        const std::string name = DisplayName(point.name);
        for (std::size_t i = 0; i < points_.size(); ++i) {
            if (points_[i].control && points_[i].name == name && points_[i].x == point.x &&
                points_[i].y == point.y) {
                return i;
            }
        }
        points_.push_back({name, point.x, point.y, true, {}});
        return points_.size() - 1;
    }

    // Only a point whose name is drawn needs to know its lines.
    bool Named(std::size_t point) const {
        return named_ || (point < firstNew_ && points_[point].control);
    }

    // Every point drawn: the control points, then the new points.
    // A drawn point's grid position. New points without names are not among
    // the drawn points; of them only the first and the last are joined to
    // a named point.
    std::pair<double, double> GridOf(std::size_t point) const {
        if (point < points_.size()) {
            return {points_[point].x, points_[point].y};
        }
        const SketchPoint& p = point == firstNew_ ? track_.first : track_.last;
        return {p.x, p.y};
    }

    // The box around every point drawn.
    Box DrawnBox() const {
        Box box{points_[0].x, points_[0].x, points_[0].y, points_[0].y};
        for (const DrawnPoint& point : points_) {
            box.Take(point.x, point.y);
        }
        if (track_.count > 0) {
            box.Take(track_.minX, track_.minY);
            box.Take(track_.maxX, track_.maxY);
        }
        return box;
    }

    void Join(std::size_t a, std::size_t b) {
        if (a == b) {
            return;
        }
        if (Named(a)) {
            points_[a].neighbours.push_back(b);
        }
        if (Named(b)) {
            points_[b].neighbours.push_back(a);
        }
    }

    void CollectPoints() {
        const auto& control = sketch_.control;
        first_ = AddControl(control[0]);
        second_ = AddControl(control[1]);
        third_ = AddControl(control[2]);
        fourth_ = AddControl(control[3]);
        firstNew_ = points_.size();
        Join(first_, second_);
        Join(third_, fourth_);
        if (!named_) {
            // New points without names are drawn from the sketch's own list;
            // only the control points at the ends of the legs know them.
            if (track_.count > 0) {
                Join(second_, firstNew_);
                Join(firstNew_ + track_.count - 1, third_);
            } else {
                Join(second_, third_);
            }
            return;
        }
        std::size_t previous = second_;
        for (const SketchPoint& point : sketch_.newPoints) {
            points_.push_back({DisplayName(point.name), point.x, point.y, false, {}});
            Join(previous, points_.size() - 1);
            previous = points_.size() - 1;
        }
        Join(previous, third_);
    }

    // The larger side of the box around the points, metres.
    double Extent() const { return DrawnBox().Extent(); }

    // A round factor that makes the misclosure about kArrowShare of the
    // traverse's extent; never below 1.
    void ChooseMisclosureFactor() {
        const SketchMisclosures& m = sketch_.misclosures;
        if (!(m.absolute > 0.0) || !std::isfinite(m.absolute)) {
            return;
        }
        const double extent = Extent();
        factor_ = std::max(1.0, RoundLengthBelow(std::max(kArrowShare * extent / m.absolute, 1.0)));
    }

    // A round factor that makes the largest ellipse about kEllipseShare of
    // the traverse's extent; never below 1. Ellipses are drawn only where
    // the points are named, so that a long traverse stays readable.
    void ChooseEllipseFactor() {
        if (sketch_.ellipses.empty() || !named_) {
            return;
        }
        double largest = 0.0;
        for (const SketchEllipse& e : sketch_.ellipses) {
            largest = std::max(largest, e.semiMajor);
        }
        ellipseFactor_ = sketch::EllipseFactor(largest, Extent());
    }

    // Each new point's standard error ellipse, centred on it: the major axis
    // at its direction angle, clockwise from north (up) on the page.
    void Ellipses() {
        if (!ellipseFactor_) {
            return;
        }
        const double pixels = *ellipseFactor_ * frame_->Scale();
        sketch::EllipsesOpen(svg_, *ellipseFactor_);
        for (std::size_t i = 0; i < sketch_.ellipses.size() && firstNew_ + i < points_.size();
             ++i) {
            sketch::Ellipse(svg_, At(firstNew_ + i), sketch_.ellipses[i], pixels);
        }
        svg_ << "</g>\n";
    }

    void MakeFrame() {
        Box box = DrawnBox();
        if (factor_) {
            const ControlPoint& third = sketch_.control[2];
            box.Take(third.x + *factor_ * sketch_.misclosures.fx,
                     third.y + *factor_ * sketch_.misclosures.fy);
        }
        frame_.emplace(box);
    }

    Screen At(std::size_t point) const {
        const auto [x, y] = GridOf(point);
        return frame_->ToScreen(x, y);
    }

    void Header() {
        sketch::Header(svg_, "Схема теодолитного хода");
        sketch::Heading(
            svg_, "Схема теодолитного хода " + points_[second_].name + " — " + points_[third_].name,
            "Новых точек: " + CountText(track_.count) + ", длина хода " +
                FormatFixed(sketch_.misclosures.perimeter, 2) +
                " м. X — на север (вверх), Y — на восток (вправо).");
        sketch::PlotBorder(svg_);
    }

    static std::string CountText(std::size_t count) { return std::to_string(count); }

    void Orientation() {
        for (auto [from, to] : {std::pair{first_, second_}, std::pair{third_, fourth_}}) {
            svg_ << "<path class=\"orientation\" d=\"M";
            svg_.Point(At(from)) << "L";
            svg_.Point(At(to)) << "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.2\" "
                                  "stroke-dasharray=\"9 5\"/>\n";
        }
    }

    // Control point 2, the new points, control point 3: one path.
    void Legs() {
        svg_ << "<path class=\"legs\" d=\"M";
        svg_.Point(At(second_));
        track_.forEach([this](double x, double y) {
            svg_ << "L";
            svg_.Point(frame_->ToScreen(x, y));
            svg_.Flush();
        });
        svg_ << "L";
        svg_.Point(At(third_)) << "\" fill=\"none\" stroke=\"" << kLegColour
                               << "\" stroke-width=\"1.6\" stroke-linejoin=\"round\"";
        if (!named_) {
            svg_ << " marker-mid=\"url(#dot)\"";
        }
        svg_ << "/>\n";
    }

    // From the catalog position of control point 3 to where the traverse
    // arrived before the adjustment, enlarged by the factor.
    void MisclosureArrow() {
        if (!factor_) {
            return;
        }
        const SketchMisclosures& m = sketch_.misclosures;
        const ControlPoint& third = sketch_.control[2];
        const Screen from = frame_->ToScreen(third.x, third.y);
        const Screen to = frame_->ToScreen(third.x + *factor_ * m.fx, third.y + *factor_ * m.fy);
        const bool pass = AbsoluteWithinTolerance(m);
        const std::string_view colour = pass ? kPassColour : kFailColour;
        svg_ << "<g class=\"misclosure\" data-factor=\"" << FormatFixed(*factor_, 0) << "\">\n";
        svg_ << "<path d=\"M";
        svg_.Point(from) << "L";
        svg_.Point(to) << "\" stroke=\"" << colour
                       << "\" stroke-width=\"2\" fill=\"none\" marker-end=\"url(#"
                       << (pass ? "head-pass" : "head-fail") << ")\"/>\n";
        // The label beside the arrow's head, on the far side from its foot.
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double length = std::hypot(dx, dy);
        Screen label{to.x + 8.0 * dx / length, to.y + 8.0 * dy / length + 4.0};
        svg_ << "<text x=\"";
        svg_.Number(label.x) << "\" y=\"";
        svg_.Number(label.y) << "\" text-anchor=\"" << (dx >= 0 ? "start" : "end") << "\" fill=\""
                             << colour
                             << "\" paint-order=\"stroke\" stroke=\"#fff\" stroke-width=\"3\">"
                             << "f(абс) = " << FormatFixed(m.truncatedAbsolute, 3) << " м (×"
                             << FormatFixed(*factor_, 0) << ")</text>\n</g>\n";
        arrowDirection_ = Screen{dx / length, dy / length};
    }

    void Points() {
        if (named_) {
            for (std::size_t i = firstNew_; i < points_.size(); ++i) {
                svg_ << "<circle class=\"new\" data-name=\"";
                svg_.Escaped(points_[i].name) << "\" cx=\"";
                const Screen p = At(i);
                svg_.Number(p.x) << "\" cy=\"";
                svg_.Number(p.y) << "\" r=\"4\" fill=\"#fff\" stroke=\"" << kLegColour
                                 << "\" stroke-width=\"1.6\"/>\n";
            }
        }
        for (std::size_t i = 0; i < firstNew_; ++i) {
            svg_ << "<use class=\"control\" data-name=\"";
            svg_.Escaped(points_[i].name) << "\" xlink:href=\"#control\" x=\"";
            const Screen p = At(i);
            svg_.Number(p.x) << "\" y=\"";
            svg_.Number(p.y) << "\"/>\n";
        }
    }

    // The direction, on the page, of the widest gap between the lines that
    // meet at a point (or at points drawn on one spot): there its name
    // crosses none of them. Lines shorter than the symbols are left out.
    Screen NameDirection(const std::vector<std::size_t>& group) const {
        const Screen at = At(group.front());
        std::vector<double> angles;
        for (std::size_t point : group) {
            for (std::size_t other : points_[point].neighbours) {
                sketch::AddDirection(angles, at, At(other));
            }
            if (point == third_ && arrowDirection_) {
                angles.push_back(std::atan2(arrowDirection_->y, arrowDirection_->x));
            }
        }
        return sketch::NameDirection(std::move(angles));
    }

    // One label for the points of `group`, drawn on one spot: "A, B".
    void Name(const std::vector<std::size_t>& group) {
        std::vector<std::string_view> names;
        for (std::size_t point : group) {
            names.push_back(points_[point].name);
        }
        sketch::Name(svg_, At(group.front()), NameDirection(group), points_[group.front()].control,
                     names);
    }

    void Names() {
        svg_ << "<g class=\"names\" paint-order=\"stroke\" stroke=\"#fff\" stroke-width=\"3\" "
                "stroke-linejoin=\"round\">\n";
        // Control points that fall on one spot of the page (a short
        // orientation line on a long traverse) share one label, so that no
        // name hides another.
        std::vector<bool> labelled(firstNew_, false);
        for (std::size_t i = 0; i < firstNew_; ++i) {
            if (labelled[i]) {
                continue;
            }
            std::vector<std::size_t> group{i};
            for (std::size_t j = i + 1; j < firstNew_; ++j) {
                const Screen a = At(i), b = At(j);
                if (!labelled[j] && std::hypot(a.x - b.x, a.y - b.y) <= kSameSpot) {
                    group.push_back(j);
                    labelled[j] = true;
                }
            }
            Name(group);
        }
        if (named_) {
            for (std::size_t i = firstNew_; i < points_.size(); ++i) {
                Name({i});
            }
        }
        svg_ << "</g>\n";
    }

    void LegendLine(double x, double y, bool pass, std::string_view text) {
        svg_ << "<text class=\"" << (pass ? "pass" : "fail") << "\" x=\"";
        svg_.Number(x) << "\" y=\"";
        svg_.Number(y) << "\" fill=\"" << (pass ? kPassColour : kFailColour) << "\">" << text
                       << (pass ? " — в допуске" : " — НЕ В ДОПУСКЕ") << "</text>\n";
    }

    void Legend() {
        const SketchMisclosures& m = sketch_.misclosures;
        const double top = kPlotBottom + 26.0;
        // The symbols.
        const double x = kPlotLeft + 10.0;
        svg_ << "<g class=\"legend\">\n";
        sketch::LegendControl(svg_, x, top);
        sketch::LegendNewPoint(
            svg_, x, top + 24.0,
            named_ ? "новая точка хода"
                   : "новые точки хода (без имён: их больше " + CountText(kNamedPointLimit) + ")");
        sketch::LegendOrientation(svg_, x, top + 48.0);
        svg_ << "<path d=\"M";
        svg_.Number(x) << " ";
        const bool linesPass = AbsoluteWithinTolerance(m);
        svg_.Number(top + 68.0) << "h22\" stroke=\"" << (linesPass ? kPassColour : kFailColour)
                                << "\" stroke-width=\"2\" marker-end=\"url(#"
                                << (linesPass ? "head-pass" : "head-fail") << ")\"/>\n<text x=\"";
        svg_.Number(x + 28.0) << "\" y=\"";
        svg_.Number(top + 72.0) << "\">линейная невязка f"
                                << (factor_ ? " в масштабе ×" + FormatFixed(*factor_, 0) : "")
                                << "</text>\n";
        if (ellipseFactor_) {
            sketch::LegendEllipse(svg_, x, top + 96.0, *ellipseFactor_);
        }
        // The misclosures and their tolerances.
        const double column = 520.0;
        svg_ << "<text x=\"";
        svg_.Number(column) << "\" y=\"";
        svg_.Number(top) << "\" font-weight=\"bold\">Невязки и допуски</text>\n";
        LegendLine(column, top + 24.0, AnglesWithinTolerance(m),
                   "угловая fβ = " + FormatFixed(3600.0 * m.angular, 1) + "″, допуск " +
                       FormatFixed(3600.0 * m.angularTolerance, 1) + "″");
        LegendLine(column, top + 48.0, AbsoluteWithinTolerance(m),
                   "f(абс) = " + FormatFixed(m.truncatedAbsolute, 3) + " м, допуск " +
                       FormatFixed(m.absoluteTolerance, 3) + " м");
        const std::string relative = m.truncatedAbsolute > 0.0
                                         ? "1:" + FormatFixed(m.perimeter / m.truncatedAbsolute, 0)
                                         : "менее 1 мм";
        LegendLine(column, top + 72.0, RelativeWithinTolerance(m),
                   "f(отн) = " + relative + ", допуск 1:" + FormatFixed(m.relativeTolerance, 0));
        svg_ << "<text x=\"";
        svg_.Number(column) << "\" y=\"";
        svg_.Number(top + 96.0) << "\" fill=\"#444\">fx = " << FormatFixed(m.fx, 3)
                                << " м, fy = " << FormatFixed(m.fy, 3) << " м</text>\n";
        svg_ << "</g>\n";
    }

    const TraverseSketch& sketch_;
    const NewPointTrack track_;
    const bool named_;
    Svg svg_;
    std::vector<DrawnPoint> points_;
    std::size_t first_ = 0, second_ = 0, third_ = 0, fourth_ = 0, firstNew_ = 0;
    std::optional<double> factor_;
    std::optional<double> ellipseFactor_;
    std::optional<Frame> frame_;
    std::optional<Screen> arrowDirection_;
};

}  // namespace

std::string SketchSvg(const TraverseSketch& sketch) {
    return SketchDrawing(sketch, Svg()).Draw();
}

void WriteSketch(FileSystem& files, const TraverseSketch& sketch, std::string_view fileName) {
    SafeRewrite rewrite(files, std::string(fileName), 1 << 16);
    WriteSketch(rewrite.File(), sketch);
    rewrite.Commit();
}

void WriteSketch(TextFile& file, const TraverseSketch& sketch) {
    // Written as it is drawn: a long traverse's sketch is never whole in memory.
    SketchDrawing(sketch, Svg([&file](std::string_view text) { file.WriteText(text); })).Draw();
}

}  // namespace vemra
