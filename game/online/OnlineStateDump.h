#pragma once
// The dump members of the online services: `leaderboard` and `social` (and `notifications`).
namespace engine {
class Runtime;
}

namespace game {

class OnlineStateDump {
public:
    static void Register(engine::Runtime& runtime);
};

}  // namespace game
