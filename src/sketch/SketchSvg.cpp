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

// The page: A4 landscape at 96 pixels per inch, so that it prints at its size.
constexpr double kPageWidth = 1123.0;
constexpr double kPageHeight = 794.0;
// The area of the traverse itself, and the room kept inside it for the names.
constexpr double kPlotLeft = 40.0;
constexpr double kPlotTop = 74.0;
constexpr double kPlotRight = 1083.0;
constexpr double kPlotBottom = 640.0;
constexpr double kNameRoom = 70.0;
// Points closer than this on the page (pixels) are on one spot for the names.
constexpr double kSameSpot = 8.0;
// The misclosure arrow is drawn about this part of the traverse's extent.
constexpr double kArrowShare = 0.12;
// The largest error ellipse is drawn about this part of the extent.
constexpr double kEllipseShare = 0.05;

constexpr std::string_view kFonts = "'DejaVu Sans', 'Liberation Sans', Arial, sans-serif";
constexpr std::string_view kPassColour = "#1b7f2a";
constexpr std::string_view kFailColour = "#c62828";
constexpr std::string_view kLegColour = "#1f3a93";

struct Screen {
    double x = 0.0;
    double y = 0.0;
};

// Surveying coordinates to the page: Y to the right, X up, one scale.
class Frame {
  public:
    Frame(double minX, double maxX, double minY, double maxY) {
        const double width = kPlotRight - kPlotLeft - 2.0 * kNameRoom;
        const double height = kPlotBottom - kPlotTop - 2.0 * kNameRoom;
        const double extentY = std::max(maxY - minY, 1e-3);
        const double extentX = std::max(maxX - minX, 1e-3);
        scale_ = std::min(width / extentY, height / extentX);
        // Centred in the plot area.
        left_ = (kPlotLeft + kPlotRight) / 2.0 - scale_ * (minY + maxY) / 2.0;
        top_ = (kPlotTop + kPlotBottom) / 2.0 + scale_ * (minX + maxX) / 2.0;
    }

    Screen ToScreen(double x, double y) const { return {left_ + scale_ * y, top_ - scale_ * x}; }
    double Scale() const { return scale_; }  // page pixels per metre

  private:
    double scale_ = 1.0;
    double left_ = 0.0;
    double top_ = 0.0;
};

// The SVG text, with numbers written the same way on every machine.
class Svg {
  public:
    Svg() { text_.reserve(kFlushBytes + 1024); }
    // Written text goes on to `sink` a piece at a time (Flush) instead of
    // growing one string with the length of the traverse.
    explicit Svg(std::function<void(std::string_view)> sink) : sink_(std::move(sink)) {
        text_.reserve(kFlushBytes + 1024);
    }

