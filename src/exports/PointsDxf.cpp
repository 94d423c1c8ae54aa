#include "exports/PointsDxf.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

#include "numbers/NumberFormat.h"
#include "textio/SafeRewrite.h"

namespace vemra {
namespace {

// Group codes and values, one per line, and the handles of the objects.
class Dxf {
  public:
    void Pair(int code, std::string_view value) {
        char buffer[16];
        const int length = std::snprintf(buffer, sizeof buffer, "%3d\r\n", code);
        text_.append(buffer, static_cast<std::size_t>(length));
        text_ += value;
        text_ += "\r\n";
    }
    void Pair(int code, int value) { Pair(code, std::to_string(value)); }
    void Real(int code, double value, int decimals = 3) {
        Pair(code, FormatFixed(value, decimals));
    }
    void Handle(int code, unsigned handle) { Pair(code, HandleText(handle)); }

    // A new handle, upper-case hexadecimal in the file.
    unsigned NewHandle() { return nextHandle_++; }
    unsigned NextHandle() const { return nextHandle_; }
    static std::string HandleText(unsigned handle) {
        char buffer[16];
        const int length = std::snprintf(buffer, sizeof buffer, "%X", handle);
        return std::string(buffer, static_cast<std::size_t>(length));
    }

    std::string& Text() { return text_; }

  private:
    std::string text_;
    unsigned nextHandle_ = 1;
};

struct Extent {
    double minE = 0.0, minN = 0.0, maxE = 0.0, maxN = 0.0;
    double Size() const { return std::max({maxE - minE, maxN - minN, 1.0}); }
};

Extent ExtentOf(std::span<const ComputedPoint> points) {
    Extent e;
    if (points.empty()) {
        return e;
    }
    e.minE = e.maxE = points[0].y;
    e.minN = e.maxN = points[0].x;
    for (const ComputedPoint& p : points) {
        e.minE = std::min(e.minE, p.y), e.maxE = std::max(e.maxE, p.y);
        e.minN = std::min(e.minN, p.x), e.maxN = std::max(e.maxN, p.x);
    }
    return e;
}

// The handles fixed by the structure of every file.
struct Handles {
    unsigned blockRecordTable, modelRecord, paperRecord;
    unsigned rootDictionary, groupDictionary, layoutDictionary, modelLayout, paperLayout;
};

class DxfWriter {
  public:
    explicit DxfWriter(const ComputedTraverse& traverse)
        : points_(traverse.points), legs_(traverse.legs), extent_(ExtentOf(traverse.points)) {
        text_ = extent_.Size() / 150.0;
        h_.blockRecordTable = dxf_.NewHandle();
        h_.modelRecord = dxf_.NewHandle();
        h_.paperRecord = dxf_.NewHandle();
        h_.rootDictionary = dxf_.NewHandle();
        h_.groupDictionary = dxf_.NewHandle();
        h_.layoutDictionary = dxf_.NewHandle();
        h_.modelLayout = dxf_.NewHandle();
        h_.paperLayout = dxf_.NewHandle();
        nextHandle_ = dxf_.NextHandle();
    }

    std::string Write() {
        // The header last, when the next free handle is known.
        std::string tables = TablesSection();
        std::string blocks = BlocksSection();
        std::string entities = EntitiesSection();
        std::string objects = ObjectsSection();
        std::string header = HeaderSection();
        std::string out;
        out.reserve(header.size() + tables.size() + blocks.size() + entities.size() +
                    objects.size() + 64);
        out += header;
        out += "  0\r\nSECTION\r\n  2\r\nCLASSES\r\n  0\r\nENDSEC\r\n";
        out += tables;
        out += blocks;
        out += entities;
        out += objects;
        out += "  0\r\nEOF\r\n";
        return out;
    }

  private:
    std::string Take() { return std::move(dxf_.Text()); }

