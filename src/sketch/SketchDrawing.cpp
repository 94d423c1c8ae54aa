#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "numbers/NumberFormat.h"
#include "sketch/SketchModel.h"
#include "sketch/SketchPage.h"
#include "sketch/SketchSvg.h"
#include "text/DisplayName.h"

namespace vemra {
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
using Kind = SketchModel::Kind;

// The misclosure arrow is drawn about this part of the traverse's extent.
constexpr double kArrowShare = 0.12;

// The legend's right column.
constexpr double kLegendColumn = 520.0;

// The detail points' marks: their own colour, smaller than a new point's.
constexpr std::string_view kDetailColour = "#7b1fa2";

class SketchDrawing {
  public:
    SketchDrawing(const SketchModel& sketch, Svg svg) : sketch_(sketch), svg_(std::move(svg)) {
        std::size_t newPoints = sketch_.track ? sketch_.track->count : 0;
        for (const SketchModel::Point& p : sketch_.points) {
            newPoints += p.kind == Kind::New ? 1 : 0;
        }
        named_ = newPoints <= kNamedPointLimit;
        detailNamed_ = sketch_.detail.size() <= kNamedPointLimit;
        names_.resize(sketch_.points.size());
        for (std::size_t i = 0; i < sketch_.points.size(); ++i) {
            if (Named(i)) {
                names_[i] = DisplayName(sketch_.points[i].name);
            }
        }
    }

