#include "numbers/TypedNumber.h"

#include <clocale>
#include <optional>

#include "errors/RunTimeError.h"
#include "numbers/NumberSyntax.h"
#include "text/DisplayName.h"
#include "text/Text.h"

namespace vemra {
namespace {

bool Contains(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}

// The conversion steps 1 to 4; nothing when the text is not a number.
std::optional<long double> ConvertTyped(std::string_view text, const NumberSeparators& separators) {
    std::string_view decimal = separators.decimal;
    if (decimal.empty()) {
        decimal = ".";
    }
    if (separators.thousands != decimal && Contains(text, separators.thousands)) {
        return std::nullopt;
    }
    std::string normalised(text);
    if (decimal != ".") {
        if (Contains(text, ".")) {
            return std::nullopt;
        }
        const std::size_t at = normalised.find(decimal);
        if (at != std::string::npos) {
            normalised.replace(at, decimal.size(), ".");
        }
    }
    return ParseNumberExtended(Trim(normalised));
}

}  // namespace

long double NumberFromEdit(std::string_view text, const NumberSeparators& separators) {
    const std::optional<long double> value = ConvertTyped(text, separators);
    if (!value) {
        throw RunTimeError("\"" + ShownInMessage(text) + "\" is an invalid float");
    }
    return *value;
}

NumberSeparators SeparatorsFromLocale() {
    NumberSeparators separators;
    if (const std::lconv* numeric = std::localeconv(); numeric != nullptr) {
        if (numeric->decimal_point != nullptr && *numeric->decimal_point != '\0') {
            separators.decimal = numeric->decimal_point;
        }
        if (numeric->thousands_sep != nullptr) {
            separators.thousands = numeric->thousands_sep;
        }
    }
    return separators;
}

}  // namespace vemra
