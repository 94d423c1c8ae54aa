#include "textio/TextWriter.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "errors/IoError.h"
#include "numbers/NumberFormat.h"
#include "text/Text.h"

namespace vemra {

TextWriter::TextWriter(FileSystem& files, OsFile file, std::size_t bufferSize)
    : files_(files),
      file_(file),
      capacity_(bufferSize == 0 ? 1 : bufferSize),
      allocated_(capacity_ + kSlack),
      data_(new char[allocated_]) {}

TextWriter::TextWriter(FileSystem& files, OsFile file, std::size_t bufferSize, Target target)
    : TextWriter(files, file, bufferSize) {
    target_ = target;
}

void TextWriter::Reserve(std::size_t count) {
    if (allocated_ - size_ >= count) {
        return;
    }
    const std::size_t grown = std::max(2 * allocated_, size_ + count);
    std::unique_ptr<char[]> data(new char[grown]);
    std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    allocated_ = grown;
}

void TextWriter::Put(std::string_view bytes) {
    Reserve(bytes.size());
    std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
    if (size_ >= capacity_) {
        Flush();
    }
}

void TextWriter::Flush() {
    if (size_ == 0) {
        return;
    }
    if (target_ == Target::Compare) {
        CompareBuffered();
        return;
    }
    const std::size_t asked = size_;
    const Transfer done = files_.Write(file_, std::span<const char>(data_.get(), asked));
    size_ = 0;
    if (done.error != 0) {
        ThrowOsError(done.error);
    }
    if (done.bytes < asked) {
        ThrowIoFailure(IoFailure::ShortWrite);
    }
}

void TextWriter::CompareBuffered() {
    const std::size_t asked = size_;
    size_ = 0;
    if (compared_.size() < asked) {
        compared_.resize(asked);
    }
    std::size_t got = 0;
    while (got < asked) {
        const Transfer read =
            files_.Read(file_, std::span<char>(compared_.data() + got, asked - got));
        if (read.error != 0) {
            ThrowOsError(read.error);
        }
        if (read.bytes == 0) {
            throw DiffersFromFile();  // the file ends before the bytes written
        }
        got += read.bytes;
    }
    if (std::memcmp(compared_.data(), data_.get(), asked) != 0) {
        throw DiffersFromFile();
    }
}

// The blanks of a right-justified field go straight into the buffer, so a
// wide field of a listing line costs no string of its own.
void TextWriter::PutField(std::string_view text, int width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        const std::size_t blanks = static_cast<std::size_t>(width) - text.size();
        Reserve(blanks);
        std::memset(data_.get() + size_, ' ', blanks);
        size_ += blanks;
    }
    Put(text);
}

// A number field is developed straight into the buffer, which always has
// room for one after the last write.
void TextWriter::WriteNumber(double value, int width, int decimals) {
    const std::size_t written =
        PutNumberField(data_.get() + size_, allocated_ - size_, value, width, decimals);
    if (written == 0) {
        PutField(FormatFixed(value, decimals), width);
        return;
    }
    size_ += written;
    if (size_ >= capacity_) {
        Flush();
    }
}

void TextWriter::WriteNumber(long double value, int width, int decimals) {
    PutField(FormatFixed(value, decimals), width);
}

void TextWriter::WriteText(std::string_view text, int width) {
    PutField(text, width);
}

void TextWriter::WriteChar(char byte, int width) {
    PutField(std::string_view(&byte, 1), width);
}

void TextWriter::WriteInteger(long long value, int width) {
    PutField(CountAsText(value), width);
}

void TextWriter::EndLine() {
    Put("\r\n");
}

}  // namespace vemra
