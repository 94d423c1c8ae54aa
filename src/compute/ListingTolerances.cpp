#include "compute/ListingTolerances.h"

#include "compute/Listing.h"
#include "numbers/TypedNumber.h"
#include "window/Window.h"

namespace vemra::listing {

Tolerances ReadTolerances(const Window& window) {
    const NumberSeparators separators = window.Separators();
    Tolerances t;
    t.angleSeconds = NumberFromEdit(window.Text(ControlId::Edit24), separators);
    t.absolute = NumberFromEdit(window.Text(ControlId::Edit26), separators);
    t.relative = NumberFromEdit(window.Text(ControlId::Edit25), separators);
    return t;
}

long double ReadAngleTolerance(const Window& window) {
    return NumberFromEdit(window.Text(ControlId::Edit24), window.Separators());
}

void ShowVerdicts(Window& window, Verdicts verdicts) {
    if (verdicts.anglesOut) {
        window.ShowInformation(BoxRole::Verdict, kAnglesOutOfTolerance);
    }
    if (verdicts.linesOut) {
        window.ShowInformation(BoxRole::Verdict, kLinesOutOfTolerance);
    }
}

SketchMisclosures SketchMisclosuresOf(double angularMisclosure, const PassClosure& correction,
                                      int angleCount, const Tolerances& tolerances) {
    return {angularMisclosure,
            AngularTolerance(static_cast<double>(tolerances.angleSeconds), angleCount),
            correction.linearMisclosure.x,
            correction.linearMisclosure.y,
            correction.absoluteMisclosure,
            correction.truncatedMisclosure,
            static_cast<double>(tolerances.absolute),
            correction.perimeter,
            static_cast<double>(tolerances.relative)};
}

}  // namespace vemra::listing
