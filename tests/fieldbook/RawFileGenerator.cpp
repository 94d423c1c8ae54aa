#include "fieldbook/RawFileGenerator.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace vemra::test {
namespace {

using fieldbook::RawFormat;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string PadLeft(std::string text, std::size_t width, char fill) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), fill);
    }
    return text;
}

std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

// Degrees as packed ddd.mmss with `secondDecimals` decimals of the seconds,
// rounded in whole units of the last digit so that 59.95" carries.
std::string Dms(double degrees, int secondDecimals) {
    const double scale = std::pow(10.0, secondDecimals);
    std::int64_t units = std::llround(IntoCircle(degrees) * 3600.0 * scale);
    if (units >= static_cast<std::int64_t>(std::llround(360.0 * 3600.0 * scale))) {
        units = 0;
    }
    const std::int64_t perSecond = static_cast<std::int64_t>(scale);
    const std::int64_t whole = units / (3600 * perSecond);
    const std::int64_t minutes = units / (60 * perSecond) % 60;
    const std::int64_t seconds = units % (60 * perSecond);
    std::string text = std::to_string(whole) + "." + PadLeft(std::to_string(minutes), 2, '0') +
                       PadLeft(std::to_string(seconds), 2 + secondDecimals, '0');
    return text;
}

// The GSI data of a value in units of its last digit.
std::string GsiData(std::int64_t value, std::size_t width) {
    return (value < 0 ? "-" : "+") +
           PadLeft(std::to_string(value < 0 ? -value : value), width, '0');
}

std::string GsiWord(const std::string& index, const std::string& info, std::int64_t value,
                    std::size_t width) {
    return index + info + GsiData(value, width) + " ";
}

std::string GsiName(std::size_t block, const std::string& name, std::size_t width) {
    return "11" + PadLeft(std::to_string(block), 4, '0') + "+" + PadLeft(name, width, '0') + " ";
}

std::string Gsi(const std::vector<GeneratedSetup>& setups, const GeneratorOptions& options,
                bool wide) {
    const std::size_t width = wide ? 16 : 8;
    const std::string star = wide ? "*" : "";
    // GSI-8: gon (2) and millimetres (0); GSI-16: DMS (4) and 0.1 mm (6).
    const std::string angleInfo = wide ? ".324" : ".102";
    const std::string lengthInfo = wide ? "..16" : "..10";
    const double lengthScale = wide ? 1e4 : 1e3;
    auto angle = [&](double degrees) -> std::int64_t {
        if (!wide) {
            std::int64_t value = std::llround(IntoCircle(degrees) / 0.9 * 1e5);
            return value >= 40000000 ? 0 : value;
        }
        const std::string packed = Dms(degrees, 1);
        const std::size_t point = packed.find('.');
        return std::stoll(packed.substr(0, point) + packed.substr(point + 1));
    };
    auto length = [&](double metres) { return std::llround(metres * lengthScale); };
    std::string text;
    std::size_t block = 0;
    for (const GeneratedSetup& setup : setups) {
        text += star + GsiName(++block, setup.station, width) +
                GsiWord("84", lengthInfo, 0, width) + GsiWord("85", lengthInfo, 0, width) +
                GsiWord("86", lengthInfo, 0, width) +
                GsiWord("88", lengthInfo, length(setup.instrumentHeight), width) + "\r\n";
        for (const GeneratedPointing& pointing : GeneratedPointings(setup, options)) {
            text +=
                star + GsiName(++block, pointing.target, width) +
                GsiWord("21", angleInfo, angle(pointing.direction), width) +
                GsiWord("22", angleInfo, angle(pointing.zenith), width) +
                GsiWord("31", wide ? "..06" : "..00", length(pointing.slopeDistance), width) +
                GsiWord("32", wide ? "..06" : "..00", length(pointing.horizontalDistance), width) +
                GsiWord("87", lengthInfo, length(pointing.targetHeight), width) + "\r\n";
        }
    }
    return text;
}

