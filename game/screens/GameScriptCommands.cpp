/*
 * Collects the script commands of the engine and the game into the one ScriptCommands object that
 * the caller passes in, by letting each command class register itself.
 */
#include "game/screens/GameScriptCommands.h"

#include "engine/render/ScreenshotCommand.h"
#include "engine/script/ScriptCommands.h"
#include "engine/ui/TapScriptCommand.h"
#include "game/dev/DevOverlayScriptCommands.h"
#include "game/online/OnlineScriptCommands.h"
#include "game/screens/FieldScriptCommands.h"
#include "game/screens/PopupScriptCommands.h"
#include "game/screens/NarrativeScriptCommands.h"
#include "game/shop/AdsScriptCommands.h"
#include "game/shop/ShopScriptCommands.h"
#include "game/screens/ViewScriptCommands.h"
#if BRINDLEMOOR_DEV_TOOLS
#include "game/dev/DevActionScriptCommand.h"
#endif

namespace game {

// The object is taken by reference and filled in place, so it must exist before this call. A new
// command class needs both its include and a Register call here.
void RegisterGameScriptCommands(engine::ScriptCommands& commands) {
    engine::ScreenshotCommand::Register(commands);
    engine::TapScriptCommand::Register(commands);
    FieldScriptCommands::Register(commands);
    PopupScriptCommands::Register(commands);
    DevOverlayScriptCommands::Register(commands);
    ShopScriptCommands::Register(commands);
    AdsScriptCommands::Register(commands);
    ViewScriptCommands::Register(commands);
    NarrativeScriptCommands::Register(commands);
    OnlineScriptCommands::Register(commands);
#if BRINDLEMOOR_DEV_TOOLS
    // Built under the same condition as its include; changing one without the other leaves the
    // class undeclared in builds without the developer tools.
    DevActionScriptCommand::Register(commands);
#endif
}

}  // namespace game
