#include "textio/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "errors/IoError.h"
#include "errors/RunTimeError.h"

namespace vemra {
namespace {

// The UTF-8 of a UTF-16 file as a reader's source: the file's bytes read and
// decoded a buffer at a time. The text ends at its first Ctrl-Z, as every
// file's data do, so nothing after it is decoded or judged.
class Utf16Source {
  public:
    Utf16Source(FileSystem& files, OsFile file, Utf16Order order, std::size_t bufferSize)
        : state_(std::make_shared<State>(files, file, order, bufferSize)) {}

    Transfer operator()(std::span<char> bytes) {
        State& state = *state_;
        while (state.taken == state.text.size() && !state.ended) {
            state.before += state.text.size();
            state.text.clear();
            state.taken = 0;
            const Transfer got = state.files.Read(state.file, state.raw);
            if (got.error != 0) {
                return {0, got.error};
            }
            if (got.bytes == 0) {
                state.decoder.Finish(state.text);
                state.ended = true;
            } else {
                state.decoder.Decode(std::string_view(state.raw.data(), got.bytes), state.text);
            }
            if (const auto ctrlZ = state.text.find('\x1A'); ctrlZ != std::string::npos) {
                state.text.resize(ctrlZ + 1);
                state.ended = true;
            }
            const auto illFormed = state.decoder.FirstIllFormed();
            if (illFormed && *illFormed < state.before + state.text.size()) {
                ThrowIoFailure(IoFailure::InvalidInput);
            }
        }
        const std::size_t count = std::min(bytes.size(), state.text.size() - state.taken);
        std::copy_n(state.text.data() + state.taken, count, bytes.data());
        state.taken += count;
        return {count, 0};
    }

  private:
    struct State {
        State(FileSystem& files_, OsFile file_, Utf16Order order, std::size_t bufferSize)
            : files(files_), file(file_), decoder(order), raw(bufferSize == 0 ? 1 : bufferSize) {}
        FileSystem& files;
        OsFile file;
        Utf16Decoder decoder;
        std::vector<char> raw;
        std::string text;        // decoded, not yet all given
        std::size_t taken = 0;   // of `text`
        std::size_t before = 0;  // decoded bytes given before `text`
        bool ended = false;
    };
    // Shared, as the reader's source is a copyable function.
    std::shared_ptr<State> state_;
};

}  // namespace

TextFile::TextFile(FileSystem& files, std::string name, std::size_t bufferSize)
    : files_(files), name_(std::move(name)), bufferSize_(bufferSize) {}

TextFile::~TextFile() {
    if (IsOpen()) {
        static_cast<void>(Release(true));
    }
}

std::optional<std::string> TextFile::Release(bool flush) noexcept {
    std::optional<std::string> failure;
    // A comparing writer has nothing to write out.
    if (writer_ && flush && state_ != State::Comparing) {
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

void TextFile::OpenForReadingUtf16(Utf16Order order) {
    Open(OpenMode::ReadExisting, State::Reading);
    reader_.emplace(Utf16Source(files_, file_, order, bufferSize_), bufferSize_);
}

void TextFile::OpenForWriting() {
    Open(OpenMode::WriteEmpty, State::Writing);
}

void TextFile::OpenForComparing() {
    Open(OpenMode::ReadExisting, State::Comparing);
    writer_.emplace(files_, file_, bufferSize_, TextWriter::Target::Compare);
}

bool TextFile::CloseComparing() {
    if (state_ != State::Comparing) {
        ThrowIoFailure(IoFailure::FileNotOpen);
    }
    try {
        writer_->Flush();
    } catch (...) {
        Abandon();
        throw;
    }
    // The file holds no byte more than was written.
    char beyond = 0;
    const Transfer more = files_.Read(file_, std::span<char>(&beyond, 1));
    if (const auto failure = Release(false)) {
        throw RunTimeError(*failure);
    }
    if (more.error != 0) {
        ThrowOsError(more.error);
    }
    return more.bytes == 0;
}

void TextFile::OpenForAppending() {
    Open(OpenMode::AppendExisting, State::Appending);
}

bool TextFile::OpenForWritingNew() {
    return OpenNew(OpenMode::CreateNew);
}

bool TextFile::OpenForWritingTemporary() {
    return OpenNew(OpenMode::CreateTemporary);
}

bool TextFile::OpenNew(OpenMode mode) {
    if (IsOpen()) {
        Close();
    }
    const int error = files_.Open(name_, mode, file_);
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
        case State::Comparing:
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
        case State::Comparing:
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

bool TextFile::AtCtrlZ() {
    return Reader().AtCtrlZ();
}

void TextFile::SkipByteOrderMark() {
    Reader().SkipByteOrderMark();
}

}  // namespace vemra
