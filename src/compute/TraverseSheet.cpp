#include "compute/TraverseSheet.h"

#include "sheet/SheetFormat.h"
#include "text/Text.h"

namespace vemra {

TraverseSheet::TraverseSheet(FileSystem& files) : file_(files, std::string(kSheetFile)) {}

void TraverseSheet::Open() {
    file_.OpenForReading();
    file_.SkipByteOrderMark();
}

void TraverseSheet::OpenAsLeft() {
    file_.OpenForReading();
}

void TraverseSheet::Close() {
    file_.Close();
}

std::string TraverseSheet::ReadFirstControlName() {
    std::string name = Trim(file_.ReadName());
    file_.NextLine();
    return name;
}

SheetStation TraverseSheet::ReadStartStation() {
    SheetStation station;
    station.name = Trim(file_.ReadName());
    station.angle = ReadStationAngle();
    return station;
}

double TraverseSheet::ReadLegLength() {
    const double length = file_.ReadNumber();
    file_.NextLine();
    return length;
}

SheetStation TraverseSheet::ReadNewPoint() {
    SheetStation station;
    station.name = ReadNewPointName();
    station.angle = ReadStationAngle();
    return station;
}

std::string TraverseSheet::ReadNewPointName() {
    return file_.ReadName();
}

SheetStation TraverseSheet::ReadClosingStation() {
    return ReadStartStation();
}

std::string TraverseSheet::ReadLastControlName() {
    return Trim(file_.ReadName());
}

// Degrees, minutes, seconds, and the rest of the line passed over.
DmsAngle TraverseSheet::ReadStationAngle() {
    DmsAngle angle;
    angle.degrees = file_.ReadNumber();
    angle.minutes = file_.ReadNumber();
    angle.seconds = file_.ReadNumber();
    file_.NextLine();
    return angle;
}

}  // namespace vemra
