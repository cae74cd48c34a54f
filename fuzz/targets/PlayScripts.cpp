// A play script (--script FILE), read and checked before the first frame with the whole command
// table of the game. It is only read, never run.
#include <string>

#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptRunner.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/screens/GameScriptCommands.h"

namespace {

void Run(std::string_view bytes) {
    fuzz::FuzzWorld world;
    game::RegisterGameScriptCommands(engine::ScriptCommands::Of(world.Runtime()));
    const auto& commands = engine::ScriptCommands::Of(world.Runtime());
    engine::ScriptError error;
    auto script = engine::ScriptRunner::Parse(bytes, "fuzz.txt", commands, error);
    if (!script) {
        fuzz::Require(!error.ToString().empty(), "a script refused without a reason");
        return;
    }
    for (const auto& step : script->steps) fuzz::Require(static_cast<bool>(step.action), "a read step has no action");
}

const fuzz::FuzzTarget kTarget("play_script", Run, {});

}  // namespace
