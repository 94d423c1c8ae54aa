#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "numbers/NumberFormat.h"
#include "numbers/NumberRule.h"

// Why exact arithmetic: every finite binary floating-point value is a finite
// decimal fraction, and the rule (f times 1 + e, compared with half a unit of
// the last digit, the half added, digits by repeated times ten) is carried
// out here on that exact value with integers of any size. Done in floating
// point, the multiplication, the addition and each times ten would round
// again, and values such as 0.285 (stored 2.4e-17 below the half) or 1.0005
// (stored 5.5e-17 below) would then depend on the order of operations and on
// the register width of the machine. Exact arithmetic makes the rule itself
// the only source of rounding, identical on every platform and compiler.

namespace vemra {
namespace number_rule {
namespace {

// A magnitude with more integer digits than this is written in exponent form.
constexpr int kFixedIntegerDigits = 36;
constexpr int kMinExponentDigits = 3;

constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

// A non-negative integer of any size (32-bit limbs, least significant first)
// with just the operations the rounding rule needs.
class BigUnsigned {
  public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value) {
        while (value != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
    }

    bool IsZero() const { return limbs_.empty(); }

    // *this = *this * factor + addend.
    BigUnsigned& MultiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
        std::uint64_t carry = addend;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        Normalize();
        return *this;
    }

    BigUnsigned& MultiplyByPowerOfTen(int exponent) {
        for (; exponent >= 9; exponent -= 9) {
            MultiplyAdd(kPowersOfTen[9]);
        }
        return MultiplyAdd(kPowersOfTen[exponent]);
    }

    // Floor division; returns the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            const std::uint64_t current = (remainder << 32) | *limb;
            *limb = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Normalize();
        return static_cast<std::uint32_t>(remainder);
    }

    BigUnsigned& DivideByPowerOfTen(int exponent) {
        for (; exponent >= 9; exponent -= 9) {
            DivideBy(kPowersOfTen[9]);
        }
        DivideBy(kPowersOfTen[exponent]);
        return *this;
    }

    BigUnsigned& ShiftLeft(int bits) {
        if (IsZero() || bits == 0) {
            return *this;
        }
        const int limbShift = bits / 32;
        const int bitShift = bits % 32;
        if (bitShift != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : limbs_) {
                const std::uint32_t shifted = (limb << bitShift) | carry;
                carry = limb >> (32 - bitShift);
                limb = shifted;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(limbShift), 0U);
        return *this;
    }

    // Floor division by 2^bits.
    BigUnsigned& ShiftRight(int bits) {
        const auto limbShift = static_cast<std::size_t>(bits / 32);
        const int bitShift = bits % 32;
        if (limbShift >= limbs_.size()) {
            limbs_.clear();
            return *this;
        }
        limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(limbShift));
        if (bitShift != 0) {
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] : 0U;
                limbs_[i] = (limbs_[i] >> bitShift) | (high << (32 - bitShift));
            }
        }
        Normalize();
        return *this;
    }

    BigUnsigned& Add(const BigUnsigned& other) {
        if (limbs_.size() < other.limbs_.size()) {
            limbs_.resize(other.limbs_.size(), 0U);
        }
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t sum =
                std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0U) + carry;
            limbs_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        return *this;
    }

    // Requires other <= *this.
    BigUnsigned& Subtract(const BigUnsigned& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference =
                std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0U);
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0) {
                difference += std::int64_t{1} << 32;
            }
            limbs_[i] = static_cast<std::uint32_t>(difference);
        }
        Normalize();
        return *this;
    }

    // Decimal digits without leading zeros; empty for zero.
    std::string ToDecimal() const {
        BigUnsigned rest = *this;
        std::string digits;
        while (!rest.IsZero()) {
            std::uint32_t chunk = rest.DivideBy(kPowersOfTen[9]);
            for (int i = 0; i < 9; ++i) {
                digits.push_back(static_cast<char>('0' + chunk % 10));
                chunk /= 10;
            }
        }
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        std::reverse(digits.begin(), digits.end());
        return digits;
    }

    friend bool operator>=(const BigUnsigned& a, const BigUnsigned& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() > b.limbs_.size();
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] > b.limbs_[i];
            }
        }
        return true;
    }

  private:
    void Normalize() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;
};

// numerator / (2^twos * 10^tens), exactly.
struct ExactValue {
    BigUnsigned numerator;
    int twos = 0;
    int tens = 0;

    BigUnsigned Denominator() const {
        BigUnsigned denominator(1);
        return denominator.ShiftLeft(twos).MultiplyByPowerOfTen(tens);
    }
    BigUnsigned IntegerPart() const {
        BigUnsigned integer = numerator;
        return integer.ShiftRight(twos).DivideByPowerOfTen(tens);
    }
};

// The exact value of a finite, non-negative binary floating-point number.
template <typename Float>
ExactValue ExactMagnitude(Float magnitude) {
    ExactValue exact;
    int exponent = 0;
    Float mantissa = std::frexp(magnitude, &exponent);
    // Peel off 32 bits at a time; every step is exact in Float.
    while (mantissa != 0) {
        mantissa = std::ldexp(mantissa, 32);
        const Float whole = std::floor(mantissa);
        exact.numerator.ShiftLeft(32).Add(BigUnsigned(static_cast<std::uint32_t>(whole)));
        mantissa -= whole;
        exponent -= 32;
    }
    if (exponent >= 0) {
        exact.numerator.ShiftLeft(exponent);
    } else {
        exact.twos = -exponent;
    }
    return exact;
}

