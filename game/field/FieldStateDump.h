#pragma once
// The dump members of the current game mode: `mode`, `field`, `backpack`, `rewardQueue`, `quests`
// and `location`, in the form tools and tests read.
namespace engine {
class Runtime;
}

namespace game {

class FieldStateDump {
public:
    static void Register(engine::Runtime& runtime);
};

}  // namespace game