    std::string HeaderSection() {
        Dxf d;
        d.Pair(0, "SECTION");
        d.Pair(2, "HEADER");
        d.Pair(9, "$ACADVER");
        d.Pair(1, "AC1021");
        d.Pair(9, "$DWGCODEPAGE");
        d.Pair(3, "ANSI_1251");
        d.Pair(9, "$INSBASE");
        d.Real(10, 0.0), d.Real(20, 0.0), d.Real(30, 0.0);
        d.Pair(9, "$EXTMIN");
        d.Real(10, extent_.minE), d.Real(20, extent_.minN), d.Real(30, 0.0);
        d.Pair(9, "$EXTMAX");
        d.Real(10, extent_.maxE), d.Real(20, extent_.maxN), d.Real(30, 0.0);
        d.Pair(9, "$INSUNITS");
        d.Pair(70, 6);  // metres
        d.Pair(9, "$MEASUREMENT");
        d.Pair(70, 1);  // metric
        d.Pair(9, "$PDMODE");
        d.Pair(70, 34);  // a point shows as a circle with a cross
        d.Pair(9, "$PDSIZE");
        d.Real(40, text_);
        d.Pair(9, "$HANDSEED");
        d.Pair(5, Dxf::HandleText(nextHandle_));
        d.Pair(0, "ENDSEC");
        return std::move(d.Text());
    }

    void TableHead(std::string_view name, unsigned handle, int count) {
        dxf_.Pair(0, "TABLE");
        dxf_.Pair(2, name);
        dxf_.Handle(5, handle);
        dxf_.Pair(330, "0");
        dxf_.Pair(100, "AcDbSymbolTable");
        dxf_.Pair(70, count);
    }
    void Record(std::string_view kind, unsigned table, std::string_view subclass) {
        dxf_.Pair(0, kind);
        dxf_.Handle(5, dxf_.NewHandle());
        dxf_.Handle(330, table);
        dxf_.Pair(100, "AcDbSymbolTableRecord");
        dxf_.Pair(100, subclass);
    }

