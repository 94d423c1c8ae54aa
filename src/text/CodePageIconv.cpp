#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "errors/RunTimeError.h"
#include "text/CodePage.h"
#include "text/CodePageConverter.h"

namespace vemra {
namespace {

constexpr char kDefaultCharacter = '?';

// A Windows code page number becomes the iconv name "CP<number>".
std::string IconvName(std::string_view codePage) {
    const bool number =
        !codePage.empty() &&
        std::all_of(codePage.begin(), codePage.end(), [](char c) { return c >= '0' && c <= '9'; });
    return number ? "CP" + std::string(codePage) : std::string(codePage);
}

// Bytes taken by the character at `at`: a whole well-formed UTF-8 sequence
// (a character the code page lacks), or the lead byte and the continuation
// bytes that follow it, up to its announced length (an invalid or cut-off
// sequence). Either becomes one "?".
std::size_t Utf8Skip(const char* at, std::size_t left) {
    const auto lead = static_cast<unsigned char>(at[0]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    std::size_t taken = 1;
    while (taken < length && taken < left &&
           (static_cast<unsigned char>(at[taken]) & 0xC0) == 0x80) {
        ++taken;
    }
    return taken;
}

// An open iconv converter, closed when it goes out of scope.
class Converter {
  public:
    // `codePage` is the name as the caller gave it, for the message.
    Converter(const std::string& to, const std::string& from, std::string_view codePage)
        : handle_(iconv_open(to.c_str(), from.c_str())) {
        if (handle_ == kInvalid) {
            throw RunTimeError(UnknownCodePageMessage(codePage));
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input. `skipLength(at, left)` tells how many bytes
    // an unconvertible or invalid sequence at `at` spans; it is replaced by
    // one "?".
    template <typename SkipLength>
    std::string Convert(std::string_view input, SkipLength skipLength) {
        std::string output;
        char buffer[256];
        char* in = const_cast<char*>(input.data());  // iconv does not write through it
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            const int error = errno;
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            if (result != static_cast<std::size_t>(-1) || error == E2BIG) {
                continue;
            }
            // EILSEQ: not representable or invalid; EINVAL: cut off at the end.
            const std::size_t skip = std::clamp<std::size_t>(skipLength(in, inLeft), 1, inLeft);
            output += kDefaultCharacter;
            in += skip;
            inLeft -= skip;
        }
        // Flush a stateful encoding's closing sequence.
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(handle_, nullptr, nullptr, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        return output;
    }

  private:
    static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);
    iconv_t handle_;
};

}  // namespace

std::string EncodeInCodePage(std::string_view utf8, std::string_view codePage) {
    Converter converter(IconvName(codePage), "UTF-8", codePage);
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    return converter.Convert(utf8, Utf8Skip);
}

std::string DecodeFromCodePage(std::string_view bytes, std::string_view codePage) {
    Converter converter("UTF-8", IconvName(codePage), codePage);
    if (IsAscii(bytes)) {
        return std::string(bytes);
    }
    // A byte the code page does not define is passed over on its own.
    return converter.Convert(bytes, [](const char*, std::size_t) { return std::size_t{1}; });
}

std::string SystemCodePage() {
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || *codeset == '\0') {
        return "UTF-8";
    }
    const std::string name = UpperCaseAscii(codeset);
    if (name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII") {
        return "UTF-8";
    }
    return codeset;
}

}  // namespace vemra