    std::string Draw() {
        MakeFrame();
        sketch::Header(
            svg_,
            sketch_.oneTraverse ? "Схема теодолитного хода" : "Схема системы теодолитных ходов",
            !sketch_.oneTraverse);
        sketch::Heading(svg_, sketch_.title, sketch_.note);
        sketch::PlotBorder(svg_);
        DetailPoints();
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
    Screen At(std::size_t i) const {
        return frame_->ToScreen(sketch_.points[i].x, sketch_.points[i].y);
    }

    // Control points and junctions are always named; new points while
    // there are not too many of them.
    bool Named(std::size_t i) const { return named_ || sketch_.points[i].kind != Kind::New; }

    // The box around every point drawn, grid metres.
    Box DrawnBox() const {
        const auto& points = sketch_.points;
        Box box;
        if (!points.empty()) {
            box = {points[0].x, points[0].x, points[0].y, points[0].y};
        }
        for (const SketchModel::Point& p : points) {
            box.Take(p.x, p.y);
        }
        if (sketch_.track && sketch_.track->count > 0) {
            box.Take(sketch_.track->minX, sketch_.track->minY);
            box.Take(sketch_.track->maxX, sketch_.track->maxY);
        }
        for (const SketchPoint& p : sketch_.detail) {
            box.Take(p.x, p.y);
        }
        return box;
    }

    // Round factors: the misclosure about kArrowShare of the extent, the
    // largest ellipse about kEllipseShare of it (ellipses only where the
    // points are named); never below 1. The page takes the arrow's head too.
    void MakeFrame() {
        Box box = DrawnBox();
        const double extent = box.Extent();
        double largest = 0.0;
        for (const SketchModel::Point& p : sketch_.points) {
            if (p.ellipse) {
                largest = std::max(largest, p.ellipse->semiMajor);
            }
        }
        if (sketch_.misclosure) {
            const SketchMisclosures& m = sketch_.misclosure->values;
            if (m.absolute > 0.0 && std::isfinite(m.absolute)) {
                factor_ = std::max(
                    1.0, RoundLengthBelow(std::max(kArrowShare * extent / m.absolute, 1.0)));
            }
        }
        if (named_) {
            ellipseFactor_ = sketch::EllipseFactor(largest, extent);
        }
        if (factor_) {
            const SketchModel::Point& at = sketch_.points[sketch_.misclosure->at];
            box.Take(at.x + *factor_ * sketch_.misclosure->values.fx,
                     at.y + *factor_ * sketch_.misclosure->values.fy);
        }
        frame_.emplace(box);
    }

    // The direction from the start's orientation point to the first station
    // and from the last station to the end's orientation point, dashed.
    void Orientation() {
        static constexpr std::string_view kStyle =
            "fill=\"none\" stroke=\"#000\" stroke-width=\"1.2\" stroke-dasharray=\"9 5\"";
        if (!sketch_.oneTraverse) {
            svg_ << "<g class=\"orientation\" " << kStyle << ">\n";
        }
        // A direction that several traverses share (two traverses ending at
        // a junction oriented on one point) is drawn once: dashes laid over
        // each other out of step would look like a solid line.
        std::set<std::pair<std::size_t, std::size_t>> drawn;
        for (const std::vector<std::size_t>& r : sketch_.routes) {
            if (r.size() < 2) {
                continue;
            }
            for (auto [a, b] : {std::pair{r[0], r[1]}, std::pair{r[r.size() - 2], r.back()}}) {
                if (sketch_.oneTraverse) {
                    svg_ << "<path class=\"orientation\" d=\"M";
                    svg_.Point(At(a)) << "L";
                    svg_.Point(At(b)) << "\" " << kStyle << "/>\n";
                    continue;
                }
                const std::size_t from = std::min(a, b), to = std::max(a, b);
                if (drawn.insert({from, to}).second) {
                    svg_ << "<path d=\"M";
                    svg_.Point(At(from)) << "L";
                    svg_.Point(At(to)) << "\"/>\n";
                }
            }
        }
        if (!sketch_.oneTraverse) {
            svg_ << "</g>\n";
        }
    }

    // A route's stations, from its first to its last, and on the first
    // route the new points of a long traverse's track after its first one.
    void Stations(std::size_t route) {
        const std::vector<std::size_t>& r = sketch_.routes[route];
        for (std::size_t k = 1; k + 1 < r.size(); ++k) {
            svg_ << (k > 1 ? "L" : "");
            svg_.Point(At(r[k]));
            if (k == 1 && route == 0 && sketch_.track) {
                sketch_.track->forEach([this](double x, double y) {
                    svg_ << "L";
                    svg_.Point(frame_->ToScreen(x, y));
                    svg_.Flush();
                });
            }
        }
    }

    // Each traverse's stations: one path.
    void Legs() {
        static constexpr std::string_view kStyle = "fill=\"none\" stroke=\"";
        const std::string_view dots = named_ ? "" : " marker-mid=\"url(#dot)\"";
        if (sketch_.oneTraverse) {
            for (std::size_t t = 0; t < sketch_.routes.size(); ++t) {
                svg_ << "<path class=\"legs\" d=\"M";
                Stations(t);
                svg_ << "\" " << kStyle << kLegColour
                     << "\" stroke-width=\"1.6\" stroke-linejoin=\"round\"" << dots << "/>\n";
            }
            return;
        }
        svg_ << "<g class=\"legs\" " << kStyle << kLegColour
             << "\" stroke-width=\"1.6\" stroke-linejoin=\"round\">\n";
        for (std::size_t t = 0; t < sketch_.routes.size(); ++t) {
            svg_ << "<path data-sheet=\"";
            svg_.Escaped(t < sketch_.sheets.size() ? DisplayName(sketch_.sheets[t]) : "")
                << "\" d=\"M";
            Stations(t);
            svg_ << "\"" << dots << "/>\n";
            svg_.Flush();
        }
        svg_ << "</g>\n";
    }

    // From the given position of the closing control point to where the
    // traverse arrived before the adjustment, enlarged by the factor.
    void MisclosureArrow() {
        if (!factor_) {
            return;
        }
        const SketchMisclosures& m = sketch_.misclosure->values;
        const SketchModel::Point& at = sketch_.points[sketch_.misclosure->at];
        const Screen from = frame_->ToScreen(at.x, at.y);
        const Screen to = frame_->ToScreen(at.x + *factor_ * m.fx, at.y + *factor_ * m.fy);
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

    void Ellipses() {
        if (!ellipseFactor_) {
            return;
        }
        const double pixels = *ellipseFactor_ * frame_->Scale();
        sketch::EllipsesOpen(svg_, *ellipseFactor_);
        for (std::size_t i = 0; i < sketch_.points.size(); ++i) {
            if (sketch_.points[i].ellipse) {
                sketch::Ellipse(svg_, At(i), *sketch_.points[i].ellipse, pixels);
            }
        }
        svg_ << "</g>\n";
    }

    // The detail points under the traverse's lines and symbols, which stay
    // readable over thousands of them: a dot each, and while they are few
    // their names, small, above and to the right of the dot.
    void DetailPoints() {
        if (sketch_.detail.empty()) {
            return;
        }
        svg_ << "<g class=\"detail\" fill=\"" << kDetailColour << "\">\n";
        for (const SketchPoint& p : sketch_.detail) {
            const Screen at = frame_->ToScreen(p.x, p.y);
            svg_ << "<circle cx=\"";
            svg_.Number(at.x) << "\" cy=\"";
            svg_.Number(at.y) << "\" r=\"2\"/>\n";
            svg_.Flush();
        }
        svg_ << "</g>\n";
        if (!detailNamed_) {
            return;
        }
        svg_ << "<g class=\"detail-names\" font-size=\"10\" fill=\"" << kDetailColour
             << "\" paint-order=\"stroke\" stroke=\"#fff\" stroke-width=\"2\">\n";
        for (const SketchPoint& p : sketch_.detail) {
            const Screen at = frame_->ToScreen(p.x, p.y);
            svg_ << "<text x=\"";
            svg_.Number(at.x + 3.0) << "\" y=\"";
            svg_.Number(at.y - 3.0) << "\">";
            svg_.Escaped(DisplayName(p.name)) << "</text>\n";
            svg_.Flush();
        }
        svg_ << "</g>\n";
    }

    void Point(std::size_t i) {
        const Kind kind = sketch_.points[i].kind;
        const Screen p = At(i);
        if (kind == Kind::New) {
            svg_ << "<circle class=\"new\" data-name=\"";
            svg_.Escaped(names_[i]) << "\" cx=\"";
            svg_.Number(p.x) << "\" cy=\"";
            svg_.Number(p.y) << "\" r=\"4\" fill=\"#fff\" stroke=\"" << kLegColour
                             << "\" stroke-width=\"1.6\"/>\n";
            return;
        }
        const bool control = kind == Kind::Control;
        svg_ << (control ? "<use class=\"control\"" : "<use class=\"junction\"") << " data-name=\"";
        svg_.Escaped(names_[i]) << "\" xlink:href=\"#" << (control ? "control" : "junction")
                                << "\" x=\"";
        svg_.Number(p.x) << "\" y=\"";
        svg_.Number(p.y) << "\"/>\n";
    }

    void Points() {
        // New points first, so that a junction's square and a control
        // point's triangle stand over the lines and circles near them.
        for (const Kind kind : {Kind::New, Kind::Junction, Kind::Control}) {
            if (kind == Kind::New && !named_) {
                continue;
            }
            for (std::size_t i = 0; i < sketch_.points.size(); ++i) {
                if (sketch_.points[i].kind == kind) {
                    Point(i);
                    svg_.Flush();
                }
            }
        }
    }

    // The page positions of the points each named point is joined to; on a
    // long traverse's first route its first station leads to the track's
    // first unnamed new point, and the last one to the next station.
    std::vector<std::vector<Screen>> Neighbours() const {
        std::vector<std::vector<Screen>> neighbours(sketch_.points.size());
        const auto join = [&](std::size_t a, Screen to) {
            if (Named(a)) {
                neighbours[a].push_back(to);
            }
        };
        for (std::size_t t = 0; t < sketch_.routes.size(); ++t) {
            const std::vector<std::size_t>& r = sketch_.routes[t];
            for (std::size_t k = 0; k + 1 < r.size(); ++k) {
                if (k == 1 && t == 0 && !named_ && sketch_.track && sketch_.track->count > 0) {
                    const NewPointTrack& track = *sketch_.track;
                    join(r[1], frame_->ToScreen(track.first.x, track.first.y));
                    join(r[2], frame_->ToScreen(track.last.x, track.last.y));
                    continue;
                }
                join(r[k], At(r[k + 1]));
                join(r[k + 1], At(r[k]));
            }
        }
        return neighbours;
    }

    // Whether the labels of two points on one spot may be one: a traverse
    // names each of its new points apart.
    bool ShareLabel(std::size_t a, std::size_t b) const {
        return !sketch_.oneTraverse ||
               (sketch_.points[a].kind != Kind::New && sketch_.points[b].kind != Kind::New);
    }

    // One label for the points of `group`, drawn on one spot: "A, B".
    void Name(const std::vector<std::size_t>& group, Screen at,
              const std::vector<std::vector<Screen>>& neighbours) {
        std::vector<double> angles;
        std::vector<std::string_view> names;
        bool bold = false;
        for (std::size_t point : group) {
            for (Screen other : neighbours[point]) {
                sketch::AddDirection(angles, at, other);
            }
            if (arrowDirection_ && point == sketch_.misclosure->at) {
                angles.push_back(std::atan2(arrowDirection_->y, arrowDirection_->x));
            }
            names.push_back(names_[point]);
            bold = bold || sketch_.points[point].kind != Kind::New;
        }
        sketch::Name(svg_, at, sketch::NameDirection(std::move(angles)), bold, names);
        svg_.Flush();
    }

    void Names() {
        const std::vector<std::vector<Screen>> neighbours = Neighbours();
        svg_ << "<g class=\"names\" paint-order=\"stroke\" stroke=\"#fff\" stroke-width=\"3\" "
                "stroke-linejoin=\"round\">\n";
        // Points that fall on one spot of the page share one label, so that
        // no name hides another. Only named points are compared: a large
        // sketch names its control points and junctions, not its thousands
        // of new points.
        std::vector<std::size_t> named;
        std::vector<Screen> screen;
        for (std::size_t i = 0; i < sketch_.points.size(); ++i) {
            if (Named(i)) {
                named.push_back(i);
                screen.push_back(At(i));
            }
        }
        std::vector<bool> labelled(named.size(), false);
        for (std::size_t a = 0; a < named.size(); ++a) {
            if (labelled[a]) {
                continue;
            }
            const Screen at = screen[a];
            std::vector<std::size_t> group{named[a]};
            for (std::size_t b = a + 1; b < named.size(); ++b) {
                if (!labelled[b] && ShareLabel(named[a], named[b]) &&
                    std::hypot(at.x - screen[b].x, at.y - screen[b].y) <= kSameSpot) {
                    group.push_back(named[b]);
                    labelled[b] = true;
                }
            }
            Name(group, at, neighbours);
        }
        svg_ << "</g>\n";
    }

    // The symbols, one row each.
    void LegendSymbols(double x, double top) {
        sketch::LegendControl(svg_, x, top);
        const std::string_view traverses = sketch_.oneTraverse ? "хода" : "ходов";
        sketch::LegendNewPoint(svg_, x, top + 24.0,
                               named_ ? std::string("новая точка хода")
                                      : "новые точки " + std::string(traverses) +
                                            " (без имён: их больше " +
                                            std::to_string(kNamedPointLimit) + ")");
        double row = top + 48.0;
        if (!sketch_.oneTraverse) {
            sketch::LegendJunction(svg_, x, row);
            row += 24.0;
        }
        sketch::LegendOrientation(svg_, x, row);
        if (sketch_.misclosure) {
            const bool pass = AbsoluteWithinTolerance(sketch_.misclosure->values);
            svg_ << "<path d=\"M";
            svg_.Number(x) << " ";
            svg_.Number(top + 68.0) << "h22\" stroke=\"" << (pass ? kPassColour : kFailColour)
                                    << "\" stroke-width=\"2\" marker-end=\"url(#"
                                    << (pass ? "head-pass" : "head-fail") << ")\"/>\n<text x=\"";
            svg_.Number(x + 28.0) << "\" y=\"";
            svg_.Number(top + 72.0)
                << "\">линейная невязка f"
                << (factor_ ? " в масштабе ×" + FormatFixed(*factor_, 0) : "") << "</text>\n";
        }
        if (ellipseFactor_) {
            sketch::LegendEllipse(svg_, x, top + 96.0, *ellipseFactor_);
        }
        if (!sketch_.detail.empty()) {
            const double y = top + (ellipseFactor_ ? 120.0 : 96.0);
            svg_ << "<circle cx=\"";
            svg_.Number(x + 10.0) << "\" cy=\"";
            svg_.Number(y - 4.0) << "\" r=\"2\" fill=\"" << kDetailColour << "\"/>\n<text x=\"";
            svg_.Number(x + 28.0) << "\" y=\"";
            const std::string text =
                "съёмочные точки (пикеты): " + std::to_string(sketch_.detail.size()) +
                (detailNamed_ ? std::string()
                              : ", без имён: их больше " + std::to_string(kNamedPointLimit));
            svg_.Number(y) << "\">" << text << "</text>\n";
        }
    }

    void LegendLine(double y, bool pass, std::string_view text) {
        svg_ << "<text class=\"" << (pass ? "pass" : "fail") << "\" x=\"";
        svg_.Number(kLegendColumn) << "\" y=\"";
        svg_.Number(y) << "\" fill=\"" << (pass ? kPassColour : kFailColour) << "\">" << text
                       << (pass ? " — в допуске" : " — НЕ В ДОПУСКЕ") << "</text>\n";
    }

    // The misclosures and their tolerances.
    void LegendMisclosures(double top) {
        const SketchMisclosures& m = sketch_.misclosure->values;
        svg_ << "<text x=\"";
        svg_.Number(kLegendColumn) << "\" y=\"";
        svg_.Number(top) << "\" font-weight=\"bold\">Невязки и допуски</text>\n";
        LegendLine(top + 24.0, AnglesWithinTolerance(m),
                   "угловая fβ = " + FormatFixed(3600.0 * m.angular, 1) + "″, допуск " +
                       FormatFixed(3600.0 * m.angularTolerance, 1) + "″");
        LegendLine(top + 48.0, AbsoluteWithinTolerance(m),
                   "f(абс) = " + FormatFixed(m.truncatedAbsolute, 3) + " м, допуск " +
                       FormatFixed(m.absoluteTolerance, 3) + " м");
        const std::string relative = m.truncatedAbsolute > 0.0
                                         ? "1:" + FormatFixed(m.perimeter / m.truncatedAbsolute, 0)
                                         : "менее 1 мм";
        LegendLine(top + 72.0, RelativeWithinTolerance(m),
                   "f(отн) = " + relative + ", допуск 1:" + FormatFixed(m.relativeTolerance, 0));
        svg_ << "<text x=\"";
        svg_.Number(kLegendColumn) << "\" y=\"";
        svg_.Number(top + 96.0) << "\" fill=\"#444\">fx = " << FormatFixed(m.fx, 3)
                                << " м, fy = " << FormatFixed(m.fy, 3) << " м</text>\n";
    }

    void Legend() {
        const double top = kPlotBottom + 26.0;
        svg_ << "<g class=\"legend\">\n";
        LegendSymbols(kPlotLeft + 10.0, top);
        if (sketch_.misclosure) {
            LegendMisclosures(top);
        }
        for (std::size_t k = 0; k < sketch_.notes.size(); ++k) {
            svg_ << "<text x=\"";
            svg_.Number(kLegendColumn) << "\" y=\"";
            svg_.Number(top + 24.0 * static_cast<double>(k)) << "\">";
            svg_.Escaped(sketch_.notes[k]) << "</text>\n";
        }
        svg_ << "</g>\n";
    }

    const SketchModel& sketch_;
    Svg svg_;
    std::vector<std::string> names_;  // valid UTF-8; of the named points only
    bool named_ = true;
    bool detailNamed_ = true;
    std::optional<double> factor_;
    std::optional<double> ellipseFactor_;
    std::optional<Frame> frame_;
    std::optional<Screen> arrowDirection_;
};

}  // namespace

std::string SketchModelSvg(const SketchModel& sketch) {
    return SketchDrawing(sketch, Svg()).Draw();
}

void WriteSketchModel(TextFile& file, const SketchModel& sketch) {
    SketchDrawing(sketch, Svg([&file](std::string_view text) { file.WriteText(text); })).Draw();
}

}  // namespace vemra
