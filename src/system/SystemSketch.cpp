#include "system/SystemSketch.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "sketch/SketchSvg.h"
#include "system/SystemReading.h"
#include "textio/SafeRewrite.h"
#include "textio/WorkingFiles.h"

namespace vemra::tsys {
namespace {

constexpr double kPageWidth = 1123.0;  // A4 landscape at 96 px an inch
constexpr double kPageHeight = 794.0;
constexpr double kMargin = 60.0;

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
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
            default:
                out += c;
        }
    }
    return out;
}

// Grid to page: north up, one scale for both axes, centred.
class PageFrame {
  public:
    explicit PageFrame(const std::map<std::string, GridPoint>& points) {
        double minX = std::numeric_limits<double>::max(), maxX = -minX;
        double minY = minX, maxY = -minX;
        for (const auto& [name, p] : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const double spanX = std::max(maxX - minX, 1.0);
        const double spanY = std::max(maxY - minY, 1.0);
        scale_ = std::min((kPageWidth - 2 * kMargin) / spanY, (kPageHeight - 2 * kMargin) / spanX);
        centreX_ = (minX + maxX) / 2.0;
        centreY_ = (minY + maxY) / 2.0;
    }
    double Left(const GridPoint& p) const { return kPageWidth / 2 + (p.y - centreY_) * scale_; }
    double Top(const GridPoint& p) const { return kPageHeight / 2 - (p.x - centreX_) * scale_; }
    double Scale() const { return scale_; }

  private:
    double scale_ = 1.0;
    double centreX_ = 0.0, centreY_ = 0.0;
};

void AppendAttribute(std::string& out, std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendPageNumber(out, value);
    out += '"';
}

}  // namespace

std::string SystemSketchSvg(const TraverseSystem& system, const JunctionSolution& solution) {
    std::map<std::string, GridPoint> points;
    for (const ControlPoint& c : system.control) {
        points[c.name] = {c.x, c.y};
    }
    for (std::size_t i = 0; i < system.newPoints.size(); ++i) {
        points[system.newPoints[i]] = solution.newPoints[i];
    }
    const PageFrame frame(points);
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"297mm\" "
        "height=\"210mm\" viewBox=\"0 0 1123 794\">\n";
    out += "<title>Система ходов Thsys.txt</title>\n";
    out += "<rect width=\"1123\" height=\"794\" fill=\"white\"/>\n";
    // The traverses: a line through the stations of each; the orientations
    // dashed.
    for (const SystemTraverse& t : system.traverses) {
        out +=
            "<polyline class=\"traverse\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\" "
            "points=\"";
        for (std::size_t s = 1; s + 1 < t.names.size(); ++s) {
            const GridPoint& p = points.at(t.names[s]);
            AppendPageNumber(out, frame.Left(p));
            out += ',';
            AppendPageNumber(out, frame.Top(p));
            out += s + 2 < t.names.size() ? " " : "";
        }
        out += "\"/>\n";
        for (const auto& [from, to] : {std::pair{t.names[0], t.names[1]},
                                       std::pair{t.names[t.names.size() - 2], t.names.back()}}) {
            out += "<line class=\"orientation\" stroke=\"gray\" stroke-dasharray=\"6,4\"";
            AppendAttribute(out, "x1", frame.Left(points.at(from)));
            AppendAttribute(out, "y1", frame.Top(points.at(from)));
            AppendAttribute(out, "x2", frame.Left(points.at(to)));
            AppendAttribute(out, "y2", frame.Top(points.at(to)));
            out += "/>\n";
        }
    }
    // The points, each once: control triangles, junction squares, new circles.
    std::set<std::string> drawn;
    for (const auto& [name, p] : points) {
        const double left = frame.Left(p);
        const double top = frame.Top(p);
        if (ControlOf(system, name) != nullptr) {
            out += "<path class=\"control\" fill=\"none\" stroke=\"black\" d=\"M";
            AppendPageNumber(out, left);
            out += ',';
            AppendPageNumber(out, top - 7);
            out += " l6,11 h-12 z\"/>\n";
        } else if (IsJunction(system, name)) {
            out += "<rect class=\"junction\" fill=\"black\"";
            AppendAttribute(out, "x", left - 5);
            AppendAttribute(out, "y", top - 5);
            out += " width=\"10\" height=\"10\"/>\n";
        } else {
            out += "<circle class=\"new\" fill=\"white\" stroke=\"black\" r=\"3\"";
            AppendAttribute(out, "cx", left);
            AppendAttribute(out, "cy", top);
            out += "/>\n";
        }
        out += "<text font-family=\"sans-serif\" font-size=\"12\"";
        AppendAttribute(out, "x", left + 8);
        AppendAttribute(out, "y", top - 8);
        out += ">" + Escaped(name) + "</text>\n";
        drawn.insert(name);
    }
    // The scale bar: a round length of about a fifth of the page.
    const double metres = RoundLengthBelow(kPageWidth / 5.0 / frame.Scale());
    out += "<g class=\"scale\"><line stroke=\"black\" stroke-width=\"2\" x1=\"40\" y1=\"770\"";
    AppendAttribute(out, "x2", 40 + metres * frame.Scale());
    out += " y2=\"770\"/><text font-family=\"sans-serif\" font-size=\"12\" x=\"40\" y=\"760\">";
    AppendPageNumber(out, metres);
    out += " м</text></g>\n";
    // The north arrow: X, grid north, up the page.
    out +=
        "<g class=\"north\"><path fill=\"black\" d=\"M1083,30 l8,24 h-16 z\"/>"
        "<line stroke=\"black\" x1=\"1083\" y1=\"54\" x2=\"1083\" y2=\"80\"/>"
        "<text font-family=\"sans-serif\" font-size=\"14\" x=\"1078\" y=\"24\">X</text></g>\n";
    out += "</svg>\n";
    return out;
}

void WriteSystemSketch(FileSystem& files, const TraverseSystem& system,
                       const JunctionSolution& solution) {
    SafeRewrite rewrite(files, std::string(kSystemSketchFile));
    rewrite.File().WriteText(SystemSketchSvg(system, solution));
    rewrite.Commit();
}

}  // namespace vemra::tsys
