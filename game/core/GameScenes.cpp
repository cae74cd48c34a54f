#include "game/core/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/screens/LoadingStandIn.h"

namespace game {

void RegisterGameScenes(engine::SceneManager& scenes) {
    // Scene contents arrive with their subsystems; until then each scene starts empty.
    const char* names[] = {"L0_Loading", "L1_Menu", "L2_Game", "L3_Location", "L4_Gameplay", "L5_Empty"};
    for (int i = 0; i < 6; ++i)
        if (!scenes.HasScene(names[i])) scenes.RegisterScene(names[i], i == 0 ? &LoadingStandIn::BuildScene : nullptr, i);
}

}  // namespace game
