#include "exports/PointsDxf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

#include "exports/DxfDrawing.h"
#include "numbers/NumberFormat.h"
#include "textio/SafeRewrite.h"

namespace vemra {
namespace {

// The handles of the objects every drawing holds, in the order the file
// numbers them; the entities of the points take theirs after these.
enum FixedHandle : unsigned {
    kNoOwner = 0,  // the owner of the tables and of the root dictionary
    kBlockRecordTable,
    kModelSpaceRecord,
    kPaperSpaceRecord,
    kRootDictionary,
    kGroupDictionary,
    kLayoutDictionary,
    kModelLayout,
    kPaperLayout,
    kViewportTable,
    kActiveViewport,
    kLinetypeTable,
    kByBlockLinetype,
    kByLayerLinetype,
    kContinuousLinetype,
    kLayerTable,
    kLayer0,
    kControlLayer,
    kNewLayer,
    kLegsLayer,
    kNamesLayer,
    kStyleTable,
    kStandardStyle,
    kViewTable,
    kUcsTable,
    kAppIdTable,
    kAcadAppId,
    kDimStyleTable,
    kStandardDimStyle,
    kModelSpaceBlock,
    kModelSpaceBlockEnd,
    kPaperSpaceBlock,
    kPaperSpaceBlockEnd,
    kFirstEntityHandle,
};
static_assert(kFirstEntityHandle == kDxfFirstFreeHandle);

// The values of the fixed content that come from the points, in metres.
enum class Measure : unsigned char {
    MinEast,  // the extent of the points
    MinNorth,
    MaxEast,
    MaxNorth,
    CentreEast,  // the centre of the view
    CentreNorth,
    ViewHeight,  // the height of the view: the extent and a margin
    PointSize,   // of a point's symbol, as high as the names
    Count,
};
using Measures = std::array<double, static_cast<std::size_t>(Measure::Count)>;

// One group of the file: its code and its value, a text as the file holds
// it, the handle of a fixed object, or a measure written to the millimetre.
struct Group {
    enum class Kind : unsigned char { Text, Handle, Measure };
    constexpr Group(int groupCode, std::string_view value)
        : code(groupCode), kind(Kind::Text), text(value) {}
    constexpr Group(int groupCode, FixedHandle handle)
        : code(groupCode), kind(Kind::Handle), number(handle) {}
    constexpr Group(int groupCode, Measure measure)
        : code(groupCode), kind(Kind::Measure), number(static_cast<unsigned>(measure)) {}