std::string SdrField(const std::string& text) {
    return PadRight(text, 16);
}

std::string SdrName(const std::string& name) {
    return PadLeft(name, 16, ' ');
}

std::string Sdr33(const std::vector<GeneratedSetup>& setups, const GeneratorOptions& options) {
    std::string text = "00NM" + PadRight("SDR33 V04-04.02", 16) + "    " +
                       PadRight("01-Jan-27 12:00", 16) + "111111\r\n";
    text += "10NM" + PadRight("VEMRA", 16) + "121111\r\n";
    std::string instrument = "01NM:GENERATED";
    instrument.resize(50, ' ');
    text += instrument + "1\r\n";
    for (const GeneratedSetup& setup : setups) {
        text += "02TP" + SdrName(setup.station) + SdrField("0.000000") + SdrField("0.000000") +
                SdrField("0.000000") + SdrField(Fixed(setup.instrumentHeight, 6)) + "\r\n";
        const std::vector<GeneratedPointing> pointings = GeneratedPointings(setup, options);
        if (!setup.targets.empty()) {
            text += "07TP" + SdrName(setup.station) + SdrName(setup.targets.front().name) +
                    SdrField("0.00000000") + SdrField(Fixed(pointings.front().direction, 8)) +
                    "\r\n";
        }
        double height = -1.0;
        for (const GeneratedPointing& pointing : pointings) {
            if (pointing.targetHeight != height) {
                height = pointing.targetHeight;
                text += "03NM" + SdrField(Fixed(height, 6)) + "\r\n";
            }
            text += std::string(pointing.face == 1 ? "09F1" : "09F2") + SdrName(setup.station) +
                    SdrName(pointing.target) + SdrField(Fixed(pointing.slopeDistance, 6)) +
                    SdrField(Fixed(pointing.zenith, 8)) + SdrField(Fixed(pointing.direction, 8)) +
                    "\r\n";
        }
    }
    return text;
}

std::string Nikon(const std::vector<GeneratedSetup>& setups, const GeneratorOptions& options) {
    std::string text =
        "CO,Nikon RAW data format V2.00\r\nCO,VEMRA\r\nCO,Dist Units: Metres\r\n"
        "CO,Angle Units: DDDMMSS\r\nCO,Zero azimuth: North\r\nCO,Zero VA: Zenith\r\n";
    for (const GeneratedSetup& setup : setups) {
        const std::string backsight = setup.targets.empty() ? "" : setup.targets.front().name;
        text += "ST," + setup.station + ",," + backsight + ",," + Fixed(setup.instrumentHeight, 3) +
                ",0.0000,0.0000\r\n";
        for (const GeneratedPointing& pointing : GeneratedPointings(setup, options)) {
            text += std::string(pointing.face == 1 ? "F1," : "F2,") + pointing.target + "," +
                    Fixed(pointing.targetHeight, 3) + "," + Fixed(pointing.slopeDistance, 3) + "," +
                    Dms(pointing.direction, 0) + "," + Dms(pointing.zenith, 0) + ",12:00:00\r\n";
        }
    }
    return text;
}

