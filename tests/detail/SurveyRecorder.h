#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "detail/DetailBook.h"
#include "detail/DetailSurvey.h"
#include "errors/LineRefusal.h"

namespace vemra::test {

// What the polar computation hands on, kept for the tests.
struct RecordedShot {
    std::string point;
    std::string code;
    double horizontal = 0.0;
    double height = 0.0;  // h
    double bearing = 0.0;
    GridPoint position;
    std::optional<double> elevation;  // H
    bool tooLong = false;
};

class SurveyRecorder final : public survey::SurveySink {
  public:
    void Station(const survey::StationResult& station) override { stations.push_back(station); }
    void Shot(const survey::ShotResult& shot) override {
        shots.push_back({std::string(shot.shot->point), std::string(shot.shot->code),
                         shot.reduced.horizontal, shot.reduced.height, shot.bearing, shot.position,
                         shot.height, shot.tooLong});
    }
    std::vector<survey::StationResult> stations;
    std::vector<RecordedShot> shots;
};

// The book's text, line by line (LF or CR LF), through the parser and the
// computation.
inline void ComputeBook(std::string_view book, const survey::KnownPoints& known,
                        const survey::DetailOptions& options, SurveyRecorder& recorder) {
    survey::PolarComputation computation(known, options, recorder);
    survey::BookParser parser(computation);
    std::size_t number = 1;
    while (!book.empty()) {
        const std::size_t end = book.find('\n');
        std::string_view line = book.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        parser.Line(line, number++);
        book = end == std::string_view::npos ? std::string_view() : book.substr(end + 1);
    }
    computation.End();
}

}  // namespace vemra::test
