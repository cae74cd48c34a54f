#pragma once
namespace engine { class SceneManager; }

namespace game {
// Registers the game's scenes with their builders ("L0_Loading" .. "L5_Empty").
void RegisterGameScenes(engine::SceneManager& scenes);
}
