#include "game/online/FacebookController.h"

#include "engine/core/Runtime.h"

namespace game {

bool FacebookController::WaitLogin() {
    if (!_waiting.Get()) return false;
    auto elapsed = engine::Runtime::Current().Clock().NowLocal() - _startedAt.Get();
    return elapsed.TotalSeconds() < LOGIN_WAIT_SECONDS;
}

void FacebookController::MarkLoginStarted() {
    _waiting = true;
    _startedAt = engine::Runtime::Current().Clock().NowLocal();
}

void FacebookController::MarkLoginFinished() { _waiting = false; }

void FacebookController::Initialize(std::function<void()> onInitialized) {
    engine::Runtime::Current().MainThread().Post([onInitialized = std::move(onInitialized)] {
        _initialized = true;
        if (onInitialized) onInitialized();
    });
}

}  // namespace game