std::string Rw5(const std::vector<GeneratedSetup>& setups, const GeneratorOptions& options) {
    std::string text =
        "JB,NMVEMRA,DT01-01-2027,TM12:00:00\r\nMO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\n";
    for (const GeneratedSetup& setup : setups) {
        const std::vector<GeneratedPointing> pointings = GeneratedPointings(setup, options);
        text += "OC,OP" + setup.station + ",N 0.0000,E 0.0000,EL0.0000,--\r\n";
        double height = pointings.empty() ? 0.0 : pointings.front().targetHeight;
        text += "LS,HI" + Fixed(setup.instrumentHeight, 6) + ",HR" + Fixed(height, 6) + "\r\n";
        if (!setup.targets.empty()) {
            text += "BK,OP" + setup.station + ",BP" + setup.targets.front().name + ",BS0.00000,BC" +
                    Dms(pointings.front().direction, 1) + "\r\n";
        }
        for (const GeneratedPointing& pointing : pointings) {
            if (pointing.targetHeight != height) {
                height = pointing.targetHeight;
                text += "LS,HR" + Fixed(height, 6) + "\r\n";
            }
            const std::string type =
                std::string(pointing.backsight ? "B" : "F") + (pointing.face == 1 ? "D" : "R");
            text += type + ",OP" + setup.station + ",FP" + pointing.target + ",AR" +
                    Dms(pointing.direction, 1) + ",ZE" + Dms(pointing.zenith, 1) + ",SD" +
                    Fixed(pointing.slopeDistance, 4) + ",--\r\n";
        }
    }
    return text;
}

// A Geodimeter job file: the units label (gon, metres), then per setup the
// station, instrument height and reference object, and per pointing the
// point number, signal height, circle, zenith angle and slope distance.
std::string GeodimeterJob(const std::vector<GeneratedSetup>& setups,
                          const GeneratorOptions& options) {
    std::string text = "50=VEMRA\r\n23=11\r\n";
    for (const GeneratedSetup& setup : setups) {
        text += "2=" + setup.station + "\r\n3=" + Fixed(setup.instrumentHeight, 3) + "\r\n";
        if (!setup.targets.empty()) {
            text += "62=" + setup.targets.front().name + "\r\n";
        }
        for (const GeneratedPointing& pointing : GeneratedPointings(setup, options)) {
            text += "5=" + pointing.target + "\r\n6=" + Fixed(pointing.targetHeight, 3) +
                    "\r\n7=" + Fixed(pointing.direction / 0.9, 4) +
                    "\r\n8=" + Fixed(pointing.zenith / 0.9, 4) +
                    "\r\n9=" + Fixed(pointing.slopeDistance, 3) + "\r\n";
        }
    }
    return text;
}

// GTS-7: a station line, then a line a pointing; angles dddmmss ("d"),
// distances in millimetres ("m").
std::string Gts7(const std::vector<GeneratedSetup>& setups, const GeneratorOptions& options) {
    const auto digits = [](double degrees) {
        std::string packed = Dms(degrees, 0);
        const std::size_t dot = packed.find('.');
        return PadLeft(packed.substr(0, dot), 3, '0') + packed.substr(dot + 1);
    };
    std::string text;
    for (const GeneratedSetup& setup : setups) {
        text += "_'" + setup.station + "_(_)" + Fixed(setup.instrumentHeight, 3) + "_\r\n";
        for (const GeneratedPointing& pointing : GeneratedPointings(setup, options)) {
            text += "_+" + pointing.target + "_ ?+" +
                    PadLeft(std::to_string(std::llround(pointing.slopeDistance * 1000.0)), 8, '0') +
                    "m" + digits(pointing.zenith) + "+" + digits(pointing.direction) +
                    "d+00000000t00+00_*_," + Fixed(pointing.targetHeight, 3) + "_\r\n";
        }
    }
    return text;
}

// FBK: BK and LS, then F1/F2 sightings; ddd.mmss to a tenth of a second,
// metres.
std::string Fbk(const std::vector<GeneratedSetup>& setups, const GeneratorOptions& options) {
    std::string text;
    for (const GeneratedSetup& setup : setups) {
        const std::vector<GeneratedPointing> pointings = GeneratedPointings(setup, options);
        text += "BK " + setup.station + " " +
                (setup.targets.empty() ? std::string("-") : setup.targets.front().name) +
                " 0.0000\r\n";
        double height = pointings.empty() ? 0.0 : pointings.front().targetHeight;
        text += "LS " + Fixed(setup.instrumentHeight, 4) + " " + Fixed(height, 4) + "\r\n";
        for (const GeneratedPointing& pointing : pointings) {
            if (pointing.targetHeight != height) {
                height = pointing.targetHeight;
                text += "LS " + Fixed(setup.instrumentHeight, 4) + " " + Fixed(height, 4) + "\r\n";
            }
            text += std::string(pointing.face == 1 ? "F1" : "F2") + " VA " + pointing.target + " " +
                    Dms(pointing.direction, 1) + " " + Fixed(pointing.slopeDistance, 4) + " " +
                    Dms(pointing.zenith, 1) + "\r\n";
        }
    }
    return text;
}

