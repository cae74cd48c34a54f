/*
 * Reads the time in whole seconds with the movable offset added, and turns a moment into a clamped
 * share of a week.
 */
#include "BackendClock.h"

#include <chrono>

namespace backend {

int64_t BackendClock::Now() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + _offset.load();
}

double BackendClock::WeekFractionAt(int version, int64_t t) {
    double f = double(t - WeekStart(version)) / double(WeekSeconds);
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}

}  // namespace backend