struct RoundedDigits {
    std::string integer;   // "0" when zero
    std::string fraction;  // exactly `decimals` digits
};

// The rounding and digit development of the number rule. `lastDigit` is the
// decimal place of the last developed digit (at most `decimals`; negative
// when it lies left of the point); later places come out as "0". The (1 + e)
// factor applies to the whole fraction below the units digit, and, when the
// last developed digit is left of the point, to the part below that digit.
RoundedDigits RoundAt(ExactValue value, int decimals, int lastDigit, int epsilonBits) {
    const int zerosLeftOfPoint = lastDigit < 0 ? -lastDigit : 0;
    value.tens += zerosLeftOfPoint;
    const int place = std::max(lastDigit, 0);

    const BigUnsigned denominator = value.Denominator();
    BigUnsigned integer = value.IntegerPart();
    BigUnsigned fraction = value.numerator;
    BigUnsigned integerScaled = integer;
    fraction.Subtract(integerScaled.MultiplyByPowerOfTen(value.tens).ShiftLeft(value.twos));

    // All three in units of 1 / (denominator * 2^epsilonBits * 10^(place + 1)).
    BigUnsigned scaled = fraction;  // f * (1 + e)
    scaled.ShiftLeft(epsilonBits).Add(fraction).MultiplyByPowerOfTen(place + 1);
    BigUnsigned half = denominator;  // 0.5 * 10^-place
    half.ShiftLeft(epsilonBits).MultiplyAdd(5);
    BigUnsigned one = denominator;
    one.ShiftLeft(epsilonBits).MultiplyByPowerOfTen(place + 1);

    if (scaled >= half) {
        scaled.Add(half);
    }
    if (scaled >= one) {
        scaled.Subtract(one);
        integer.MultiplyAdd(1, 1);
    }

    RoundedDigits digits;
    digits.integer = integer.ToDecimal();
    if (digits.integer.empty()) {
        digits.integer = "0";
    } else {
        digits.integer.append(static_cast<std::size_t>(zerosLeftOfPoint), '0');
    }
    // The first `place` digits of the fraction: floor(scaled * 10^place / one).
    scaled.ShiftRight(value.twos + epsilonBits).DivideByPowerOfTen(value.tens + 1);
    const std::string developed = scaled.ToDecimal();
    digits.fraction.assign(static_cast<std::size_t>(place) - developed.size(), '0');
    digits.fraction += developed;
    digits.fraction.append(static_cast<std::size_t>(decimals - place), '0');
    return digits;
}

template <typename Float>
std::string FormatWithRule(Float value, int decimals) {
    if (std::isnan(value)) {
        return "Nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Inf" : "+Inf";
    }
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    constexpr int kEpsilonBits = std::numeric_limits<Float>::digits - 1;
    constexpr int kSignificantDigits = std::numeric_limits<Float>::digits10;

    std::string text = std::signbit(value) ? "-" : "";
    ExactValue magnitude = ExactMagnitude(std::fabs(value));
    const auto integerDigits = static_cast<int>(magnitude.IntegerPart().ToDecimal().size());

    if (integerDigits <= kFixedIntegerDigits) {
        const int lastDigit =
            integerDigits == 0 ? decimals : std::min(decimals, kSignificantDigits - integerDigits);
        const RoundedDigits digits = RoundAt(magnitude, decimals, lastDigit, kEpsilonBits);
        text += digits.integer;
        if (decimals > 0) {
            text += '.';
            text += digits.fraction;
        }
        return text;
    }

    // Exponent form: the mantissa in [1, 10) takes the rule.
    int exponent = integerDigits - 1;
    magnitude.tens += exponent;
    RoundedDigits mantissa =
        RoundAt(magnitude, decimals, std::min(decimals, kSignificantDigits - 1), kEpsilonBits);
    if (mantissa.integer == "10") {  // 9.99... carried; the fraction is all zeros then
        mantissa.integer = "1";
        ++exponent;
    }
    text += mantissa.integer;
    if (decimals > 0) {
        text += '.';
        text += mantissa.fraction;
    }
    std::string exponentDigits = std::to_string(exponent);
    if (exponentDigits.size() < kMinExponentDigits) {
        exponentDigits.insert(0, kMinExponentDigits - exponentDigits.size(), '0');
    }
    text += "E+";
    text += exponentDigits;
    return text;
}

}  // namespace

std::string FormatExact(double value, int decimals) {
    return FormatWithRule(value, decimals);
}

std::string FormatExact(long double value, int decimals) {
    return FormatWithRule(value, decimals);
}

}  // namespace number_rule

namespace detail {
std::string FormatFixedExact(double value, int decimals) {
    return number_rule::FormatExact(value, decimals);
}
}  // namespace detail

std::string FormatFixed(long double value, int decimals) {
    return number_rule::FormatExact(value, decimals);
}

}  // namespace vemra
