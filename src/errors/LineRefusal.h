#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vemra {

// What is wrong with an input file at one of its lines: the 1-based line (0
// for the file as a whole) and what is wrong, in Russian, for the user. The
// text never names the line itself: `Located` puts it in front, once.
struct LineRefusal {
    std::size_t line = 0;
    std::string what;
};

// A reader that refuses its input at a line, as an exception: what() is the
// refusal's text without the line.
class LineRefused : public std::runtime_error {
  public:
    LineRefused(std::size_t line, const std::string& what)
        : std::runtime_error(what), line_(line) {}
    std::size_t line() const { return line_; }
    LineRefusal Refusal() const { return {line_, what()}; }

  private:
    std::size_t line_;
};

// The refusal after the file it is in, said once: "<where>, строка N: what",
// or "<where>: what" for the file as a whole (line 0).
std::string Located(std::string_view where, const LineRefusal& refusal);

}  // namespace vemra
