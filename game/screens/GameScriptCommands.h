#pragma once
// Every play-script command the game adds to the engine's own (screenshot, tap, the field's
// commands, the two views' commands, and in developer builds `dev-action`), in one place, so the
// executable and whatever else reads scripts know the same table.

namespace engine {
class ScriptCommands;
}

namespace game {

void RegisterGameScriptCommands(engine::ScriptCommands& commands);

}  // namespace game
