#include "exports/ComputedPoints.h"

#include "compute/LastComputation.h"
#include "text/DisplayName.h"
#include "text/Text.h"

namespace vemra {

std::optional<ComputedTraverse> ReadComputedPoints(Window& window, FileSystem& files) {
    const std::optional<LastComputation> last = ReadLastComputation(window, files);
    if (!last) {
        return std::nullopt;
    }
    ComputedTraverse traverse;
    traverse.heights = coordinates::HasHeights(last->newPoints);
    std::vector<ComputedPoint>& points = traverse.points;
    points.reserve(last->newPoints.size() + 4);
    // Each control point once: the index of its first appearance.
    const auto addControl = [&points](const ControlPoint& point) {
        const std::string name = DisplayName(point.name);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i].control && points[i].name == name) {
                return i;
            }
        }
        points.push_back({name, point.x, point.y, point.h, true});
        return points.size() - 1;
    };
    addControl(last->control[0]);
    traverse.legs.push_back(addControl(last->control[1]));
    for (const coordinates::NewPointRecord& point : last->newPoints) {
        traverse.legs.push_back(points.size());
        const std::optional<double> height =
            traverse.heights ? std::optional<double>(point.height) : std::nullopt;
        points.push_back({DisplayName(Trim(point.nameField)), point.position.x, point.position.y,
                          height, false});
    }
    traverse.legs.push_back(addControl(last->control[2]));
    addControl(last->control[3]);
    return traverse;
}

}  // namespace vemra