    int code;
    Kind kind;
    std::string_view text;
    unsigned number = 0;
};

// An object whose content does not depend on the points: the lines every
// object starts with, then its own groups.
struct FixedObject {
    std::string_view type;
    FixedHandle handle;
    FixedHandle owner;
    std::string_view subclass;
    std::span<const Group> groups;
};

// A record of a symbol table: of the table's type and owned by it; its
// groups from its own subclass on.
struct TableRecord {
    FixedHandle handle;
    std::span<const Group> groups;
};

// A symbol table: its records, counted in its head; `groups` follow the
// count (only the DIMSTYLE table has a subclass of its own).
struct SymbolTable {
    std::string_view name;
    FixedHandle handle;
    std::span<const TableRecord> records;
    std::span<const Group> groups = {};
};

// --- The fixed content, group by group ---------------------------------------

// clang-format off
constexpr Group kHeaderSection[] = {
    {0, "SECTION"}, {2, "HEADER"},
    {9, "$ACADVER"}, {1, "AC1021"},
    {9, "$DWGCODEPAGE"}, {3, "ANSI_1251"},
    {9, "$INSBASE"}, {10, "0.000"}, {20, "0.000"}, {30, "0.000"},
    {9, "$EXTMIN"}, {10, Measure::MinEast}, {20, Measure::MinNorth}, {30, "0.000"},
    {9, "$EXTMAX"}, {10, Measure::MaxEast}, {20, Measure::MaxNorth}, {30, "0.000"},
    {9, "$INSUNITS"}, {70, "6"},     // metres
    {9, "$MEASUREMENT"}, {70, "1"},  // metric
    {9, "$PDMODE"}, {70, "34"},      // a point shows as a circle with a cross
    {9, "$PDSIZE"}, {40, Measure::PointSize},
    // $HANDSEED, the first free handle, ends the section.
};
// clang-format on

constexpr Group kClassesSection[] = {{0, "SECTION"}, {2, "CLASSES"}, {0, "ENDSEC"}};

// The view that opens the drawing: all of it, centred.
// clang-format off
constexpr Group kActiveViewportRecord[] = {
    {100, "AcDbViewportTableRecord"}, {2, "*Active"}, {70, "0"},
    {10, "0.000"}, {20, "0.000"}, {11, "1.000"}, {21, "1.000"},  // the whole window
    {12, Measure::CentreEast}, {22, Measure::CentreNorth},       // the view's centre
    {13, "0.000"}, {23, "0.000"}, {14, "1.000"}, {24, "1.000"},  // snap base and spacing
    {15, "1.000"}, {25, "1.000"},                                // grid spacing
    {16, "0.000"}, {26, "0.000"}, {36, "1.000"},                 // looking down
    {17, "0.000"}, {27, "0.000"}, {37, "0.000"},                 // view target
    {40, Measure::ViewHeight}, {41, "1.500"},                    // view height, aspect ratio
    {42, "50.000"}, {43, "0.000"}, {44, "0.000"},                // lens, clipping planes
    {50, "0.000"}, {51, "0.000"},                                // snap angle, view twist
    {71, "0"}, {72, "100"}, {73, "1"}, {74, "3"},                // view mode, zoom, UCS icon
    {75, "0"}, {76, "0"}, {77, "0"}, {78, "0"},                  // snap and grid off
};
// clang-format on

constexpr std::array<Group, 7> LinetypeRecord(std::string_view name, std::string_view description) {
    return {{{100, "AcDbLinetypeTableRecord"},
             {2, name},
             {70, "0"},
             {3, description},
             {72, "65"},
             {73, "0"},
             {40, "0.000"}}};
}
constexpr auto kByBlockRecord = LinetypeRecord("ByBlock", "");
constexpr auto kByLayerRecord = LinetypeRecord("ByLayer", "");
constexpr auto kContinuousRecord = LinetypeRecord("Continuous", "Solid line");

// A layer in its colour (AutoCAD's index: 1 red, 3 green, 5 blue, 7 black or
// white), of continuous lines of the default weight.
constexpr std::array<Group, 6> LayerRecord(std::string_view name, std::string_view colour) {
    return {{{100, "AcDbLayerTableRecord"},
             {2, name},
             {70, "0"},
             {62, colour},
             {6, "Continuous"},
             {370, "-3"}}};
}
constexpr auto kLayer0Record = LayerRecord("0", "7");
constexpr auto kControlLayerRecord = LayerRecord(kDxfControlLayer, "1");
constexpr auto kNewLayerRecord = LayerRecord(kDxfNewLayer, "5");
constexpr auto kLegsLayerRecord = LayerRecord(kDxfLegsLayer, "3");
constexpr auto kNamesLayerRecord = LayerRecord(kDxfNamesLayer, "7");

// The names' style: Arial, a TrueType font with Cyrillic letters.
constexpr Group kStandardStyleRecord[] = {{100, "AcDbTextStyleTableRecord"},
                                          {2, "Standard"},
                                          {70, "0"},
                                          {40, "0.000"},
                                          {41, "1.000"},
                                          {50, "0.000"},
                                          {71, "0"},
                                          {42, "2.500"},
                                          {3, "arial.ttf"},
                                          {4, ""}};

constexpr Group kAcadAppIdRecord[] = {{100, "AcDbRegAppTableRecord"}, {2, "ACAD"}, {70, "0"}};

constexpr Group kDimStyleTableGroups[] = {{100, "AcDbDimStyleTable"}};
constexpr Group kStandardDimStyleRecord[] = {
    {100, "AcDbDimStyleTableRecord"}, {2, "Standard"}, {70, "0"}};

constexpr Group kModelSpaceRecordGroups[] = {{100, "AcDbBlockTableRecord"},
                                             {2, "*Model_Space"},
                                             {340, kModelLayout},
                                             {70, "0"},
                                             {280, "1"},
                                             {281, "0"}};
constexpr Group kPaperSpaceRecordGroups[] = {{100, "AcDbBlockTableRecord"},
                                             {2, "*Paper_Space"},
                                             {340, kPaperLayout},
                                             {70, "0"},
                                             {280, "1"},
                                             {281, "0"}};

constexpr TableRecord kViewports[] = {{kActiveViewport, kActiveViewportRecord}};
constexpr TableRecord kLinetypes[] = {{kByBlockLinetype, kByBlockRecord},
                                      {kByLayerLinetype, kByLayerRecord},
                                      {kContinuousLinetype, kContinuousRecord}};
constexpr TableRecord kLayers[] = {{kLayer0, kLayer0Record},
                                   {kControlLayer, kControlLayerRecord},
                                   {kNewLayer, kNewLayerRecord},
                                   {kLegsLayer, kLegsLayerRecord},
                                   {kNamesLayer, kNamesLayerRecord}};
constexpr TableRecord kStyles[] = {{kStandardStyle, kStandardStyleRecord}};
constexpr TableRecord kAppIds[] = {{kAcadAppId, kAcadAppIdRecord}};
constexpr TableRecord kDimStyles[] = {{kStandardDimStyle, kStandardDimStyleRecord}};
constexpr TableRecord kBlockRecords[] = {{kModelSpaceRecord, kModelSpaceRecordGroups},
                                         {kPaperSpaceRecord, kPaperSpaceRecordGroups}};

// The TABLES section, table by table.
constexpr SymbolTable kSymbolTables[] = {
    {"VPORT", kViewportTable, kViewports},
    {"LTYPE", kLinetypeTable, kLinetypes},
    {"LAYER", kLayerTable, kLayers},
    {"STYLE", kStyleTable, kStyles},
    {"VIEW", kViewTable, {}},
    {"UCS", kUcsTable, {}},
    {"APPID", kAppIdTable, kAppIds},
    {"DIMSTYLE", kDimStyleTable, kDimStyles, kDimStyleTableGroups},
    {"BLOCK_RECORD", kBlockRecordTable, kBlockRecords},
};

// The blocks of model space and of paper space (67: in paper space), empty.
constexpr Group kModelSpaceBlockGroups[] = {
    {8, "0"},      {100, "AcDbBlockBegin"}, {2, "*Model_Space"}, {70, "0"}, {10, "0.000"},
    {20, "0.000"}, {30, "0.000"},           {3, "*Model_Space"}, {1, ""},
};
constexpr Group kModelSpaceBlockEndGroups[] = {{8, "0"}, {100, "AcDbBlockEnd"}};
constexpr Group kPaperSpaceBlockGroups[] = {
    {67, "1"},     {8, "0"},      {100, "AcDbBlockBegin"}, {2, "*Paper_Space"}, {70, "0"},
    {10, "0.000"}, {20, "0.000"}, {30, "0.000"},           {3, "*Paper_Space"}, {1, ""},
};
constexpr Group kPaperSpaceBlockEndGroups[] = {{67, "1"}, {8, "0"}, {100, "AcDbBlockEnd"}};
constexpr FixedObject kBlocks[] = {
    {"BLOCK", kModelSpaceBlock, kModelSpaceRecord, "AcDbEntity", kModelSpaceBlockGroups},
    {"ENDBLK", kModelSpaceBlockEnd, kModelSpaceRecord, "AcDbEntity", kModelSpaceBlockEndGroups},
    {"BLOCK", kPaperSpaceBlock, kPaperSpaceRecord, "AcDbEntity", kPaperSpaceBlockGroups},
    {"ENDBLK", kPaperSpaceBlockEnd, kPaperSpaceRecord, "AcDbEntity", kPaperSpaceBlockEndGroups},
};

// The dictionaries: the root one of the named objects, an empty one of the
// groups, and the one of the layouts.
constexpr Group kRootDictionaryGroups[] = {{281, "1"},
                                           {3, "ACAD_GROUP"},
                                           {350, kGroupDictionary},
                                           {3, "ACAD_LAYOUT"},
                                           {350, kLayoutDictionary}};
constexpr Group kGroupDictionaryGroups[] = {{281, "1"}};
constexpr Group kLayoutDictionaryGroups[] = {
    {281, "1"}, {3, "Model"}, {350, kModelLayout}, {3, "Layout1"}, {350, kPaperLayout}};
constexpr FixedObject kDictionaries[] = {
    {"DICTIONARY", kRootDictionary, kNoOwner, "AcDbDictionary", kRootDictionaryGroups},
    {"DICTIONARY", kGroupDictionary, kRootDictionary, "AcDbDictionary", kGroupDictionaryGroups},
    {"DICTIONARY", kLayoutDictionary, kRootDictionary, "AcDbDictionary", kLayoutDictionaryGroups},
};

// A layout's plot settings: an A4 sheet with its margins, in millimetres.
// clang-format off
constexpr Group kPlotSettings[] = {
    {1, ""}, {4, "A4"}, {6, ""},                                     // printer, paper, view
    {40, "7.500"}, {41, "20.000"}, {42, "7.500"}, {43, "20.000"},    // margins
    {44, "210.000"}, {45, "297.000"},                                // paper size
    {46, "0.000"}, {47, "0.000"}, {48, "0.000"}, {49, "0.000"},      // origin, window
    {140, "0.000"}, {141, "0.000"}, {142, "1.000"}, {143, "1.000"},  // window, scale 1:1
    {70, "688"}, {72, "1"}, {73, "0"}, {74, "5"}, {7, ""}, {75, "16"},
    {147, "1.000"}, {148, "0.000"}, {149, "0.000"},
};
// clang-format on
// A layout's limits, its extent (that of the points) and its UCS.
// clang-format off
constexpr Group kLayoutGeometry[] = {
    {10, "0.000"}, {20, "0.000"}, {11, "420.000"}, {21, "297.000"},  // limits
    {12, "0.000"}, {22, "0.000"}, {32, "0.000"},                     // insertion base
    {14, Measure::MinEast}, {24, Measure::MinNorth}, {34, "0.000"},  // extent
    {15, Measure::MaxEast}, {25, Measure::MaxNorth}, {35, "0.000"},
    {146, "0.000"},                                                  // elevation
    {13, "0.000"}, {23, "0.000"}, {33, "0.000"},                     // UCS origin,
    {16, "1.000"}, {26, "0.000"}, {36, "0.000"},                     // its X axis
    {17, "0.000"}, {27, "1.000"}, {37, "0.000"},                     // and Y axis
    {76, "0"},
};
// clang-format on
struct Layout {
    FixedHandle handle;
    std::string_view name;
    std::string_view order;  // the tab's place
    FixedHandle blockRecord;
};
constexpr Layout kLayouts[] = {{kModelLayout, "Model", "0", kModelSpaceRecord},
                               {kPaperLayout, "Layout1", "1", kPaperSpaceRecord}};

// --- Writing -------------------------------------------------------------------

// Handles for the entities of the points, after the fixed ones.
class HandleCounter {
  public:
    // The first of `count` handles taken in a row.
    unsigned Take(unsigned count = 1) {
        const unsigned first = next_;
        next_ += count;
        return first;
    }
    // The first handle not taken: $HANDSEED.
    unsigned Next() const { return next_; }

