#include "TraverseFiles.h"

#include <cstdio>
#include <fstream>

#include "geometry/Traverse.h"

namespace vemra::bench {

void WriteTraverse(const std::filesystem::path& folder, int newPoints) {
    const double x2 = 500000.0, y2 = 2300000.0;
    const double x1 = x2 - 100.0, y1 = y2;  // start direction 0 (north)
    double x = x2, y = y2, direction = 0.0;
    std::ofstream sheet(folder / "Thdat.txt", std::ios::binary);
    sheet << "pp1\r\npp2 270 0 0\r\n50.000\r\n";
    for (int leg = 0; leg <= newPoints; ++leg) {
        const auto r = ForwardProblem(x, y, direction + 180.0, {270, 0, 0}, 50.0);
        x = r.next.x;
        y = r.next.y;
        direction = r.direction;
        if (leg < newPoints) {
            sheet << "T" << leg + 1 << " 270 0 0\r\n50.000\r\n";
        }
    }
    sheet << "pp3 270 0 0\r\npp4\r\n";
    const auto closing = ForwardProblem(x, y, direction + 180.0, {270, 0, 0}, 100.0);
    std::ofstream catalog(folder / "Obcat.txt", std::ios::binary);
    char line[160];
    catalog << "4\r\n";
    std::snprintf(line, sizeof line, "pp1 %.3f %.3f 100.000\r\npp2 %.3f %.3f 100.000\r\n", x1, y1,
                  x2, y2);
    catalog << line;
    std::snprintf(line, sizeof line, "pp3 %.3f %.3f 100.000\r\npp4 %.3f %.3f 100.000\r\n", x, y,
                  closing.next.x, closing.next.y);
    catalog << line;
}

}  // namespace vemra::bench
