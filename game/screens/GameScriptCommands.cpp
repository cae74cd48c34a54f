#include "game/screens/GameScriptCommands.h"

#include "engine/core/Runtime.h"
#include "engine/render/ScreenshotCommand.h"
#include "engine/script/ScriptCommands.h"
#include "engine/ui/TapScriptCommand.h"
#include "game/screens/FieldScreen.h"

namespace game {

void RegisterGameScriptCommands(engine::Runtime& runtime) {
    auto& commands = engine::ScriptCommands::Of(runtime);
    engine::ScreenshotCommand::Register(commands);
    engine::TapScriptCommand::Register(commands);
    FieldScreen::RegisterScriptCommands(runtime);
}

}  // namespace game