  private:
    unsigned next_ = kFirstEntityHandle;
};

DxfExtent ExtentOf(std::span<const ComputedPoint> points) {
    DxfExtent e;
    if (points.empty()) {
        return e;
    }
    e.minEast = e.maxEast = points[0].y;
    e.minNorth = e.maxNorth = points[0].x;
    for (const ComputedPoint& p : points) {
        e.Include(p.y, p.x);
    }
    return e;
}

// Everything of the file but the entities: the fixed content with the
// layers and the measures of the drawing.
class DxfFrame {
  public:
    DxfFrame(DxfText& dxf, const DxfExtent& extent, std::span<const DxfLayer> layers)
        : dxf_(dxf), layers_(layers) {
        Set(Measure::MinEast, extent.minEast);
        Set(Measure::MinNorth, extent.minNorth);
        Set(Measure::MaxEast, extent.maxEast);
        Set(Measure::MaxNorth, extent.maxNorth);
        Set(Measure::CentreEast, (extent.minEast + extent.maxEast) / 2.0);
        Set(Measure::CentreNorth, (extent.minNorth + extent.maxNorth) / 2.0);
        Set(Measure::ViewHeight, 1.2 * extent.Size());
        Set(Measure::PointSize, DxfTextHeight(extent));
    }

    void Opening(unsigned handleSeed) {
        Groups(kHeaderSection);
        dxf_.Pair(9, "$HANDSEED");
        dxf_.Handle(5, handleSeed);
        dxf_.Pair(0, "ENDSEC");
        Groups(kClassesSection);

        Section("TABLES");
        for (const SymbolTable& table : kSymbolTables) {
            Table(table);
        }
        dxf_.Pair(0, "ENDSEC");

        Section("BLOCKS");
        for (const FixedObject& block : kBlocks) {
            Object(block);
        }
        dxf_.Pair(0, "ENDSEC");
        Section("ENTITIES");
    }

