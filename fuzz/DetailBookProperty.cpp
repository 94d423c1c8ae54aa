#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PropertySupport.h"
#include "detail/DetailBook.h"
#include "detail/DetailFiles.h"
#include "errors/RunTimeError.h"
#include "fuzz/Properties.h"
#include "text/Utf8.h"
#include "textio/TextFile.h"

namespace vemra::fuzz {
namespace {

// The book as read, held to the layout's promises as it comes.
class CheckedBook final : public survey::BookSink {
  public:
    explicit CheckedBook(Findings& findings) : findings_(findings) {}

    void Station(const survey::BookStation& station) override {
        Line(station.line);
        Name(station.name);
        findings_.Expect(std::isfinite(station.instrumentHeight), "instrument height not finite");
        stations.push_back(station);
        sighted_ = false;
        shooting_ = false;
    }
    void Sight(const survey::BookSight& sight) override {
        Line(sight.line);
        Name(sight.point);
        findings_.Expect(!stations.empty(), "a sight before any station");
        findings_.Expect(!shooting_, "a sight after a station's shots");
        findings_.Expect(sight.circle >= 0.0 && sight.circle < 360.0, "sight circle out of range");
        sights.push_back(sight);
        sighted_ = true;
    }
    void Shot(const survey::BookShot& shot) override {
        Line(shot.line);
        Name(shot.point);
        findings_.Expect(sighted_, "a shot of a station without orientation");
        findings_.Expect(shot.circle >= 0.0 && shot.circle < 360.0, "shot circle out of range");
        findings_.Expect(shot.verticalKind == survey::VerticalKind::Zenith
                             ? shot.vertical >= 0.0 && shot.vertical <= 180.0
                             : std::fabs(shot.vertical) <= 90.0,
                         "vertical angle out of range");
        findings_.Expect(shot.distance > 0.0 && std::isfinite(shot.distance), "distance");
        findings_.Expect(std::isfinite(shot.targetHeight), "target height not finite");
        findings_.Expect(IsWellFormedUtf8(shot.code), "code not UTF-8");
        findings_.Expect(shot.code.find_first_of("\r\n") == std::string_view::npos,
                         "code holds a line end");
        shooting_ = true;
        Kept kept{std::string(shot.point), std::string(shot.code), shot};
        shots.push_back(std::move(kept));
    }

    struct Kept {
        std::string point;
        std::string code;
        survey::BookShot shot;
    };
    std::vector<survey::BookStation> stations;
    std::vector<survey::BookSight> sights;
    std::vector<Kept> shots;

