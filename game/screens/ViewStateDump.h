#pragma once
// The dump's view members: `view` ("field", "location", "moving"; absent outside the game screen),
// and what the location view shows, added to `location`: `states` (per slot, the highest state its
// objects on screen were set to; null without a location object) and `template` (the path the
// location object was made from).
namespace engine {
class Runtime;
}

namespace game {

class ViewStateDump {
public:
    static void Register(engine::Runtime& runtime);
};

}  // namespace game