    void Closing() {
        dxf_.Pair(0, "ENDSEC");
        Section("OBJECTS");
        for (const FixedObject& dictionary : kDictionaries) {
            Object(dictionary);
        }
        for (const Layout& layout : kLayouts) {
            LayoutObject(layout);
        }
        dxf_.Pair(0, "ENDSEC");
        dxf_.Pair(0, "EOF");
    }

  private:
    void Set(Measure measure, double value) {
        measures_[static_cast<std::size_t>(measure)] = value;
    }

    void Section(std::string_view name) {
        dxf_.Pair(0, "SECTION");
        dxf_.Pair(2, name);
    }

    void Groups(std::span<const Group> groups) {
        for (const Group& group : groups) {
            switch (group.kind) {
                case Group::Kind::Text:
                    dxf_.Pair(group.code, group.text);
                    break;
                case Group::Kind::Handle:
                    dxf_.Handle(group.code, group.number);
                    break;
                case Group::Kind::Measure:
                    dxf_.Real(group.code, measures_[group.number]);
                    break;
            }
        }
    }

    void Object(const FixedObject& object) {
        dxf_.Head(object.type, object.handle, object.owner, object.subclass);
        Groups(object.groups);
    }

    // The layer table holds layer "0" and the drawing's own layers.
    void Table(const SymbolTable& table) {
        const bool layers = table.handle == kLayerTable;
        dxf_.Head("TABLE", table.handle, kNoOwner, "AcDbSymbolTable", table.name);
        dxf_.Pair(70, std::to_string(layers ? layers_.size() + 1 : table.records.size()));
        Groups(table.groups);
        for (const TableRecord& record : table.records) {
            if (!layers || record.handle == kLayer0) {
                dxf_.Head(table.name, record.handle, table.handle, "AcDbSymbolTableRecord");
                Groups(record.groups);
            }
        }
        if (layers) {
            for (const DxfLayer& layer : layers_) {
                dxf_.Head(table.name, layer.handle, table.handle, "AcDbSymbolTableRecord");
                Groups(LayerRecord(layer.name, layer.colour));
            }
        }
        dxf_.Pair(0, "ENDTAB");
    }

