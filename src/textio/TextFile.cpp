#include "textio/TextFile.h"

#include <cerrno>
#include <exception>
#include <utility>

#include "errors/IoError.h"
#include "errors/RunTimeError.h"

namespace vemra {

TextFile::TextFile(FileSystem& files, std::string name, std::size_t bufferSize)
    : files_(files), name_(std::move(name)), bufferSize_(bufferSize) {}

TextFile::~TextFile() {
    if (IsOpen()) {
        static_cast<void>(Release(true));
    }
}

std::optional<std::string> TextFile::Release(bool flush) noexcept {
    std::optional<std::string> failure;
    if (writer_ && flush) {
        try {
            writer_->Flush();
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    const int closed = files_.Close(file_);
    if (closed != 0 && !failure) {
        failure = OsErrorMessage(closed);
    }
    reader_.reset();
    writer_.reset();
    file_ = OsFile{};
    state_ = State::Closed;
    return failure;
}

void TextFile::Open(OpenMode mode, State state) {
    if (IsOpen()) {
        Close();
    }
    const int error = files_.Open(name_, mode, file_);
    if (error != 0) {
        ThrowOsError(error);
    }
    state_ = state;
    if (state == State::Reading) {
        reader_.emplace(files_, file_, bufferSize_);
    } else {
        writer_.emplace(files_, file_, bufferSize_);
    }
}

void TextFile::OpenForReading() {
    Open(OpenMode::ReadExisting, State::Reading);
}

void TextFile::OpenForWriting() {
    Open(OpenMode::WriteEmpty, State::Writing);
}

void TextFile::OpenForAppending() {
    Open(OpenMode::AppendExisting, State::Appending);
}

bool TextFile::OpenForWritingNew() {
    if (IsOpen()) {
        Close();
    }
    const int error = files_.Open(name_, OpenMode::CreateNew, file_);
    if (error == EEXIST) {
        return false;
    }
    if (error != 0) {
        ThrowOsError(error);
    }
    state_ = State::Writing;
    writer_.emplace(files_, file_, bufferSize_);
    return true;
}

void TextFile::Close() {
    if (!IsOpen()) {
        ThrowIoFailure(IoFailure::FileNotOpen);
    }
    if (const auto failure = Release(true)) {
        throw RunTimeError(*failure);
    }
}

void TextFile::FlushToDisk() {
    Writer().Flush();
    const int error = files_.Sync(file_);
    if (error != 0) {
        ThrowOsError(error);
    }
}

void TextFile::Abandon() noexcept {
    if (IsOpen()) {
        static_cast<void>(Release(false));
    }
}

void TextFile::Delete() {
    if (IsOpen()) {
        return;
    }
    const int error = files_.Remove(name_);
    if (error != 0) {
        ThrowOsError(error);
    }
}

TextReader& TextFile::Reader() {
    switch (state_) {
        case State::Closed:
            ThrowIoFailure(IoFailure::FileNotOpen);
        case State::Writing:
        case State::Appending:
            ThrowIoFailure(IoFailure::NotOpenForInput);
        case State::Reading:
            break;
    }
    return *reader_;
}

TextWriter& TextFile::Writer() {
    switch (state_) {
        case State::Closed:
            ThrowIoFailure(IoFailure::FileNotOpen);
        case State::Reading:
            ThrowIoFailure(IoFailure::NotOpenForOutput);
        case State::Writing:
        case State::Appending:
            break;
    }
    return *writer_;
}

void TextFile::WriteNumber(double value, int width, int decimals) {
    Writer().WriteNumber(value, width, decimals);
}

void TextFile::WriteNumber(long double value, int width, int decimals) {
    Writer().WriteNumber(value, width, decimals);
}

void TextFile::WriteText(std::string_view text, int width) {
    Writer().WriteText(text, width);
}

void TextFile::WriteChar(char byte, int width) {
    Writer().WriteChar(byte, width);
}

void TextFile::WriteInteger(long long value, int width) {
    Writer().WriteInteger(value, width);
}

void TextFile::EndLine() {
    Writer().EndLine();
}

std::string TextFile::ReadName(std::size_t maxBytes) {
    return Reader().ReadName(maxBytes);
}

double TextFile::ReadNumber() {
    return Reader().ReadNumber();
}

long double TextFile::ReadNumberExtended() {
    return Reader().ReadNumberExtended();
}

std::string TextFile::ReadLine() {
    return Reader().ReadLine();
}

void TextFile::ReadLineInto(std::string& line) {
    Reader().ReadLineInto(line);
}

std::string_view TextFile::ReadLineView() {
    return Reader().ReadLineView();
}

void TextFile::NextLine() {
    Reader().NextLine();
}

void TextFile::SkipToEndOfData() {
    Reader().SkipToEndOfData();
}

bool TextFile::SkipWellFormedData() {
    return Reader().SkipWellFormedData();
}

bool TextFile::EndOfData() {
    return Reader().EndOfData();
}

void TextFile::SkipByteOrderMark() {
    Reader().SkipByteOrderMark();
}

}  // namespace vemra
