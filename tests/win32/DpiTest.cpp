#include <gtest/gtest.h>

#include "win32/Dpi.h"

namespace vemra::win32 {
namespace {

TEST(DpiTest, TheFormScalesWithTheMonitorAndShrinksToFitItsWorkArea) {
    // The frame of a captioned window: 16 x 39 pixels at 100 %, 24 x 54 at
    // 150 %, 32 x 70 at 200 % (about the values of Windows 10).
    struct Case {
        const char* monitor;
        UINT dpi;
        SIZE frame;
        RECT workArea;
        double scale;
    };
    const Case cases[] = {
        {"1600 x 900 at 100 %, the drawn screen", 96, {16, 39}, {0, 0, 1600, 860}, 1.0},
        {"1920 x 1080 at 100 %", 96, {16, 39}, {0, 0, 1920, 1040}, 1.0},
        {"2560 x 1440 at 150 %", 144, {24, 54}, {0, 0, 2560, 1380}, 1.5},
        {"1920 x 1080 at 150 %: as wide as the screen",
         144,
         {24, 54},
         {0, 0, 1920, 1040},
         (1920.0 - 24) / 1293},
        {"1280 x 1024 at 100 %: smaller than drawn",
         96,
         {16, 39},
         {0, 0, 1280, 984},
         (1280.0 - 16) / 1293},
        {"2560 x 1080 at 200 %: the height decides",
         192,
         {32, 70},
         {0, 0, 2560, 1040},
         (1040.0 - 70) / 582},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FittingScale(c.dpi, c.frame, c.workArea), c.scale) << c.monitor;
        const double scale = FittingScale(c.dpi, c.frame, c.workArea);
        EXPECT_LE(Scaled(kClientWidth, scale) + c.frame.cx, c.workArea.right) << c.monitor;
        EXPECT_LE(Scaled(kClientHeight, scale) + c.frame.cy, c.workArea.bottom) << c.monitor;
    }
}

TEST(DpiTest, ControlsThatTouchOnTheFormStillTouchWhenScaled) {
    // Edit1 ends where Edit2 begins (2 + 64 = 66).
    const RECT edit1 = ScaledRect({2, 474, 64, 21}, 1.25);
    const RECT edit2 = ScaledRect({66, 474, 68, 21}, 1.25);
    EXPECT_EQ(edit1.right, edit2.left);
    const RECT same = ScaledRect({519, 50, 774, 500}, 1.0);
    EXPECT_EQ(same.left, 519);
    EXPECT_EQ(same.top, 50);
    EXPECT_EQ(same.right, 519 + 774);
    EXPECT_EQ(same.bottom, 50 + 500);
}

}  // namespace
}  // namespace vemra::win32
