#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "numbers/NumberFormat.h"

namespace vemra {
namespace {

// FormatFixed takes a 128-bit integer path for ordinary values; it must give
// the exact rule's digits for every value and every number of decimals.
void ExpectSameAsExact(double value) {
    for (int decimals = 0; decimals <= 15; ++decimals) {
        ASSERT_EQ(FormatFixed(value, decimals), detail::FormatFixedExact(value, decimals))
            << std::hexfloat << value << " at " << decimals << " decimals";
    }
}

TEST(FormatFixedFastPath, AgreesWithTheExactRuleOnRandomValuesOfEveryMagnitude) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> exponent(-30.0, 20.0);
    for (int i = 0; i < 4000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * ((i & 1) != 0 ? -1.0 : 1.0);
        ExpectSameAsExact(value);
    }
}

TEST(FormatFixedFastPath, AgreesWithTheExactRuleOnDecimalHalvesAndTheirNeighbours) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> units(0, 99999999999);
    for (int i = 0; i < 3000; ++i) {
        const int decimals = i % 8;
        // A decimal half of the last place, as typed, and the doubles around it.
        const double half = (static_cast<double>(units(random)) + 0.5) / std::pow(10.0, decimals);
        for (double value : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300),
                             std::nextafter(std::nextafter(half, 0.0), 0.0)}) {
            ExpectSameAsExact(value);
        }
    }
}

TEST(FormatFixedFastPath, AgreesOnTheEdgesOfItsRange) {
    const double values[] = {0.0,
                             -0.0,
                             0.125,
                             0.285,
                             1.0005,
                             0.0005,
                             2.5,
                             -2.5,
                             -0.0004,
                             999999999999999.9,
                             99999999999999.99,
                             9007199254740991.0,
                             9007199254740992.0,
                             std::ldexp(1.0, -74),
                             std::ldexp(1.0, -75),
                             std::ldexp(3.0, -76),
                             5e-324,
                             1e300,
                             593669.632,
                             2325068.457,
                             0.1,
                             0.7,
                             59.95,
                             59.949999999999996};
    for (double value : values) {
        ExpectSameAsExact(value);
    }
}

// The writer's way, straight into its buffer, gives the field byte for byte
// as NumberField does: the length worked out in advance (sign, integer
// digits after a carry, point, decimals) is the length written. A field
// that does not fit the room is not written at all.
TEST(PutNumberField, WritesTheFieldOfNumberFieldInPlace) {
    std::mt19937_64 random(34);
    std::uniform_real_distribution<double> exponent(-6.0, 17.0);
    const double edges[] = {0.0,    -0.0,  999.9996, -999.9996, 9.9996,   0.0004,
                            -0.04,  1e300, -1e300,   59.95,     1e15,     99999999999999.99,
                            5e-324, 1e-12, 0.5,      -0.5,      123456.7, -1.0};
    std::vector<double> values(std::begin(edges), std::end(edges));
    for (int i = 0; i < 3000; ++i) {
        values.push_back(std::pow(10.0, exponent(random)) * ((i & 1) != 0 ? -1.0 : 1.0));
    }
    for (const double value : values) {
        for (const int decimals : {0, 1, 2, 3, 6}) {
            for (const int width : {0, 3, 11, 35}) {
                const std::string expected = NumberField(value, width, decimals);
                char out[400];
                std::memset(out, '#', sizeof out);
                const std::size_t written = PutNumberField(out, sizeof out, value, width, decimals);
                ASSERT_EQ(std::string(out, written), expected)
                    << value << " " << width << ":" << decimals;
                EXPECT_EQ(out[written], '#');
                EXPECT_EQ(PutNumberField(out, expected.size() - 1, value, width, decimals), 0U);
            }
        }
    }
}

}  // namespace
}  // namespace vemra
