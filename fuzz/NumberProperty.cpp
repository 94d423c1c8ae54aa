#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "Properties.h"
#include "PropertySupport.h"
#include "Reference.h"
#include "errors/RunTimeError.h"
#include "numbers/NumberFormat.h"
#include "numbers/NumberSyntax.h"
#include "support/MemoryFileSystem.h"
#include "textio/TextFile.h"

namespace vemra::fuzz {
namespace {

// A longer input is not tried as a token; it still goes through the raw double and field reader
// checks.
constexpr std::size_t kLongestToken = 400;
// Upper end of the decimals loops and of the clamp check; the literal 15 in CheckNumbers has to
// move with it.
constexpr int kMaxDecimals = 15;

// Compares the bits, so 0.0 and -0.0 differ although == calls them equal, and two NaNs match only
// with the same sign and payload.
bool SameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Compares by value and sign because a long double can contain padding bytes that memcmp would
// also read. All NaNs count as equal here; 0.0 and -0.0 do not.
template <typename Float>
bool SameValue(Float a, Float b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

std::string Shown(long double value) {
    // 21 significant digits tell apart any two long doubles with a 64-bit mantissa, and a double
    // widens to long double without change. Sign, point, digits and exponent together stay well
    // under 64 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", value);
    return text;
}

// The syntax and the value of a token, against strtod and strtold of the C
// locale (which accept more, so they are asked only about matching tokens).
// A value beyond the largest finite one is no number; one below the smallest
// normal one may be given as zero of its sign.
void CheckToken(Findings& findings, const std::string& token) {
    const bool matches = MatchesNumberSyntax(token);
    const std::optional<double> value = ParseNumber(token);
    const std::optional<long double> extended = ParseNumberExtended(token);
    const std::string what = "token \"" + Escaped(token) + "\"";
    // Both parsers have to refuse here. strtod cannot judge such a token, since it takes a leading
    // part, such as 12 from "12x", and so does not say whether the whole is a number.
    if (!matches) {
        findings.Expect(!value && !extended, what + " is no number but was read as one");
        return;
    }
    const double expected = std::strtod(token.c_str(), nullptr);
    // A refusal is accepted only when strtod overflowed to infinity, as it does for 1e400.
    if (!value) {
        findings.Expect(std::isinf(expected),
                        what + " refused but strtod gives " + Shown(expected));
    } else if (*value == 0 && expected != 0) {
        // With -1e-310 expected, -0.0 passes, but 0.0 fails on the sign. With 1e-300 expected,
        // zero fails, because that is still a normal double.
        findings.Expect(
            std::fabs(expected) < DBL_MIN && std::signbit(*value) == std::signbit(expected),
            what + " read as zero but strtod gives " + Shown(expected));
    } else {
        // Also reached when both are zero, where the bit comparison still requires the same sign.
        findings.Expect(SameDouble(*value, expected),
                        what + " read as " + Shown(*value) + ", strtod gives " + Shown(expected));
    }
    // Judged apart from the double result, because long double can have a wider range: 1e400
    // overflows a double but is finite in the 80-bit format.
    const long double expectedLong = std::strtold(token.c_str(), nullptr);
    if (!extended) {
        findings.Expect(std::isinf(expectedLong), what + " refused at extended precision");
    } else if (*extended == 0 && expectedLong != 0) {
        findings.Expect(std::fabs(expectedLong) < LDBL_MIN &&
                            std::signbit(*extended) == std::signbit(expectedLong),
                        what + " read as zero at extended precision");
    } else {
        findings.Expect(SameValue(*extended, expectedLong),
                        what + " read at extended precision as " + Shown(*extended) +
                            ", strtold gives " + Shown(expectedLong));
    }
}

// "-?digits" and, for decimals > 0, "." and exactly that many digits.
bool IsFixedLayout(std::string_view text, int decimals) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    // Length of the point and decimals together. For "-12.345" with 3 decimals the sign is
    // dropped, fraction is 4 and the point must be at index 2. A text no longer than fraction,
    // such as ".345", has no integer digit and fails.
    const std::size_t fraction = decimals == 0 ? 0 : static_cast<std::size_t>(decimals) + 1;
    if (text.size() <= fraction) {
        return false;
    }
    const std::size_t point = text.size() - fraction;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool ok =
            decimals > 0 && i == point ? text[i] == '.' : text[i] >= '0' && text[i] <= '9';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Digits before the point of a fixed text.
int IntegerDigits(std::string_view text, int decimals) {
    const int sign = !text.empty() && text.front() == '-' ? 1 : 0;
    // "-12.345" with 3 decimals gives 7 - 1 - 4 = 2.
    return static_cast<int>(text.size()) - sign - (decimals == 0 ? 0 : decimals + 1);
}

// Takes the checks from the special values to the general case, returning as soon as the later
// ones no longer apply. `digits` is the number of decimal digits that Float keeps through a
// conversion from text and back. `decimals` must already be within 0..15, since the layout is
// checked against exactly that count.
template <typename Float>
void CheckFormat(Findings& findings, Float value, int decimals, int digits) {
    const std::string text = FormatFixed(value, decimals);
    const std::string what =
        "FormatFixed(" + Shown(value) + ", " + std::to_string(decimals) + ") = \"" + text + "\"";
    if constexpr (sizeof(Float) == sizeof(double)) {
        findings.ExpectEqual(text, detail::FormatFixedExact(value, decimals),
                             what + " against the exact path");
    }
    // Has to come before the sign check: a NaN may have its sign bit set, but its text has no
    // minus.
    if (std::isnan(value)) {
        findings.ExpectEqual(text, "Nan", what);
        return;
    }
    if (std::isinf(value)) {
        findings.ExpectEqual(text, value > 0 ? "+Inf" : "-Inf", what);
        return;
    }
    // The sign bit decides, not a comparison with zero, so -0.0 and a small negative value that
    // rounds to zero must both keep their minus.
    findings.Expect((text.front() == '-') == std::signbit(value), what + ": sign");
    if (std::fabs(value) >= Float{1e36}) {
        findings.Expect(text.find("E+") != std::string::npos, what + ": no exponent form");
        return;
    }
    findings.Expect(IsFixedLayout(text, decimals), what + ": layout");
    // A recorded finding also stops here, even one from an earlier check. With 15 digits,
    // 1234567.5 is read back at 8 decimals (7 + 8 = 15) but not at 9. Values below 1 are not
    // limited.
    if (!findings.Text().empty() ||
        (std::fabs(value) >= 1 && IntegerDigits(text, decimals) + decimals > digits)) {
        return;  // beyond the significant digits the type carries
    }
    // Read back: within half a unit of the last decimal (and the rounding of
    // the reading), and written again the same.
    std::optional<Float> back;
    if constexpr (sizeof(Float) == sizeof(double)) {
        back = ParseNumber(text);
    } else {
        back = ParseNumberExtended(text);
    }
    findings.Expect(back.has_value(), what + " cannot be read back");
    if (!back) {
        return;
    }
    // For 3 decimals this is 0.0005, widened by a tiny factor to absorb the rounding of the power
    // itself.
    const long double half = 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-12L);
    const long double larger = std::fmax(std::fabs(static_cast<long double>(value)),
                                         std::fabs(static_cast<long double>(*back)));
    // Scaled by the larger magnitude, so it is no smaller than the spacing of Float at either
    // normal value. Near 123456.789 as a double it is about 2.7e-11, far below half a unit at 3
    // decimals.
    const long double ulp = larger * (sizeof(Float) == sizeof(double) ? DBL_EPSILON : LDBL_EPSILON);
    findings.Expect(std::fabs(static_cast<long double>(*back) - static_cast<long double>(value)) <=
                        half + 2 * ulp,
                    what + " reads back as " + Shown(*back));
    findings.ExpectEqual(FormatFixed(*back, decimals), text, what + " written again");
}

// Counts outside 0..15 are taken as the nearest of them.
void CheckDecimalsClamped(Findings& findings, double value, int decimals) {
    // -1 becomes 0 and 16 becomes 15; a count already in range compares the call with itself.
    const int clamped = decimals < 0 ? 0 : decimals > kMaxDecimals ? kMaxDecimals : decimals;
    findings.ExpectEqual(FormatFixed(value, decimals), FormatFixed(value, clamped),
                         "decimals " + std::to_string(decimals) + " not clamped");
}

// The program's field reader and the model, operation by operation, over a
// file of `bytes`, read through a buffer of `bufferSize` bytes. The low three
// bits of an operation's byte choose it: 0 read name (of 1 to 12 bytes, from
// the next bits), 1 read line, 2 next line, 3 end of data, 4 read number at
// extended precision, 7 read line as a view, 5 and 6 read number.
void CheckReader(Findings& findings, std::string_view operations, std::string_view bytes,
                 std::size_t bufferSize) {
    MemoryFileSystem files;
    files.Put("f", bytes);
    TextFile file(files, "f", bufferSize);
    file.OpenForReading();
    ReferenceReader model(bytes);
    std::string trail;  // what was done, for the report
    for (const char op : operations) {
        const auto code = static_cast<unsigned char>(op);
        const std::size_t nameBytes = 1 + (code >> 3) % 12;
        trail += std::to_string(code & 7) + " ";
        const std::string what = "reading \"" + Escaped(bytes) + "\" (buffer " +
                                 std::to_string(bufferSize) + ", operations " + trail + ")";
        switch (code & 7) {
            case 0:
                findings.ExpectEqual(file.ReadName(nameBytes), model.ReadName(nameBytes),
                                     what + " read name");
                break;
            case 1:
                findings.ExpectEqual(file.ReadLine(), model.ReadLine(), what + " read line");
                break;
            case 7:
                // The line handed back where it lies in the buffer, or
                // gathered when it runs across a refill.
                findings.ExpectEqual(std::string(file.ReadLineView()), model.ReadLine(),
                                     what + " read line as a view");
                break;
            case 2:
                file.NextLine();
                model.NextLine();
                break;
            case 3:
                findings.Expect(file.EndOfData() == model.EndOfData(), what + " end of data");
                break;
            case 4: {
                std::optional<long double> seen;
                std::optional<long double> expected;
                std::string message;
                try {
                    seen = file.ReadNumberExtended();
                } catch (const RunTimeError& error) {
                    message = error.what();
                }
                try {
                    expected = model.ReadNumberExtended();
                } catch (const ReadError&) {
                }
                findings.Expect(
                    seen.has_value() == expected.has_value() &&
                        (!seen || SameValue(*seen, *expected)) &&
                        (seen || message == "Invalid input"),
                    what + " read number (extended): " + (seen ? Shown(*seen) : message));
                if (!seen || !expected) {
                    file.Close();
                    return;  // an error abandons the command
                }
                break;
            }
            default: {
                std::optional<double> seen;
                std::optional<double> expected;
                std::string message;
                try {
                    seen = file.ReadNumber();
                } catch (const RunTimeError& error) {
                    message = error.what();
                }
                try {
                    expected = model.ReadNumber();
                } catch (const ReadError&) {
                }
                findings.Expect(seen.has_value() == expected.has_value() &&
                                    (!seen || SameDouble(*seen, *expected)) &&
                                    (seen || message == "Invalid input"),
                                what + " read number: " + (seen ? Shown(*seen) : message));
                if (!seen || !expected) {
                    file.Close();
                    return;
                }
                break;
            }
        }
        if (!findings.Text().empty()) {
            break;
        }
    }
    file.Close();
}

}  // namespace

// Runs the three uses of the input one after another, each guarded by the length it needs. An
// empty input still goes through the token check, and the result is empty when nothing failed.
std::string CheckNumbers(std::span<const std::uint8_t> input) {
    const std::string bytes(reinterpret_cast<const char*>(input.data()), input.size());
    Findings findings;

    // The whole input as one token, and the values it gives written back.
    if (bytes.size() <= kLongestToken) {
        CheckToken(findings, bytes);
        // An input that is no number gives nothing to write, so the loop is skipped; otherwise all
        // 16 counts of decimals are tried.
        if (const std::optional<double> value = ParseNumber(bytes)) {
            for (int decimals = 0; decimals <= kMaxDecimals; ++decimals) {
                CheckFormat(findings, *value, decimals, DBL_DIG);
            }
        }
        if (const std::optional<long double> value = ParseNumberExtended(bytes)) {
            for (int decimals = 0; decimals <= kMaxDecimals; ++decimals) {
                CheckFormat(findings, *value, decimals, LDBL_DIG);
            }
        }
    }

    // The first 8 bytes as any double at all, the 9th as the decimals.
    if (input.size() >= sizeof(double) + 1) {
        // Copied as raw bits, so NaNs, infinities and subnormals turn up as well. On a
        // little-endian machine 00 00 00 00 00 00 F0 3F is 1.0, and a ninth byte of 4 then asks
        // for 3 decimals.
        double value = 0;
        std::memcpy(&value, input.data(), sizeof value);
        // Gives -1 to 16, one step outside the valid range at either end, so that the clamping is
        // exercised.
        const int decimals = input[sizeof value] % 18 - 1;
        CheckDecimalsClamped(findings, value, decimals);
        CheckFormat(findings, value, decimals < 0 ? 0 : decimals > 15 ? 15 : decimals, DBL_DIG);
    }

    // A buffer size, a count of operations, the operations, then the file.
    if (input.size() >= 2) {
        const std::size_t bufferSize = 1 + input[0] % 64;
        // Limited to the bytes left after the two leading ones. For 20 bytes starting 7, 3 the
        // buffer is 8 bytes, the operations are bytes 2 to 4 and the file is the remaining 15. A
        // short input may leave an empty file.
        const std::size_t count = std::min<std::size_t>(input[1] % 64, input.size() - 2);
        CheckReader(findings, std::string_view(bytes).substr(2, count),
                    std::string_view(bytes).substr(2 + count), bufferSize);
    }
    return findings.Text();
}

}  // namespace vemra::fuzz
