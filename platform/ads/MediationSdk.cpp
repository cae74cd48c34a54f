#include "platform/ads/MediationSdk.h"

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace platform {

namespace {
engine::Routine AfterDelay(double seconds, std::function<void()> fn) {
    co_await engine::WaitForSecondsRealtime(seconds);
    fn();
}
}  // namespace

MediationSdk& MediationSdk::Instance() { return engine::Runtime::Current().Service<MediationSdk>(); }

void MediationSdk::Initialize(std::function<void()> done) {
    if (done) _waiting.push_back(std::move(done));
    auto& rt = engine::Runtime::Current();
    if (_initialized) {
        rt.MainThread().Post([this] { Finish(); });
        return;
    }
    if (_initializing) return;
    _initializing = true;
    if (_delay > 0) rt.Routines().Start(AfterDelay(_delay, [this] { Finish(); }), nullptr);
    else rt.MainThread().Post([this] { Finish(); });
}

void MediationSdk::Finish() {
    _initialized = true;
    _initializing = false;
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& fn : waiting) fn();
}

}  // namespace platform
