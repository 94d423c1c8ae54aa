#include "rawimport/SideShots.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <utility>

#include "fieldbook/FieldBookUnits.h"
#include "files/FileSystem.h"
#include "numbers/NumberFormat.h"
#include "rawimport/ImportFieldBook.h"
#include "rawimport/RawListing.h"
#include "text/Text.h"
#include "textio/ListingLines.h"
#include "textio/OutputSet.h"
#include "textio/TextFile.h"
#include "window/Window.h"

namespace vemra::rawimport {
namespace {

using fieldbook::RawReading;

constexpr int kRuleLength = 98;
constexpr int kNameWidth = 10;
constexpr int kAngleWidth = 14;
constexpr int kLengthWidth = 11;

// The words that open the book's other lines: a point of such a name is
// written in lower case, which the book reads as a name.
constexpr std::array<std::string_view, 6> kBookWords = {"ST",       "BS",    "ZENITH",
                                                        "VERTICAL", "SLOPE", "HORIZONTAL"};

// A name as one word of the book.
std::string BookName(std::string_view name) {
    std::string word(name);
    for (char& c : word) {
        if (c == ' ' || c == '\t') {
            c = '_';
        }
    }
    if (word.starts_with('#')) {
        word[0] = '_';
    }
    if (word.empty()) {
        word = "_";
    }
    word = SheetName(word);
    if (std::ranges::find(kBookWords, word) != kBookWords.end()) {
        for (char& c : word) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return word;
}

bool IsFaceRight(const RawReading& reading) {
    return reading.zenith && *reading.zenith > 180;
}

// The code or description of a reading where its reader keeps one (text
// already in UTF-8, as the names), trimmed, a control character in it
// turned into a blank so that it stays on the shot's line of the book.
std::string CodeOf(const RawReading& reading) {
    if (!reading.code) {
        return {};
    }
    std::string code = *reading.code;
    for (char& c : code) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = ' ';
        }
    }
    const std::size_t first = code.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return code.substr(first, code.find_last_not_of(' ') - first + 1);
}

// The readings of one target in the setup, in file order.
std::vector<const RawReading*> ReadingsOf(const SetupMeans& setup, const TargetMeans& target) {
    std::vector<const RawReading*> readings;
    for (const RawReading& reading : setup.setup->readings) {
        if (reading.target == target.target) {
            readings.push_back(&reading);
        }
    }
    return readings;
}

// The direction and the zenith angle of a target, face I: its means, or
// for a target without them (a side shot by the file's word) its first
// reading with a direction reduced to face I.
struct FaceOne {
    std::optional<double> direction;
    std::optional<double> zenith;
};

FaceOne FaceOneOf(const std::vector<const RawReading*>& readings, const TargetMeans& target) {
    FaceOne face{target.direction, target.zenith};
    for (const RawReading* reading : readings) {
        if (face.direction && face.zenith) {
            break;
        }
        if (!reading->direction) {
            continue;
        }
        const bool right = IsFaceRight(*reading);
        if (!face.direction) {
            face.direction = fieldbook::CircleReading(*reading->direction - (right ? 180 : 0));
        }
        if (!face.zenith && reading->zenith) {
            face.zenith = right ? 360 - *reading->zenith : *reading->zenith;
        }
    }
    return face;
}

// The orientation target of a setup, as GatherSideShots says.
const TargetMeans* BackSight(const SetupMeans& setup, const RawTraverse* traverse) {
    if (traverse != nullptr) {
        for (const RouteStation& station : traverse->stations) {
            if (station.setup == &setup) {
                return station.back;
            }
        }
    }
    if (setup.setup->backsight) {
        if (const TargetMeans* named = setup.Find(*setup.setup->backsight)) {
            return named;
        }
    }
    for (const TargetMeans& target : setup.targets) {
        if (target.direction || target.sideShot) {
            return &target;
        }
    }
    return nullptr;
}

std::string Angle(double degrees) {
    return survey::BookAngle(degrees, true);
}

}  // namespace

SideShotBook GatherSideShots(const std::vector<SetupMeans>& setups, const RawTraverse* traverse) {
    std::set<const TargetMeans*> used;
    if (traverse != nullptr) {
        for (const RouteStation& station : traverse->stations) {
            used.insert(station.back);
            used.insert(station.forward);
        }
    }
    SideShotBook book;
    for (const SetupMeans& setup : setups) {
        const TargetMeans* back = BackSight(setup, traverse);
        SideShotStation station;
        station.station = BookName(setup.setup->station);
        station.instrumentHeight = setup.setup->instrumentHeight.value_or(0.0);
        station.line = setup.setup->line;
        std::optional<double> backCircle;
        if (back != nullptr) {
            station.back = BookName(back->target);
            backCircle = FaceOneOf(ReadingsOf(setup, *back), *back).direction;
        }
        for (const TargetMeans& target : setup.targets) {
            if (&target == back || used.contains(&target)) {
                continue;
            }
            const auto skip = [&](std::string why) {
                book.skipped.push_back(
                    {setup.setup->station, target.target, target.line, std::move(why)});
            };
            if (!backCircle) {
                skip("у станции нет задней точки с отсчётом по кругу");
                continue;
            }
            const std::vector<const RawReading*> readings = ReadingsOf(setup, target);
            const FaceOne face = FaceOneOf(readings, target);
            if (!face.direction) {
                skip("нет отсчёта по горизонтальному кругу");
                continue;
            }
            if (!face.zenith) {
                skip("нет зенитного расстояния");
                continue;
            }
            SideShot shot;
            shot.point = BookName(target.target);
            shot.circle = *face.direction;
            shot.zenith = *face.zenith;
            shot.line = target.line;
            if (target.slopeDistance && *target.slopeDistance > 0) {
                shot.distance = *target.slopeDistance;
            } else if (target.horizontalDistance && *target.horizontalDistance > 0) {
                shot.distance = *target.horizontalDistance;
                shot.distanceKind = survey::DistanceKind::Horizontal;
            } else {
                skip("нет расстояния");
                continue;
            }
            for (const RawReading* reading : readings) {
                if (reading->targetHeight) {
                    shot.targetHeight = *reading->targetHeight;
                    break;
                }
            }
            for (const RawReading* reading : readings) {
                if (shot.code = CodeOf(*reading); !shot.code.empty()) {
                    break;
                }
            }
            station.shots.push_back(std::move(shot));
        }
        if (!station.shots.empty()) {
            station.backCircle = *backCircle;
            book.stations.push_back(std::move(station));
        }
    }
    return book;
}

