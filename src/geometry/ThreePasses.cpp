#include "geometry/ThreePasses.h"

namespace vemra {

PassCorrections PassSchedule::Corrections() const {
    PassCorrections corrections;
    if (closed_ >= 1) {
        corrections.perAngle = correctionPerAngle_;
    }
    if (closed_ >= 2) {
        corrections.perMetre = correctionPerMetre_;
    }
    return corrections;
}

void PassSchedule::Close(const PassClosure& closure, int angleCount) {
    if (closed_ == 0) {
        angularMisclosure_ = closure.angularMisclosure;
        correctionPerAngle_ = vemra::CorrectionPerAngle(angularMisclosure_, angleCount);
    } else if (closed_ == 1) {
        correctionPerMetre_ = closure.correctionPerMetre;
    }
    ++closed_;
}

AdjustedTraverse AdjustBetweenEnds(const MeasuredTraverse& traverse, const TraverseEnds& ends,
                                   bool keepLegs) {
    AdjustedTraverse adjusted;
    adjusted.ends = ends;
    const std::size_t stations = traverse.angles.size();
    const int angleCount = static_cast<int>(stations);
    const ClosingControl control{ends.start, ends.end, ends.closingDirection};
    PassSchedule schedule;
    for (PassRecord& record : adjusted.passes) {
        const bool last = schedule.Pass() + 1 == PassSchedule::kPasses;
        record.corrections = schedule.Corrections();
        TraversePass pass(ends.start, ends.startDirection, record.corrections);
        if (keepLegs) {
            record.legs.reserve(stations);
        }
        if (last) {
            adjusted.newPoints.reserve(stations < 2 ? 0 : stations - 2);
        }
        for (std::size_t s = 0; s + 1 < stations; ++s) {
            const PassLeg leg = pass.NextLeg(traverse.angles[s], traverse.lengths[s]);
            // The far end of every leg but the last is a new point.
            if (last && s + 2 < stations) {
                adjusted.newPoints.push_back(leg.forward.next);
            }
            if (keepLegs) {
                record.legs.push_back(leg);
            }
        }
        record.closure = pass.Close(traverse.angles.back(), control);
        schedule.Close(record.closure, angleCount);
    }
    adjusted.angularMisclosure = schedule.AngularMisclosure();
    adjusted.correctionPerAngle = schedule.CorrectionPerAngle();
    return adjusted;
}

}  // namespace vemra
