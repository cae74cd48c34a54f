#pragma once
// Stand-in: the leaderboard backend's switch, as far as the start-up calls it: the service is
// enabled by the stored setting `playfab_enable` (nothing stores it true), and the backend login
// comes with the leaderboard service, so the service is never available yet.
#include <functional>

#include "engine/core/Runtime.h"

namespace game {

class PlayFabController {
public:
    static bool isEnable() { return S().isEnable; }
    // Switched on and logged in.
    static bool IsAvailable() { return S().isEnable && S().loggedIn; }
    // Reads the switch; with it on, the backend login would start here.
    static void InitializeIfEnable();
    // Sends the points gathered while offline, then calls back; with the service off there is
    // nothing to send and it calls back at once.
    static void UploadLeaderboardTempScore(const std::function<void()>& done) {
        if (done) done();
    }

private:
    struct State {
        bool isEnable = false;
        bool loggedIn = false;
    };
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }
};

}  // namespace game