    void LayoutObject(const Layout& layout) {
        dxf_.Head("LAYOUT", layout.handle, kLayoutDictionary, "AcDbPlotSettings");
        Groups(kPlotSettings);
        dxf_.Pair(100, "AcDbLayout");
        dxf_.Pair(1, layout.name);
        dxf_.Pair(70, "1");
        dxf_.Pair(71, layout.order);
        Groups(kLayoutGeometry);
        dxf_.Handle(330, layout.blockRecord);
    }

    DxfText& dxf_;
    std::span<const DxfLayer> layers_;
    Measures measures_{};
};

// The layers of the computed points, with the handles they have always had;
// a drawing with heights has the heights layer too, on the first handle
// after the fixed ones (its entities take theirs after it).
constexpr DxfLayer kTraverseLayers[] = {{kDxfControlLayer, "1", kControlLayer},
                                        {kDxfNewLayer, "5", kNewLayer},
                                        {kDxfLegsLayer, "3", kLegsLayer},
                                        {kDxfNamesLayer, "7", kNamesLayer}};
constexpr DxfLayer kTraverseLayersWithHeights[] = {{kDxfControlLayer, "1", kControlLayer},
                                                   {kDxfNewLayer, "5", kNewLayer},
                                                   {kDxfLegsLayer, "3", kLegsLayer},
                                                   {kDxfNamesLayer, "7", kNamesLayer},
                                                   {kDxfHeightsLayer, "7", kFirstEntityHandle}};

class DxfWriter {
  public:
    explicit DxfWriter(const ComputedTraverse& traverse)
        : points_(traverse.points),
          legs_(traverse.legs),
          heights_(traverse.heights),
          extent_(ExtentOf(points_)),
          textHeight_(DxfTextHeight(extent_)) {
        if (heights_) {
            handles_.Take();  // the heights layer's
        }
    }

