#pragma once
// The dump's tutorial members: `tutorialStep` (the current step's name, null for none) and
// `tutorialFingers` (the field overlay's fingers that are on, each with its kind and cells).
namespace engine {
class Runtime;
}

namespace game {

class TutorialStateDump {
public:
    static void Register(engine::Runtime& runtime);
};

}  // namespace game
