#include "system/SystemSketch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "numbers/NumberFormat.h"
#include "sketch/SketchPage.h"
#include "sketch/SketchSvg.h"
#include "system/SystemReading.h"
#include "text/DisplayName.h"
#include "textio/TextFile.h"

namespace vemra::tsys {
namespace {

using sketch::Screen;
using sketch::Svg;
using Kind = SystemSketch::Kind;

class SystemDrawing {
  public:
    SystemDrawing(const SystemSketch& sketch, Svg svg) : sketch_(sketch), svg_(std::move(svg)) {
        std::size_t newPoints = 0;
        for (const SystemSketch::Point& p : sketch_.points) {
            newPoints += p.kind == Kind::New ? 1 : 0;
            names_.push_back(DisplayName(p.name));
        }
        named_ = newPoints <= kNamedPointLimit;
    }

    std::string Draw() {
        MakeFrame();
        sketch::Header(svg_, "Схема системы теодолитных ходов", true);
        sketch::Heading(svg_, sketch_.title, sketch_.note);
        sketch::PlotBorder(svg_);
        Orientation();
        Legs();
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

    void MakeFrame() {
        const auto& points = sketch_.points;
        sketch::Box box;
        if (!points.empty()) {
            box = {points[0].x, points[0].x, points[0].y, points[0].y};
        }
        double largest = 0.0;
        for (const SystemSketch::Point& p : points) {
            box.Take(p.x, p.y);
            if (p.ellipse) {
                largest = std::max(largest, p.ellipse->semiMajor);
            }
        }
        if (named_) {
            ellipseFactor_ = sketch::EllipseFactor(largest, box.Extent());
        }
        frame_.emplace(box);
    }

    void Orientation() {
        svg_ << "<g class=\"orientation\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.2\" "
                "stroke-dasharray=\"9 5\">\n";
        // A direction that several traverses share (two traverses ending at
        // a junction oriented on one point) is drawn once: dashes laid over
        // each other out of step would look like a solid line.
        std::set<std::pair<std::size_t, std::size_t>> drawn;
        for (const std::vector<std::size_t>& r : sketch_.routes) {
            if (r.size() < 2) {
                continue;
            }
            for (auto [a, b] : {std::pair{r[0], r[1]}, std::pair{r[r.size() - 2], r.back()}}) {
                const std::size_t from = std::min(a, b), to = std::max(a, b);
                if (!drawn.insert({from, to}).second) {
                    continue;
                }
                svg_ << "<path d=\"M";
                svg_.Point(At(from)) << "L";
                svg_.Point(At(to)) << "\"/>\n";
            }
        }
        svg_ << "</g>\n";
    }

    // Each traverse's stations, from its first end to its last: one path.
    void Legs() {
        svg_ << "<g class=\"legs\" fill=\"none\" stroke=\"" << sketch::kLegColour
             << "\" stroke-width=\"1.6\" stroke-linejoin=\"round\">\n";
        for (std::size_t t = 0; t < sketch_.routes.size(); ++t) {
            const std::vector<std::size_t>& r = sketch_.routes[t];
            svg_ << "<path data-sheet=\"";
            svg_.Escaped(t < sketch_.sheets.size() ? DisplayName(sketch_.sheets[t]) : "")
                << "\" d=\"M";
            for (std::size_t k = 1; k + 1 < r.size(); ++k) {
                svg_ << (k > 1 ? "L" : "");
                svg_.Point(At(r[k]));
            }
            svg_ << "\"" << (named_ ? "" : " marker-mid=\"url(#dot)\"") << "/>\n";
            svg_.Flush();
        }
        svg_ << "</g>\n";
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

    void Points() {
        // New points first, so that a junction's square and a control
        // point's triangle stand over the lines and circles near them.
        for (const Kind kind : {Kind::New, Kind::Junction, Kind::Control}) {
            if (kind == Kind::New && !named_) {
                continue;
            }
            for (std::size_t i = 0; i < sketch_.points.size(); ++i) {
                if (sketch_.points[i].kind != kind) {
                    continue;
                }
                const Screen p = At(i);
                if (kind == Kind::New) {
                    svg_ << "<circle class=\"new\" data-name=\"";
                    svg_.Escaped(names_[i]) << "\" cx=\"";
                    svg_.Number(p.x) << "\" cy=\"";
                    svg_.Number(p.y) << "\" r=\"4\" fill=\"#fff\" stroke=\"" << sketch::kLegColour
                                     << "\" stroke-width=\"1.6\"/>\n";
                } else {
                    const bool control = kind == Kind::Control;
                    svg_ << (control ? "<use class=\"control\"" : "<use class=\"junction\"")
                         << " data-name=\"";
                    svg_.Escaped(names_[i])
                        << "\" xlink:href=\"#" << (control ? "control" : "junction") << "\" x=\"";
                    svg_.Number(p.x) << "\" y=\"";
                    svg_.Number(p.y) << "\"/>\n";
                }
                svg_.Flush();
            }
        }
    }

    void Names() {
        const std::size_t n = sketch_.points.size();
        std::vector<std::vector<std::size_t>> neighbours(n);
        for (const std::vector<std::size_t>& r : sketch_.routes) {
            for (std::size_t k = 0; k + 1 < r.size(); ++k) {
                if (Named(r[k])) {
                    neighbours[r[k]].push_back(r[k + 1]);
                }
                if (Named(r[k + 1])) {
                    neighbours[r[k + 1]].push_back(r[k]);
                }
            }
        }
        svg_ << "<g class=\"names\" paint-order=\"stroke\" stroke=\"#fff\" stroke-width=\"3\" "
                "stroke-linejoin=\"round\">\n";
        // Points that fall on one spot of the page share one label, so that
        // no name hides another. Only named points are compared: a large
        // system names its control points and junctions, not its thousands
        // of new points.
        std::vector<std::size_t> named;
        for (std::size_t i = 0; i < n; ++i) {
            if (Named(i)) {
                named.push_back(i);
            }
        }
        std::vector<Screen> screen;
        screen.reserve(named.size());
        for (const std::size_t i : named) {
            screen.push_back(At(i));
        }
        std::vector<bool> labelled(named.size(), false);
        for (std::size_t a = 0; a < named.size(); ++a) {
            if (labelled[a]) {
                continue;
            }
            const std::size_t i = named[a];
            const Screen at = screen[a];
            std::vector<std::size_t> group{i};
            for (std::size_t b = a + 1; b < named.size(); ++b) {
                if (!labelled[b] &&
                    std::hypot(at.x - screen[b].x, at.y - screen[b].y) <= sketch::kSameSpot) {
                    group.push_back(named[b]);
                    labelled[b] = true;
                }
            }
            std::vector<double> angles;
            std::vector<std::string_view> names;
            bool bold = false;
            for (std::size_t point : group) {
                for (std::size_t other : neighbours[point]) {
                    sketch::AddDirection(angles, at, At(other));
                }
                names.push_back(names_[point]);
                bold = bold || sketch_.points[point].kind != Kind::New;
            }
            sketch::Name(svg_, at, sketch::NameDirection(std::move(angles)), bold, names);
            svg_.Flush();
        }
        svg_ << "</g>\n";
    }

    void Legend() {
        const double top = sketch::kPlotBottom + 26.0;
        const double x = sketch::kPlotLeft + 10.0;
        svg_ << "<g class=\"legend\">\n";
        sketch::LegendControl(svg_, x, top);
        sketch::LegendNewPoint(svg_, x, top + 24.0,
                               named_ ? "новая точка хода"
                                      : "новые точки ходов (без имён: их больше " +
                                            std::to_string(kNamedPointLimit) + ")");
        sketch::LegendJunction(svg_, x, top + 48.0);
        sketch::LegendOrientation(svg_, x, top + 72.0);
        if (ellipseFactor_) {
            sketch::LegendEllipse(svg_, x, top + 96.0, *ellipseFactor_);
        }
        const double column = 520.0;
        for (std::size_t k = 0; k < sketch_.notes.size(); ++k) {
            svg_ << "<text x=\"";
            svg_.Number(column) << "\" y=\"";
            svg_.Number(top + 24.0 * static_cast<double>(k)) << "\">";
            svg_.Escaped(sketch_.notes[k]) << "</text>\n";
        }
        svg_ << "</g>\n";
    }

    const SystemSketch& sketch_;
    Svg svg_;
    std::vector<std::string> names_;  // valid UTF-8
    bool named_ = true;
    std::optional<double> ellipseFactor_;
    std::optional<sketch::Frame> frame_;
};

// The points of the system, control points first, then the new ones at
// `newPoints` (in TraverseSystem::newPoints order), and the traverses'
// routes through them.
SystemSketch SketchOf(const TraverseSystem& system, const std::vector<GridPoint>& newPoints) {
    SystemSketch sketch;
    std::map<std::string, std::size_t, std::less<>> index;
    for (const ControlPoint& c : system.control) {
        index.emplace(c.name, sketch.points.size());
        sketch.points.push_back({c.name, c.x, c.y, Kind::Control, std::nullopt});
    }
    for (std::size_t i = 0; i < system.newPoints.size() && i < newPoints.size(); ++i) {
        const std::string& name = system.newPoints[i];
        index.emplace(name, sketch.points.size());
        sketch.points.push_back({name, newPoints[i].x, newPoints[i].y,
                                 IsJunction(system, name) ? Kind::Junction : Kind::New,
                                 std::nullopt});
    }
    for (const SystemTraverse& t : system.traverses) {
        std::vector<std::size_t> route;
        for (const std::string& name : t.names) {
            const auto found = index.find(name);
            if (found != index.end()) {
                route.push_back(found->second);
            }
        }
        sketch.routes.push_back(std::move(route));
        sketch.sheets.push_back(t.sheet);
    }
    sketch.note = "Ходов: " + std::to_string(system.traverses.size()) +
                  ", узловых точек: " + std::to_string(system.junctions.size()) +
                  ", новых точек: " + std::to_string(system.newPoints.size()) +
                  ". X — на север (вверх), Y — на восток (вправо).";
    return sketch;
}

}  // namespace

std::string SystemSketchSvg(const SystemSketch& sketch) {
    return SystemDrawing(sketch, Svg()).Draw();
}

void WriteSystemSketch(TextFile& file, const SystemSketch& sketch) {
    SystemDrawing(sketch, Svg([&file](std::string_view text) { file.WriteText(text); })).Draw();
}

SystemSketch JunctionSketch(const TraverseSystem& system, const JunctionSolution& solution) {
    SystemSketch sketch = SketchOf(system, solution.newPoints);
    sketch.title = "Схема системы теодолитных ходов — способ узловых точек";
    sketch.notes = {"Приближений по узловым точкам: " + std::to_string(solution.sweeps),
                    "Невязки и допуски каждого хода — в ведомости Thlst_sys.txt"};
    return sketch;
}

SystemSketch RigorousSketch(const TraverseSystem& system, const adjust::AdjustmentResult& result) {
    SystemSketch sketch = SketchOf(system, result.points);
    std::size_t free = 0;
    for (SystemSketch::Point& p : sketch.points) {
        if (p.kind != Kind::Control && free < result.accuracy.size()) {
            const adjust::PointAccuracy& a = result.accuracy[free++];
            p.ellipse = SketchEllipse{a.semiMajor, a.semiMinor, a.majorBearing};
        }
    }
    sketch.title = "Схема системы теодолитных ходов — строгое уравнивание (МНК)";
    sketch.notes = {
        "СКО единицы веса μ = " + FormatFixed(result.test.sigma0, 3) +
            (result.test.passes ? ", тест хи-квадрат пройден" : ", тест хи-квадрат НЕ ПРОЙДЕН"),
        "Поправки и точность — в ведомости Thlst_sys_mnk.txt"};
    return sketch;
}

}  // namespace vemra::tsys
