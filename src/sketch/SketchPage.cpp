#include "sketch/SketchPage.h"

#include <cmath>
#include <numbers>

#include "numbers/NumberFormat.h"
#include "sketch/SketchSvg.h"

namespace vemra::sketch {

Frame::Frame(const Box& box) {
    const double width = kPlotRight - kPlotLeft - 2.0 * kNameRoom;
    const double height = kPlotBottom - kPlotTop - 2.0 * kNameRoom;
    const double extentY = std::max(box.maxY - box.minY, 1e-3);
    const double extentX = std::max(box.maxX - box.minX, 1e-3);
    scale_ = std::min(width / extentY, height / extentX);
    // Centred in the plot area.
    left_ = (kPlotLeft + kPlotRight) / 2.0 - scale_ * (box.minY + box.maxY) / 2.0;
    top_ = (kPlotTop + kPlotBottom) / 2.0 + scale_ * (box.minX + box.maxX) / 2.0;
}

Svg& Svg::Escaped(std::string_view text) {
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

void Header(Svg& svg, std::string_view title, bool junction) {
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
           "width=\"297mm\" height=\"210mm\" viewBox=\"0 0 ";
    svg.Number(kPageWidth) << " ";
    svg.Number(kPageHeight) << "\" font-family=\"" << kFonts << "\" font-size=\"13\">\n";
    svg << "<title>";
    svg.Escaped(title) << "</title>\n";
    svg << "<defs>\n"
           "<path id=\"control\" d=\"M0 -9L7.8 4.5H-7.8Z\" fill=\"#fff\" stroke=\"#000\" "
           "stroke-width=\"1.6\"/>\n";
    if (junction) {
        // A square in the legs' colour: a junction is a new point that
        // several traverses reach, told from the others by its shape.
        svg << "<rect id=\"junction\" x=\"-5.5\" y=\"-5.5\" width=\"11\" height=\"11\" fill=\""
            << kLegColour << "\" stroke=\"#fff\" stroke-width=\"1\"/>\n";
    }
    svg << "<marker id=\"dot\" viewBox=\"-2 -2 4 4\" markerWidth=\"4\" markerHeight=\"4\" "
           "markerUnits=\"userSpaceOnUse\"><circle r=\"2\" fill=\""
        << kLegColour << "\"/></marker>\n";
    // Arrow heads, one per colour of arrow.
    for (auto [id, colour] :
         {std::pair{"head", std::string_view("#000")}, std::pair{"head-pass", kPassColour},
          std::pair{"head-fail", kFailColour}}) {
        svg << "<marker id=\"" << id
            << "\" viewBox=\"0 -4 10 8\" refX=\"9\" markerWidth=\"10\" markerHeight=\"8\" "
               "markerUnits=\"userSpaceOnUse\" orient=\"auto\"><path d=\"M0 -4L10 0L0 4Z\" "
               "fill=\""
            << colour << "\"/></marker>\n";
    }
    svg << "</defs>\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
}

void Heading(Svg& svg, std::string_view title, std::string_view note) {
    svg << "<text class=\"title\" x=\"";
    svg.Number(kPlotLeft) << "\" y=\"34\" font-size=\"20\" font-weight=\"bold\">";
    svg.Escaped(title) << "</text>\n";
    svg << "<text x=\"";
    svg.Number(kPlotLeft) << "\" y=\"56\" fill=\"#444\">";
    svg.Escaped(note) << "</text>\n";
}

void PlotBorder(Svg& svg) {
    svg << "<rect x=\"";
    svg.Number(kPlotLeft) << "\" y=\"";
    svg.Number(kPlotTop) << "\" width=\"";
    svg.Number(kPlotRight - kPlotLeft) << "\" height=\"";
    svg.Number(kPlotBottom - kPlotTop) << "\" fill=\"none\" stroke=\"#bbb\"/>\n";
}

std::optional<double> EllipseFactor(double largestSemiMajor, double extent) {
    if (!(largestSemiMajor > 0.0) || !std::isfinite(largestSemiMajor)) {
        return std::nullopt;
    }
    return std::max(1.0,
                    RoundLengthBelow(std::max(kEllipseShare * extent / largestSemiMajor, 1.0)));
}

void EllipsesOpen(Svg& svg, double factor) {
    svg << "<g class=\"ellipses\" data-factor=\"" << FormatFixed(factor, 0)
        << "\" fill=\"#f9a825\" fill-opacity=\"0.25\" stroke=\"#e65100\" "
           "stroke-width=\"1.2\">\n";
}

void Ellipse(Svg& svg, Screen c, const SketchEllipse& e, double pixels) {
    svg << "<ellipse cx=\"";
    svg.Number(c.x) << "\" cy=\"";
    svg.Number(c.y) << "\" rx=\"";
    svg.Number(e.semiMajor * pixels) << "\" ry=\"";
    svg.Number(e.semiMinor * pixels) << "\" transform=\"rotate(";
    svg.Number(e.majorBearing - 90.0) << " ";
    svg.Point(c) << ")\"/>\n";
}

void AddDirection(std::vector<double>& angles, Screen at, Screen to) {
    if (std::hypot(to.x - at.x, to.y - at.y) > kSameSpot) {
        angles.push_back(std::atan2(to.y - at.y, to.x - at.x));
    }
}

Screen NameDirection(std::vector<double> angles) {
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

void Name(Svg& svg, Screen at, Screen u, bool bold, const std::vector<std::string_view>& names) {
    const double distance = bold ? 13.0 : 9.0;
    const double fontSize = bold ? 14.0 : 13.0;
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
    svg << "<text x=\"";
    svg.Number(x) << "\" y=\"";
    svg.Number(y) << "\" text-anchor=\"" << anchor << "\"";
    if (bold) {
        svg << " font-size=\"14\" font-weight=\"bold\"";
    }
    svg << ">";
    for (std::size_t i = 0; i < names.size(); ++i) {
        svg << (i > 0 ? ", " : "");
        svg.Escaped(names[i]);
    }
    svg << "</text>\n";
}

void NorthArrow(Svg& svg) {
    const double x = kPlotRight - 30.0, top = kPlotTop + 30.0;
    svg << "<g class=\"north\">\n<path d=\"M";
    svg.Number(x) << " ";
    svg.Number(top + 60.0) << "V";
    svg.Number(top) << "\" stroke=\"#000\" stroke-width=\"2\" marker-end=\"url(#head)\"/>\n";
    svg << "<text x=\"";
    svg.Number(x) << "\" y=\"";
    svg.Number(top - 6.0) << "\" text-anchor=\"middle\" font-size=\"16\" "
                             "font-weight=\"bold\">С</text>\n</g>\n";
}

namespace {

// A round length without needless decimals: "500", "0.2".
std::string LengthText(double metres) {
    const int decimals = static_cast<int>(std::max(0.0, -std::floor(std::log10(metres) + 1e-9)));
    return FormatFixed(metres, decimals);
}

void LegendText(Svg& svg, double x, double y, std::string_view text) {
    svg << "<text x=\"";
    svg.Number(x + 28.0) << "\" y=\"";
    svg.Number(y) << "\">" << text << "</text>\n";
}

}  // namespace

void ScaleBar(Svg& svg, double scale) {
    const double metres = RoundLengthBelow(200.0 / scale);
    const double length = metres * scale;
    const double x = kPlotLeft + 10.0, y = kPlotBottom - 22.0;
    svg << "<g class=\"scale\" data-metres=\"" << FormatFixed(metres, 3) << "\">\n";
    svg << "<rect x=\"";
    svg.Number(x) << "\" y=\"";
    svg.Number(y) << "\" width=\"";
    svg.Number(length / 2.0) << "\" height=\"6\" fill=\"#000\" stroke=\"#000\"/>\n";
    svg << "<rect x=\"";
    svg.Number(x + length / 2.0) << "\" y=\"";
    svg.Number(y) << "\" width=\"";
    svg.Number(length / 2.0) << "\" height=\"6\" fill=\"#fff\" stroke=\"#000\"/>\n";
    svg << "<text x=\"";
    svg.Number(x) << "\" y=\"";
    svg.Number(y - 5.0) << "\" text-anchor=\"middle\">0</text>\n";
    svg << "<text x=\"";
    svg.Number(x + length) << "\" y=\"";
    svg.Number(y - 5.0) << "\" text-anchor=\"middle\">" << LengthText(metres)
                        << " м</text>\n</g>\n";
}

void LegendControl(Svg& svg, double x, double y) {
    svg << "<use xlink:href=\"#control\" x=\"";
    svg.Number(x + 10.0) << "\" y=\"";
    svg.Number(y - 4.0) << "\"/>\n";
    LegendText(svg, x, y, "исходный пункт");
}

void LegendNewPoint(Svg& svg, double x, double y, std::string_view text) {
    svg << "<circle cx=\"";
    svg.Number(x + 10.0) << "\" cy=\"";
    svg.Number(y - 4.0) << "\" r=\"4\" fill=\"#fff\" stroke=\"" << kLegColour
                        << "\" stroke-width=\"1.6\"/>\n";
    LegendText(svg, x, y, text);
}

void LegendJunction(Svg& svg, double x, double y) {
    svg << "<use xlink:href=\"#junction\" x=\"";
    svg.Number(x + 10.0) << "\" y=\"";
    svg.Number(y - 4.0) << "\"/>\n";
    LegendText(svg, x, y, "узловая точка");
}

void LegendOrientation(Svg& svg, double x, double y) {
    svg << "<path d=\"M";
    svg.Number(x) << " ";
    svg.Number(y - 4.0) << "h22\" stroke=\"#000\" stroke-width=\"1.2\" "
                           "stroke-dasharray=\"9 5\"/>\n";
    LegendText(svg, x, y, "направление ориентирования");
}

void LegendEllipse(Svg& svg, double x, double y, double factor) {
    svg << "<ellipse cx=\"";
    svg.Number(x + 11.0) << "\" cy=\"";
    svg.Number(y - 4.0) << "\" rx=\"11\" ry=\"5\" fill=\"#f9a825\" "
                           "fill-opacity=\"0.25\" stroke=\"#e65100\" "
                           "stroke-width=\"1.2\"/>\n";
    LegendText(svg, x, y, "эллипс ошибок (СКО, МНК) в масштабе ×" + FormatFixed(factor, 0));
}

}  // namespace vemra::sketch