// A Zeiss block: the label, the value right-aligned, the unit (R5).
std::string ZeissBlock(const std::string& label, const std::string& value, const char* unit) {
    return PadRight(label, 2) + PadLeft(value, 12, ' ') + (unit ? " " + PadRight(unit, 4) : "");
}

// R5: a station record with ih, a th record when the target height
// changes, a sighting record with SD, Hz and V1 in gon.
std::string R5(const std::vector<GeneratedSetup>& setups, const GeneratorOptions& options) {
    std::string text;
    int address = 0;
    const auto record = [&](const std::string& info, const std::vector<std::string>& blocks) {
        text += "For R5|Adr " + PadLeft(std::to_string(++address), 4, '0') + "|" + info + "|";
        for (const std::string& block : blocks) {
            text += block + "|";
        }
        text += "\r\n";
    };
    for (const GeneratedSetup& setup : setups) {
        record("TI    " + setup.station, {ZeissBlock("ih", Fixed(setup.instrumentHeight, 3), "m")});
        double height = -1.0;
        for (const GeneratedPointing& pointing : GeneratedPointings(setup, options)) {
            if (pointing.targetHeight != height) {
                height = pointing.targetHeight;
                record("TI", {ZeissBlock("th", Fixed(height, 3), "m")});
            }
            record("TR    " + pointing.target,
                   {ZeissBlock("SD", Fixed(pointing.slopeDistance, 3), "m"),
                    ZeissBlock("Hz", Fixed(pointing.direction / 0.9, 4), "gon"),
                    ZeissBlock("V1", Fixed(pointing.zenith / 0.9, 4), "gon")});
        }
    }
    return text;
}

// Rec 500: the station marked "S", an INPUT line of th and ih, sightings
// with SD, Hz and V1 in gon; END at the end.
std::string Rec500(const std::vector<GeneratedSetup>& setups, const GeneratorOptions& options) {
    std::string text;
    int address = 0;
    const auto line = [&](const std::string& label, const std::string& point, char mark,
                          const std::string& blocks) {
        text += "   " + PadLeft(std::to_string(++address), 4, '0') + " " + PadRight(label, 10) +
                PadLeft(point, 9, ' ') + mark + "        " + blocks + "\r\n";
    };
    for (const GeneratedSetup& setup : setups) {
        line("", setup.station, 'S', "");
        double height = -1.0;
        for (const GeneratedPointing& pointing : GeneratedPointings(setup, options)) {
            if (pointing.targetHeight != height) {
                height = pointing.targetHeight;
                line("INPUT", "", ' ',
                     ZeissBlock("th", Fixed(height, 3), nullptr) + " " +
                         ZeissBlock("ih", Fixed(setup.instrumentHeight, 3), nullptr));
            }
            line("", pointing.target, ' ',
                 ZeissBlock("SD", Fixed(pointing.slopeDistance, 3), nullptr) + " " +
                     ZeissBlock("Hz", Fixed(pointing.direction / 0.9, 4), nullptr) + " " +
                     ZeissBlock("V1", Fixed(pointing.zenith / 0.9, 4), nullptr));
        }
    }
    return text + "END\r\n";
}

}  // namespace

double IntoCircle(double degrees) {
    double reading = std::fmod(degrees, 360.0);
    if (reading < 0.0) {
        reading += 360.0;
    }
    return reading >= 360.0 ? 0.0 : reading;
}

