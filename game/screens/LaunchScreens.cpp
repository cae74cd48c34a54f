/*
 * Registers content builders for the menu and game scenes, then gives GameInitController a pair of
 * callbacks that drive the level-start splash. The callbacks look the splash up through its
 * Instance each time they are called, so registration needs no splash to exist yet. When none is
 * found, showing falls back to running the load callback, and allowing the skip does nothing.
 */
#include "game/screens/LaunchScreens.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/core/GameConstants.h"
#include "game/core/GameInitController.h"
#include "game/core/GameScenes.h"
#include "game/screens/ActivityIndicatorController.h"
#include "game/screens/LevelStartInfoUI.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/UIGDPRScreen.h"

namespace game {

namespace {
// Kept among the runtime's singletons and not in a plain static, so a new runtime starts with done
// false and gets its own registration.
struct Registered {
    bool done = false;
};
}  // namespace

void LaunchScreens::Register() {
    auto& registered = engine::Runtime::Current().Singletons().Get<Registered>();
    if (registered.done) return;
    registered.done = true;
    AddSceneContent(GameConstants::MenuScene, [](engine::Scene& scene) {
        MenuUIManager::BuildScene(scene);
        ActivityIndicatorController::PlaceInScene(scene);
        UIGDPRScreen::PlaceInScene(scene);
    });
    AddSceneContent(GameConstants::GameScene, [](engine::Scene& scene) {
        LevelStartInfoUI::PlaceInScene(scene);
        ActivityIndicatorController::PlaceInScene(scene);
    });
    GameInitController::LevelStartInfo splash;
    splash.Show = [](EGameMode gameMode, LocationItem* locationItem, bool allowSkip, GameInitController::Action invoke,
                     GameInitController::Action finish) {
        LevelStartInfoUI* screen = LevelStartInfoUI::Instance();
        if (!screen) {
            // Without the splash the loads still go on.
            if (invoke) invoke();
            return;
        }
        screen->Show(gameMode, locationItem, allowSkip, std::move(invoke), std::move(finish));
    };
    splash.SetAllowSkip = [] {
        if (LevelStartInfoUI* screen = LevelStartInfoUI::Instance()) screen->SetAllowSkip();
    };
    GameInitController::SetLevelStartInfo(std::move(splash));
}

}  // namespace game
