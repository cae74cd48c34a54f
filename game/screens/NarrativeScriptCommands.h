#pragma once
// The play-script commands of the dialogues: `expect-dialogue MEMBER|none` fails unless that member
// of the dialogue runner (or nothing) is open now (an unknown member is refused when the script is
// read); `dismiss-dialogues [yes|no|later]` taps through what is open, as a player would, until
// nothing is: the backdrop for a line, the answer's button for a question (YES by default).
#include <string>

namespace engine {
class ScriptCommands;
class ScriptContext;
}  // namespace engine

namespace game {

class NarrativeScriptCommands {
public:
    static constexpr double DismissSeconds = 120;

    static void Register(engine::ScriptCommands& commands);
    // Taps through the open dialogues; empty when none is left, else why not. `stopped`: the run
    // ended meanwhile. The views' commands call it first, since a dialogue covers their buttons.
    static std::string DismissDialogues(engine::ScriptContext& context, const std::string& answer, bool& stopped);
};

}  // namespace game