  private:
    void Line(std::size_t line) {
        findings_.Expect(line > last_, "records out of line order");
        last_ = line;
    }
    void Name(std::string_view name) {
        findings_.Expect(!name.empty() && name.size() <= survey::kBookNameBytes &&
                             !name.starts_with('#') && IsWellFormedUtf8(name),
                         "a name outside the layout");
    }
    Findings& findings_;
    std::size_t last_ = 0;
    bool sighted_ = false;
    bool shooting_ = false;
};

// The book read back from what the writer makes of it gives the same
// records, each value as the writer typed it.
void CheckWrittenBack(const CheckedBook& book, Findings& findings) {
    test::MemoryFileSystem files;
    {
        TextFile file(files, std::string(survey::kDetailBookFile));
        file.OpenForWriting();
        survey::BookWriter writer(file);
        std::size_t sight = 0;
        std::size_t shot = 0;
        for (std::size_t s = 0; s < book.stations.size(); ++s) {
            const std::size_t next =
                s + 1 < book.stations.size() ? book.stations[s + 1].line : SIZE_MAX;
            writer.Station(book.stations[s].name, book.stations[s].instrumentHeight);
            for (; sight < book.sights.size() && book.sights[sight].line < next; ++sight) {
                writer.Sight(book.sights[sight].point, book.sights[sight].circle);
            }
            for (; shot < book.shots.size() && book.shots[shot].shot.line < next; ++shot) {
                survey::BookShot written = book.shots[shot].shot;
                written.point = book.shots[shot].point;
                // A code is kept from its first byte above a blank.
                written.code = book.shots[shot].code;
                writer.Shot(written);
            }
        }
        file.Close();
    }
    Findings again;
    CheckedBook reread(again);
    const survey::BookReading reading = survey::ReadDetailBook(files, "UTF-8", reread);
    findings.Expect(!reading.refusal,
                    "the written book is refused: " + reading.refusal.value_or(""));
    findings.Expect(reread.shots.size() == book.shots.size() &&
                        reread.stations.size() == book.stations.size() &&
                        reread.sights.size() == book.sights.size(),
                    "the written book has other records");
    for (std::size_t i = 0; i < reread.shots.size() && i < book.shots.size(); ++i) {
        const survey::BookShot& a = book.shots[i].shot;
        const survey::BookShot& b = reread.shots[i].shot;
        findings.Expect(reread.shots[i].point == book.shots[i].point, "a shot's name");
        findings.Expect(reread.shots[i].code == book.shots[i].code, "a shot's code");
        findings.Expect(
            survey::BookAngle(a.circle, true) == survey::BookAngle(b.circle, true) &&
                survey::BookAngle(a.vertical, false) == survey::BookAngle(b.vertical, false) &&
                a.verticalKind == b.verticalKind && a.distanceKind == b.distanceKind,
            "a shot's angles read back otherwise");
        findings.Expect(std::fabs(a.distance - b.distance) <= 0.0005 + 1e-9 * a.distance &&
                            std::fabs(a.targetHeight - b.targetHeight) <= 0.0005 + 1e-12,
                        "a shot's lengths read back otherwise");
    }
}

// The whole survey with every station and orientation point known (each
// name at a place of its own): a refusal or four files, and nothing open.
void CheckSurvey(std::string_view bytes, const CheckedBook& book, Findings& findings) {
    survey::KnownPoints known;
    double place = 0.0;
    for (const survey::BookStation& station : book.stations) {
        known.Add(station.name, {{1000.0 + place, 2000.0 + 2.0 * place}, 100.0});
        place += 7.0;
    }
    for (const survey::BookSight& sight : book.sights) {
        known.Add(sight.point, {{1000.0 + place, 2000.0 - place}, std::nullopt});
        place += 7.0;
    }
    test::MemoryFileSystem files;
    files.Put(survey::kDetailBookFile, bytes);
    try {
        const survey::DetailOutcome outcome =
            survey::ComputeDetailSurvey(files, kFuzzCodePage, known, {}, ",");
        const std::size_t written = files.Names().size() - 1;
        findings.Expect(outcome.refusal ? written == 0 : written == 4,
                        "the survey wrote " + std::to_string(written) + " files");
        if (!outcome.refusal) {
            findings.Expect(outcome.counts.shots == book.shots.size(), "the survey's shot count");
        }
    } catch (const RunTimeError& error) {
        findings.Expect(false, std::string("the survey threw: ") + error.what());
    }
    findings.Expect(files.OpenHandles() == 0, "a handle left open");
}

}  // namespace

std::string CheckDetailBook(std::string_view bytes) {
    Findings findings;
    test::MemoryFileSystem files;
    files.Put(survey::kDetailBookFile, bytes);
    CheckedBook book(findings);
    survey::BookReading reading;
    try {
        reading = survey::ReadDetailBook(files, kFuzzCodePage, book);
    } catch (const RunTimeError& error) {
        // Only a UTF-16 unit cut off at the end is the read error.
        findings.Expect(std::string_view(error.what()) == "Invalid input",
                        std::string("the reader threw: ") + error.what());
        return findings.Text();
    }
    findings.Expect(files.OpenHandles() == 0, "a handle left open");
    if (reading.refusal) {
        findings.Expect(IsWellFormedUtf8(*reading.refusal) && !reading.refusal->empty(),
                        "a refusal that is not UTF-8");
        return findings.Text();
    }
    CheckWrittenBack(book, findings);
    CheckSurvey(bytes, book, findings);
    return findings.Text();
}

}  // namespace vemra::fuzz
