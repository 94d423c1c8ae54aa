#include "textio/TextWriter.h"

#include "textio/IoError.h"
#include "textio/NumberFormat.h"
#include "textio/Text.h"

namespace vemra {

TextWriter::TextWriter(FileSystem& files, OsFile file, std::size_t bufferSize)
    : files_(files), file_(file), capacity_(bufferSize == 0 ? 1 : bufferSize) {
    buffer_.reserve(capacity_);
}

void TextWriter::Put(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= capacity_) {
        Flush();
    }
}

void TextWriter::Flush() {
    if (buffer_.empty()) {
        return;
    }
    const Transfer done = files_.Write(file_, buffer_);
    const std::size_t asked = buffer_.size();
    buffer_.clear();
    if (done.error != 0) {
        ThrowOsError(done.error);
    }
    if (done.bytes < asked) {
        ThrowIoFailure(IoFailure::ShortWrite);
    }
}

// The blanks of a right-justified field go straight into the buffer, so a
// wide field of a listing line costs no string of its own.
void TextWriter::PutField(std::string_view text, int width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        buffer_.append(static_cast<std::size_t>(width) - text.size(), ' ');
    }
    Put(text);
}

void TextWriter::WriteNumber(double value, int width, int decimals) {
    AppendNumberField(buffer_, value, width, decimals);
    if (buffer_.size() >= capacity_) {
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
