/*
 * Registers a script command that passes its one-word name to the overlay's RunDevAction and turns
 * the outcome into a script result.
 */
#include "game/dev/DevActionScriptCommand.h"

#include "engine/script/ScriptCommands.h"
#include "game/dev/GUIDevController.h"

namespace game {

void DevActionScriptCommand::Register(engine::ScriptCommands& commands) {
    commands.Register<std::string>(
        "dev-action", "dev-action NAME", engine::ScriptCommands::OneWord,
        [](engine::ScriptContext& context, const std::string& name) {
            // Looked up on each run of the command, so the overlay need not exist at registration.
            auto* overlay = GUIDevController::Instance();
            if (!overlay) return engine::ScriptResult::Fail("dev-action: no developer overlay for '" + name + "'");
            // RunDevAction reports its reason for refusing here, and the failure message quotes
            // it.
            std::string why;
            if (!overlay->RunDevAction(name, why)) return engine::ScriptResult::Fail("dev-action: " + why);
            // What the action changed shows on the next frame, as after a button.
            return context.Frame() ? engine::ScriptResult::Next() : engine::ScriptResult::Quit(context.StopReason());
        });
}

}  // namespace game
