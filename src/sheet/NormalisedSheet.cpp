#include "sheet/NormalisedSheet.h"

#include "sheet/SheetFormat.h"

namespace vemra {

void NormalisedSheetLines::AddName(std::string_view name) {
    file_.WriteText(name, kSheetNameWidth);
    file_.EndLine();
}

void NormalisedSheetLines::AddAngle(const SheetStation& station, bool closing) {
    const DmsAngle& angle = station.angle;
    file_.WriteText(station.name, kSheetNameWidth);
    file_.WriteNumber(angle.degrees, closing ? kSheetClosingDegreesWidth : kSheetDegreesWidth,
                      kSheetAngleDecimals);
    file_.WriteNumber(angle.minutes, kSheetMinutesWidth, kSheetAngleDecimals);
    file_.WriteNumber(angle.seconds, kSheetSecondsWidth, kSheetAngleDecimals);
    file_.EndLine();
}

void NormalisedSheetLines::AddLength(double length) {
    file_.WriteNumber(length, kSheetLengthWidth, kSheetLengthDecimals);
    file_.EndLine();
}

}  // namespace vemra
