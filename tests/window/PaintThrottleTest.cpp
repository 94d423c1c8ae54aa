#include <gtest/gtest.h>

#include <chrono>

#include "window/PaintThrottle.h"

namespace vemra {
namespace {

using std::chrono::milliseconds;

// The pump runs at the first call and then only once 100 ms have passed
// since it last ran, whatever the calls in between.
TEST(PaintThrottleTest, PumpsAtMostEveryHundredMilliseconds) {
    PaintThrottle::Clock::time_point now{};
    int pumps = 0;
    PaintThrottle throttle([&pumps] { ++pumps; }, [&now] { return now; });
    const struct {
        int atMs;
        int pumpsAfter;
    } calls[] = {{0, 1}, {1, 1}, {99, 1}, {100, 2}, {150, 2}, {199, 2}, {450, 3}, {551, 4}};
    for (const auto& call : calls) {
        now = PaintThrottle::Clock::time_point{} + milliseconds(call.atMs);
        throttle.KeepPainting();
        EXPECT_EQ(pumps, call.pumpsAfter) << "at " << call.atMs << " ms";
    }
}

// The interval counts from the end of the pump: a slow paint is not
// followed by another at once.
TEST(PaintThrottleTest, IntervalCountsFromTheEndOfThePump) {
    PaintThrottle::Clock::time_point now{};
    int pumps = 0;
    PaintThrottle throttle(
        [&] {
            ++pumps;
            now += milliseconds(80);
        },
        [&now] { return now; });
    throttle.KeepPainting();  // ends at 80 ms
    now += milliseconds(90);
    throttle.KeepPainting();
    EXPECT_EQ(pumps, 1);
    now += milliseconds(10);
    throttle.KeepPainting();
    EXPECT_EQ(pumps, 2);
}

// A paint that reaches the command again (a pane read keeps painting)
// does not pump inside the pump; Painting() is true only inside it, which
// is when a window refuses to close.
TEST(PaintThrottleTest, NoPumpInsideThePump) {
    PaintThrottle::Clock::time_point now{};
    int pumps = 0;
    bool paintingInside = false;
    PaintThrottle* self = nullptr;
    PaintThrottle throttle(
        [&] {
            ++pumps;
            paintingInside = self->Painting();
            now += milliseconds(500);
            self->KeepPainting();
        },
        [&now] { return now; });
    self = &throttle;
    EXPECT_FALSE(throttle.Painting());
    throttle.KeepPainting();
    EXPECT_EQ(pumps, 1);
    EXPECT_TRUE(paintingInside);
    EXPECT_FALSE(throttle.Painting());
}

}  // namespace
}  // namespace vemra
