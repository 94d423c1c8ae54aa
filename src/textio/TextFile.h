#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/FileSystem.h"
#include "text/Utf16.h"
#include "textio/TextReader.h"
#include "textio/TextWriter.h"

namespace vemra {

// A file handle of the program: it names one file of the working folder and
// is closed, open for reading, open for writing from empty, open for
// appending, or open for comparing what is written with the file's bytes. Every operation reports a
// failure by throwing RunTimeError with the message of the input/output error (IoError.h), at the
// operation that ran into it: a failure to write out the buffer is reported by the write or the
// close that wrote it out.
//
// A handle is used within one command. When the command is abandoned, the
// destructor writes out what is still buffered and closes the file without
// reporting anything, so what the command had written stays written.
class TextFile {
  public:
    enum class State { Closed, Reading, Writing, Appending, Comparing };

    // Bytes read or written per call of the operating system.
    static constexpr std::size_t kDefaultBufferSize = 256 * 1024;
    // The name field of a record line: its first 8 bytes.
    static constexpr std::size_t kNameBytes = 8;

    TextFile(FileSystem& files, std::string name, std::size_t bufferSize = kDefaultBufferSize);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    const std::string& Name() const { return name_; }
    State GetState() const { return state_; }
    bool IsOpen() const { return state_ != State::Closed; }

    // Each open first closes the handle when it is open (as close does,
    // reporting a failure to write out its buffer).
    // Reading from the first byte; the file must exist ("File not found").
    void OpenForReading();
    // Reading a UTF-16 file (Utf16.h) as the UTF-8 it holds, from the first
    // byte: every reading rule then applies to its text, its mark becomes the
    // UTF-8 mark and a U+001A is the Ctrl-Z that ends the data. A unit that
    // is not well-formed UTF-16 before the end of the data fails the read
    // that meets it with "Invalid input".
    void OpenForReadingUtf16(Utf16Order order);
    // Writing into the file, created or emptied.
    void OpenForWriting();
    // Writing after the last byte of an existing file ("File not found"
    // otherwise); nothing is removed, not even a trailing Ctrl-Z.
    void OpenForAppending();
    // Writing into a file created here; false, and the handle stays closed,
    // when a file of that name already exists.
    [[nodiscard]] bool OpenForWritingNew();
    // The same for a temporary file of the program's own, marked as such
    // where the platform can (OpenMode::CreateTemporary): one that is renamed
    // over the file it replaces or removed (SafeRewrite).
    [[nodiscard]] bool OpenForWritingTemporary();
    // Comparing: the writing operations, without changing the file, compare
    // what they write with its bytes a buffer at a time, and throw
    // DiffersFromFile (TextWriter.h) at the first buffer that differs or
    // reaches past its end; the file must exist ("File not found"). So a
    // command can learn whether a rewrite would change a file without
    // writing it or holding a second copy of it.
    void OpenForComparing();
    // Compares what is still buffered and releases the file: true when the
    // bytes written are the file's bytes, all of them. Throws DiffersFromFile
    // as the writes do (the file is released then too).
    bool CloseComparing();
    // Writes out what is buffered and releases the file. The file is released
    // even when that fails. "File not open" on a closed handle.
    void Close();
    // Writes out what is buffered and forces the file's bytes to the disk.
    void FlushToDisk();
    // Releases the file without writing out what is buffered and without
    // reporting anything: for a file that is about to be deleted.
    void Abandon() noexcept;

    // Deletes the named file. Done only on a closed handle; on an open handle
    // it does nothing. "File not found" when there is no such file.
    void Delete();

    // Writing (open for writing or appending; "File not open" on a closed
    // handle, "File not open for output" on a handle open for reading).
    void WriteNumber(double value, int width, int decimals);
    void WriteNumber(long double value, int width, int decimals);
    void WriteText(std::string_view text, int width = 0);
    void WriteChar(char byte, int width = 0);
    void WriteInteger(long long value, int width = 0);
    void EndLine();

    // Reading (open for reading; "File not open" on a closed handle). The
    // rules are those of TextReader.
    std::string ReadName(std::size_t maxBytes = kNameBytes);
    double ReadNumber();
    long double ReadNumberExtended();
    std::string ReadLine();
    void ReadLineInto(std::string& line);
    std::string_view ReadLineView();
    void NextLine();
    bool EndOfData();
    bool AtCtrlZ();
    void SkipToEndOfData();
    // Passes over the data up to its end while it is well-formed UTF-8
    // (TextReader).
    bool SkipWellFormedData();
    // Right after OpenForReading, for the files people type (TextReader).
    void SkipByteOrderMark();

  private:
    void Open(OpenMode mode, State state);
    bool OpenNew(OpenMode mode);
    // Flushes (optionally) and releases the file; returns the first failure
    // message, if any, without throwing.
    std::optional<std::string> Release(bool flush) noexcept;
    TextReader& Reader();
    TextWriter& Writer();

    FileSystem& files_;
    std::string name_;
    std::size_t bufferSize_;
    State state_ = State::Closed;
    OsFile file_;
    std::optional<TextReader> reader_;
    std::optional<TextWriter> writer_;
};

}  // namespace vemra
