#include "textio/ReversedWordLines.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/Text.h"
#include "text/Words.h"

namespace vemra {

ReversedWordLines::ReversedWordLines(FileSystem& files, std::string name,
                                     const InputDecoding& decoding, Reading reading)
    : file_(files, std::move(name)), decoding_(decoding), reading_(reading) {
    decoding_.OpenForReading(file_);
    if (reading_.skipByteOrderMark) {
        file_.SkipByteOrderMark();
    }
}

Transfer ReversedWordLines::Read(std::span<char> bytes) {
    std::size_t given = 0;
    while (given < bytes.size()) {
        if (taken_ == line_.size() && !NextLine()) {
            break;
        }
        const std::size_t count = std::min(bytes.size() - given, line_.size() - taken_);
        std::memcpy(bytes.data() + given, line_.data() + taken_, count);
        given += count;
        taken_ += count;
    }
    return {given, 0};
}

bool ReversedWordLines::NextLine() {
    bool asItStands = false;
    do {
        if (file_.EndOfData()) {
            return false;
        }
        file_.ReadLineInto(read_);
        file_.NextLine();
        asItStands = first_ && reading_.firstLineAsItStands;
        first_ = false;
    } while (!asItStands && reading_.skipBlankLines && TrimmedView(read_).empty());
    line_.clear();
    const std::string decoded = decoding_.Converts() ? decoding_.Decode(read_) : std::string();
    const std::string_view text = decoding_.Converts() ? std::string_view(decoded) : read_;
    if (asItStands) {
        line_ += text;
    } else {
        AppendReversedWords(line_, text);
    }
    line_ += "\r\n";
    taken_ = 0;
    return true;
}

}  // namespace vemra
