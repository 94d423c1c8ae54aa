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

AdjustedTraverse AdjustBetweenEnds(const MeasuredTraverse& traverse, const TraverseEnds& ends) {
    AdjustedTraverse adjusted;
    adjusted.ends = ends;
    const int angleCount = static_cast<int>(traverse.angles.size());
    const ClosingControl control{ends.start, ends.end, ends.closingDirection};
    PassSchedule schedule;
    for (PassRecord& record : adjusted.passes) {
        record.corrections = schedule.Corrections();
        TraversePass pass(ends.start, ends.startDirection, record.corrections);
        record.legs.reserve(traverse.angles.size());
        for (std::size_t s = 0; s + 1 < traverse.angles.size(); ++s) {
            record.legs.push_back(pass.NextLeg(traverse.angles[s], traverse.lengths[s]));
        }
        record.closure = pass.Close(traverse.angles.back(), control);
        schedule.Close(record.closure, angleCount);
    }
    adjusted.angularMisclosure = schedule.AngularMisclosure();
    adjusted.correctionPerAngle = schedule.CorrectionPerAngle();
    const std::vector<PassLeg>& legs = adjusted.passes[2].legs;
    adjusted.newPoints.reserve(legs.empty() ? 0 : legs.size() - 1);
    for (std::size_t s = 0; s + 1 < legs.size(); ++s) {
        adjusted.newPoints.push_back(legs[s].forward.next);
    }
    return adjusted;
}

}  // namespace vemra
