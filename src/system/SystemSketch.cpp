#include "system/SystemSketch.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "numbers/NumberFormat.h"
#include "sketch/SketchModel.h"
#include "system/SystemReading.h"

namespace vemra::tsys {
namespace {

using Kind = SystemSketch::Kind;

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
    for (const MeasuredTraverse& t : system.traverses) {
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
    return SketchModelSvg(sketch);
}

void WriteSystemSketch(TextFile& file, const SystemSketch& sketch) {
    WriteSketchModel(file, sketch);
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
