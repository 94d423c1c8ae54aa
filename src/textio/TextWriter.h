#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"

namespace vemra {

// What a comparing writer throws at the first bytes that differ from the
// file's: the rest of what is being written need not be made at all.
class DiffersFromFile : public std::exception {
  public:
    const char* what() const noexcept override { return "differs from the file"; }
};

// The field operations on a file open for writing or appending: number
// field, text field, character field, integer field and end line. The bytes
// go through a small buffer; when a write fills it, the buffer is written out
// there and then, and a failure of that is reported by that write. It never
// closes the file (TextFile owns the file).
class TextWriter {
  public:
    TextWriter(FileSystem& files, OsFile file, std::size_t bufferSize);

    // What a writer does with its bytes: writes them to the file, or reads
    // as many from the file, open for reading, and compares them
    // (TextFile::OpenForComparing): a flush that meets a byte that differs,
    // or the end of the file, throws DiffersFromFile.
    enum class Target { Write, Compare };
    TextWriter(FileSystem& files, OsFile file, std::size_t bufferSize, Target target);

    // A number field w:d by the number rule (NumberFormat.h).
    void WriteNumber(double value, int width, int decimals);
    void WriteNumber(long double value, int width, int decimals);
    // Blanks in front up to `width` bytes; a text of `width` bytes or more,
    // and any text when `width` is 0, is written whole.
    void WriteText(std::string_view text, int width);
    // `width` - 1 blanks (none when `width` is 0 or 1), then the byte.
    void WriteChar(char byte, int width);
    // The integer in decimal digits, "-" in front when negative, right-justified.
    void WriteInteger(long long value, int width);
    // CR LF.
    void EndLine();

    // Writes out what is buffered. On failure (an error, or fewer bytes
    // written than asked: "Disk Full") the buffered bytes are dropped, so that
    // the failure is reported once, and RunTimeError is thrown.
    void Flush();
    // Drops what is buffered without writing it.
    void Discard() { size_ = 0; }

  private:
    void Put(std::string_view bytes);
    void PutField(std::string_view text, int width);
    // Flush of a comparing writer: the buffered bytes against the file's next ones.
    void CompareBuffered();

    // Makes room for `count` more bytes behind the buffered ones.
    void Reserve(std::size_t count);

    // Room for a field or two beyond the capacity, so that a write never
    // has to grow the buffer before the flush that the capacity calls for.
    static constexpr std::size_t kSlack = 256;

    FileSystem& files_;
    OsFile file_;
    std::size_t capacity_;  // a write that brings the buffer to this size writes it out
    std::size_t allocated_;
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    Target target_ = Target::Write;
    std::vector<char> compared_;  // the file's bytes, when comparing
};

}  // namespace vemra
