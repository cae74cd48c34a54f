#pragma once
// The play-script command `expect-dialogue MEMBER|none`: fails unless that member of the dialogue
// runner (or nothing) is open now. An unknown member is refused when the script is read.
namespace engine {
class ScriptCommands;
}

namespace game {

class NarrativeScriptCommands {
public:
    static void Register(engine::ScriptCommands& commands);
};

}  // namespace game