    Svg& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }
    Svg& Number(double value) {
        AppendPageNumber(text_, value);
        return *this;
    }
    Svg& Point(Screen p) {
        Number(p.x);
        text_ += ' ';
        return Number(p.y);
    }
    // Text content or an attribute value, escaped for XML.
    Svg& Escaped(std::string_view text) {
        for (char c : text) {
            switch (c) {
                case '&':
                    text_ += "&amp;";
                    break;
                case '<':
                    text_ += "&lt;";
                    break;
                case '>':
                    text_ += "&gt;";
                    break;
                case '"':
                    text_ += "&quot;";
                    break;
                case '\'':
                    text_ += "&apos;";
                    break;
                default:
                    text_ += c;
            }
        }
        return *this;
    }

    std::string Take() { return std::move(text_); }

    // Hands what is written on to the sink, if there is one; at least
    // kFlushBytes unless `all`.
    void Flush(bool all = false) {
        if (sink_ && (all || text_.size() >= kFlushBytes)) {
            sink_(text_);
            text_.clear();
        }
    }

  private:
    static constexpr std::size_t kFlushBytes = std::size_t{1} << 16;

    std::function<void(std::string_view)> sink_;
    std::string text_;
};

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
        NorthArrow();
        ScaleBar();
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
    struct Box {
        double minX, maxX, minY, maxY;
        void Take(double x, double y) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    };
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
    double Extent() const {
        const Box box = DrawnBox();
        return std::max(box.maxX - box.minX, box.maxY - box.minY);
    }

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
        if (!(largest > 0.0) || !std::isfinite(largest)) {
            return;
        }
        const double extent = Extent();
        ellipseFactor_ =
            std::max(1.0, RoundLengthBelow(std::max(kEllipseShare * extent / largest, 1.0)));
    }

    // Each new point's standard error ellipse, centred on it: the major axis
    // at its direction angle, clockwise from north (up) on the page.
    void Ellipses() {
        if (!ellipseFactor_) {
            return;
        }
        const double pixels = *ellipseFactor_ * frame_->Scale();
        svg_ << "<g class=\"ellipses\" data-factor=\"" << FormatFixed(*ellipseFactor_, 0)
             << "\" fill=\"#f9a825\" fill-opacity=\"0.25\" stroke=\"#e65100\" "
                "stroke-width=\"1.2\">\n";
        for (std::size_t i = 0; i < sketch_.ellipses.size() && firstNew_ + i < points_.size();
             ++i) {
            const SketchEllipse& e = sketch_.ellipses[i];
            const Screen c = At(firstNew_ + i);
            svg_ << "<ellipse cx=\"";
            svg_.Number(c.x) << "\" cy=\"";
            svg_.Number(c.y) << "\" rx=\"";
            svg_.Number(e.semiMajor * pixels) << "\" ry=\"";
            svg_.Number(e.semiMinor * pixels) << "\" transform=\"rotate(";
            svg_.Number(e.majorBearing - 90.0) << " ";
            svg_.Point(c) << ")\"/>\n";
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
        frame_.emplace(box.minX, box.maxX, box.minY, box.maxY);
    }

    Screen At(std::size_t point) const {
        const auto [x, y] = GridOf(point);
        return frame_->ToScreen(x, y);
    }

    void Header() {
        svg_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
                "width=\"297mm\" height=\"210mm\" viewBox=\"0 0 ";
        svg_.Number(kPageWidth) << " ";
        svg_.Number(kPageHeight) << "\" font-family=\"" << kFonts << "\" font-size=\"13\">\n";
        svg_ << "<title>Схема теодолитного хода</title>\n";
        svg_ << "<defs>\n"
                "<path id=\"control\" d=\"M0 -9L7.8 4.5H-7.8Z\" fill=\"#fff\" stroke=\"#000\" "
                "stroke-width=\"1.6\"/>\n"
                "<marker id=\"dot\" viewBox=\"-2 -2 4 4\" markerWidth=\"4\" markerHeight=\"4\" "
                "markerUnits=\"userSpaceOnUse\"><circle r=\"2\" fill=\""
             << kLegColour << "\"/></marker>\n";
        // Arrow heads, one per colour of arrow.
        for (auto [id, colour] :
             {std::pair{"head", std::string_view("#000")}, std::pair{"head-pass", kPassColour},
              std::pair{"head-fail", kFailColour}}) {
            svg_ << "<marker id=\"" << id
                 << "\" viewBox=\"0 -4 10 8\" refX=\"9\" markerWidth=\"10\" markerHeight=\"8\" "
                    "markerUnits=\"userSpaceOnUse\" orient=\"auto\"><path d=\"M0 -4L10 0L0 4Z\" "
                    "fill=\""
                 << colour << "\"/></marker>\n";
        }
        svg_ << "</defs>\n";
        svg_ << "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
        svg_ << "<text class=\"title\" x=\"";
        svg_.Number(kPlotLeft) << "\" y=\"34\" font-size=\"20\" font-weight=\"bold\">"
                                  "Схема теодолитного хода ";
        svg_.Escaped(points_[second_].name) << " — ";
        svg_.Escaped(points_[third_].name) << "</text>\n";
        svg_ << "<text x=\"";
        svg_.Number(kPlotLeft) << "\" y=\"56\" fill=\"#444\">Новых точек: "
                               << CountText(track_.count) << ", длина хода "
                               << FormatFixed(sketch_.misclosures.perimeter, 2)
                               << " м. X — на север (вверх), Y — на восток (вправо).</text>\n";
        svg_ << "<rect x=\"";
        svg_.Number(kPlotLeft) << "\" y=\"";
        svg_.Number(kPlotTop) << "\" width=\"";
        svg_.Number(kPlotRight - kPlotLeft) << "\" height=\"";
        svg_.Number(kPlotBottom - kPlotTop) << "\" fill=\"none\" stroke=\"#bbb\"/>\n";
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
                const Screen to = At(other);
                if (std::hypot(to.x - at.x, to.y - at.y) > kSameSpot) {
                    angles.push_back(std::atan2(to.y - at.y, to.x - at.x));
                }
            }
            if (point == third_ && arrowDirection_) {
                angles.push_back(std::atan2(arrowDirection_->y, arrowDirection_->x));
            }
        }
        if (angles.empty()) {
            return {0.7071, -0.7071};  // up and to the right
        }
        std::sort(angles.begin(), angles.end());
        double bestGap = -1.0, bestMiddle = 0.0;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            const double next =
                i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2.0 * std::numbers::pi;
            if (next - angles[i] > bestGap) {
                bestGap = next - angles[i];
                bestMiddle = (angles[i] + next) / 2.0;
            }
        }
        return {std::cos(bestMiddle), std::sin(bestMiddle)};
    }

    // One label for the points of `group`, drawn on one spot: "A, B".
    void Name(const std::vector<std::size_t>& group) {
        const Screen at = At(group.front());
        const Screen u = NameDirection(group);
        const bool control = points_[group.front()].control;
        const double distance = control ? 13.0 : 9.0;
        const double fontSize = control ? 14.0 : 13.0;
        std::string_view anchor = "middle";
        if (u.x > 0.38) {
            anchor = "start";
        } else if (u.x < -0.38) {
            anchor = "end";
        }
        // The baseline sits a third of the letters below the middle; a name
        // above or below its point moves half a line further away.
        const double x = at.x + distance * u.x;
        const double y = at.y + distance * u.y + 0.35 * fontSize + 0.4 * fontSize * u.y;
        svg_ << "<text x=\"";
        svg_.Number(x) << "\" y=\"";
        svg_.Number(y) << "\" text-anchor=\"" << anchor << "\"";
        if (control) {
            svg_ << " font-size=\"14\" font-weight=\"bold\"";
        }
        svg_ << ">";
        for (std::size_t i = 0; i < group.size(); ++i) {
            svg_ << (i > 0 ? ", " : "");
            svg_.Escaped(points_[group[i]].name);
        }
        svg_ << "</text>\n";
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

    void NorthArrow() {
        const double x = kPlotRight - 30.0, top = kPlotTop + 30.0;
        svg_ << "<g class=\"north\">\n<path d=\"M";
        svg_.Number(x) << " ";
        svg_.Number(top + 60.0) << "V";
        svg_.Number(top) << "\" stroke=\"#000\" stroke-width=\"2\" marker-end=\"url(#head)\"/>\n";
        svg_ << "<text x=\"";
        svg_.Number(x) << "\" y=\"";
        svg_.Number(top - 6.0) << "\" text-anchor=\"middle\" font-size=\"16\" "
                                  "font-weight=\"bold\">С</text>\n</g>\n";
    }

    void ScaleBar() {
        const double scale = frame_->Scale();
        const double metres = RoundLengthBelow(200.0 / scale);
        const double length = metres * scale;
        const double x = kPlotLeft + 10.0, y = kPlotBottom - 22.0;
        svg_ << "<g class=\"scale\" data-metres=\"" << FormatFixed(metres, 3) << "\">\n";
        svg_ << "<rect x=\"";
        svg_.Number(x) << "\" y=\"";
        svg_.Number(y) << "\" width=\"";
        svg_.Number(length / 2.0) << "\" height=\"6\" fill=\"#000\" stroke=\"#000\"/>\n";
        svg_ << "<rect x=\"";
        svg_.Number(x + length / 2.0) << "\" y=\"";
        svg_.Number(y) << "\" width=\"";
        svg_.Number(length / 2.0) << "\" height=\"6\" fill=\"#fff\" stroke=\"#000\"/>\n";
        svg_ << "<text x=\"";
        svg_.Number(x) << "\" y=\"";
        svg_.Number(y - 5.0) << "\" text-anchor=\"middle\">0</text>\n";
        svg_ << "<text x=\"";
        svg_.Number(x + length) << "\" y=\"";
        svg_.Number(y - 5.0) << "\" text-anchor=\"middle\">" << LengthText(metres)
                             << " м</text>\n</g>\n";
    }

    // A round length without needless decimals: "500", "0.2".
    static std::string LengthText(double metres) {
        const int decimals =
            static_cast<int>(std::max(0.0, -std::floor(std::log10(metres) + 1e-9)));
        return FormatFixed(metres, decimals);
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
        svg_ << "<use xlink:href=\"#control\" x=\"";
        svg_.Number(x + 10.0) << "\" y=\"";
        svg_.Number(top - 4.0) << "\"/>\n<text x=\"";
        svg_.Number(x + 28.0) << "\" y=\"";
        svg_.Number(top) << "\">исходный пункт</text>\n";
        svg_ << "<circle cx=\"";
        svg_.Number(x + 10.0) << "\" cy=\"";
        svg_.Number(top + 20.0) << "\" r=\"4\" fill=\"#fff\" stroke=\"" << kLegColour
                                << "\" stroke-width=\"1.6\"/>\n<text x=\"";
        svg_.Number(x + 28.0) << "\" y=\"";
        svg_.Number(top + 24.0) << "\">"
                                << (named_ ? "новая точка хода"
                                           : "новые точки хода (без имён: их больше " +
                                                 CountText(kNamedPointLimit) + ")")
                                << "</text>\n";
        svg_ << "<path d=\"M";
        svg_.Number(x) << " ";
        svg_.Number(top + 44.0) << "h22\" stroke=\"#000\" stroke-width=\"1.2\" "
                                   "stroke-dasharray=\"9 5\"/>\n<text x=\"";
        svg_.Number(x + 28.0) << "\" y=\"";
        svg_.Number(top + 48.0) << "\">направление ориентирования</text>\n";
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
            svg_ << "<ellipse cx=\"";
            svg_.Number(x + 11.0) << "\" cy=\"";
            svg_.Number(top + 92.0) << "\" rx=\"11\" ry=\"5\" fill=\"#f9a825\" "
                                       "fill-opacity=\"0.25\" stroke=\"#e65100\" "
                                       "stroke-width=\"1.2\"/>\n<text x=\"";
            svg_.Number(x + 28.0) << "\" y=\"";
            svg_.Number(top + 96.0) << "\">эллипс ошибок (СКО, МНК) в масштабе ×"
                                    << FormatFixed(*ellipseFactor_, 0) << "</text>\n";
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
    // Written as it is drawn: a long traverse's sketch is never whole in memory.
    SketchDrawing(sketch,
                  Svg([&rewrite](std::string_view text) { rewrite.File().WriteText(text); }))
        .Draw();
    rewrite.Commit();
}

}  // namespace vemra
