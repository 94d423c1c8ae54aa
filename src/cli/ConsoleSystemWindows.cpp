#include <windows.h>
// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

#include "cli/ConsoleSystem.h"
#include "text/WideText.h"

namespace vemra::cli {
namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode);
}

// The length of the longest prefix of `bytes` that ends on a whole UTF-8
// character: a character cut by the end of the buffer waits for its rest.
std::size_t WholeCharacters(std::string_view bytes) {
    std::size_t back = 0;
    while (back < bytes.size() && back < 4 &&
           (static_cast<unsigned char>(bytes[bytes.size() - 1 - back]) & 0xC0) == 0x80) {
        ++back;
    }
    if (back == bytes.size()) {
        return bytes.size();
    }
    const auto lead = static_cast<unsigned char>(bytes[bytes.size() - 1 - back]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > back + 1 ? bytes.size() - 1 - back : bytes.size();
}

// An output stream to a console: UTF-8 in, UTF-16 out through WriteConsoleW.
class ConsoleOutput : public std::streambuf {
  public:
    explicit ConsoleOutput(HANDLE console) : console_(console) { setp(buffer_, buffer_ + kSize); }

  protected:
    int_type overflow(int_type c) override {
        if (WriteOut() != 0) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return WriteOut(); }

  private:
    static constexpr std::size_t kSize = 1024;

    int WriteOut() {
        const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t whole = WholeCharacters(pending);
        const std::wstring wide = WideFromUtf8Lenient(pending.substr(0, whole));
        DWORD written = 0;
        const bool ok =
            wide.empty() || ::WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()),
                                            &written, nullptr);
        // Keep the cut-off character for the next write.
        const std::string rest(pending.substr(whole));
        setp(buffer_, buffer_ + kSize);
        for (char byte : rest) {
            *pptr() = byte;
            pbump(1);
        }
        return ok ? 0 : -1;
    }

    HANDLE console_;
    char buffer_[kSize];
};

// An input stream from a console: what the user types, UTF-16 through
// ReadConsoleW, as UTF-8.
class ConsoleInput : public std::streambuf {
  public:
    explicit ConsoleInput(HANDLE console) : console_(console) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        wchar_t wide[256];
        DWORD count = 0;
        if (!::ReadConsoleW(console_, wide, 256, &count, nullptr) || count == 0) {
            return traits_type::eof();
        }
        line_ = Utf8FromWide(std::wstring_view(wide, count));
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(*gptr());
    }

  private:
    HANDLE console_;
    std::string line_;
};

void Redirect(std::ostream& stream, DWORD which, FILE* file) {
    const HANDLE handle = ::GetStdHandle(which);
    if (IsConsole(handle)) {
        // Never destroyed: the standard streams are flushed into it at exit,
        // after every static object is gone.
        stream.rdbuf(new ConsoleOutput(handle));
    } else {
        // The bytes exactly as on POSIX: no "\r" added before "\n".
        ::_setmode(::_fileno(file), _O_BINARY);
    }
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char*[]) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        arguments.push_back(Utf8FromWide(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

void UseUtf8StandardStreams() {
    Redirect(std::cout, STD_OUTPUT_HANDLE, stdout);
    Redirect(std::cerr, STD_ERROR_HANDLE, stderr);
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (IsConsole(input)) {
        std::cin.rdbuf(new ConsoleInput(input));  // never destroyed, as above
    } else {
        ::_setmode(::_fileno(stdin), _O_BINARY);
    }
}

bool InputIsTerminal() {
    return IsConsole(::GetStdHandle(STD_INPUT_HANDLE));
}

}  // namespace vemra::cli
