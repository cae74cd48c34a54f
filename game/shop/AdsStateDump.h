#pragma once
// The dump's "ads" member: the SDK start, each type's readiness, the video on screen, the
// full-screen flag, the stopped game clock, the banner's states, every result delivered this run
// and the consent state.
namespace engine {
class Runtime;
}

namespace game {

class AdsStateDump {
public:
    static void Register(engine::Runtime& runtime);
};

}  // namespace game
