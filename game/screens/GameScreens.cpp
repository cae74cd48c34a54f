#include "game/screens/GameScreens.h"

#include "engine/core/Runtime.h"
#include "game/core/GameConstants.h"
#include "game/core/GameScenes.h"
#include "game/rewards/UIAllQuestsScreen.h"
#include "game/rewards/UIQuestScreen.h"
#include "game/screens/EffectsManager.h"
#include "game/screens/UITopBarManager.h"

namespace game {

namespace {
struct Registered {
    bool done = false;
};

void RegisterTemplates(engine::Runtime& runtime) {
    UITopBarManager::RegisterTemplate(runtime);
    UIQuestScreen::RegisterTemplate(runtime);
    UIAllQuestsScreen::RegisterTemplate(runtime);
}
}  // namespace

void GameScreens::Register() {
    auto& registered = engine::Runtime::Current().Singletons().Get<Registered>();
    if (registered.done) return;
    registered.done = true;
    RegisterTemplates(engine::Runtime::Current());
    AddSceneContent(GameConstants::GameScene, [](engine::Scene& scene) { PlaceInScene(scene); });
}

void GameScreens::PlaceInScene(engine::Scene& scene) {
    RegisterTemplates(engine::Runtime::Current());
    UITopBarManager::PlaceInScene(scene);
    UIQuestScreen::PlaceInScene(scene);
    UIAllQuestsScreen::PlaceInScene(scene);
    EffectsManager::PlaceInScene(scene);
}

}  // namespace game
