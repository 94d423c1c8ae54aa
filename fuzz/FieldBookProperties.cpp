#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookReaders.h"
#include "fuzz/Properties.h"
#include "text/Text.h"
#include "text/Utf16.h"
#include "text/Utf8.h"

namespace vemra::fuzz {
namespace {

using fieldbook::FieldBook;
using fieldbook::FieldBookError;
using fieldbook::RawFormat;

using Reader = FieldBook (*)(std::string_view);

// The lines of the file as the readers count them: LF, CR LF and a lone CR
// end a line, Ctrl-Z ends the file.
std::size_t LineCount(std::string_view file) {
    std::size_t lines = 0;
    std::size_t at = 0;
    while (at < file.size()) {
        ++lines;
        while (at < file.size() && file[at] != '\n' && file[at] != '\r' && file[at] != '\x1a') {
            ++at;
        }
        if (at < file.size() && file[at] == '\x1a') {
            break;
        }
        at += at + 1 < file.size() && file[at] == '\r' && file[at + 1] == '\n' ? 2 : 1;
    }
    return lines;
}

struct Outcome {
    std::optional<FieldBook> book;
    std::optional<std::size_t> line;  // of the refusal
    std::string message;
};

Outcome Run(Reader reader, std::string_view file, std::ostringstream& problems) {
    Outcome outcome;
    try {
        outcome.book = reader(file);
    } catch (const FieldBookError& error) {
        outcome.line = error.line();
        outcome.message = error.what();
    } catch (const std::exception& error) {
        problems << "an exception other than FieldBookError: " << error.what() << "\n";
    }
    return outcome;
}

bool IsCircle(const std::optional<double>& angle) {
    return !angle || (std::isfinite(*angle) && *angle >= 0.0 && *angle < 360.0);
}

bool IsDistance(const std::optional<double>& length) {
    return !length || (std::isfinite(*length) && *length >= 0.0);
}

bool IsHeight(const std::optional<double>& length) {
    return !length || std::isfinite(*length);
}

// Whether `read` is a format the reader of `format` gives: one reader reads
// both GSI-8 and GSI-16, one both Geodimeter label files.
bool OfTheReader(RawFormat format, RawFormat read) {
    const auto gsi = [](RawFormat f) {
        return f == RawFormat::LeicaGsi8 || f == RawFormat::LeicaGsi16;
    };
    const auto labels = [](RawFormat f) {
        return f == RawFormat::TrimbleAre || f == RawFormat::GeodimeterJob;
    };
    return read == format || (gsi(format) && gsi(read)) || (labels(format) && labels(read));
}

void CheckBook(const FieldBook& book, RawFormat format, std::size_t lines,
               std::ostringstream& problems) {
    if (!OfTheReader(format, book.format)) {
        problems << "the field book's format is not the reader's\n";
    }
    // GTS-7's words run on across the lines: a line may hold a setup and
    // its sightings, which stand in file order but not each on a later line.
    const bool stream = format == RawFormat::TopconGts7;
    const auto before = [stream](std::size_t line, std::size_t last) {
        return stream ? line < last : line <= last;
    };
    std::size_t last = 0;
    for (const fieldbook::RawSetup& setup : book.setups) {
        if (before(setup.line, last) || setup.line == 0 || setup.line > lines) {
            problems << "setup at line " << setup.line << " out of order or outside the file\n";
        }
        last = setup.line;
        if (setup.instrumentHeight && !std::isfinite(*setup.instrumentHeight)) {
            problems << "instrument height not finite at line " << setup.line << "\n";
        }
        for (const fieldbook::PassedRecord& note : setup.notes) {
            if (note.line <= setup.line || note.line > lines || note.what.empty() ||
                !IsWellFormedUtf8(note.what)) {
                problems << "note at line " << note.line << " wrong\n";
            }
        }
        for (const fieldbook::RawReading& reading : setup.readings) {
            if (before(reading.line, last) || reading.line == 0 || reading.line > lines) {
                problems << "reading at line " << reading.line << " out of order\n";
            }
            last = reading.line;
            if (!IsCircle(reading.direction) || !IsCircle(reading.zenith)) {
                problems << "angle outside [0, 360) at line " << reading.line << "\n";
            }
            if (!IsDistance(reading.slopeDistance) || !IsDistance(reading.horizontalDistance)) {
                problems << "distance negative or not finite at line " << reading.line << "\n";
            }
            if (!IsHeight(reading.targetHeight)) {
                problems << "target height not finite at line " << reading.line << "\n";
            }
            // A blank code is no code: the field book writes what it holds.
            if (reading.code && reading.code->find_first_not_of(" \t") == std::string::npos) {
                problems << "blank code at line " << reading.line << "\n";
            }
        }
    }
    std::size_t lastPassed = 0;
    for (const fieldbook::PassedRecord& passed : book.passed) {
        if (passed.line < lastPassed || passed.line == 0 || passed.line > lines ||
            passed.what.empty() || !IsWellFormedUtf8(passed.what)) {
            problems << "passed record at line " << passed.line << " wrong\n";
        }
        lastPassed = passed.line;
    }
}

bool SameBook(const FieldBook& a, const FieldBook& b) {
    if (a.format != b.format || a.setups.size() != b.setups.size() ||
        a.passed.size() != b.passed.size()) {
        return false;
    }
    for (std::size_t s = 0; s < a.setups.size(); ++s) {
        const fieldbook::RawSetup& x = a.setups[s];
        const fieldbook::RawSetup& y = b.setups[s];
        if (x.station != y.station || x.line != y.line || x.readings.size() != y.readings.size() ||
            x.notes.size() != y.notes.size()) {
            return false;
        }
        for (std::size_t r = 0; r < x.readings.size(); ++r) {
            if (x.readings[r].target != y.readings[r].target ||
                x.readings[r].line != y.readings[r].line ||
                x.readings[r].direction != y.readings[r].direction ||
                x.readings[r].code != y.readings[r].code) {
                return false;
            }
        }
    }
    return true;
}

std::string Check(Reader reader, RawFormat format, std::string_view file) {
    std::ostringstream problems;
    const std::size_t lines = LineCount(file);
    const Outcome direct = Run(reader, file, problems);
    if (direct.line) {
        if (*direct.line == 0 || *direct.line > lines) {
            problems << "refusal at line " << *direct.line << " of " << lines << "\n";
        }
        // The line is the refusal's number; its text says what is wrong.
        if (direct.message.empty() || direct.message.rfind("Строка ", 0) == 0 ||
            !IsWellFormedUtf8(direct.message)) {
            problems << "refusal message malformed: " << direct.message << "\n";
        }
    } else if (direct.book) {
        CheckBook(*direct.book, format, lines, problems);
    }
    // Through the recognition: the same result when it picks this reader
    // for the very same bytes.
    const bool plain = file.find('\0') == std::string_view::npos && !Utf16MarkOrder(file) &&
                       file.substr(0, kByteOrderMark.size()) != kByteOrderMark;
    const std::optional<RawFormat> recognised = fieldbook::RecogniseFormat(file);
    const bool mine = recognised && OfTheReader(format, *recognised);
    if (plain && mine) {
        const Outcome whole = Run(&fieldbook::ReadFieldBook, file, problems);
        const bool same = direct.line ? whole.line == direct.line && whole.message == direct.message
                          : direct.book ? whole.book && SameBook(*whole.book, *direct.book)
                                        : true;
        if (!same) {
            problems << "ReadFieldBook differs from the reader\n";
        }
    }
    return problems.str();
}

}  // namespace

std::string CheckLeicaGsi(std::string_view file) {
    return Check(&fieldbook::ReadLeicaGsi, RawFormat::LeicaGsi16, file);
}

std::string CheckSokkiaSdr33(std::string_view file) {
    return Check(&fieldbook::ReadSokkiaSdr33, RawFormat::SokkiaSdr33, file);
}

std::string CheckNikonRaw(std::string_view file) {
    return Check(&fieldbook::ReadNikonRaw, RawFormat::NikonRaw, file);
}

std::string CheckCarlsonRw5(std::string_view file) {
    return Check(&fieldbook::ReadCarlsonRw5, RawFormat::CarlsonRw5, file);
}

std::string CheckTopconGts7(std::string_view file) {
    return Check(&fieldbook::ReadTopconGts7, RawFormat::TopconGts7, file);
}

std::string CheckCarlsonFbk(std::string_view file) {
    return Check(&fieldbook::ReadCarlsonFbk, RawFormat::CarlsonFbk, file);
}

std::string CheckZeiss(std::string_view file) {
    if (file.empty()) {
        return "";
    }
    const bool r5 = (static_cast<unsigned char>(file.front()) & 1) != 0;
    return r5 ? Check(&fieldbook::ReadZeissR5, RawFormat::ZeissR5, file.substr(1))
              : Check(&fieldbook::ReadZeissRec500, RawFormat::ZeissRec500, file.substr(1));
}

std::string CheckGeodimeterLabels(std::string_view file) {
    return Check(&fieldbook::ReadGeodimeterLabels, RawFormat::GeodimeterJob, file);
}

std::string CheckLeicaTcr705(std::string_view file) {
    return Check(&fieldbook::ReadLeicaTcr705, RawFormat::LeicaTcr705, file);
}

}  // namespace vemra::fuzz
