#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sketch/TraverseSketch.h"

namespace vemra {

void AppendPageNumber(std::string& out, double value);

// The page of a sketch and the pieces every sketch draws the same way: the
// traverse's "Vemra.svg" and "Vemra_mnk.svg", and the system's
// "Vemra_sys.svg" and "Vemra_sys_mnk.svg".
namespace sketch {

// A4 landscape at 96 pixels per inch, so that it prints at its size.
inline constexpr double kPageWidth = 1123.0;
inline constexpr double kPageHeight = 794.0;
// The area of the traverses themselves (the legend stands below it), and
// the room kept inside it for the names.
inline constexpr double kPlotLeft = 40.0;
inline constexpr double kPlotTop = 74.0;
inline constexpr double kPlotRight = 1083.0;
inline constexpr double kPlotBottom = 640.0;
inline constexpr double kNameRoom = 70.0;
// Points closer than this on the page (pixels) are on one spot for the names.
inline constexpr double kSameSpot = 8.0;
// The largest error ellipse is drawn about this part of the extent.
inline constexpr double kEllipseShare = 0.05;

inline constexpr std::string_view kFonts = "'DejaVu Sans', 'Liberation Sans', Arial, sans-serif";
inline constexpr std::string_view kPassColour = "#1b7f2a";
inline constexpr std::string_view kFailColour = "#c62828";
inline constexpr std::string_view kLegColour = "#1f3a93";

struct Screen {
    double x = 0.0;
    double y = 0.0;
};

// The box around the points drawn, grid metres.
struct Box {
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    void Take(double x, double y) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // The larger side.
    double Extent() const { return std::max(maxX - minX, maxY - minY); }
};

// Surveying coordinates to the page: Y to the right, X up, one scale, the
// box centred in the plot area with kNameRoom kept on every side.
class Frame {
  public:
    explicit Frame(const Box& box);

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
    // growing one string with the length of the drawing.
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
    Svg& Escaped(std::string_view text);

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

// The XML declaration, the <svg> element, its <title>, the symbols (the
// control point's triangle "#control", with `junction` the junction's
// square "#junction", the dot of an unnamed new point "#dot", the arrow
// heads "#head", "#head-pass", "#head-fail") and the white page.
void Header(Svg& svg, std::string_view title, bool junction = false);

// The frame around the plot area.
void PlotBorder(Svg& svg);

// The heading above the plot: the title line and, in grey, one line more.
void Heading(Svg& svg, std::string_view title, std::string_view note);

// A round factor that makes the largest semi-major axis about
// kEllipseShare of the extent; never below 1; none without an ellipse.
std::optional<double> EllipseFactor(double largestSemiMajor, double extent);

// <g class="ellipses" data-factor=...> with the ellipses' style; then one
// Ellipse per point, then "</g>\n".
void EllipsesOpen(Svg& svg, double factor);
// The standard error ellipse centred on `centre`: the major axis at its
// direction angle, clockwise from north (up) on the page.
void Ellipse(Svg& svg, Screen centre, const SketchEllipse& ellipse, double pixelsPerMetre);

// The direction of a line from `at` towards `to`, for NameDirection; lines
// shorter than the symbols are left out.
void AddDirection(std::vector<double>& angles, Screen at, Screen to);
// The direction, on the page, of the widest gap between the lines that meet
// at a point (`angles`, radians on the page): there its name crosses none
// of them. Up and to the right when no line meets it.
Screen NameDirection(std::vector<double> angles);
// The label of the points `names` drawn at `at`, in the direction `u`;
// control points (`bold`) larger and further out: "A, B".
void Name(Svg& svg, Screen at, Screen u, bool bold, const std::vector<std::string_view>& names);

// The north arrow in the plot's upper right corner.
void NorthArrow(Svg& svg);
// The scale bar of a round length of about 200 pixels, in the plot's lower
// left corner.
void ScaleBar(Svg& svg, double pixelsPerMetre);

// The legend's rows: a symbol, its text beside it, `y` the text's baseline.
void LegendControl(Svg& svg, double x, double y);
void LegendNewPoint(Svg& svg, double x, double y, std::string_view text);
void LegendJunction(Svg& svg, double x, double y);
void LegendOrientation(Svg& svg, double x, double y);
void LegendEllipse(Svg& svg, double x, double y, double factor);

}  // namespace sketch
}  // namespace vemra