    std::string Write() {
        // The entities' handles are taken first: the header gives the first
        // one left free.
        const auto count = static_cast<unsigned>(points_.size());
        const bool drawsLegs = legs_.size() >= 2;
        const unsigned legsHandle = drawsLegs ? handles_.Take() : 0;
        const unsigned firstPoint = handles_.Take(count);
        const unsigned firstName = handles_.Take(count);
        const unsigned firstHeight = heights_ ? handles_.Take(count) : 0;

        DxfFrame frame(dxf_, extent_,
                       heights_ ? std::span<const DxfLayer>(kTraverseLayersWithHeights)
                                : std::span<const DxfLayer>(kTraverseLayers));
        frame.Opening(handles_.Next());
        if (drawsLegs) {
            Legs(legsHandle);
        }
        for (std::size_t i = 0; i < points_.size(); ++i) {
            Point(firstPoint + static_cast<unsigned>(i), points_[i]);
        }
        for (std::size_t i = 0; i < points_.size(); ++i) {
            Name(firstName + static_cast<unsigned>(i), points_[i]);
        }
        for (std::size_t i = 0; heights_ && i < points_.size(); ++i) {
            HeightLabel(firstHeight + static_cast<unsigned>(i), points_[i]);
        }
        frame.Closing();
        return std::move(dxf_.Text());
    }

  private:
    // The legs: control point 2, the new points, control point 3.
    void Legs(unsigned handle) {
        dxf_.Head("LWPOLYLINE", handle, kModelSpaceRecord, "AcDbEntity");
        dxf_.Pair(8, kDxfLegsLayer);
        dxf_.Pair(100, "AcDbPolyline");
        dxf_.Pair(90, std::to_string(legs_.size()));
        dxf_.Pair(70, "0");
        for (std::size_t index : legs_) {
            dxf_.Real(10, points_[index].y);
            dxf_.Real(20, points_[index].x);
        }
    }

    void Point(unsigned handle, const ComputedPoint& point) {
        DxfPoint(dxf_, handle, point.control ? kDxfControlLayer : kDxfNewLayer, point.y, point.x,
                 point.h.value_or(0.0));
    }

    // The name beside its point, up and to the right.
    void Name(unsigned handle, const ComputedPoint& point) {
        DxfLabel(dxf_, handle, kDxfNamesLayer, point.y + textHeight_, point.x + textHeight_ / 2.0,
                 point.h.value_or(0.0), textHeight_, point.name);
    }

    // The height under the name, to the millimetre.
    void HeightLabel(unsigned handle, const ComputedPoint& point) {
        const double h = point.h.value_or(0.0);
        DxfLabel(dxf_, handle, kDxfHeightsLayer, point.y + textHeight_, point.x - textHeight_, h,
                 textHeight_, FormatFixed(h, 3));
    }

    std::span<const ComputedPoint> points_;
    std::span<const std::size_t> legs_;
    bool heights_ = false;
    DxfExtent extent_;
    double textHeight_ = 1.0;  // of the names, metres
    HandleCounter handles_;
    DxfText dxf_;
};

}  // namespace

double DxfTextHeight(const DxfExtent& extent) {
    return extent.Size() / 150.0;
}

void DxfPoint(DxfText& dxf, unsigned handle, std::string_view layer, double east, double north,
              double z) {
    dxf.Head("POINT", handle, kModelSpaceRecord, "AcDbEntity");
    dxf.Pair(8, layer);
    dxf.Pair(100, "AcDbPoint");
    dxf.Real(10, east);
    dxf.Real(20, north);
    dxf.Real(30, z);
}

void DxfLabel(DxfText& dxf, unsigned handle, std::string_view layer, double east, double north,
              double z, double height, std::string_view text) {
    dxf.Head("TEXT", handle, kModelSpaceRecord, "AcDbEntity");
    dxf.Pair(8, layer);
    dxf.Pair(100, "AcDbText");
    dxf.Real(10, east);
    dxf.Real(20, north);
    dxf.Real(30, z);
    dxf.Real(40, height, 4);
    dxf.Pair(1, text);
    dxf.Pair(7, "Standard");
    dxf.Pair(100, "AcDbText");
}

DxfDrawing::DxfDrawing(DxfText& dxf, const DxfExtent& extent, std::span<const DxfLayer> layers,
                       unsigned entityHandles)
    : dxf_(dxf) {
    DxfFrame(dxf_, extent, layers).Opening(kDxfFirstFreeHandle + entityHandles);
}

void DxfDrawing::End(const DxfExtent& extent) {
    DxfFrame(dxf_, extent, {}).Closing();
}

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
