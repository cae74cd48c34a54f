#pragma once
// The dump's "settings" member: the player's sound, music and vibration switches, the language
// code and whether music sounds now.
namespace engine {
class Runtime;
}

namespace game {

class SettingsStateDump {
public:
    static void Register(engine::Runtime& runtime);
};

}  // namespace game
