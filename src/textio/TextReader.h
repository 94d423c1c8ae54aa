#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"

namespace vemra {

// The field operations on a file open for reading: read name, read number,
// read line, next line and the end-of-data test. It reads the file through a
// small buffer and never closes it (TextFile owns the file).
//
// The data end at the last byte or at the first Ctrl-Z (26), whichever comes
// first: no operation ever passes a Ctrl-Z. LF, CR and CR LF each end a line.
// A failed read of the file throws RunTimeError with the input/output error
// at the operation that needed the bytes.
class TextReader {
  public:
    // Where the bytes come from: fills the start of the span and tells how
    // many bytes it gave (0 at the end) or the error.
    using Source = std::function<Transfer(std::span<char>)>;

    TextReader(FileSystem& files, OsFile file, std::size_t bufferSize);
    // The same rules over bytes that a command makes as they are read, such
    // as a scratch file's that need not stand on the disk.
    TextReader(Source source, std::size_t bufferSize);

    // Up to `maxBytes` bytes from the current position, stopping early before
    // CR, LF or the end of data; blanks are part of the name; the line end is
    // not consumed. "" at the end of data.
    std::string ReadName(std::size_t maxBytes);

    // Skips every byte of 32 or less across lines, then converts the token
    // (the following bytes above 32) by the number syntax. The byte after the
    // token stays unread. In this order:
    //   - blanks or line ends skipped and then no byte left: 0, no error;
    //   - no byte left at the start, or a Ctrl-Z where the token would begin:
    //     "Invalid input";
    //   - a token that does not match the syntax: "Invalid input".
    // A token is at most 255 bytes. When a 256th byte above 32 follows, the
    // read fails with "Invalid input" rather than give the value of the first
    // 255 bytes of a longer number (that byte stays unread).
    double ReadNumber();
    // The same at extended precision (the tolerance values).
    long double ReadNumberExtended();

    // The rest of the current line without its line end, which stays unread.
    // "" at the end of data.
    std::string ReadLine();
    // The same into `line` (replacing what it held), so that a loop over
    // many lines reuses one string's room.
    void ReadLineInto(std::string& line);
    // The same without a copy: the view is good until the reader is used
    // again.
    std::string_view ReadLineView();

    // Skips the rest of the current line and its line end; nothing at the end
    // of data.
    void NextLine();

    // Passes over every byte up to the end of data.
    void SkipToEndOfData();

    // Passes over the bytes up to the end of data as long as they are
    // well-formed UTF-8 (Utf8.h); true when all of them were, false at the
    // first byte that is not (the position is then left there). Line ends
    // are single bytes, so the data are well-formed exactly when each of
    // their lines is: a whole file is judged without splitting it.
    bool SkipWellFormedData();

    // True when no byte is left or the next byte is a Ctrl-Z; false while
    // blanks or empty lines remain.
    bool EndOfData();
    // True when the next byte is a Ctrl-Z: the data end there, though the
    // file may hold more bytes.
    bool AtCtrlZ();

    // Passes over a UTF-8 byte-order mark (Utf8.h) when the file begins with
    // one; does nothing otherwise, and nothing once reading has begun. For
    // the files people type: an editor's mark is no part of their first line.
    void SkipByteOrderMark();

    static constexpr std::size_t kMaxTokenBytes = 255;

  private:
    static constexpr int kNoByte = -1;  // the last byte of the file has been taken

    // Read name, appending to `name` until it holds `maxBytes` bytes.
    void AppendName(std::string& name, std::size_t maxBytes);
    // The next byte (0 to 255) without taking it, or kNoByte.
    int Peek() {
        started_ = true;
        if (position_ < filled_) {
            return static_cast<unsigned char>(buffer_[position_]);
        }
        return Refill();
    }
    // Peek when the buffer is used up: reads the next bytes.
    int Refill();
    void Advance() { ++position_; }
    // Makes `count` bytes from the position stand in the buffer together
    // (fewer only at the end of the file), moving the unread ones to its
    // front and reading more behind them.
    void Gather(std::size_t count);
    // The next token for read number; throws "Invalid input" where the
    // special cases say so. `skippedToEnd` is set for the first case. The
    // view is good until the reader is used again.
    std::string_view ReadToken(bool& skippedToEnd);

    Source source_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool endOfFile_ = false;
    bool started_ = false;  // a byte was looked at
    std::string token_;     // a token or a line read across a refill of the buffer
};

}  // namespace vemra
