#include "window/PaintThrottle.h"

#include <utility>

namespace vemra {

PaintThrottle::PaintThrottle(std::function<void()> pump, std::function<Clock::time_point()> now)
    : pump_(std::move(pump)), now_(std::move(now)) {}

void PaintThrottle::KeepPainting() {
    if (painting_ || (lastPumped_ && now_() - *lastPumped_ < kInterval)) {
        return;
    }
    painting_ = true;
    struct Done {
        bool& painting;
        ~Done() { painting = false; }
    } done{painting_};
    pump_();
    lastPumped_ = now_();
}

}  // namespace vemra
