#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "files/FileSystem.h"
#include "textio/InputFile.h"
#include "textio/TextFile.h"

namespace vemra {

// The scratch lines of the normalisations as a TextReader source: each line
// of a file decoded to UTF-8 (InputDecoding), with its words reversed
// (Words.h), so that a positional reader takes the numbers first and the
// name, of any width, last; each ends in CR LF. They are made as the reader
// asks for them, so they need not stand on the disk and no more than one
// line of them is held.
class ReversedWordLines {
  public:
    struct Reading {
        bool skipByteOrderMark = false;    // the file is the user's own, not a backup
        bool skipBlankLines = false;       // a blank line (trimmed empty) gives no scratch line
        bool firstLineAsItStands = false;  // the first line (a catalog's header) not reversed
                                           // and kept even when blank
    };

    // Opens `name` for reading through `decoding`, which must outlive this.
    ReversedWordLines(FileSystem& files, std::string name, const InputDecoding& decoding,
                      Reading reading);

    // A TextReader source: as many bytes as fit, 0 after the last line.
    Transfer Read(std::span<char> bytes);

    void Close() { file_.Close(); }
    void Abandon() noexcept { file_.Abandon(); }

  private:
    bool NextLine();

    TextFile file_;
    const InputDecoding& decoding_;
    Reading reading_;
    bool first_ = true;
    std::string read_;  // the file's line
    std::string line_;  // its scratch line, CR LF included
    std::size_t taken_ = 0;
};

}  // namespace vemra
