// The brindlemoor executable: the engine's host runs the game's scenes.
#include "engine/app/AppHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "game/config/GameConfig.h"
#include "game/core/GameScenes.h"
#include "game/dev/DevOverlayScriptCommands.h"
#include "game/field/FieldStateDump.h"
#include "game/rewards/EventStateDump.h"
#include "game/online/OnlineStateDump.h"
#include "game/screens/GoalsStateDump.h"
#include "game/screens/NarrativeStateDump.h"
#include "game/screens/GameScriptCommands.h"
#include "game/screens/PopupStateDump.h"
#include "game/screens/SettingsStateDump.h"
#include "game/shop/AdsStateDump.h"
#include "game/shop/ShopStateDump.h"
#include "game/screens/TutorialStateDump.h"
#include "game/screens/ViewStateDump.h"
#include "platform/device/LinkOpener.h"
#if BRINDLEMOOR_DEV_TOOLS
#include "game/dev/DevDemo.h"
#endif

// Fills an AppSetup with callbacks and a scene name, then hands it to AppHost::Main with the
// command line; the host's result becomes the exit code. No game code is called before that, since
// the script commands go in as a function and the other registration waits in a lambda that needs
// a Runtime. When called, the lambda sets up measuring, audio and links first, then the scenes,
// then the state dumps.
int main(int argc, char** argv) {
    engine::AppSetup setup;
    setup.registerScriptCommands = game::RegisterGameScriptCommands;
    // Captures nothing, so it doesn't depend on main's locals and stays valid after setup is moved
    // from.
    setup.registerGame = [](engine::Runtime& runtime) {
        engine::InstallTextMeasurer(runtime);
        engine::InstallSpriteSizes(runtime);
        engine::AudioSystem::Instance().Start();
        // Links go to the desktop only from a windowed game; headless runs keep recording them.
        if (!runtime.Options().headless) platform::LinkOpener::Install(std::make_unique<platform::DesktopLinkOpener>());
        game::RegisterGameScenes(runtime.Scenes());
        game::GameConfig::RegisterStateDump(runtime);
        game::FieldStateDump::Register(runtime);
        game::ViewStateDump::Register(runtime);
        game::PopupStateDump::Register(runtime);
        game::SettingsStateDump::Register(runtime);
        game::EventStateDump::Register(runtime);
        game::DevOverlayScriptCommands::RegisterStateDump(runtime);
        game::ShopStateDump::Register(runtime);
        game::AdsStateDump::Register(runtime);
        game::OnlineStateDump::Register(runtime);
        game::GoalsStateDump::Register(runtime);
        game::TutorialStateDump::Register(runtime);
        game::NarrativeStateDump::Register(runtime);
#if BRINDLEMOOR_DEV_TOOLS
        // The include of DevDemo.h sits under the same condition, so change both together.
        game::DevDemo::Register(runtime);
#endif
    };
    // A plain string: the compiler can't catch a mismatch with the scene's registered name.
    setup.startScene = "L0_Loading";
    return engine::AppHost::Main(argc, argv, std::move(setup));
}
