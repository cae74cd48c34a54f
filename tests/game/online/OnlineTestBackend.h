#pragma once
// A test's own backend (started by the game's client on first use, in the test's data folder)
// and waits on the wall clock, since the backend runs in real time.
#include <chrono>
#include <functional>
#include <string>

#include "game/online/OnlineSettings.h"
#include "support/TestRuntime.h"

namespace online_test {

inline bool WaitFor(testing_support::TestRuntime& rt, const std::function<bool()>& done, double seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        rt.Frames(1);
    }
    return true;
}

// Frames until every call and what its answers started has been answered.
inline bool Settle(testing_support::TestRuntime& rt) {
    auto& client = game::OnlineSettings::Client();
    for (int i = 0; i < 20; ++i) {
        if (!WaitFor(rt, [&] { return !client.busy(); })) return false;
        rt.Frames(3);
        if (!client.busy()) return true;
    }
    return true;
}

// One call straight to the backend, answered before it returns.
inline platform::BackendReply Call(testing_support::TestRuntime& rt, const std::string& path, const nlohmann::json& body,
                                   const std::string& ticket = {}) {
    platform::BackendReply out;
    bool done = false;
    game::OnlineSettings::Client().Post(path, body, ticket, [&](const platform::BackendReply& r) {
        out = r;
        done = true;
    });
    WaitFor(rt, [&] { return done; });
    return out;
}

// Makes the next `count` calls of `path` ("*": any) answer with `fault`.
inline void Inject(testing_support::TestRuntime& rt, const std::string& path, const std::string& fault, int count = 1) {
    Call(rt, "/Admin/Inject", {{"Path", path}, {"Fault", fault}, {"Count", count}});
}

}  // namespace online_test