    std::string TablesSection() {
        dxf_ = Dxf();
        SkipHandles();
        dxf_.Pair(0, "SECTION");
        dxf_.Pair(2, "TABLES");

        const unsigned vports = dxf_.NewHandle();
        TableHead("VPORT", vports, 1);
        Record("VPORT", vports, "AcDbViewportTableRecord");
        dxf_.Pair(2, "*Active");
        dxf_.Pair(70, 0);
        dxf_.Real(10, 0.0), dxf_.Real(20, 0.0), dxf_.Real(11, 1.0), dxf_.Real(21, 1.0);
        dxf_.Real(12, (extent_.minE + extent_.maxE) / 2.0);
        dxf_.Real(22, (extent_.minN + extent_.maxN) / 2.0);
        dxf_.Real(13, 0.0), dxf_.Real(23, 0.0), dxf_.Real(14, 1.0), dxf_.Real(24, 1.0);
        dxf_.Real(15, 1.0), dxf_.Real(25, 1.0);
        dxf_.Real(16, 0.0), dxf_.Real(26, 0.0), dxf_.Real(36, 1.0);
        dxf_.Real(17, 0.0), dxf_.Real(27, 0.0), dxf_.Real(37, 0.0);
        dxf_.Real(40, 1.2 * extent_.Size());
        dxf_.Real(41, 1.5);
        dxf_.Real(42, 50.0), dxf_.Real(43, 0.0), dxf_.Real(44, 0.0);
        dxf_.Real(50, 0.0), dxf_.Real(51, 0.0);
        dxf_.Pair(71, 0), dxf_.Pair(72, 100), dxf_.Pair(73, 1), dxf_.Pair(74, 3);
        dxf_.Pair(75, 0), dxf_.Pair(76, 0), dxf_.Pair(77, 0), dxf_.Pair(78, 0);
        dxf_.Pair(0, "ENDTAB");

        const unsigned linetypes = dxf_.NewHandle();
        TableHead("LTYPE", linetypes, 3);
        for (std::string_view name : {"ByBlock", "ByLayer", "Continuous"}) {
            Record("LTYPE", linetypes, "AcDbLinetypeTableRecord");
            dxf_.Pair(2, name);
            dxf_.Pair(70, 0);
            dxf_.Pair(3, name == "Continuous" ? "Solid line" : "");
            dxf_.Pair(72, 65);
            dxf_.Pair(73, 0);
            dxf_.Real(40, 0.0);
        }
        dxf_.Pair(0, "ENDTAB");

        struct Layer {
            std::string_view name;
            int colour;
        };
        const Layer layers[] = {{"0", 7},
                                {kDxfControlLayer, 1},
                                {kDxfNewLayer, 5},
                                {kDxfLegsLayer, 3},
                                {kDxfNamesLayer, 7}};
        const unsigned layerTable = dxf_.NewHandle();
        TableHead("LAYER", layerTable, static_cast<int>(std::size(layers)));
        for (const Layer& layer : layers) {
            Record("LAYER", layerTable, "AcDbLayerTableRecord");
            dxf_.Pair(2, layer.name);
            dxf_.Pair(70, 0);
            dxf_.Pair(62, layer.colour);
            dxf_.Pair(6, "Continuous");
            dxf_.Pair(370, -3);
        }
        dxf_.Pair(0, "ENDTAB");

        const unsigned styles = dxf_.NewHandle();
        TableHead("STYLE", styles, 1);
        Record("STYLE", styles, "AcDbTextStyleTableRecord");
        dxf_.Pair(2, "Standard");
        dxf_.Pair(70, 0);
        dxf_.Real(40, 0.0), dxf_.Real(41, 1.0), dxf_.Real(50, 0.0);
        dxf_.Pair(71, 0);
        dxf_.Real(42, 2.5);
        // A TrueType font with Cyrillic letters.
        dxf_.Pair(3, "arial.ttf");
        dxf_.Pair(4, "");
        dxf_.Pair(0, "ENDTAB");

        for (std::string_view empty : {"VIEW", "UCS"}) {
            TableHead(empty, dxf_.NewHandle(), 0);
            dxf_.Pair(0, "ENDTAB");
        }

        const unsigned appids = dxf_.NewHandle();
        TableHead("APPID", appids, 1);
        Record("APPID", appids, "AcDbRegAppTableRecord");
        dxf_.Pair(2, "ACAD");
        dxf_.Pair(70, 0);
        dxf_.Pair(0, "ENDTAB");

        const unsigned dimstyles = dxf_.NewHandle();
        TableHead("DIMSTYLE", dimstyles, 1);
        dxf_.Pair(100, "AcDbDimStyleTable");
        dxf_.Pair(0, "DIMSTYLE");
        dxf_.Handle(105, dxf_.NewHandle());
        dxf_.Handle(330, dimstyles);
        dxf_.Pair(100, "AcDbSymbolTableRecord");
        dxf_.Pair(100, "AcDbDimStyleTableRecord");
        dxf_.Pair(2, "Standard");
        dxf_.Pair(70, 0);
        dxf_.Pair(0, "ENDTAB");

        TableHead("BLOCK_RECORD", h_.blockRecordTable, 2);
        for (auto [record, name, layout] :
             {std::tuple{h_.modelRecord, "*Model_Space", h_.modelLayout},
              std::tuple{h_.paperRecord, "*Paper_Space", h_.paperLayout}}) {
            dxf_.Pair(0, "BLOCK_RECORD");
            dxf_.Handle(5, record);
            dxf_.Handle(330, h_.blockRecordTable);
            dxf_.Pair(100, "AcDbSymbolTableRecord");
            dxf_.Pair(100, "AcDbBlockTableRecord");
            dxf_.Pair(2, name);
            dxf_.Handle(340, layout);
            dxf_.Pair(70, 0);
            dxf_.Pair(280, 1);
            dxf_.Pair(281, 0);
        }
        dxf_.Pair(0, "ENDTAB");
        dxf_.Pair(0, "ENDSEC");
        nextHandle_ = dxf_.NextHandle();
        return Take();
    }

