#include "GamaInput.h"

#include <cstdio>
#include <fstream>

namespace vemra::bench {
namespace {

std::string Dms(double radians) {
    double degrees = radians * 180.0 / 3.14159265358979323846;
    while (degrees < 0.0)
        degrees += 360.0;
    const int d = static_cast<int>(degrees);
    const int m = static_cast<int>((degrees - d) * 60.0);
    const double s = ((degrees - d) * 60.0 - m) * 60.0;
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%09.6f", d, m, s);
    return text;
}

}  // namespace

// The system as gama-local reads it: points with their given (fixed) or
// approximate (adjusted) coordinates, x north and y east, clockwise angles
// in degrees; per station its angles (back, forward) and the lengths to
// its next station, each with its a priori standard deviation.
void WriteGamaInput(const std::string& path, const tsys::SystemNetwork& s,
                    const adjust::AprioriAccuracy& a) {
    std::ofstream out(path);
    out.precision(12);
    out << "<?xml version=\"1.0\" ?>\n<gama-local xmlns=\"http://www.gnu.org/software/gama/"
           "gama-local\">\n<network axes-xy=\"ne\" angles=\"left-handed\">\n"
           "<parameters sigma-apr=\"1\" conf-pr=\"0.95\" tol-abs=\"100000\" "
           "sigma-act=\"apriori\" angular=\"360\"/>\n"
           "<points-observations>\n";
    for (const auto& p : s.network.points) {
        out << "<point id=\"" << p.name << "\" x=\"" << p.position.x << "\" y=\"" << p.position.y
            << "\" " << (p.fixed ? "fix" : "adj") << "=\"xy\"/>\n";
    }
    const auto& points = s.network.points;
    for (const auto& angle : s.network.angles) {
        out << "<obs from=\"" << points[static_cast<std::size_t>(angle.station)].name << "\">"
            << "<angle bs=\"" << points[static_cast<std::size_t>(angle.back)].name << "\" fs=\""
            << points[static_cast<std::size_t>(angle.forward)].name << "\" val=\""
            << Dms(angle.radians) << "\" stdev=\"" << a.angleSeconds << "\"/></obs>\n";
    }
    for (const auto& length : s.network.lengths) {
        out << "<obs from=\"" << points[static_cast<std::size_t>(length.from)].name << "\">"
            << "<distance to=\"" << points[static_cast<std::size_t>(length.to)].name << "\" val=\""
            << length.metres << "\" stdev=\"" << a.lengthMm + a.lengthPpm * length.metres * 1e-3
            << "\"/></obs>\n";
    }
    out << "</points-observations>\n</network>\n</gama-local>\n";
}

}  // namespace vemra::bench
