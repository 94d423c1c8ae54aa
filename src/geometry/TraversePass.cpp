#include "geometry/TraversePass.h"

#include <cmath>

#include "geometry/Circle.h"

namespace vemra {
namespace {

// f(abs) cut down to whole millimetres, as the relative misclosure uses it.
double TruncateToMillimetres(double distance) {
    return (1000.0 * distance - Frac(1000.0 * distance)) / 1000.0;
}

GridPoint Difference(GridPoint a, GridPoint b) {
    return {a.x - b.x, a.y - b.y};
}

}  // namespace

TraversePass::TraversePass(GridPoint start, double startDirection, PassCorrections corrections)
    : corrections_(corrections), station_(start), previousDirection_(startDirection) {}

PassLeg TraversePass::NextLeg(const DmsAngle& angleAtStation, double legLength) {
    PassLeg leg;
    leg.station = station_;
    GridPoint from = station_;
    if (corrections_.perMetre) {
        // The linear misclosure shared in proportion to the leg length: the
        // leg starts from the station moved by its correction.
        const GridPoint k = *corrections_.perMetre;
        leg.incrementCorrection = {legLength * k.x, legLength * k.y};
        from = {legLength * k.x + station_.x, legLength * k.y + station_.y};
    }
    leg.forward = ForwardProblem(from.x, from.y, 180.0 + previousDirection_ + corrections_.perAngle,
                                 angleAtStation, legLength);
    station_ = leg.forward.next;
    previousDirection_ = leg.forward.direction;
    perimeter_ += legLength;
    return leg;
}

void TraversePass::Advance(const DmsAngle& angleAtStation, double legLength) {
    GridPoint from = station_;
    if (corrections_.perMetre) {
        const GridPoint k = *corrections_.perMetre;
        from = {legLength * k.x + station_.x, legLength * k.y + station_.y};
    }
    previousDirection_ =
        NextDirection(180.0 + previousDirection_ + corrections_.perAngle, angleAtStation);
    station_ = LegEnd(from, previousDirection_, legLength);
    perimeter_ += legLength;
}

double TraversePass::ClosingDirection(const DmsAngle& closingAngle) const {
    return NextDirection(180.0 + previousDirection_ + corrections_.perAngle, closingAngle);
}

PassClosure TraversePass::Close(const DmsAngle& closingAngle, const ClosingControl& control) const {
    PassClosure c;
    c.computedEnd = station_;
    c.computedClosingDirection = ClosingDirection(closingAngle);
    c.angularMisclosure = SignedAngle(c.computedClosingDirection - control.closingDirection);
    c.perimeter = perimeter_;
    c.computedSums = Difference(station_, control.start);
    c.givenSums = Difference(control.end, control.start);
    c.linearMisclosure = Difference(c.computedSums, c.givenSums);
    const InverseResult miss = InverseProblem(station_.x, station_.y, control.end.x, control.end.y);
    c.absoluteMisclosure = miss.distance;
    c.truncatedMisclosure = TruncateToMillimetres(miss.distance);
    c.misclosureDirection = miss.directionDms.degrees;
    // A traverse of no length has nothing to share the misclosure by.
    if (perimeter_ != 0.0) {
        c.correctionPerMetre = {-c.linearMisclosure.x / perimeter_,
                                -c.linearMisclosure.y / perimeter_};
    }
    return c;
}

double CorrectionPerAngle(double angularMisclosure, int angleCount) {
    return -angularMisclosure / angleCount;
}

double AngularTolerance(double secondsPerAngle, int angleCount) {
    const double seconds = secondsPerAngle * std::sqrt(static_cast<double>(angleCount));
    return seconds / 3600.0;
}

}  // namespace vemra
