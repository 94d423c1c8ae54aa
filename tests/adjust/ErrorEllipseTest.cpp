#include <gtest/gtest.h>

#include "adjust/ErrorEllipse.h"

namespace vemra::adjust {
namespace {

// The ellipse of a covariance block whose eigenvalues are 4 and 1, turned to
// several direction angles, and the degenerate blocks.
TEST(ErrorEllipseTest, AxesAndBearingOfTheCovarianceBlock) {
    struct Row {
        double qxx, qxy, qyy;
        double semiMajor, semiMinor, bearing;
    };
    for (const Row& row : {
             Row{4.0, 0.0, 1.0, 2.0, 1.0, 0.0}, Row{1.0, 0.0, 4.0, 2.0, 1.0, 90.0},
             Row{2.5, 1.5, 2.5, 2.0, 1.0, 45.0}, Row{2.5, -1.5, 2.5, 2.0, 1.0, 135.0},
             Row{3.25, 1.299038105676658, 1.75, 2.0, 1.0, 30.0},  // 4 cos^2 + sin^2 of 30
             Row{1.0, 0.0, 1.0, 1.0, 1.0, 0.0},                   // a circle
             Row{-1e-20, 0.0, 1.0, 1.0, 0.0, 90.0},               // rounding below zero
         }) {
        const PointAccuracy a = AccuracyOf(row.qxx, row.qxy, row.qyy);
        EXPECT_NEAR(a.semiMajor, row.semiMajor, 1e-12) << row.qxx << " " << row.qxy;
        EXPECT_NEAR(a.semiMinor, row.semiMinor, 1e-12) << row.qxx << " " << row.qxy;
        EXPECT_NEAR(a.majorBearing, row.bearing, 1e-9) << row.qxx << " " << row.qxy;
        EXPECT_NEAR(a.position * a.position, a.mx * a.mx + a.my * a.my, 1e-12);
        EXPECT_NEAR(a.position * a.position, a.semiMajor * a.semiMajor + a.semiMinor * a.semiMinor,
                    1e-12);
    }
}

}  // namespace
}  // namespace vemra::adjust