    std::string BlocksSection() {
        dxf_ = Dxf();
        SkipHandles();
        dxf_.Pair(0, "SECTION");
        dxf_.Pair(2, "BLOCKS");
        for (auto [record, name, paper] : {std::tuple{h_.modelRecord, "*Model_Space", false},
                                           std::tuple{h_.paperRecord, "*Paper_Space", true}}) {
            dxf_.Pair(0, "BLOCK");
            dxf_.Handle(5, dxf_.NewHandle());
            dxf_.Handle(330, record);
            dxf_.Pair(100, "AcDbEntity");
            if (paper) {
                dxf_.Pair(67, 1);
            }
            dxf_.Pair(8, "0");
            dxf_.Pair(100, "AcDbBlockBegin");
            dxf_.Pair(2, name);
            dxf_.Pair(70, 0);
            dxf_.Real(10, 0.0), dxf_.Real(20, 0.0), dxf_.Real(30, 0.0);
            dxf_.Pair(3, name);
            dxf_.Pair(1, "");
            dxf_.Pair(0, "ENDBLK");
            dxf_.Handle(5, dxf_.NewHandle());
            dxf_.Handle(330, record);
            dxf_.Pair(100, "AcDbEntity");
            if (paper) {
                dxf_.Pair(67, 1);
            }
            dxf_.Pair(8, "0");
            dxf_.Pair(100, "AcDbBlockEnd");
        }
        dxf_.Pair(0, "ENDSEC");
        nextHandle_ = dxf_.NextHandle();
        return Take();
    }

    void EntityHead(std::string_view kind, std::string_view layer) {
        dxf_.Pair(0, kind);
        dxf_.Handle(5, dxf_.NewHandle());
        dxf_.Handle(330, h_.modelRecord);
        dxf_.Pair(100, "AcDbEntity");
        dxf_.Pair(8, layer);
    }

    std::string EntitiesSection() {
        dxf_ = Dxf();
        SkipHandles();
        dxf_.Pair(0, "SECTION");
        dxf_.Pair(2, "ENTITIES");
        // The legs: control point 2, the new points, control point 3.
        std::vector<const ComputedPoint*> legs;
        for (std::size_t index : legs_) {
            legs.push_back(&points_[index]);
        }
        Legs(legs);
        for (const ComputedPoint& point : points_) {
            EntityHead("POINT", point.control ? kDxfControlLayer : kDxfNewLayer);
            dxf_.Pair(100, "AcDbPoint");
            dxf_.Real(10, point.y);
            dxf_.Real(20, point.x);
            dxf_.Real(30, point.h.value_or(0.0));
        }
        for (const ComputedPoint& point : points_) {
            EntityHead("TEXT", kDxfNamesLayer);
            dxf_.Pair(100, "AcDbText");
            dxf_.Real(10, point.y + text_);
            dxf_.Real(20, point.x + text_ / 2.0);
            dxf_.Real(30, point.h.value_or(0.0));
            dxf_.Real(40, text_, 4);
            dxf_.Pair(1, point.name);
            dxf_.Pair(7, "Standard");
            dxf_.Pair(100, "AcDbText");
        }
        dxf_.Pair(0, "ENDSEC");
        nextHandle_ = dxf_.NextHandle();
        return Take();
    }

    void Legs(const std::vector<const ComputedPoint*>& legs) {
        if (legs.size() < 2) {
            return;
        }
        EntityHead("LWPOLYLINE", kDxfLegsLayer);
        dxf_.Pair(100, "AcDbPolyline");
        dxf_.Pair(90, static_cast<int>(legs.size()));
        dxf_.Pair(70, 0);
        for (const ComputedPoint* point : legs) {
            dxf_.Real(10, point->y);
            dxf_.Real(20, point->x);
        }
    }

    std::string ObjectsSection() {
        dxf_ = Dxf();
        SkipHandles();
        dxf_.Pair(0, "SECTION");
        dxf_.Pair(2, "OBJECTS");
        dxf_.Pair(0, "DICTIONARY");
        dxf_.Handle(5, h_.rootDictionary);
        dxf_.Pair(330, "0");
        dxf_.Pair(100, "AcDbDictionary");
        dxf_.Pair(281, 1);
        dxf_.Pair(3, "ACAD_GROUP");
        dxf_.Handle(350, h_.groupDictionary);
        dxf_.Pair(3, "ACAD_LAYOUT");
        dxf_.Handle(350, h_.layoutDictionary);

        dxf_.Pair(0, "DICTIONARY");
        dxf_.Handle(5, h_.groupDictionary);
        dxf_.Handle(330, h_.rootDictionary);
        dxf_.Pair(100, "AcDbDictionary");
        dxf_.Pair(281, 1);

        dxf_.Pair(0, "DICTIONARY");
        dxf_.Handle(5, h_.layoutDictionary);
        dxf_.Handle(330, h_.rootDictionary);
        dxf_.Pair(100, "AcDbDictionary");
        dxf_.Pair(281, 1);
        dxf_.Pair(3, "Model");
        dxf_.Handle(350, h_.modelLayout);
        dxf_.Pair(3, "Layout1");
        dxf_.Handle(350, h_.paperLayout);

        Layout(h_.modelLayout, "Model", 0, h_.modelRecord);
        Layout(h_.paperLayout, "Layout1", 1, h_.paperRecord);
        dxf_.Pair(0, "ENDSEC");
        nextHandle_ = dxf_.NextHandle();
        return Take();
    }

