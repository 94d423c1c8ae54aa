#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "heights/HeightSheet.h"

namespace vemra::heights {

// How the height differences of "Thprv.txt" were measured.
enum class HeightMethod {
    Trigonometric,  // from the zenith angles of the legs (the default)
    Levelling,      // technical levelling along the legs
};

// The tolerances, each a coefficient the user may set. They are reported,
// never enforced: a line over its tolerance still gets its heights.
struct HeightTolerances {
    // f_h,доп = coefficient * [S] / sqrt(n), centimetres, [S] in metres.
    double trigonometricCm = 0.04;
    // |h_forward + h_back| of a leg: this many metres per 100 m of the leg.
    double legDifferencePer100m = 0.04;
    // f_h,доп = coefficient * sqrt(L), millimetres, L in kilometres.
    double levellingMm = 50.0;
};

// A traverse as the heights see it: its stations in order (the first and
// the last of known height), the horizontal lengths of its legs (metres,
// one fewer than the stations) and the known heights of its ends.
struct HeightLineInput {
    std::string title;  // the sheet's name, for the listing
    std::vector<std::string> stations;
    std::vector<double> lengths;
    double startHeight = 0.0;
    double endHeight = 0.0;
};

// One leg of a computed line, metres.
struct LineLeg {
    std::string from;
    std::string to;
    double length = 0.0;
    double forward = 0.0;
    std::optional<double> back;
    // |forward + back| and its tolerance, for a leg measured both ways in
    // trigonometric levelling.
    std::optional<double> difference;
    std::optional<double> differenceTolerance;
    double mean = 0.0;        // (forward - back) / 2, or forward alone
    double correction = 0.0;  // -f_h * length / [S]
    double corrected = 0.0;   // mean + correction
    double height = 0.0;      // H of `to`
};

// A line computed: its legs and the misclosure with its verdict.
struct HeightLine {
    std::string title;
    HeightMethod method = HeightMethod::Trigonometric;
    std::string start;
    double startHeight = 0.0;
    double endHeight = 0.0;
    std::vector<LineLeg> legs;
    double totalLength = 0.0;             // [S], metres
    double sumOfMeans = 0.0;              // sum of h
    double misclosure = 0.0;              // f_h = sum h - (H_end - H_start), metres
    double tolerance = 0.0;               // f_h,доп, metres
    HeightTolerances tolerances;          // the coefficients it was judged by
    bool withinTolerance = true;          // |f_h| <= f_h,доп
    bool legsWithinTolerance = true;      // every leg's difference within its own
    std::vector<std::string> oneWayLegs;  // "FROM - TO" of the legs measured one way

    // The new points' heights: the stations between the ends, in order.
    std::vector<std::pair<std::string, double>> NewHeights() const;
};

// The misclosure's tolerance of a line of `legs` legs and `totalLength`
// metres, metres.
double MisclosureTolerance(HeightMethod method, const HeightTolerances& tolerances,
                           double totalLength, std::size_t legs);

// The line of `input` with the height differences of `sheet` (a leg given
// TO FROM is taken turned round): each leg's mean h, its forward/back
// difference against its tolerance (trigonometric levelling), the
// misclosure shared out against the lengths, and the heights. A leg the
// sheet does not hold gives no line: the Russian message naming the leg.
std::variant<HeightLine, std::string> ComputeHeightLine(const HeightLineInput& input,
                                                        const HeightSheet& sheet,
                                                        HeightMethod method,
                                                        const HeightTolerances& tolerances);

// The means of the legs of `stations` from `sheet` (the first step of
// ComputeHeightLine), or the message naming the first leg it lacks.
std::variant<std::vector<double>, std::string> LegMeans(const std::vector<std::string>& stations,
                                                        const HeightSheet& sheet);

}  // namespace vemra::heights
