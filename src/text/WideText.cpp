#include "text/WideText.h"

#include <windows.h>

#include <limits>

namespace vemra {
namespace {

int Length(std::size_t size) {
    return size > static_cast<std::size_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(size);
}

std::optional<std::wstring> ToWide(std::string_view utf8, DWORD flags) {
    if (utf8.empty()) {
        return std::wstring();
    }
    const int size =
        ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), Length(utf8.size()), nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), Length(utf8.size()), wide.data(), size);
    return wide;
}

}  // namespace

std::optional<std::wstring> WideFromUtf8(std::string_view utf8) {
    return ToWide(utf8, MB_ERR_INVALID_CHARS);
}

std::wstring WideFromUtf8Lenient(std::string_view utf8) {
    return ToWide(utf8, 0).value_or(std::wstring());
}

std::string Utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) {
        return std::string();
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), Length(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    if (size <= 0) {
        return std::string();
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), Length(wide.size()), utf8.data(), size, nullptr,
                          nullptr);
    return utf8;
}

}  // namespace vemra
