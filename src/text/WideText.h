#pragma once

// Windows only: the program's UTF-8 texts and the UTF-16 of the wide API.

#include <optional>
#include <string>
#include <string_view>

namespace vemra {

// UTF-8 to UTF-16. Nothing when the bytes are not well-formed UTF-8 (a file
// name must not be guessed at).
std::optional<std::wstring> WideFromUtf8(std::string_view utf8);

// UTF-8 to UTF-16 for display: a byte that is not well-formed UTF-8 becomes
// U+FFFD.
std::wstring WideFromUtf8Lenient(std::string_view utf8);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace vemra
