#include <gtest/gtest.h>

#include <vector>

#include "geometry/Sight.h"

namespace vemra {
namespace {

struct SightCase {
    double zenith;
    double distance;  // slope
    double i;
    double v;
    double k;
    double horizontal;  // worked by hand
    double height;
};

// d = S sin z; h = S cos z + i - v + (1 - k) d^2 / 2R. Worked by hand: for
// z = 88 degrees, S = 250 m: sin z = 0.999390827, cos z = 0.034899497, so
// d = 249.847707 m, S cos z = 8.724874 m, c = 0.86 * 62423.87 / 12742000 =
// 0.004213 m.
TEST(SightTest, SlopeSightGivesHorizontalAndHeightWithCurvatureAndRefraction) {
    const std::vector<SightCase> cases = {
        {90.0, 100.0, 1.5, 1.5, 0.14, 100.0, 0.86 * 10000.0 / 12742000.0},
        {88.0, 250.0, 1.45, 2.0, 0.14, 249.847707, 8.724874 + 1.45 - 2.0 + 0.004213},
        {92.0, 250.0, 1.45, 2.0, 0.14, 249.847707, -8.724874 + 1.45 - 2.0 + 0.004213},
        {88.0, 250.0, 0.0, 0.0, 1.0, 249.847707, 8.724874},
    };
    for (const SightCase& c : cases) {
        const ReducedSight s = ReduceSlopeSight(c.zenith, c.distance, c.i, c.v, c.k);
        EXPECT_NEAR(s.horizontal, c.horizontal, 1e-6) << c.zenith;
        EXPECT_NEAR(s.height, c.height, 1e-6) << c.zenith;
    }
}

TEST(SightTest, HorizontalSightAgreesWithTheSlopeSight) {
    const ReducedSight slope = ReduceSlopeSight(87.5, 312.0, 1.6, 1.3, 0.13);
    const ReducedSight flat = ReduceHorizontalSight(87.5, slope.horizontal, 1.6, 1.3, 0.13);
    EXPECT_NEAR(flat.height, slope.height, 1e-9);
    EXPECT_DOUBLE_EQ(flat.correction, slope.correction);
    EXPECT_EQ(ReduceHorizontalSight(0.0, 10.0, 1.0, 1.0, 0.14).height -
                  CurvatureAndRefraction(10.0, 0.14),
              0.0);
    EXPECT_EQ(ZenithOfVerticalAngle(2.5), 87.5);
}

}  // namespace
}  // namespace vemra