    void Layout(unsigned handle, std::string_view name, int order, unsigned record) {
        dxf_.Pair(0, "LAYOUT");
        dxf_.Handle(5, handle);
        dxf_.Handle(330, h_.layoutDictionary);
        dxf_.Pair(100, "AcDbPlotSettings");
        dxf_.Pair(1, "");
        dxf_.Pair(4, "A4");
        dxf_.Pair(6, "");
        dxf_.Real(40, 7.5), dxf_.Real(41, 20.0), dxf_.Real(42, 7.5), dxf_.Real(43, 20.0);
        dxf_.Real(44, 210.0), dxf_.Real(45, 297.0);
        dxf_.Real(46, 0.0), dxf_.Real(47, 0.0), dxf_.Real(48, 0.0), dxf_.Real(49, 0.0);
        dxf_.Real(140, 0.0), dxf_.Real(141, 0.0), dxf_.Real(142, 1.0), dxf_.Real(143, 1.0);
        dxf_.Pair(70, 688);
        dxf_.Pair(72, 1);
        dxf_.Pair(73, 0);
        dxf_.Pair(74, 5);
        dxf_.Pair(7, "");
        dxf_.Pair(75, 16);
        dxf_.Real(147, 1.0), dxf_.Real(148, 0.0), dxf_.Real(149, 0.0);
        dxf_.Pair(100, "AcDbLayout");
        dxf_.Pair(1, name);
        dxf_.Pair(70, 1);
        dxf_.Pair(71, order);
        dxf_.Real(10, 0.0), dxf_.Real(20, 0.0);
        dxf_.Real(11, 420.0), dxf_.Real(21, 297.0);
        dxf_.Real(12, 0.0), dxf_.Real(22, 0.0), dxf_.Real(32, 0.0);
        dxf_.Real(14, extent_.minE), dxf_.Real(24, extent_.minN), dxf_.Real(34, 0.0);
        dxf_.Real(15, extent_.maxE), dxf_.Real(25, extent_.maxN), dxf_.Real(35, 0.0);
        dxf_.Real(146, 0.0);
        dxf_.Real(13, 0.0), dxf_.Real(23, 0.0), dxf_.Real(33, 0.0);
        dxf_.Real(16, 1.0), dxf_.Real(26, 0.0), dxf_.Real(36, 0.0);
        dxf_.Real(17, 0.0), dxf_.Real(27, 1.0), dxf_.Real(37, 0.0);
        dxf_.Pair(76, 0);
        dxf_.Handle(330, record);
    }

    // Each section takes its handles after those of the sections written
    // before it.
    void SkipHandles() {
        while (dxf_.NextHandle() < nextHandle_) {
            dxf_.NewHandle();
        }
    }

    std::span<const ComputedPoint> points_;
    std::span<const std::size_t> legs_;
    Extent extent_;
    double text_ = 1.0;  // height of the names, metres
    Handles h_{};
    Dxf dxf_;
    unsigned nextHandle_ = 1;
};

}  // namespace

std::string PointsDxf(const ComputedTraverse& traverse) {
    return DxfWriter(traverse).Write();
}

void WritePointsDxf(FileSystem& files, const ComputedTraverse& traverse) {
    const std::string dxf = PointsDxf(traverse);
    SafeRewrite rewrite(files, std::string(kPointsDxfFile), 1 << 16);
    rewrite.File().WriteText(dxf);
    rewrite.Commit();
}

}  // namespace vemra
