#pragma once
// Play-script commands of the developer overlay (developer builds): `dev overlay on|off|open|close`,
// `dev tab GROUP` and `dev press LABEL`, and the dump's "dev" member. The dump's "log" member (the
// developer logger's settings) is in every build.
namespace engine {
class Runtime;
class ScriptCommands;
}  // namespace engine

namespace game {

class DevOverlayScriptCommands {
public:
    static void Register(engine::ScriptCommands& commands);
    static void RegisterStateDump(engine::Runtime& runtime);
};

}  // namespace game
