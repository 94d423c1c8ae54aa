#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "numbers/NumberFormat.h"

namespace vemra {

// The pieces of the program's ASCII DXF (AC1021, UTF-8, CR LF) that every
// drawing of points shares: the text of its groups, the fixed content around
// the entities (HEADER to BLOCKS, OBJECTS) with the drawing's own layers, and
// the point and label entities. "Vemra.dxf" (PointsDxf.h) and the detail
// survey's drawing are written through them.

// The text of the file: each group as its code right-aligned in three places
// on one line and its value on the next, lines ended by CR LF.
class DxfText {
  public:
    void Pair(int code, std::string_view value) {
        char buffer[8];
        const char* end = std::to_chars(buffer, buffer + sizeof buffer, code).ptr;
        const auto length = static_cast<std::size_t>(end - buffer);
        if (length < 3) {
            text_.append(3 - length, ' ');
        }
        text_.append(buffer, length);
        text_ += "\r\n";
        text_ += value;
        text_ += "\r\n";
    }
    void Real(int code, double value, int decimals = 3) {
        Pair(code, FormatFixed(value, decimals));
    }
    // A handle in upper-case hexadecimal.
    void Handle(int code, unsigned handle) {
        char buffer[16];
        char* end = std::to_chars(buffer, buffer + sizeof buffer, handle, 16).ptr;
        for (char* digit = buffer; digit != end; ++digit) {
            if (*digit >= 'a') {
                *digit = static_cast<char>(*digit - 'a' + 'A');
            }
        }
        Pair(code, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }

    // The lines every object starts with: its type, handle, owner and first
    // subclass. A TABLE gives its name before its handle, a DIMSTYLE its
    // handle under 105 instead of 5.
    void Head(std::string_view type, unsigned handle, unsigned owner, std::string_view subclass,
              std::string_view tableName = {}) {
        Pair(0, type);
        if (!tableName.empty()) {
            Pair(2, tableName);
        }
        Handle(type == "DIMSTYLE" ? 105 : 5, handle);
        Handle(330, owner);
        Pair(100, subclass);
    }

    std::string& Text() { return text_; }

  private:
    std::string text_;
};

// The extent of a drawing's points, DXF x (east) and y (north), metres.
struct DxfExtent {
    double minEast = 0.0, minNorth = 0.0, maxEast = 0.0, maxNorth = 0.0;
    void Include(double east, double north) {
        minEast = std::min(minEast, east), maxEast = std::max(maxEast, east);
        minNorth = std::min(minNorth, north), maxNorth = std::max(maxNorth, north);
    }
    double Size() const { return std::max({maxEast - minEast, maxNorth - minNorth, 1.0}); }
};

// The height of the labels, and of a point's symbol, for the extent.
double DxfTextHeight(const DxfExtent& extent);

// A layer of the drawing beside layer "0": its name (valid in DXF), its
// colour (AutoCAD's index as text) and its handle.
struct DxfLayer {
    std::string_view name;
    std::string_view colour;
    unsigned handle = 0;
};

// The first handle after the fixed objects: the handles of a drawing's own
// layers and entities are taken from here on.
inline constexpr unsigned kDxfFirstFreeHandle = 0x21;

// The file around the entities: made, it writes everything before them
// (`entityHandles`: how many handles the layers and entities take from
// kDxfFirstFreeHandle on, so that $HANDSEED is known at once); End() writes
// everything after them.
class DxfDrawing {
  public:
    DxfDrawing(DxfText& dxf, const DxfExtent& extent, std::span<const DxfLayer> layers,
               unsigned entityHandles);
    void End(const DxfExtent& extent);

  private:
    DxfText& dxf_;
};

// A POINT in model space, at the height z.
void DxfPoint(DxfText& dxf, unsigned handle, std::string_view layer, double east, double north,
              double z);
// A TEXT in the Standard style with its insertion point and height.
void DxfLabel(DxfText& dxf, unsigned handle, std::string_view layer, double east, double north,
              double z, double height, std::string_view text);

}  // namespace vemra
