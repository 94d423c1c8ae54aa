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

void TextWriter::WriteNumber(double value, int width, int decimals) {
    Put(NumberField(value, width, decimals));
}

void TextWriter::WriteNumber(long double value, int width, int decimals) {
    Put(NumberField(value, width, decimals));
}

void TextWriter::WriteText(std::string_view text, int width) {
    Put(RightJustify(text, width));
}

void TextWriter::WriteChar(char byte, int width) {
    Put(RightJustify(std::string_view(&byte, 1), width));
}

void TextWriter::WriteInteger(long long value, int width) {
    Put(RightJustify(CountAsText(value), width));
}

void TextWriter::EndLine() {
    Put("\r\n");
}

}  // namespace vemra
