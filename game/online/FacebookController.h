#pragma once
// Stand-in: social login's SDK start and whether a login the game started is still waiting (for at
// most 120 s).
#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/StaticValue.h"

namespace game {

class FacebookController {
public:
    static constexpr double LOGIN_WAIT_SECONDS = 120.0;
    // True while a login started by the game waits for its answer and less than 120 s passed.
    static bool WaitLogin();
    // Called when the game starts a login and when its answer arrives.
    static void MarkLoginStarted();
    static void MarkLoginFinished();

    // Starts the social SDK; `onInitialized` runs on the main thread once it is up (next frame: the
    // SDK itself comes with social login).
    static void Initialize(std::function<void()> onInitialized = {});
    static bool IsInitialized() { return _initialized.Get(); }

private:
    static inline engine::StaticValue<bool> _waiting{false};
    static inline engine::StaticValue<bool> _initialized{false};
    static inline engine::StaticValue<engine::DateTime> _startedAt{engine::DateTime::MinValue()};
};

}  // namespace game
