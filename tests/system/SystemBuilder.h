#pragma once

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "geometry/Traverse.h"
#include "support/TemporaryFolder.h"

namespace vemra::test {

// A system of traverses laid out from known coordinates: the catalog of its
// control points, one sheet per traverse with the angles and lengths that
// the coordinates give (rounded as a sheet holds them: whole seconds,
// millimetres), and "Thsys.txt" naming the sheets.
struct SystemLayout {
    std::map<std::string, GridPoint> points;
    std::vector<std::string> control;
    // Sheet name, then the names: orientation, stations..., orientation.
    std::vector<std::pair<std::string, std::vector<std::string>>> sheets;
};

inline double BearingOf(GridPoint from, GridPoint to) {
    return InverseProblem(from.x, from.y, to.x, to.y).direction;
}

inline std::string CatalogOf(const SystemLayout& layout) {
    std::string text = "     " + std::to_string(layout.control.size()) + "\r\n";
    for (const std::string& name : layout.control) {
        const GridPoint p = layout.points.at(name);
        char line[80];
        std::snprintf(line, sizeof line, "%8s %.3f %.3f %9.3f\r\n", name.c_str(), p.x, p.y, 100.0);
        text += line;
    }
    return text;
}

// The left angle at `station` from `back` to `ahead`, in whole seconds.
inline std::string AngleField(GridPoint back, GridPoint station, GridPoint ahead) {
    double angle = BearingOf(station, ahead) - BearingOf(station, back);
    angle = std::fmod(angle + 720.0, 360.0);
    long long seconds = std::llround(angle * 3600.0) % (360LL * 3600LL);
    return std::to_string(seconds / 3600) + " " + std::to_string(seconds % 3600 / 60) + " " +
           std::to_string(seconds % 60);
}

inline std::string SheetOf(const SystemLayout& layout, const std::vector<std::string>& names) {
    std::string text = names.front() + "\r\n";
    for (std::size_t s = 1; s + 1 < names.size(); ++s) {
        const GridPoint at = layout.points.at(names[s]);
        text += names[s] + " " +
                AngleField(layout.points.at(names[s - 1]), at, layout.points.at(names[s + 1])) +
                "\r\n";
        if (s + 2 < names.size()) {
            char length[40];
            std::snprintf(length, sizeof length, "%.3f\r\n",
                          InverseProblem(at.x, at.y, layout.points.at(names[s + 1]).x,
                                         layout.points.at(names[s + 1]).y)
                              .distance);
            text += length;
        }
    }
    return text + names.back() + "\r\n";
}

inline void WriteLayout(const TemporaryFolder& folder, const SystemLayout& layout) {
    folder.WriteBytes("Obcat.txt", CatalogOf(layout));
    std::string list;
    for (const auto& [sheet, names] : layout.sheets) {
        folder.WriteBytes(sheet, SheetOf(layout, names));
        list += sheet + "\r\n";
    }
    folder.WriteBytes("Thsys.txt", list);
}

// One junction J met by three traverses from control points A1, B1 (ending
// at J) and one leaving J for C1; at J each orients on the neighbouring
// station of another traverse, round the three (so no angle is given twice).
// Every leg runs along a grid axis: the angles are whole degrees and the
// lengths whole metres, so the data hold no rounding at all.
inline SystemLayout OneJunctionOnGridAxes() {
    SystemLayout l;
    l.points = {{"A0", {-100, 0}},   {"A1", {0, 0}},     {"P11", {0, 150}},  {"P12", {150, 150}},
                {"J", {150, 300}},   {"B0", {400, 300}}, {"B1", {300, 300}}, {"P21", {220, 300}},
                {"P31", {150, 450}}, {"C1", {150, 600}}, {"C0", {150, 700}}};
    l.control = {"A0", "A1", "B0", "B1", "C1", "C0"};
    l.sheets = {{"t1.txt", {"A0", "A1", "P11", "P12", "J", "P21"}},
                {"t2.txt", {"B0", "B1", "P21", "J", "P31"}},
                {"t3.txt", {"P12", "J", "P31", "C1", "C0"}}};
    return l;
}

// Two junctions J1, J2 joined by a traverse J1-M1-J2, each met by two more
// traverses from control points; axis-aligned as above.
inline SystemLayout TwoJunctionsOnGridAxes() {
    SystemLayout l;
    l.points = {{"A0", {0, -400}},  {"A1", {0, -300}},  {"P", {0, -150}},  {"J1", {0, 0}},
                {"B0", {-400, 0}},  {"B1", {-300, 0}},  {"Q", {-150, 0}},  {"M1", {0, 150}},
                {"J2", {0, 300}},   {"C0", {0, 700}},   {"C1", {0, 600}},  {"R1", {0, 450}},
                {"D0", {400, 300}}, {"D1", {300, 300}}, {"S1", {150, 300}}};
    l.control = {"A0", "A1", "B0", "B1", "C0", "C1", "D0", "D1"};
    l.sheets = {{"t1.txt", {"A0", "A1", "P", "J1", "Q"}},
                {"t2.txt", {"B0", "B1", "Q", "J1", "M1"}},
                {"t3.txt", {"P", "J1", "M1", "J2", "R1"}},
                {"t4.txt", {"C0", "C1", "R1", "J2", "S1"}},
                {"t5.txt", {"D0", "D1", "S1", "J2", "M1"}}};
    return l;
}

// The layout of OneJunctionOnGridAxes with t2 oriented at J on the control
// point C0 instead of t3's station: t1 aims at P21, the station of t2 before
// J, and only t2's own last leg J->P21 ties its orientation on C0 to the
// junction direction J->P21.
inline SystemLayout OneJunctionOnAStationAndAControlPoint() {
    SystemLayout l = OneJunctionOnGridAxes();
    l.sheets[1].second.back() = "C0";
    return l;
}

// The layout of OneJunctionOnGridAxes with each traverse oriented at J on a
// control point of its own: t1 on C0, t2 on K, t3 (leaving J) on B0, and no
// angle at J ties one of them to another. Only the coordinates do: from J
// the bearings onto C0, K and B0 are 90, 45 and 0 degrees.
inline SystemLayout OneJunctionOnThreeControlPoints() {
    SystemLayout l = OneJunctionOnGridAxes();
    l.points["K"] = {450, 600};
    l.control.push_back("K");
    l.sheets = {{"t1.txt", {"A0", "A1", "P11", "P12", "J", "C0"}},
                {"t2.txt", {"B0", "B1", "P21", "J", "K"}},
                {"t3.txt", {"B0", "J", "P31", "C1", "C0"}}};
    return l;
}

// The system about one junction as a field crew brings it: the layout of
// OneJunctionOnGridAxes with angles off by up to 16" and lengths by up to
// 12 mm, within the junction-point method's tolerances and passing the
// rigorous adjustment's global test at the default accuracies (exact data
// fail it from below). The working folder's files: catalog, sheets,
// "Thsys.txt".
inline std::vector<std::pair<std::string, std::string>> OneJunctionMeasured() {
    return {
        {"Obcat.txt", CatalogOf(OneJunctionOnGridAxes())},
        {"t1.txt",
         "A0\r\nA1 270 0 15\r\n150.010\r\nP11 89 59 48\r\n150.000\r\nP12 270 0 0\r\n"
         "149.990\r\nJ 90 0 16\r\nP21\r\n"},
        {"t2.txt", "B0\r\nB1 180 0 0\r\n80.008\r\nP21 179 59 45\r\n70.000\r\nJ 90 0 0\r\nP31\r\n"},
        {"t3.txt",
         "P12\r\nJ 180 0 12\r\n150.000\r\nP31 179 59 50\r\n150.012\r\nC1 180 0 0\r\nC0\r\n"},
        {"Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\n"}};
}

}  // namespace vemra::test
