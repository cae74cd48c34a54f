#include "game/screens/GameScriptCommands.h"

#include "engine/render/ScreenshotCommand.h"
#include "engine/script/ScriptCommands.h"
#include "engine/ui/TapScriptCommand.h"
#include "game/screens/FieldScriptCommands.h"
#include "game/shop/ShopScriptCommands.h"

namespace game {

void RegisterGameScriptCommands(engine::ScriptCommands& commands) {
    engine::ScreenshotCommand::Register(commands);
    engine::TapScriptCommand::Register(commands);
    FieldScriptCommands::Register(commands);
    ShopScriptCommands::Register(commands);
}

}  // namespace game
