#pragma once
// The play-script command `dev-action NAME` (developer builds): runs one of the developer
// overlay's named actions, as its button would; fails, naming it, when there is no such action or
// it is off now.
namespace engine {
class ScriptCommands;
}

namespace game {

class DevActionScriptCommand {
public:
    static void Register(engine::ScriptCommands& commands);
};

}  // namespace game
