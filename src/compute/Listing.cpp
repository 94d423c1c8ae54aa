#include "compute/Listing.h"

#include <cmath>
#include <string>

#include "geometry/Dms.h"
#include "textio/ListingLines.h"

namespace vemra::listing {
namespace {

// Degrees, minutes and seconds of a direction or misclosure: truncated parts,
// seconds with one decimal (59.95 and above print as 60.0; nothing carries).
void WriteDms(TextFile& file, double angle, int degreesWidth) {
    const DmsAngle dms = SplitDms(angle);
    file.WriteNumber(dms.degrees, degreesWidth, 0);
    file.WriteNumber(dms.minutes, 3, 0);
    file.WriteNumber(dms.seconds, 5, 1);
}

// A measured angle as the sheet gives it, in whole numbers.
void WriteMeasuredAngle(TextFile& file, const DmsAngle& angle) {
    file.WriteNumber(angle.degrees, 5, 0);
    file.WriteNumber(angle.minutes, 3, 0);
    file.WriteNumber(angle.seconds, 3, 0);
}

}  // namespace

void WriteSeparator(TextFile& file) {
    WriteRule(file, kSeparatorLength);
}

void WriteSectionHead(TextFile& file, std::string_view title, int width) {
    file.WriteText(title, width);
    file.EndLine();
    WriteColumnHeader(file, kColumnHeader, kSeparatorLength);
}

void WriteControlPoint(TextFile& file, const ControlPointLine& point) {
    file.WriteText(point.name, 8);
    file.WriteNumber(point.x, 76, 3);
    file.WriteNumber(point.y, 13, 3);
    if (point.h) {
        file.WriteNumber(*point.h, 10, 3);
    }
    file.EndLine();
}

void WriteDirection(TextFile& file, double direction, std::optional<double> distance) {
    WriteDms(file, direction, 32);
    if (distance) {
        file.WriteNumber(*distance, 11, 3);
    }
    file.EndLine();
}

void WriteLeg(TextFile& file, double direction, double length, GridPoint increments) {
    WriteDms(file, direction, 32);
    file.WriteNumber(length, 11, 3);
    file.WriteNumber(increments.x, 11, 3);
    file.WriteNumber(increments.y, 11, 3);
    file.EndLine();
}

void WriteStation(TextFile& file, const StationLine& station) {
    file.WriteText(station.name, 8);
    WriteMeasuredAngle(file, station.angle);
    // X ends at column 84 in every section: its width takes up the columns
    // of whatever fields stand before it.
    int xWidth = 65;
    if (station.correctionSeconds) {
        file.WriteNumber(*station.correctionSeconds, 8, 2);
        xWidth = 57;
    }
    if (station.incrementCorrection) {
        file.WriteNumber(station.incrementCorrection->x, 35, 3);
        file.WriteNumber(station.incrementCorrection->y, 11, 3);
        xWidth = 11;
    }
    file.WriteNumber(station.position.x, xWidth, 3);
    file.WriteNumber(station.position.y, 13, 3);
    if (station.height) {
        file.WriteNumber(*station.height, 10, 3);
    }
    if (station.closing) {
        file.WriteText(" (kontrol)");
    }
    file.EndLine();
}

void WriteSummary(TextFile& file, const Summary& s) {
    file.WriteText("      mb =");
    WriteDms(file, s.angularMisclosure, 3);
    file.WriteText("               P =");
    file.WriteNumber(s.perimeter, 12, 3);
    file.WriteNumber(s.computedSums.x, 11, 3);
    file.WriteNumber(s.computedSums.y, 11, 3);
    file.EndLine();

    file.WriteText("mb(доп.) =");
    WriteDms(file, s.angularTolerance, 3);
    file.WriteNumber(s.givenSums.x, 41, 3);
    file.WriteNumber(s.givenSums.y, 11, 3);
    file.EndLine();

    file.WriteText("mb(доп.) = ");
    file.WriteNumber(s.toleranceSeconds, 4, 0);
    file.WriteText("(сек.) x Sqrt(i)");
    file.WriteNumber(s.linearMisclosure.x, 31, 3);
    file.WriteNumber(s.linearMisclosure.y, 11, 3);
    file.EndLine();

    file.WriteText("f(abs) =", 60);
    file.WriteNumber(s.truncatedMisclosure, 9, 3);
    file.WriteText("f(отн.) = 1 :", 28);
    // A traverse that closes within a millimetre has no finite relative
    // misclosure: the field stays blank rather than showing an infinity.
    if (s.truncatedMisclosure != 0.0) {
        file.WriteNumber(s.perimeter / s.truncatedMisclosure, 12, 0);
    } else {
        file.WriteText("", 12);
    }
    file.EndLine();

    file.WriteText("f(abs доп.) =", 63);
    file.WriteNumber(s.toleranceAbsolute, 9, 3);
    file.WriteText(" м");
    file.WriteText("f(отн. доп.) = 1 :", 29);
    file.WriteNumber(s.toleranceRelative, 7, 0);
    file.EndLine();
}

void WriteVerdict(TextFile& file, std::string_view verdict) {
    file.WriteText(verdict, 45);
    file.EndLine();
}

void WriteLinesVerdictWithHint(TextFile& file, double misclosureDirectionDegrees) {
    file.EndLine();
    file.WriteText(kLinesOutOfTolerance, 45);
    file.WriteText("Возможно, ошибка в линии с А(дир.) примерно = ");
    file.WriteNumber(misclosureDirectionDegrees, 3, 0);
    file.WriteText(" +-180 градусов");
    file.EndLine();
}

namespace {

// A section's title, in a field of the section's own width.
struct SectionTitle {
    std::string_view text;
    int width = 0;
};

SectionTitle TitleOf(Section section) {
    switch (section) {
        case Section::Angular:
            return {kAngularTitle, kAngularTitleWidth};
        case Section::Correction:
            return {kCorrectionTitle, kCorrectionTitleWidth};
        case Section::Adjustment:
            break;
    }
    return {kAdjustmentTitle, kAdjustmentTitleWidth};
}

void WriteGivenDirection(TextFile& file, const GivenDirection& given) {
    WriteControlPoint(file, given.from);
    WriteDirection(file, given.direction, given.distance);
    WriteControlPoint(file, given.to);
}

}  // namespace

void SectionWriter::WriteHead(Section section, const GivenDirection& start) {
    if (section != Section::Angular) {
        file_.EndLine();
        file_.EndLine();
    }
    const SectionTitle title = TitleOf(section);
    WriteSectionHead(file_, title.text, title.width);
    WriteGivenDirection(file_, start);
    WriteSeparator(file_);
}

void SectionWriter::WriteLeg(const StationLine& station, const PassLeg& leg, double length) {
    WriteStation(file_, station);
    listing::WriteLeg(file_, leg.forward.direction, length, {leg.forward.dx, leg.forward.dy});
}

void SectionWriter::WriteEnd(const SectionEnd& end, const PassClosure& closure) {
    WriteStation(file_, {end.name, end.angle, end.correctionSeconds, std::nullopt,
                         closure.computedEnd, std::nullopt, true});
    WriteDirection(file_, closure.computedClosingDirection, std::nullopt);
    WriteSeparator(file_);
    WriteGivenDirection(file_, end.closing);
    WriteSeparator(file_);
}

const Summary& SectionWriter::WriteSummary(Section section, double angularMisclosure,
                                           const PassClosure& closure, double angularTolerance,
                                           const Tolerances& tolerances) {
    if (section == Section::Adjustment) {
        summary_ = correctionSummary_;
    } else {
        summary_ = {};
        summary_.angularMisclosure = angularMisclosure;
        summary_.perimeter = closure.perimeter;
        summary_.computedSums = closure.computedSums;
        summary_.angularTolerance = angularTolerance;
        summary_.givenSums = closure.givenSums;
        summary_.linearMisclosure = closure.linearMisclosure;
        summary_.truncatedMisclosure = closure.truncatedMisclosure;
    }
    summary_.toleranceSeconds = tolerances.angleSeconds;
    summary_.toleranceAbsolute = tolerances.absolute;
    summary_.toleranceRelative = tolerances.relative;
    listing::WriteSummary(file_, summary_);
    if (section == Section::Correction) {
        correctionSummary_ = summary_;
    }
    return summary_;
}

Verdicts SectionWriter::WriteVerdicts(Section section, double angularMisclosure,
                                      double angularTolerance, const PassClosure& closure,
                                      const Tolerances& tolerances) {
    Verdicts verdicts;
    verdicts.anglesOut = std::abs(angularMisclosure) > angularTolerance;
    verdicts.linesOut = closure.absoluteMisclosure > static_cast<double>(tolerances.absolute);
    if (verdicts.anglesOut) {
        WriteVerdict(file_, kAnglesOutOfTolerance);
    }
    if (verdicts.linesOut) {
        if (section == Section::Correction) {
            WriteLinesVerdictWithHint(file_, closure.misclosureDirection);
        } else {
            WriteVerdict(file_, kLinesOutOfTolerance);
        }
    }
    return verdicts;
}

}  // namespace vemra::listing