std::vector<GeneratedPointing> GeneratedPointings(const GeneratedSetup& setup,
                                                  const GeneratorOptions& options) {
    const double c = options.collimationSeconds / 2.0 / 3600.0;
    const double i = options.indexErrorSeconds / 3600.0;
    const int sets = options.sets < 1 ? 1 : options.sets;
    const double pi = std::acos(-1.0);
    std::vector<GeneratedPointing> pointings;
    for (int set = 0; set < sets; ++set) {
        const double shift = set * 180.0 / sets;
        for (int face = 1; face <= 2; ++face) {
            for (std::size_t n = 0; n < setup.targets.size(); ++n) {
                const std::size_t index = face == 1 ? n : setup.targets.size() - 1 - n;
                const GeneratedTarget& target = setup.targets[index];
                GeneratedPointing pointing;
                pointing.target = target.name;
                pointing.direction = IntoCircle(face == 1 ? target.direction + shift + c
                                                          : target.direction + shift + 180.0 - c);
                pointing.zenith =
                    IntoCircle(face == 1 ? target.zenith + i : 360.0 - target.zenith + i);
                pointing.slopeDistance = target.slopeDistance;
                pointing.horizontalDistance =
                    target.slopeDistance * std::sin(target.zenith * pi / 180.0);
                pointing.targetHeight = target.targetHeight;
                pointing.set = set;
                pointing.face = face;
                pointing.backsight = index == 0;
                pointings.push_back(pointing);
            }
        }
    }
    return pointings;
}

std::string GenerateRawFile(RawFormat format, const std::vector<GeneratedSetup>& setups,
                            const GeneratorOptions& options) {
    switch (format) {
        case RawFormat::LeicaGsi8:
            return Gsi(setups, options, false);
        case RawFormat::LeicaGsi16:
            return Gsi(setups, options, true);
        case RawFormat::SokkiaSdr33:
            return Sdr33(setups, options);
        case RawFormat::NikonRaw:
            return Nikon(setups, options);
        case RawFormat::TopconGts7:
            return Gts7(setups, options);
        case RawFormat::CarlsonFbk:
            return Fbk(setups, options);
        case RawFormat::ZeissR5:
            return R5(setups, options);
        case RawFormat::ZeissRec500:
            return Rec500(setups, options);
        // An area file holds the same records; one with observations is
        // read as a job file.
        case RawFormat::TrimbleAre:
        case RawFormat::GeodimeterJob:
            return GeodimeterJob(setups, options);
        case RawFormat::LeicaTcr705:
            throw std::invalid_argument("a TCR 705 coordinate export holds no observations");
        case RawFormat::CarlsonRw5:
            break;
    }
    return Rw5(setups, options);
}

FormatResolution ResolutionOf(RawFormat format) {
    const double tenthSecond = 0.05 / 3600.0;
    switch (format) {
        case RawFormat::LeicaGsi8:
            return {0.5e-5 * 0.9, 0.5e-3};
        case RawFormat::LeicaGsi16:
            return {tenthSecond, 0.5e-4};
        case RawFormat::SokkiaSdr33:
            return {0.5e-8, 0.5e-6};
        case RawFormat::NikonRaw:
        case RawFormat::TopconGts7:
            return {0.5 / 3600.0, 0.5e-3};
        case RawFormat::ZeissR5:
        case RawFormat::ZeissRec500:
        case RawFormat::TrimbleAre:
        case RawFormat::GeodimeterJob:
            return {0.5e-4 * 0.9, 0.5e-3};
        case RawFormat::LeicaTcr705:
            throw std::invalid_argument("a TCR 705 coordinate export holds no observations");
        case RawFormat::CarlsonFbk:
        case RawFormat::CarlsonRw5:
            break;
    }
    return {tenthSecond, 0.5e-4};
}

}  // namespace vemra::test
