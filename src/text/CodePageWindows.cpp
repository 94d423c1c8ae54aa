// Code pages on Windows: the converters of the Win32 API, no iconv.

#include <windows.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "errors/RunTimeError.h"
#include "text/CodePage.h"
#include "text/CodePageConverter.h"
#include "text/WideText.h"

namespace vemra {
namespace {

struct NamedCodePage {
    std::string_view name;
    UINT number;
};

// The iconv names the POSIX build accepts for code pages without a number
// in their name.
constexpr std::array kNamedCodePages = {
    NamedCodePage{"KOI8-R", 20866},     NamedCodePage{"KOI8-U", 21866},
    NamedCodePage{"ISO-8859-1", 28591}, NamedCodePage{"ISO-8859-5", 28595},
    NamedCodePage{"ASCII", 20127},      NamedCodePage{"US-ASCII", 20127},
};

std::optional<UINT> Number(std::string_view digits) {
    UINT number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

// "1251", "CP1251", "WINDOWS-1251", "IBM866" or a name of the table, when
// Windows has the code page and it is a byte code page (not UTF-16, UTF-32
// or UTF-7, which are no ANSI code pages).
UINT CodePageNumber(std::string_view codePage) {
    const std::string name = UpperCaseAscii(codePage);
    std::optional<UINT> number;
    for (const std::string_view prefix : {"", "CP", "WINDOWS-", "IBM"}) {
        if (!number && name.starts_with(prefix)) {
            number = Number(std::string_view(name).substr(prefix.size()));
        }
    }
    for (const NamedCodePage& named : kNamedCodePages) {
        if (!number && name == named.name) {
            number = named.number;
        }
    }
    constexpr std::array kNotByteCodePages = {1200u, 1201u, 12000u, 12001u, 65000u};
    if (!number ||
        std::find(kNotByteCodePages.begin(), kNotByteCodePages.end(), *number) !=
            kNotByteCodePages.end() ||
        !::IsValidCodePage(*number)) {
        throw RunTimeError(UnknownCodePageMessage(codePage));
    }
    return *number;
}

int Length(std::size_t size) {
    return static_cast<int>(size);  // the texts are lines of a report
}

// A character beyond the 16-bit plane is a surrogate pair in UTF-16, which
// WideCharToMultiByte would turn into two default characters: it becomes one
// U+FFFD first, which no ANSI code page has either.
std::wstring OnePerCharacter(std::wstring wide) {
    std::wstring result;
    result.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1])) {
            result += L'\uFFFD';
            ++i;
        } else {
            result += wide[i];
        }
    }
    return result;
}

std::string Encode(std::wstring_view wide, UINT codePage) {
    // No "best fit": a letter the code page lacks becomes its default
    // character instead of a look-alike (é is not silently an e).
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    int size = ::WideCharToMultiByte(codePage, flags, wide.data(), Length(wide.size()), nullptr, 0,
                                     nullptr, nullptr);
    if (size <= 0 && ::GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;  // code pages that refuse the flag
        size = ::WideCharToMultiByte(codePage, flags, wide.data(), Length(wide.size()), nullptr, 0,
                                     nullptr, nullptr);
    }
    if (size <= 0) {
        return std::string();
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(codePage, flags, wide.data(), Length(wide.size()), bytes.data(), size,
                          nullptr, nullptr);
    return bytes;
}

// Windows gives a byte that its code page leaves undefined (0x98 in
// Windows-1251) as the C1 control character of the same number.
bool IsUndefined(const std::wstring& character) {
    return character.size() == 1 && character[0] >= 0x80 && character[0] <= 0x9F;
}

// One character of the code page (one byte, or two in a double-byte code
// page) to UTF-16; nothing when the code page does not define it.
std::optional<std::wstring> DecodeCharacter(std::string_view bytes, UINT codePage) {
    wchar_t wide[4];
    const int size = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                           Length(bytes.size()), wide, 4);
    if (size <= 0) {
        return std::nullopt;
    }
    std::wstring character(wide, static_cast<std::size_t>(size));
    if (IsUndefined(character)) {
        return std::nullopt;
    }
    return character;
}

// Character by character, "?" for each byte the code page does not define.
std::wstring Decode(std::string_view bytes, UINT codePage) {
    std::wstring wide;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length =
            ::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[at])) && at + 1 < bytes.size() ? 2
                                                                                                : 1;
        if (const auto character = DecodeCharacter(bytes.substr(at, length), codePage)) {
            wide += *character;
            at += length;
        } else {
            wide += L'?';
            at += 1;
        }
    }
    return wide;
}

}  // namespace

std::string EncodeInCodePage(std::string_view utf8, std::string_view codePage) {
    const UINT number = CodePageNumber(codePage);
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    // An invalid UTF-8 sequence becomes U+FFFD, which no ANSI code page has.
    return Encode(OnePerCharacter(WideFromUtf8Lenient(utf8)), number);
}

std::string DecodeFromCodePage(std::string_view bytes, std::string_view codePage) {
    const UINT number = CodePageNumber(codePage);
    if (IsAscii(bytes)) {
        return std::string(bytes);
    }
    return Utf8FromWide(Decode(bytes, number));
}

std::string SystemCodePage() {
    return std::to_string(::GetACP());
}

}  // namespace vemra
