#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"
#include "text/Utf16.h"

namespace vemra {

class TextFile;

// The catalog and the measurement sheet are typed by people, in whatever
// editor is at hand. On the surveyors' machines such a file often begins
// with the UTF-8 byte-order mark (Notepad's "UTF-8 with BOM"), or is saved
// in the system's ANSI code page, Windows-1251 (Notepad's "ANSI"), rather
// than in the UTF-8 of the program's files. The readers of these two files
// pass over the mark; the commands that rewrite them judge their encoding
// first (JudgeInputFile) and write UTF-8 without a mark.
//
// The rule: a file whose bytes (after the mark, up to the end of its data)
// are well-formed UTF-8 is UTF-8. A file without a single well-formed UTF-8
// letter of two bytes or more, but with bytes of 128 or more, is in the
// code page: it is converted to UTF-8 when the code page is not UTF-8 itself,
// and refused otherwise. A file that holds well-formed UTF-8 letters and
// stray bytes as well is refused whatever the code page: read as the code
// page, its UTF-8 letters would turn into pairs of wrong letters, and read
// as UTF-8 its stray bytes would make names no one typed.
//
// A file that begins with a UTF-16 mark (Notepad's "Unicode", FF FE, or
// "Unicode big endian", FE FF) is UTF-16 whatever the code page: its whole
// bytes, not its lines, are converted, since its line ends and Ctrl-Z are
// two bytes long and the bytes of its letters may be 10, 13 or 26. It is
// refused when a unit before the end of its data (U+001A or the last byte)
// is not well-formed: an odd last byte or a surrogate without its pair.
//
// The data of every file end at its first Ctrl-Z (26, U+001A in UTF-16): a
// file that holds anything after it but blanks, line ends and more Ctrl-Z
// bytes is refused, naming the line of the Ctrl-Z, since a rewrite would
// lose what follows; a Ctrl-Z at the end, as old editors wrote it, is
// accepted and dropped.

// How the lines of one input file become the program's UTF-8.
class InputDecoding {
  public:
    // UTF-8: lines unchanged.
    InputDecoding() = default;
    // From `codePage` (CodePage.h); throws RunTimeError for an unknown one.
    explicit InputDecoding(std::string codePage) : codePage_(std::move(codePage)) {}
    // From UTF-16: the file is read decoded (OpenForReading), its lines are
    // UTF-8 already.
    explicit InputDecoding(Utf16Order order) : utf16_(order) {}

    bool Converts() const { return !codePage_.empty() || utf16_; }
    // The byte order when the whole file is UTF-16.
    std::optional<Utf16Order> Utf16() const { return utf16_; }
    // Opens `file` (the input file or its backup, which keeps its bytes) for
    // reading its lines: decoded and past the mark when it is UTF-16, as it
    // stands otherwise.
    void OpenForReading(TextFile& file) const;
    // A line as read through OpenForReading, in UTF-8.
    std::string Decode(std::string_view line) const;

  private:
    std::string codePage_;  // empty: UTF-8 or UTF-16
    std::optional<Utf16Order> utf16_;
};

// The backup of an input file read from UTF-16, or of one the normalisation
// refuses: its bytes as they stand.
void BackUpUtf16File(FileSystem& files, std::string_view name, std::string_view backupName);

// What a command that reads an input file does with it.
struct InputVerdict {
    enum class Kind {
        Utf8,     // read as it is
        Convert,  // read through `decoding`; `message` is the notice for when the converted
                  // file has been written
        Refuse,   // not read at all; `message` is the refusal, which names the file and the
                  // first line that is not UTF-8
    };
    Kind kind = Kind::Utf8;
    InputDecoding decoding;
    std::string message;
};

// The verdict on the file `name` of the working folder, read in full (the
// mark skipped, up to the end of its data) for `codePage`, the system's code
// page. A failure to read it is the input/output error.
InputVerdict JudgeInputFile(FileSystem& files, std::string_view name, std::string_view codePage);

// The same on lines already read (without their line ends, the mark
// skipped); `name` is for the messages.
InputVerdict JudgeInputLines(std::string_view name, const std::vector<std::string>& lines,
                             std::string_view codePage);

// An input file read once for a command that takes it in memory: its
// verdict (as JudgeInputFile gives it) and its lines as LoadInputLines gives
// them. Only a file that begins with a UTF-16 mark is read again.
struct InputText {
    InputVerdict verdict;
    std::vector<std::string> lines;
};
InputText ReadInputText(FileSystem& files, std::string_view name, std::string_view codePage);

// The lines of an input file for a pane: the mark skipped, converted to
// UTF-8 when the verdict is Convert (from UTF-16 or the code page), as they
// stand otherwise (a refused file is shown as it is; the file itself is
// never changed here).
std::vector<std::string> LoadInputLines(FileSystem& files, std::string_view name,
                                        std::string_view codePage);

}  // namespace vemra
