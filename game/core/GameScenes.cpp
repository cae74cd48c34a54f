/*
 * Registers a builder for each of the game's scenes and fills a scene when its builder runs. A
 * builder puts in the scene's own objects, if it has some, and then the contents that other code
 * added under the scene's name through AddSceneContent. Those contents are kept with the runtime's
 * singletons, so they can be added before the scene is built.
 */
#include "game/core/GameScenes.h"

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameConstants.h"
#include "game/core/GameInitController.h"
#include "game/locations/LocationScreenManager.h"
#include "game/screens/FieldScreen.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/GameScreens.h"
#include "game/screens/LaunchScreens.h"
#include "game/screens/LoadingController.h"

namespace game {

namespace {

struct Contents {
    std::map<std::string, std::vector<SceneContent>> byScene;
};
Contents& TheContents() { return engine::Runtime::Current().Singletons().Get<Contents>(); }

// Runs the contents in the order they were added; a scene name without an entry is left as it is.
void BuildContent(engine::Scene& scene) {
    auto& all = TheContents().byScene;
    auto it = all.find(scene.name());
    if (it == all.end()) return;
    // Contents added under this name during the loop join the stored list, not this copy, so they
    // first run at the next build of the scene.
    auto contents = it->second;  // a content may add more
    for (auto& content : contents)
        if (content) content(scene);
}

}  // namespace

// The name must equal the scene's name exactly. Adding does not touch a scene that has already
// been built.
void AddSceneContent(const std::string& sceneName, SceneContent content) {
    TheContents().byScene[sceneName].push_back(std::move(content));
}

void BuildLoadingScene(engine::Scene& scene) {
    LoadingController::BuildScene(scene);
    BuildContent(scene);
}

void BuildMenuScene(engine::Scene& scene) { BuildContent(scene); }

// The screen manager is created first, so it is already in the scene when the added contents run.
void BuildGameScene(engine::Scene& scene) {
    engine::GameObject::CreateInScene("GameScreenManager", scene)->AddComponent<GameScreenManager>();
    BuildContent(scene);
    // Last, so its first frame finds the shell's screens in place.
    engine::GameObject::CreateInScene("GameInitController", scene)->AddComponent<GameInitController>();
}

void BuildLocationScene(engine::Scene& scene) {
    LocationScreenManager::BuildScene(scene);
    BuildContent(scene);
}

void BuildGameplayScene(engine::Scene& scene) {
    FieldScreen::BuildScene(scene);
    BuildContent(scene);
}

void BuildEmptyScene(engine::Scene& scene) { BuildContent(scene); }

// Registers the screens first, then the scenes in table order. A name that is already registered
// keeps its builder.
void RegisterGameScenes(engine::SceneManager& scenes) {
    LaunchScreens::Register();
    GameScreens::Register();
    const std::pair<const char*, engine::SceneManager::Builder> table[] = {
        {GameConstants::LoadingScene, &BuildLoadingScene},   {GameConstants::MenuScene, &BuildMenuScene},
        {GameConstants::GameScene, &BuildGameScene},         {GameConstants::LocationScene, &BuildLocationScene},
        {GameConstants::GameplayScene, &BuildGameplayScene}, {GameConstants::EmptyScene, &BuildEmptyScene},
    };
    int index = 0;
    for (const auto& [name, builder] : table) {
        if (!scenes.HasScene(name)) scenes.RegisterScene(name, builder, index);
        // Counts skipped scenes too, so each keeps its place: Loading 0, Menu 1, Game 2, Location
        // 3, Gameplay 4, Empty 5, the same numbers as in EScene.
        ++index;
    }
}

}  // namespace game
