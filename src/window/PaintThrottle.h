#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace vemra {

// How a window stays painted during a long command (at each leg the compute
// counts down) and while it reads a long file into a pane: at most every
// kInterval the window's own pump runs, which lets the toolkit paint and
// handle no click or key, so that a long traverse's computation never leaves
// a frozen window behind. Both windows keep one; each brings its pump and
// refuses to close while the pump runs (Painting), since the command goes on
// after it.
class PaintThrottle {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{100};

    // `pump` paints what waits to be painted. `now` tells the time (the
    // tests give their own).
    explicit PaintThrottle(std::function<void()> pump,
                           std::function<Clock::time_point()> now = &Clock::now);

    // Runs the pump unless it ran less than kInterval ago or is running now
    // (a paint that reaches the command again). The first call pumps at once.
    void KeepPainting();
    // Inside the pump.
    bool Painting() const { return painting_; }

  private:
    std::function<void()> pump_;
    std::function<Clock::time_point()> now_;
    std::optional<Clock::time_point> lastPumped_;  // when the last pump ended
    bool painting_ = false;
};

}  // namespace vemra
