#pragma once
// The game's six scenes and their builders: "L0_Loading" (the loading screen and the application
// root), "L1_Menu", "L2_Game" (the game shell with its loader), "L3_Location" and "L4_Gameplay"
// (loaded additively by the shell) and "L5_Empty" (passed through on every switch).
#include <functional>
#include <string>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

void RegisterGameScenes(engine::SceneManager& scenes);

// More content for a scene, built after the scene's own objects, in the order added. Screens
// register here so a scene's builder need not know every screen.
using SceneContent = std::function<void(engine::Scene&)>;
void AddSceneContent(const std::string& sceneName, SceneContent content);

// The builders themselves (also for tests that build a scene in place).
void BuildLoadingScene(engine::Scene& scene);
void BuildMenuScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);
void BuildLocationScene(engine::Scene& scene);
void BuildGameplayScene(engine::Scene& scene);
void BuildEmptyScene(engine::Scene& scene);

}  // namespace game
