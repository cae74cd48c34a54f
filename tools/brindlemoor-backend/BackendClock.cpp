#include "BackendClock.h"

#include <chrono>

namespace backend {

int64_t BackendClock::Now() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + _offset.load();
}

double BackendClock::WeekFraction(int version) const {
    double f = double(Now() - WeekStart(version)) / double(WeekSeconds);
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}

}  // namespace backend
