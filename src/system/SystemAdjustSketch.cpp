#include "system/SystemAdjustSketch.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "numbers/NumberFormat.h"
#include "sketch/SketchSvg.h"
#include "text/DisplayName.h"

namespace vemra::tsys {
namespace {

// The page and the plot area of the traverse's sketch (A4 landscape at 96
// pixels per inch), and the room kept for the names.
constexpr double kPageWidth = 1123.0;
constexpr double kPageHeight = 794.0;
constexpr double kPlotLeft = 40.0, kPlotTop = 74.0, kPlotRight = 1083.0, kPlotBottom = 680.0;
constexpr double kNameRoom = 50.0;
// The largest error ellipse is drawn about this part of the extent.
constexpr double kEllipseShare = 0.05;
constexpr std::string_view kLegColour = "#1f3a93";

class Page {
  public:
    Page(double minX, double maxX, double minY, double maxY) {
        const double width = kPlotRight - kPlotLeft - 2.0 * kNameRoom;
        const double height = kPlotBottom - kPlotTop - 2.0 * kNameRoom;
        scale_ =
            std::min(width / std::max(maxY - minY, 1e-3), height / std::max(maxX - minX, 1e-3));
        left_ = (kPlotLeft + kPlotRight) / 2.0 - scale_ * (minY + maxY) / 2.0;
        top_ = (kPlotTop + kPlotBottom) / 2.0 + scale_ * (minX + maxX) / 2.0;
    }
    // "x y" of a grid point on the page.
    void Point(std::string& out, GridPoint p) const {
        AppendPageNumber(out, left_ + scale_ * p.y);
        out += ' ';
        AppendPageNumber(out, top_ - scale_ * p.x);
    }
    void Attributes(std::string& out, std::string_view x, std::string_view y, GridPoint p) const {
        out += ' ';
        out += x;
        out += "=\"";
        AppendPageNumber(out, left_ + scale_ * p.y);
        out += "\" ";
        out += y;
        out += "=\"";
        AppendPageNumber(out, top_ - scale_ * p.x);
        out += '"';
    }
    double Scale() const { return scale_; }

  private:
    double scale_ = 1.0, left_ = 0.0, top_ = 0.0;
};

void Escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
}

// A traverse's points in the sheet's order, orientation points included.
std::vector<int> RouteOf(const SystemNetwork& network, std::size_t t, std::size_t stations) {
    const auto& angles = network.network.angles;
    const std::size_t first = network.traverses[t].firstAngle;
    std::vector<int> route{angles[first].back};
    for (std::size_t k = 0; k < stations; ++k) {
        route.push_back(angles[first + k].station);
    }
    route.push_back(angles[first + stations - 1].forward);
    return route;
}

}  // namespace

