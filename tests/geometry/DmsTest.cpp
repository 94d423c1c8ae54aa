#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Dms.h"

namespace vemra {
namespace {

struct SplitCase {
    const char* name;
    double angle;
    double degrees;
    double minutes;
    double seconds;
    double secondsTolerance;
};

TEST(SplitDms, TruncatesEachPartAndNeverCarries) {
    const SplitCase cases[] = {
        {"start direction of the test example", 236.7851244271, 236, 47, 6.4479, 1e-4},
        {"almost 30 degrees stays 29 59 59.99996", 29.99999999, 29, 59, 59.99996, 1e-5},
        {"negative misclosure: every non-zero part negative", -0.0067306, 0, 0, -24.23016, 1e-5},
        {"minus half a degree", -0.5, 0, -30, 0, 0},
        {"exactly 360 stays 360", 360.0, 360, 0, 0, 0},
        {"tolerance of 60 seconds", 60.0 / 3600.0, 0, 1, 0, 1e-9},
        {"zero", 0.0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DmsAngle dms = SplitDms(c.angle);
        EXPECT_EQ(dms.degrees, c.degrees);
        EXPECT_EQ(dms.minutes, c.minutes);
        EXPECT_NEAR(dms.seconds, c.seconds, c.secondsTolerance);
        EXPECT_LT(std::abs(dms.minutes), 60.0);
        EXPECT_LT(std::abs(dms.seconds), 60.0);
    }
}

TEST(SplitDms, AlmostThirtyDegreesKeepsItsFraction) {
    const DmsAngle dms = SplitDms(29.99999999);
    EXPECT_GT(dms.seconds, 59.9999);
    EXPECT_LT(dms.seconds, 60.0);
}

TEST(Frac, KeepsTheSign) {
    EXPECT_EQ(Frac(-1.25), -0.25);
    EXPECT_EQ(Frac(1.25), 0.25);
    EXPECT_EQ(Frac(3.0), 0.0);
}

}  // namespace
}  // namespace vemra