bool HoldsNoTraverse(const std::vector<SetupMeans>& setups) {
    std::set<std::pair<std::string, std::string>> sights;  // station, target
    for (const SetupMeans& setup : setups) {
        for (const std::string& target : RouteTargets(setup)) {
            sights.emplace(setup.setup->station, target);
        }
    }
    return std::ranges::none_of(sights, [&sights](const auto& sight) {
        return sight.first != sight.second && sights.contains({sight.second, sight.first});
    });
}

void WriteSideShotBook(TextFile& file, const SideShotBook& book, std::string_view source) {
    file.WriteText("# " + std::string(source));
    file.EndLine();
    survey::BookWriter writer(file);
    for (const SideShotStation& station : book.stations) {
        writer.Station(station.station, station.instrumentHeight);
        writer.Sight(station.back, station.backCircle);
        for (const SideShot& shot : station.shots) {
            survey::BookShot written;
            written.point = shot.point;
            written.circle = shot.circle;
            written.vertical = shot.zenith;
            written.verticalKind = survey::VerticalKind::Zenith;
            written.distance = shot.distance;
            written.distanceKind = shot.distanceKind;
            written.targetHeight = shot.targetHeight;
            written.code = shot.code;
            writer.Shot(written);
        }
    }
}

void WriteSideShotSection(TextFile& file, const SideShotBook& book) {
    WriteTextLine(file, "Пикеты, записанные в журнал Thpik.txt");
    std::size_t shots = 0;
    for (const SideShotStation& station : book.stations) {
        WriteTextLine(file, "Станция " + station.station + " (строка " +
                                CountAsText(static_cast<long long>(station.line)) +
                                "), i = " + FormatFixed(station.instrumentHeight, 3) +
                                " м, ориентирование на " + station.back + ": " +
                                Angle(station.backCircle));
        WriteTextLine(file,
                      "  Пикет   |  Hz (КЛ)     |  z (КЛ)      |  S, м     |  d, м     |  v, м     "
                      "| строка");
        for (const SideShot& shot : station.shots) {
            file.WriteText(shot.point, kNameWidth);
            file.WriteText(Angle(shot.circle), kAngleWidth + 1);
            file.WriteText(survey::BookAngle(shot.zenith, false), kAngleWidth + 1);
            const bool slope = shot.distanceKind == survey::DistanceKind::Slope;
            file.WriteText(slope ? FormatFixed(shot.distance, 3) : "", kLengthWidth + 1);
            file.WriteText(slope ? "" : FormatFixed(shot.distance, 3), kLengthWidth + 1);
            file.WriteNumber(shot.targetHeight, kLengthWidth + 1, 3);
            file.WriteText("  " + CountAsText(static_cast<long long>(shot.line)));
            file.EndLine();
            ++shots;
        }
    }
    for (const SkippedShot& skipped : book.skipped) {
        WriteTextLine(file, "Не записан: станция " + skipped.station + ", цель " + skipped.target +
                                " (строка " + CountAsText(static_cast<long long>(skipped.line)) +
                                "): " + skipped.why);
    }
    WriteTextLine(file, "Станций: " + CountAsText(static_cast<long long>(book.stations.size())) +
                            ", пикетов: " + CountAsText(static_cast<long long>(shots)));
    WriteRule(file, kRuleLength);
}

bool MayReplaceBook(Window& window, FileSystem& files, const SideShotBook& shots) {
    if (shots.Empty() || !UserFileIsPresent(files, survey::kDetailBookFile)) {
        return true;
    }
    return window.AskQuestion(kOverwriteBookQuestion, kImportCaption);
}

void WriteSideShots(OutputSet& outputs, const RawListingInput& listing) {
    if (listing.sideShots != nullptr && !listing.sideShots->Empty()) {
        WriteSideShotBook(outputs.Add(std::string(survey::kDetailBookFile)), *listing.sideShots,
                          listing.source);
    }
}

void ImportSideShotsOnly(Window& window, FileSystem& files, const RawListingInput& listing) {
    if (!MayReplaceBook(window, files, *listing.sideShots)) {
        return;
    }
    OutputSet outputs(files);
    WriteSideShots(outputs, listing);
    WriteRawListing(outputs.Add(std::string(kRawListingFile)), listing);
    outputs.Commit();
    window.SetLinesFromFile(ControlId::Memo3, files, kRawListingFile);
    std::size_t shots = 0;
    for (const SideShotStation& station : listing.sideShots->stations) {
        shots += station.shots.size();
    }
    window.ShowInformation(
        BoxRole::Notice,
        "Хода в файле " + std::string(listing.source) + " нет: пикеты записаны в журнал " +
            std::string(survey::kDetailBookFile) + " (станций: " +
            CountAsText(static_cast<long long>(listing.sideShots->stations.size())) +
            ", пикетов: " + CountAsText(static_cast<long long>(shots)) +
            "), ведомость Thdat.txt не изменена");
}

}  // namespace vemra::rawimport
