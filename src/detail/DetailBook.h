#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/FileSystem.h"

namespace vemra {

class TextFile;

namespace survey {

// "Thpik.txt": the tacheometric field book of a detail survey, typed by hand
// or written by the import. A free layout of lines, the words separated by
// blanks or tabs, read in any encoding the catalog and the sheet are read in
// (UTF-8 with or without its mark, UTF-16, the system's code page).
//
//   # anything            a note, passed over (so is a blank line)
//   ZENITH | VERTICAL     the vertical angles that follow are zenith angles
//                         (0 to 180, the default) or vertical angles above the
//                         horizon (-90 to 90)
//   SLOPE | HORIZONTAL    the distances that follow are slope distances (the
//                         default) or horizontal ones
//   ST name i             a station and its instrument height
//   BS name Hz            an orientation sight: the circle reading on a known
//                         point; the first after ST is the back station, more
//                         may follow; every BS of a station comes before its
//                         shots, and a station needs at least one
//   name Hz V dist v code a side shot: the circle reading, the vertical angle,
//                         the distance, the target height, then a code (free
//                         text to the end of the line, kept byte for byte;
//                         none when the line ends after v)
//
// Every angle is three words, degrees, minutes and seconds, as the sheet
// types them: "123 45 30", "7 05 12.5"; degrees and minutes whole, minutes
// and seconds below 60, seconds with a fraction if wanted. A negative
// vertical angle has its sign on the degrees, "-0 30 00" for half a degree
// below the horizon. Lengths in metres. Names are single words of at most
// kBookNameBytes bytes, never beginning with "#"; "ST", "BS" and the four
// mode words never name a shot. A height is within 1000 m, a distance within
// 100 km.
inline constexpr std::string_view kDetailBookFile = "Thpik.txt";
inline constexpr std::size_t kBookNameBytes = 8;

enum class VerticalKind { Zenith, Vertical };
enum class DistanceKind { Slope, Horizontal };

struct BookStation {
    std::string name;
    double instrumentHeight = 0.0;
    std::size_t line = 0;
};

struct BookSight {
    std::string point;
    double circle = 0.0;  // decimal degrees, [0, 360)
    std::size_t line = 0;
};

// A side shot as the book gives it. The views are good only while the sink
// that receives it runs (they point into the line being read).
struct BookShot {
    std::string_view point;
    double circle = 0.0;    // decimal degrees, [0, 360)
    double vertical = 0.0;  // decimal degrees, of `verticalKind`
    VerticalKind verticalKind = VerticalKind::Zenith;
    double distance = 0.0;  // metres, of `distanceKind`, above 0
    DistanceKind distanceKind = DistanceKind::Slope;
    double targetHeight = 0.0;
    std::string_view code;  // empty: none
    std::size_t line = 0;
};

// What receives the book as it is read, line by line, so that a book of any
// length is read in the same memory.
class BookSink {
  public:
    virtual ~BookSink() = default;
    virtual void Station(const BookStation& station) = 0;
    virtual void Sight(const BookSight& sight) = 0;
    virtual void Shot(const BookShot& shot) = 0;
};

// The book's lines in file order (without their line ends), each handed to
// the sink as soon as it is read. A line that does not keep to the layout
// throws LineRefused (errors/LineRefusal.h) with its line number.
class BookParser {
  public:
    explicit BookParser(BookSink& sink) : sink_(sink) {}
    void Line(std::string_view text, std::size_t number);

  private:
    enum class Place { BeforeStation, Orientation, Shots };
    void StationLine(std::string_view text, std::size_t number);
    void SightLine(std::string_view text, std::size_t number);
    void ShotLine(std::string_view text, std::size_t number);

    BookSink& sink_;
    Place place_ = Place::BeforeStation;
    std::string station_;    // for the refusals
    bool sawSight_ = false;  // of the station read last
    VerticalKind vertical_ = VerticalKind::Zenith;
    DistanceKind distance_ = DistanceKind::Slope;
};

// The outcome of reading the book from the working folder: a refusal (the
// encoding's verdict or a line, with the file named in front) or nothing,
// and the notice of a book converted from another encoding.
struct BookReading {
    std::optional<std::string> refusal;
    std::string notice;
};

// Reads "Thpik.txt" (which must exist) through the sink, judged for its
// encoding as the other inputs are (`codePage`: the system's). A failure
// to read it throws RunTimeError with the input/output error.
BookReading ReadDetailBook(FileSystem& files, std::string_view codePage, BookSink& sink);

// Writes the book in its layout: a mode line whenever a shot's kinds differ
// from those in force (the writer starts from the defaults, as the reader
// does), angles to 0.1", lengths to the millimetre. Every value it writes
// reads back as written. Names and codes are written as they are: a name
// must be a word of at most kBookNameBytes bytes and a code must hold no
// line end.
class BookWriter {
  public:
    explicit BookWriter(TextFile& file) : file_(file) {}
    void Station(std::string_view name, double instrumentHeight);
    void Sight(std::string_view point, double circle);
    void Shot(const BookShot& shot);

  private:
    TextFile& file_;
    VerticalKind vertical_ = VerticalKind::Zenith;
    DistanceKind distance_ = DistanceKind::Slope;
};

// An angle as the book types it: "D MM SS.S", rounded to 0.1" with the carry
// into minutes and degrees (a circle reading that rounds to 360 is written 0).
std::string BookAngle(double degrees, bool circle);

}  // namespace survey
}  // namespace vemra
