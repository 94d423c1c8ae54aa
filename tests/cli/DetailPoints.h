#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace vemra::test {

// A record of the detail survey's coordinate file "Vemra_pik.txt".
struct PointRecord {
    double x = 0, y = 0, h = 0;
    std::string code;
};

// "Vemra_pik.txt" by name: X, Y, H and the code after them, read as a
// reader of its columns would, independently of the program's writer.
inline std::map<std::string, PointRecord> ReadDetailPoints(const std::string& bytes) {
    std::map<std::string, PointRecord> points;
    const std::vector<std::string> lines = CrLfLines(bytes);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string name;
        PointRecord record;
        in >> name >> record.x >> record.y >> record.h;
        std::getline(in >> std::ws, record.code);
        points[name] = record;
    }
    return points;
}

}  // namespace vemra::test