std::string SystemAdjustSketchSvg(const TraverseSystem& system, const SystemNetwork& network,
                                  const adjust::AdjustmentResult& result) {
    const std::vector<adjust::NetworkPoint>& points = network.network.points;
    // Where each point is drawn: a free point at its adjusted place.
    std::vector<GridPoint> at;
    std::vector<int> freeIndex(points.size(), -1);
    for (std::size_t i = 0, u = 0; i < points.size(); ++i) {
        if (!points[i].fixed) {
            freeIndex[i] = static_cast<int>(u);
            at.push_back(result.points[u++]);
        } else {
            at.push_back(points[i].position);
        }
    }
    double minX = at.front().x, maxX = minX, minY = at.front().y, maxY = minY;
    for (const GridPoint& p : at) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const Page page(minX, maxX, minY, maxY);
    const bool named = result.points.size() <= kNamedPointLimit;
    std::vector<bool> junction(points.size(), false);
    for (const std::string& name : system.junctions) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            junction[i] = junction[i] || (!points[i].fixed && points[i].name == name);
        }
    }

    std::string out;
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"297mm\" "
        "height=\"210mm\" viewBox=\"0 0 ";
    AppendPageNumber(out, kPageWidth);
    out += ' ';
    AppendPageNumber(out, kPageHeight);
    out +=
        "\" font-family=\"'DejaVu Sans', 'Liberation Sans', Arial, sans-serif\" "
        "font-size=\"12\">\n<title>Схема системы теодолитных ходов</title>\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n"
        "<text x=\"40\" y=\"40\" font-size=\"18\" font-weight=\"bold\">Схема системы "
        "теодолитных ходов (строгое уравнивание, МНК)</text>\n";

    // The traverses: orientation directions dashed, legs one line each.
    out +=
        "<g class=\"orientation\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.2\" "
        "stroke-dasharray=\"9 5\">\n";
    std::vector<std::vector<int>> routes;
    for (std::size_t t = 0; t < system.traverses.size(); ++t) {
        routes.push_back(RouteOf(network, t, system.traverses[t].angles.size()));
        const std::vector<int>& r = routes.back();
        for (auto [from, to] : {std::pair{r[0], r[1]}, std::pair{r[r.size() - 2], r.back()}}) {
            out += "<path d=\"M";
            page.Point(out, at[static_cast<std::size_t>(from)]);
            out += "L";
            page.Point(out, at[static_cast<std::size_t>(to)]);
            out += "\"/>\n";
        }
    }
    out += "</g>\n<g class=\"legs\" fill=\"none\" stroke=\"";
    out += kLegColour;
    out += "\" stroke-width=\"1.6\" stroke-linejoin=\"round\">\n";
    for (std::size_t t = 0; t < routes.size(); ++t) {
        const std::vector<int>& r = routes[t];
        out += "<path data-sheet=\"";
        Escaped(out, DisplayName(system.traverses[t].sheet));
        out += "\" d=\"M";
        for (std::size_t k = 1; k + 1 < r.size(); ++k) {
            out += k > 1 ? "L" : "";
            page.Point(out, at[static_cast<std::size_t>(r[k])]);
        }
        out += "\"/>\n";
    }
    out += "</g>\n";

    // The ellipses, enlarged by a round factor.
    double largest = 0.0;
    for (const adjust::PointAccuracy& a : result.accuracy) {
        largest = std::max(largest, a.semiMajor);
    }
    const double extent = std::max(maxX - minX, maxY - minY);
    double factor = 0.0;
    if (named && largest > 0.0 && std::isfinite(largest)) {
        factor = std::max(1.0, RoundLengthBelow(std::max(kEllipseShare * extent / largest, 1.0)));
        out += "<g class=\"ellipses\" data-factor=\"" + FormatFixed(factor, 0) +
               "\" fill=\"#f9a825\" fill-opacity=\"0.25\" stroke=\"#e65100\" "
               "stroke-width=\"1.2\">\n";
        const double pixels = factor * page.Scale();
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (freeIndex[i] < 0) {
                continue;
            }
            const adjust::PointAccuracy& a =
                result.accuracy[static_cast<std::size_t>(freeIndex[i])];
            out += "<ellipse";
            page.Attributes(out, "cx", "cy", at[i]);
            out += " rx=\"";
            AppendPageNumber(out, a.semiMajor * pixels);
            out += "\" ry=\"";
            AppendPageNumber(out, a.semiMinor * pixels);
            out += "\" transform=\"rotate(";
            AppendPageNumber(out, a.majorBearing - 90.0);
            out += ' ';
            page.Point(out, at[i]);
            out += ")\"/>\n";
        }
        out += "</g>\n";
    }

    // The points, then their names.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string name = DisplayName(points[i].name);
        if (points[i].fixed) {
            out += "<path class=\"control\" data-name=\"";
            Escaped(out, name);
            out += "\" d=\"M";
            page.Point(out, at[i]);
            out += "m0 -8l7 12h-14z\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.6\"/>\n";
        } else {
            out += junction[i] ? "<circle class=\"junction\" data-name=\""
                               : "<circle class=\"new\" data-name=\"";
            Escaped(out, name);
            out += '"';
            page.Attributes(out, "cx", "cy", at[i]);
            out += junction[i] ? " r=\"6\"" : " r=\"3.5\"";
            out += " fill=\"#fff\" stroke=\"";
            out += kLegColour;
            out += "\" stroke-width=\"1.6\"/>\n";
        }
    }
    out += "<g class=\"names\" paint-order=\"stroke\" stroke=\"#fff\" stroke-width=\"3\">\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!named && !points[i].fixed && !junction[i]) {
            continue;
        }
        out += "<text";
        page.Attributes(out, "x", "y", at[i]);
        out += " dx=\"7\" dy=\"-7\"";
        out += points[i].fixed || junction[i] ? " font-weight=\"bold\">" : ">";
        Escaped(out, DisplayName(points[i].name));
        out += "</text>\n";
    }
    out += "</g>\n";

    // The legend: the scale, the factor, the variance factor.
    const double metres = RoundLengthBelow(200.0 / page.Scale());
    out += "<g class=\"legend\">\n<text x=\"40\" y=\"720\">Ходов " +
           std::to_string(system.traverses.size()) + ", узловых точек " +
           std::to_string(system.junctions.size()) + ", новых точек " +
           std::to_string(result.points.size()) +
           "; СКО единицы веса mu = " + FormatFixed(result.test.sigma0, 3) +
           (result.test.passes ? " (тест хи-квадрат пройден)" : " (тест хи-квадрат НЕ ПРОЙДЕН)") +
           "</text>\n";
    if (factor > 0.0) {
        out += "<text x=\"40\" y=\"742\">эллипсы ошибок (СКО, МНК) в масштабе ×" +
               FormatFixed(factor, 0) + "</text>\n";
    }
    out += "<g class=\"scale\" data-metres=\"" + FormatFixed(metres, 3) +
           "\">\n<rect x=\"40\" y=\"760\" width=\"";
    AppendPageNumber(out, metres * page.Scale());
    out += "\" height=\"6\" fill=\"#000\"/>\n<text x=\"40\" y=\"755\">0 — " +
           FormatFixed(metres, metres < 1.0 ? 3 : 0) + " м</text>\n</g>\n</g>\n</svg>\n";
    return out;
}

}  // namespace vemra::tsys
